/*
 * Checks the component that keeps a tween launch as plain stored data and plays it later.
 * Arguments are checked against the table of the chosen method, written into lists by type, and
 * rebuilt from those lists when the event plays. MakeEvent drops the live arguments after storing
 * them, so the cases that load or play an event go through the stored form. The later cases cover
 * the start delay, stopping, and two events on one object.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/objects/Errors.h"
#include "tween/CNamedTweenPath.h"
#include "tween/CTweenEventPlayer.h"
#include "tween/TweenParamTable.h"

using engine::GameObject;
using engine::Vector3;
using K = CTweenArgs;
using E = CTweenEngine;

class TweenEventPlayerTest : public TweenTest {
  protected:
    // An event that waits in the scene, not yet started.
    CTweenEventPlayer* MakeEvent(GameObject* go, TweenEventMethod method, TweenEventArguments arguments,
                                 bool playOnStart = false) {
        // The method has to be set before the arguments, since it decides which keys and types are
        // accepted. The start flag may follow the adding of the component, because that has not
        // started yet.
        auto* player = go->AddComponent<CTweenEventPlayer>();
        player->method = method;
        player->playOnStart = playOnStart;
        player->SetArguments(std::move(arguments));
        player->arguments.reset();  // the run time reads the stored form
        return player;
    }
};

TEST_F(TweenEventPlayerTest, TheArgumentTableHoldsSixHundredEntries) {
    EXPECT_EQ(TweenParamTable::EntryCount(), 600u);
    EXPECT_EQ(TweenParamTable::ArgumentsOf(TweenEventMethod::PlayClip).size(), 13u);
    EXPECT_EQ(TweenParamTable::TypeOf(TweenEventMethod::TweenPositionTo, K::kPath), TweenArgType::PathChoice);
    EXPECT_THROW(TweenParamTable::TypeOf(TweenEventMethod::PlayClip, K::kCompleteMessageParam), engine::ArgumentError);
    // The value 36 lies outside the table, and it is refused instead of giving an empty list.
    EXPECT_THROW(TweenParamTable::ArgumentsOf(static_cast<TweenEventMethod>(36)), engine::ArgumentError);
}

TEST_F(TweenEventPlayerTest, APathOfVectorsIsStoredAsIndexListsAndLoadsBack) {
    GameObject* go = Make();
    auto* player = MakeEvent(go, TweenEventMethod::TweenPositionTo,
                             {{std::string(K::kPath), K::Box(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}})},
                              {std::string(K::kDuration), 2.0f}});
    EXPECT_EQ(player->storedKeys, (std::vector<std::string>{"path", "duration"}));
    // Keys, indices and tags run in parallel, and an index counts within the list of its own type:
    // both entries have index 0, one in the vector lists and one in the floats.
    EXPECT_EQ(player->storedIndices, (std::vector<int>{0, 0}));
    ASSERT_EQ(player->storedTags.size(), 2u);
    EXPECT_EQ(player->storedTags[0], std::string(CTweenEventPlayer::kVectorTag));
    EXPECT_FALSE(player->storedTags[1].has_value());
    EXPECT_EQ(player->storedVectors.size(), 3u);
    ASSERT_EQ(player->storedVectorLists.size(), 1u);
    // A vector list stores positions in storedVectors, not the points themselves.
    EXPECT_EQ(player->storedVectorLists[0].indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(player->storedFloats, (std::vector<float>{2.0f}));

    const TweenEventArguments& loaded = player->GetArguments();
    ASSERT_EQ(loaded.size(), 2u);
    const auto* path = std::get_if<TweenVector3Array>(&loaded[0].second);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ((**path)[2], Vector3(2, 1, 0));
    EXPECT_EQ(std::get<float>(loaded[1].second), 2.0f);
}

TEST_F(TweenEventPlayerTest, AWrongTypeLeavesTheStoredFormAsItWas) {
    GameObject* go = Make();
    auto* player = MakeEvent(go, TweenEventMethod::TweenScaleTo, {{std::string(K::kDuration), 1.0f}});
    EXPECT_THROW(player->SetArguments({{std::string(K::kDuration), std::string("long")}}), engine::ArgumentError);
    // The refused call must check the types before it writes, or the old duration would be lost.
    EXPECT_EQ(player->storedFloats, (std::vector<float>{1.0f}));
    player->method = TweenEventMethod::PlayClip;
    EXPECT_THROW(player->SetArguments({{std::string(K::kCompleteMessageParam), std::string("x")}}),
                 engine::ArgumentError);
}

TEST_F(TweenEventPlayerTest, PlaysAtStartAlongANamedPath) {
    GameObject* pathObject = Make("Path");
    // The path object is switched off while its name and nodes are filled in, so that the
    // component becomes active only when it is complete.
    pathObject->SetActive(false);
    auto* path = pathObject->AddComponent<CNamedTweenPath>();
    path->routeName = "EventRoute";
    path->nodeList() = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    pathObject->SetActive(true);

    GameObject* go = Make();
    MakeEvent(go, TweenEventMethod::TweenPositionTo,
              {{std::string(K::kPath), std::string("eventroute")},
               {std::string(K::kDuration), 1.0f},
               {std::string(K::kEase), CTweenEasing::EaseKind::Linear}},
              true);
    Seconds(1.5);
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(TweenEventPlayerTest, StopDuringTheStartDelayLaunchesNothingAndPlayWaitsAgain) {
    GameObject* go = Make();
    auto* player = MakeEvent(go, TweenEventMethod::TweenScaleTo,
                             {{std::string(K::kScale), Vector3(2, 2, 2)}, {std::string(K::kDuration), 0.1f}});
    player->eventName = "Grow";
    player->startDelay = 1.0f;
    player->Play();
    Seconds(0.5);
    player->Stop();
    Seconds(1.0);
    EXPECT_EQ(E::CountTweens(), 0);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));

    // The delay starts over: had the earlier half second counted, the tween would have begun well
    // before the 0.9 seconds are up.
    player->Play();
    Seconds(0.9);
    EXPECT_EQ(E::CountTweens(), 0);
    // The launch comes at about 1 second and the tween lasts only 0.1, so a longer wait would miss
    // it.
    Seconds(0.2);
    EXPECT_EQ(E::CountTweens(), 1);
    EXPECT_EQ(player->runningName.rfind("Grow ", 0), 0u);
    EXPECT_EQ(CTweenEventPlayer::Find(go, "Grow"), player);
    EXPECT_THROW(CTweenEventPlayer::Find(go, "Shrink"), engine::ArgumentError);
}

TEST_F(TweenEventPlayerTest, PlayingAgainStopsOnlyItsOwnLastLaunch) {
    GameObject* go = Make();
    TweenEventArguments change = {{std::string(K::kAmount), Vector3(0, 1, 0)},
                                  {std::string(K::kDuration), 10.0f}};
    auto* first = MakeEvent(go, TweenEventMethod::TweenRotationBy, change);
    auto* second = MakeEvent(go, TweenEventMethod::TweenScaleAdd, change);
    // Both events share one name, so stopping by that name would end both; each has to stop its
    // own last launch.
    first->eventName = second->eventName = "Spin";
    first->Play();
    second->Play();
    Frame();
    EXPECT_EQ(E::CountTweens(go), 2);
    first->Play();
    Frames(2);
    // Two again, not three or one: the first event's old tween made way for its new one, and the
    // second event's was left alone.
    EXPECT_EQ(E::CountTweens(go), 2);
    first->Stop();
    Frames(2);
    EXPECT_EQ(E::CountTweens(go), 1);
    EXPECT_EQ(E::CountTweens(go, "scale"), 1);
}
