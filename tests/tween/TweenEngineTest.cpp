/*
 * Runs whole tweens on scene objects, frame by frame, and checks what they leave behind. A launch
 * puts an argument table into E::registry, and a CTweenEngine component on the object carries out
 * the run; the tests read the counts, the component and the object's own state to tell whether a
 * tween waits, runs, is paused or has ended. Launches, stops and destruction show their full
 * effect only once a frame has passed, so many cases step a frame before they look. Messages are
 * gathered by a CTweenProbe, and complaints are counted in the console.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TweenFixture.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/gui/GUITexture.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/media/Texture2D.h"

using engine::GameObject;
using engine::Vector3;
using K = CTweenArgs;
using E = CTweenEngine;
using EaseKind = CTweenEasing::EaseKind;

namespace {

Vector3 Position(GameObject* go) { return go->transform()->position(); }

}  // namespace

TEST_F(TweenTest, MoveToLandsExactlyAndSendsItsCompletionOnce) {
    GameObject* go = Make();
    auto* probe = go->AddComponent<CTweenProbe>();
    // No curve is named, so the default one runs. It has to land on exactly 2 here, although the
    // same curve stops short in a move by an amount.
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(2, 0, 0), K::kDuration, 1.0f, K::kCompleteMessage,
                                       "OnDone"));
    Frame();
    // The first step applies progress 0.
    EXPECT_EQ(Position(go).x, 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 70; ++i) {
        Frame();
        // Comparing with the last position, not with a fixed value, shows that the object never
        // steps back on its way, the finishing frame included.
        EXPECT_GE(Position(go).x, last);
        last = Position(go).x;
    }
    EXPECT_EQ(Position(go).x, 2.0f);
    EXPECT_EQ(Position(go).y, 0.0f);
    EXPECT_EQ(probe->Count("OnDone"), 1);
    EXPECT_EQ(E::CountTweens(go), 0);
    EXPECT_EQ(E::CountTweens(), 0);
}

TEST_F(TweenTest, MoveByEndsOneThousandthShortWithTheDefaultCurve) {
    GameObject* go = Make();
    E::TweenPositionBy(go, Vector3(2, 0, 0), 1.0f);
    Seconds(1.5);
    // The default curve reaches 1 - 2^-10 of the amount at its end, so the object stops at 2 -
    // 0.00195 = 1.99805. The tolerance is smaller than that gap, so an exact landing on 2 would
    // fail as well.
    EXPECT_NEAR(Position(go).x, 2.0f - 2.0f / 1024.0f, 1e-4f);
    EXPECT_EQ(E::CountTweens(go), 0);
}

TEST_F(TweenTest, PunchAndShakeReturnToTheirStart) {
    GameObject* punched = Make("Punched");
    punched->transform()->set_position(Vector3(1, 2, 3));
    // None of the three objects starts where a tween could confuse its start with its offset: the
    // moved ones stand away from the origin, and the scale starts at 1.
    E::TweenPunchPosition(punched, Vector3(1, 0, 0), 0.6f);
    GameObject* shaken = Make("Shaken");
    shaken->transform()->set_position(Vector3(-1, 0, 0));
    E::TweenShakePosition(shaken, Vector3(0.5f, 0.5f, 0), 0.5f);
    GameObject* squashed = Make("Squashed");
    E::TweenPunchScale(squashed, Vector3(0, -0.5f, 0), 0.6f);

    float farthestPunch = 0.0f;
    float lowestScale = 1.0f;
    for (int i = 0; i < 50; ++i) {
        Frame();
        // The extremes are gathered over the run because the end state alone could not tell a
        // punch that came back from one that never moved.
        farthestPunch = std::max(farthestPunch, std::fabs(Position(punched).x - 1.0f));
        lowestScale = std::min(lowestScale, squashed->transform()->localScale().y);
        const Vector3 offset = Position(shaken) - Vector3(-1, 0, 0);
        // The amount bounds the shake on both sides of the start, so the offset is taken from the
        // start position and not from the origin.
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-5f);
    }
    EXPECT_GT(farthestPunch, 0.3f);
    EXPECT_LT(lowestScale, 0.8f);  // a negative amount swings to the other side first
    Seconds(0.5);
    EXPECT_NEAR(Position(punched).x, 1.0f, 1e-5f);
    EXPECT_NEAR(Position(punched).y, 2.0f, 1e-5f);
    // The shake must return to its start exactly, while the punches are allowed a rounding error.
    EXPECT_EQ(Position(shaken), Vector3(-1, 0, 0));
    EXPECT_NEAR(squashed->transform()->localScale().y, 1.0f, 1e-5f);
    EXPECT_EQ(E::CountTweens(), 0);
}

TEST_F(TweenTest, LoopJumpsBackAndPingPongTurnsAround) {
    GameObject* looped = Make("Looped");
    auto* loopProbe = looped->AddComponent<CTweenProbe>();
    // This tween names its curve and loop mode as text and the next one gives them as enum values;
    // both forms have to work.
    E::TweenPositionTo(looped, E::MakeArgs(K::kPosition, Vector3(2, 0, 0), K::kDuration, 0.5f, K::kEase, "linear",
                                           K::kLoop, "loop", K::kCompleteMessage, "OnDone"));
    GameObject* bounced = Make("Bounced");
    auto* bounceProbe = bounced->AddComponent<CTweenProbe>();
    E::TweenPositionTo(bounced, E::MakeArgs(K::kPosition, Vector3(2, 0, 0), K::kDuration, 0.5f, K::kEase,
                                            EaseKind::Linear, K::kLoop, TweenLoopMode::PingPong, K::kCompleteMessage,
                                            "OnDone"));
    int loopDone = 0, bounceDone = 0;
    for (int i = 0; i < 200; ++i) {
        Frame();
        // A looping tween sends its completion message at the end of each lap, so a change in the
        // count marks the very frame in which a lap ended. That is the only frame in which the
        // position is known exactly.
        if (loopProbe->Count("OnDone") != loopDone) {
            loopDone = loopProbe->Count("OnDone");
            EXPECT_EQ(Position(looped).x, 0.0f) << "a loop restarts from its start value";
        }
        if (bounceProbe->Count("OnDone") != bounceDone) {
            bounceDone = bounceProbe->Count("OnDone");
            // Odd completions end a lap at the far end and even ones a lap back at the start: the
            // first finds x = 2, the second x = 0.
            EXPECT_EQ(Position(bounced).x, bounceDone % 2 == 1 ? 2.0f : 0.0f);
        }
    }
    EXPECT_GE(loopDone, 5);
    EXPECT_GE(bounceDone, 5);
    // Neither ends by itself.
    EXPECT_EQ(E::CountTweens(looped), 1);
    EXPECT_EQ(E::CountTweens(bounced), 1);
    // The stop without an object reaches both tweens; the counts are read a frame later, once they
    // have let go.
    E::StopTweens();
    Frame();
    EXPECT_EQ(E::CountTweens(looped), 0);
    EXPECT_EQ(E::CountTweens(), 0);
}

TEST_F(TweenTest, PathMovePassesThroughEveryNode) {
    GameObject* go = Make();
    const std::vector<Vector3> nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    // Four nodes make three sections of one second each, and the linear curve keeps the pace even,
    // so the nodes are passed at 0, 1, 2 and 3 seconds.
    E::TweenPositionTo(go, E::MakeArgs(K::kPath, nodes, K::kDuration, 3.0f, K::kEase, EaseKind::Linear));
    std::vector<float> nearest(nodes.size(), std::numeric_limits<float>::max());
    for (int i = 0; i < 200; ++i) {
        Frame();
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nearest[n] = std::min(nearest[n], Vector3::Distance(Position(go), nodes[n]));
    }
    // A frame seldom falls exactly on a node, so the nearest approach is compared with a tolerance
    // that leaves room for the distance covered in one frame.
    for (std::size_t n = 0; n < nodes.size(); ++n) EXPECT_LT(nearest[n], 0.06f) << "node " << n;
    EXPECT_NEAR(Position(go).x, 2.0f, 1e-5f);
    EXPECT_NEAR(Position(go).y, 1.0f, 1e-5f);
}

TEST_F(TweenTest, PathFromElsewhereApproachesTheFirstNode) {
    GameObject* go = Make();
    go->transform()->set_position(Vector3(-3, 0, 0));
    E::TweenPositionTo(go, E::MakeArgs(K::kPath, std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                                       K::kDuration, 1.0f));
    Frame();
    // The curve is read from the running component after its first frame, when it has been built
    // from the object's position at that time.
    auto* tween = go->GetComponent<CTweenEngine>();
    ASSERT_NE(tween, nullptr);
    // Control point, current position, three nodes, control point.
    EXPECT_EQ(tween->vector3Values.size(), 6u);
    EXPECT_EQ(tween->vector3Values[1], Vector3(-3, 0, 0));
}

TEST_F(TweenTest, AnIdenticalSecondTweenGivesWayAndADifferentOneTakesOver) {
    GameObject* go = Make();
    // A fresh table with equal values is made for each launch, so the tweens are found identical
    // by their contents and not because they share a table.
    auto args = [](float x) {
        return E::MakeArgs(K::kPosition, Vector3(x, 0, 0), K::kDuration, 1.0f, K::kEase, EaseKind::Linear);
    };
    E::TweenPositionTo(go, args(5));
    // The newest launch stands at the front of the registry. The id is copied, since a table that
    // is let go may be used again for a later tween.
    const std::string firstId = *E::registry.front()->Get<std::string>(K::kId);
    Frames(2);
    E::TweenPositionTo(go, args(5));
    Frames(2);
    ASSERT_EQ(E::CountTweens(go), 1);
    // The component that is left carries the first id: the newcomer withdrew, and the running
    // tween was not started over.
    EXPECT_EQ(go->GetComponent<CTweenEngine>()->tweenId, firstId);

    E::TweenPositionTo(go, args(7));
    const std::string thirdId = *E::registry.front()->Get<std::string>(K::kId);
    Frames(2);
    ASSERT_EQ(E::CountTweens(go), 1);
    // With a different target it is the other way round: the older tween ends and the latest
    // launch goes on to 7.
    EXPECT_EQ(go->GetComponent<CTweenEngine>()->tweenId, thirdId);
    Seconds(1.2);
    EXPECT_EQ(Position(go).x, 7.0f);
}

TEST_F(TweenTest, StopDuringTheDelayPreventsTheLaunch) {
    GameObject* go = Make();
    auto* probe = go->AddComponent<CTweenProbe>();
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(2, 0, 0), K::kDuration, 1.0f, K::kDelay, 1.0f,
                                       K::kStartMessage, "OnStarted"));
    Seconds(0.5);
    E::StopTweens(go);
    // By now 2.5 seconds have passed in all, enough for the one-second delay and the whole run had
    // the stop not worked.
    Seconds(2.0);
    EXPECT_EQ(Position(go), Vector3(0, 0, 0));
    EXPECT_EQ(probe->Count("OnStarted"), 0);
    EXPECT_EQ(E::CountTweens(), 0);
    EXPECT_EQ(E::CountTweens(go), 0);
}

TEST_F(TweenTest, PauseAndResumeContinueWhereTheyStopped) {
    GameObject* go = Make();
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(1, 0, 0), K::kDuration, 1.0f, K::kEase, EaseKind::Linear));
    Seconds(0.4);
    E::PauseTweens(go);
    const float pausedAt = Position(go).x;
    // The tolerance covers the few frames by which the run may lag the clock, as its first step
    // applies progress 0.
    EXPECT_NEAR(pausedAt, 0.4f, 0.04f);
    // The pause lasts ten times the duration, so if paused time counted, the tween would finish as
    // soon as it resumed.
    Seconds(10.0);
    EXPECT_EQ(Position(go).x, pausedAt);
    EXPECT_EQ(E::CountTweens(), 1);  // a paused tween keeps its table
    E::ResumeTweens(go);
    Seconds(0.3);
    EXPECT_NEAR(Position(go).x, pausedAt + 0.3f, 0.04f);
    Seconds(0.5);
    EXPECT_EQ(Position(go).x, 1.0f);
}

TEST_F(TweenTest, PausingDuringTheDelayKeepsTheRestOfIt) {
    GameObject* go = Make();
    auto* probe = go->AddComponent<CTweenProbe>();
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(1, 0, 0), K::kDelay, 2.0f, K::kStartMessage,
                                       "OnStarted"));
    Seconds(0.5);
    E::PauseTweens();
    Seconds(10.0);
    E::ResumeTweens();
    // Of the 2-second delay 0.5 had passed, so 1.5 seconds remain. After 1.4 nothing may have
    // started, and after 1.6 it must have: a delay begun anew would need 2 seconds, and one that
    // ran on during the pause would have ended long ago.
    Seconds(1.4);
    EXPECT_EQ(probe->Count("OnStarted"), 0);
    Seconds(0.2);
    EXPECT_EQ(probe->Count("OnStarted"), 1);
}

TEST_F(TweenTest, CameraFadeOverlayFadesInAndIsMadeOnlyOnce) {
    // The overlay's texture takes its size from the screen, so the resolution has to be set before
    // the overlay is made.
    engine::Screen::SetResolution(1024, 768);
    // Without an overlay the fade reports an error and launches nothing.
    E::TweenFadeOverlayFrom(1.0f, 1.0f);
    EXPECT_EQ(ConsoleCount(E::kErrNoFadeOverlay), 1);
    EXPECT_EQ(E::CountTweens(), 0);

    GameObject* overlay = E::CreateFadeOverlay();
    ASSERT_NE(overlay, nullptr);
    auto* gui = overlay->GetComponent<engine::GUITexture>();
    ASSERT_NE(gui, nullptr);
    // The texture is opaque black and the GUITexture's own alpha starts at 0, so a new overlay is
    // invisible and the fade needs to change only that alpha.
    EXPECT_EQ(gui->color().a, 0.0f);
    EXPECT_EQ(overlay->transform()->position().z, 999999.0f);
    auto* texture = dynamic_cast<engine::Texture2D*>(gui->texture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 768);
    EXPECT_EQ(texture->GetPixel(5, 5), engine::Color(0, 0, 0, 1));
    // While an overlay exists, a second request returns null instead of the existing one.
    EXPECT_EQ(E::CreateFadeOverlay(), nullptr);

    E::TweenFadeOverlayTo(1.0f, 1.0f);
    Frame();
    Seconds(0.5);
    EXPECT_GT(gui->color().a, 0.3f);
    EXPECT_LT(gui->color().a, 0.7f);
    Seconds(0.7);
    EXPECT_EQ(gui->color().a, 1.0f);

    E::DestroyFadeOverlay();
    EXPECT_EQ(E::CreateFadeOverlay(), nullptr);  // the old one lasts until the frame ends
    Frame();
    EXPECT_NE(E::CreateFadeOverlay(), nullptr);
}

TEST_F(TweenTest, ValueTweenDeliversItsLastValueTwice) {
    GameObject* go = Make();
    auto* probe = go->AddComponent<CTweenProbe>();
    // The ends are given as an int and a double on purpose: both become floats, and the any_cast
    // below would throw on another type.
    E::TweenValue(go, E::MakeArgs(K::kFrom, 0, K::kTo, 10.0, K::kDuration, 0.5f, K::kUpdateMessage, "OnStep"));
    Seconds(1.0);
    ASSERT_GE(probe->calls.size(), 30u);
    EXPECT_EQ(std::any_cast<float>(probe->calls.front().arg), 0.0f);
    // Starting below 0 lets the first value pass, and the comparison allows equal neighbours, so a
    // value may be delivered twice in a row.
    float last = -1.0f;
    for (const auto& call : probe->calls) {
        EXPECT_GE(std::any_cast<float>(call.arg), last);
        last = std::any_cast<float>(call.arg);
    }
    // The finishing frame hands the exact end value on.
    EXPECT_EQ(last, 10.0f);

    // Ends that cannot be blended, or a missing update message to deliver the values to, are
    // reported at the call, and no tween is left running.
    E::TweenValue(go, E::MakeArgs(K::kFrom, "text", K::kTo, 1.0f, K::kUpdateMessage, "OnStep"));
    EXPECT_EQ(ConsoleCount(E::kErrValueType), 1);
    E::TweenValue(go, E::MakeArgs(K::kFrom, 1.0f, K::kTo, 2.0f));
    EXPECT_EQ(ConsoleCount(E::kErrValueArguments), 1);
    EXPECT_EQ(E::CountTweens(), 0);
}

TEST_F(TweenTest, NormalisingLowersKeysAndTurnsNumbersIntoFloats) {
    auto table = CTweenArgs::Make();
    table->Set("Duration", 2);
    table->Set("Delay", 0.1);
    table->Set("Count", 7LL);
    // Keys longer than any argument role's are kept and lowered too.
    const std::string longKey = "A_Key_Far_Longer_Than_Any_Argument_Role_Has";
    table->Set(longKey, 3);
    // These keys are the long one cut to 31 and 32 characters. A table that shortened its keys
    // would merge some of them, and the size of 6 shows that they stay apart.
    table->Set(longKey.substr(0, 31), 4);
    table->Set(longKey.substr(0, 32), 5);
    auto normal = E::NormalizeArgs(table);
    EXPECT_EQ(*normal->Get<float>("a_key_far_longer_than_any_argument_role_has"), 3.0f);
    EXPECT_EQ(*normal->Get<float>("a_key_far_longer_than_any_argum"), 4.0f);
    EXPECT_EQ(*normal->Get<float>("a_key_far_longer_than_any_argume"), 5.0f);
    EXPECT_EQ(normal->size(), 6u);
    ASSERT_NE(normal->Get<float>("duration"), nullptr);
    EXPECT_EQ(*normal->Get<float>("duration"), 2.0f);
    EXPECT_EQ(*normal->Get<float>("delay"), 0.1f);
    // Only int and double turn into float here; a 64-bit integer keeps its type.
    EXPECT_NE(normal->Get<std::int64_t>("count"), nullptr);
    // The caller's table is converted in place, under its own keys.
    EXPECT_NE(table->Get<float>("Duration"), nullptr);

    // A key without a value yields a null table and an error, while no arguments at all yield an
    // empty table.
    EXPECT_EQ(E::MakeArgs(K::kDuration, 1.0f, K::kDelay), nullptr);
    EXPECT_EQ(ConsoleCount(E::kErrOddArguments), 1);
    EXPECT_TRUE(E::MakeArgs()->empty());

    auto clash = CTweenArgs::Make();
    clash->Set("Time", 1.0f);
    clash->Set("time", 2.0f);
    // Both keys become "time" when lowered, and the second is refused instead of silently
    // replacing the first.
    EXPECT_THROW(E::NormalizeArgs(clash), engine::ArgumentError);
    EXPECT_THROW(E::NormalizeArgs(nullptr), engine::NullReferenceError);
}

TEST_F(TweenTest, SpeedSetsTheDurationAndZeroSpeedOrPitchIsHarmless) {
    GameObject* go = Make();
    auto* probe = go->AddComponent<CTweenProbe>();
    E::TweenValue(go, E::MakeArgs(K::kFrom, 0.0f, K::kTo, 10.0f, K::kSpeed, 2.0f, K::kUpdateMessage, "OnStep"));
    Frame();
    // The speed turns the distance into a time: 10 units at 2 per second take 5 seconds.
    EXPECT_EQ(go->GetComponent<CTweenEngine>()->duration, 5.0f);
    E::StopTweens(go);
    Frame();

    // A speed of 0 counts as absent: the duration given stands.
    E::TweenValue(go, E::MakeArgs(K::kFrom, 0.0f, K::kTo, 10.0f, K::kSpeed, 0.0f, K::kDuration, 0.5f,
                                  K::kUpdateMessage, "OnStep", K::kCompleteMessage, "OnDone"));
    Seconds(0.6);
    EXPECT_EQ(probe->Count("OnDone"), 1);

    // The clip holds 3 * 44100 samples at 44100 per second, so it lasts 3 seconds, and at pitch
    // 1.5 it plays in 2. With pitch 0 that division has no use, and the given 0.25 seconds stand.
    auto clip = engine::AudioClip::Create("ping", 3 * 44100, 1, 44100);
    GameObject* speaker = Make("Speaker");
    E::PlayClip(speaker, E::MakeArgs(K::kClip, clip, K::kPitch, 1.5f));
    GameObject* still = Make("Still");
    E::PlayClip(still, E::MakeArgs(K::kClip, clip, K::kPitch, 0.0f, K::kDuration, 0.25f));
    Frame();
    EXPECT_FLOAT_EQ(speaker->GetComponent<CTweenEngine>()->duration, 2.0f);
    EXPECT_EQ(still->GetComponent<CTweenEngine>()->duration, 0.25f);
    ASSERT_NE(speaker->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_FALSE(speaker->GetComponent<engine::AudioSource>()->playOnAwake());
    EXPECT_EQ(speaker->GetComponent<engine::AudioSource>()->oneShots().size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(E::CountTweens(still), 0);
}

TEST_F(TweenTest, StopByKindPrefixIgnoresCase) {
    GameObject* go = Make();
    E::TweenPositionTo(go, Vector3(1, 0, 0), 1.0f);
    E::TweenScaleTo(go, Vector3(2, 2, 2), 1.0f);
    Frame();
    // The text given must be the beginning of the tween's kind, not the reverse, so a longer name
    // such as this one stops nothing.
    E::StopTweens(go, "MoveToX");
    Frame();
    EXPECT_EQ(E::CountTweens(go), 2);
    EXPECT_EQ(E::CountTweens("move"), 1);
    E::StopTweens(go, "MOVE");
    Frame();
    EXPECT_EQ(E::CountTweens(go), 1);
    EXPECT_EQ(E::CountTweens(go, "scaleto"), 1);
}

TEST_F(TweenTest, StopWithChildrenReachesEveryLevel) {
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child");
    GameObject* grandchild = Make("Grandchild");
    child->transform()->SetParent(parent->transform());
    grandchild->transform()->SetParent(child->transform());
    // The three tweens are launched separately, so that only the flag passed to the stop can carry
    // it from the parent down two levels.
    for (GameObject* go : {parent, child, grandchild}) E::TweenScaleTo(go, Vector3(2, 2, 2), 1.0f);
    Frame();
    E::StopTweens(parent, true);
    Frame();
    EXPECT_EQ(E::CountTweens(), 0);
    EXPECT_EQ(E::CountTweens(grandchild), 0);
}

TEST_F(TweenTest, AlphaTweenRunsOnTheWholeHierarchyButOnlyTheTargetSendsMessages) {
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child");
    child->transform()->SetParent(parent->transform());
    auto* parentTexture = parent->AddComponent<engine::GUITexture>();
    auto* childTexture = child->AddComponent<engine::GUITexture>();
    parentTexture->set_color(engine::Color(1, 1, 1, 1));
    childTexture->set_color(engine::Color(1, 1, 1, 1));
    auto* parentProbe = parent->AddComponent<CTweenProbe>();
    auto* childProbe = child->AddComponent<CTweenProbe>();
    E::TweenAlphaTo(parent, E::MakeArgs(K::kAlpha, 0.0f, K::kDuration, 0.5f, K::kCompleteMessage, "OnDone"));
    // One call launched a tween for each object of the hierarchy, and both are counted at once,
    // before any frame.
    EXPECT_EQ(E::CountTweens(), 2);
    Seconds(1.0);
    EXPECT_EQ(parentTexture->color().a, 0.0f);
    EXPECT_EQ(childTexture->color().a, 0.0f);
    EXPECT_EQ(parentProbe->Count("OnDone"), 1);
    EXPECT_EQ(childProbe->Count("OnDone"), 0);
}

TEST_F(TweenTest, RotateToTakesTheShortWayAround) {
    // The result is not wrapped back into 0 to 360: from 350 the short way adds 20 and gives 370,
    // and from 10 it subtracts 20 and gives -10. At exactly half a turn it goes upwards.
    EXPECT_EQ(E::ShortestAngleLerp(350, 10, 1), 370.0f);
    EXPECT_EQ(E::ShortestAngleLerp(10, 350, 1), -10.0f);
    EXPECT_EQ(E::ShortestAngleLerp(0, 180, 1), 180.0f);
    GameObject* go = Make();
    go->transform()->set_eulerAngles(Vector3(0, 350, 0));
    E::TweenRotationTo(go, Vector3(0, 10, 0), 1.0f);
    Frame();
    Frames(20);
    const float y = go->transform()->eulerAngles().y;
    // On the short way the angle crosses 0, so it lies on either side of that; the long way would
    // lead through 180.
    EXPECT_TRUE(y > 350.0f || y < 10.0f) << y;
    Seconds(1.0);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, MessagesReachANamedReceiverWithTheirParameter) {
    GameObject* go = Make();
    GameObject* listener = Make("Listener");
    auto* probe = listener->AddComponent<CTweenProbe>();
    E::TweenScaleTo(go, E::MakeArgs(K::kScale, Vector3(2, 2, 2), K::kDuration, 0.2f, K::kStartMessage, "OnStarted",
                                    K::kStartMessageTarget, listener, K::kCompleteMessage, "OnDoneWith",
                                    K::kCompleteMessageTarget, listener, K::kCompleteMessageParam, 42,
                                    K::kUpdateMessage, "NoSuchMethod"));
    Seconds(0.5);
    EXPECT_EQ(probe->Count("OnStarted"), 1);
    ASSERT_EQ(probe->Count("OnDoneWith"), 1);
    // The parameter was given as the int 42 and arrives as a float, because numbers in a table are
    // converted at the launch. It is the last call recorded, as completion comes after the start
    // message.
    EXPECT_EQ(std::any_cast<float>(probe->calls.back().arg), 42.0f);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Logged("NoSuchMethod"));  // no receiver is required
}

TEST_F(TweenTest, AWrongMessageTypeReleasesTheTween) {
    GameObject* go = Make();
    E::TweenScaleTo(go, E::MakeArgs(K::kScale, Vector3(2, 2, 2), K::kDuration, 1.0f, K::kStartMessage, 5.0f));
    Frames(2);
    // The name is a number where text is needed. This shows only when the message is due, and the
    // tween must then give up both its table and its component.
    EXPECT_EQ(ConsoleCount(E::kErrMessageName), 1);
    EXPECT_EQ(E::CountTweens(), 0);
    EXPECT_EQ(E::CountTweens(go), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectLeavesNoTableBehind) {
    GameObject* go = Make();
    // A ping-pong tween does not end by itself, so its table can disappear only because the object
    // was destroyed.
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(1, 0, 0), K::kDuration, 5.0f, K::kLoop, "pingpong"));
    GameObject* other = Make("Other");
    E::TweenPositionTo(other, Vector3(1, 0, 0), 5.0f);
    Frame();
    engine::Object::Destroy(go);
    Frame();
    EXPECT_EQ(E::CountTweens(), 1);
    E::StopTweens();
    Frame();
    EXPECT_EQ(E::CountTweens(other), 0);
}

TEST_F(TweenTest, FollowFunctionsStepTowardTheirTargets) {
    // The follow functions scale their step by the length of the current frame, so a frame of
    // known length has to pass first: (10 - 0) * 2 * 0.1 = 2.
    Frame(0.1);
    EXPECT_FLOAT_EQ(E::StepFloatToward(0, 10, 2), 2.0f);
    GameObject* go = Make();
    E::ScaleFollow(go, E::MakeArgs(K::kX, 2.0f));
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    EXPECT_EQ(go->transform()->localScale().y, 1.0f);
    // These calls act at once and launch no tween, so the position is read without another frame.
    E::MoveFollow(go, Vector3(10, 0, 0), 1.0f);
    EXPECT_GT(Position(go).x, 0.0f);
    EXPECT_LT(Position(go).x, 10.0f);
    E::LookFollow(go, E::MakeArgs(K::kDuration, 1.0f));
    EXPECT_EQ(ConsoleCount(E::kErrFollowNoLookTarget), 1);
    E::AudioFollow(go, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(ConsoleCount(E::kErrFollowNoAudioSource), 1);
}

TEST_F(TweenTest, ABodyIsMovedThroughItsFixedSteps) {
    GameObject* go = Make();
    go->AddComponent<engine::Rigidbody>();
    E::TweenPositionTo(go, E::MakeArgs(K::kPosition, Vector3(3, 0, 0), K::kDuration, 0.5f, K::kEase, EaseKind::Linear));
    Frames(10);
    const float midway = Position(go).x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 3.0f);
    // Nothing in the arguments asks for physics; the Rigidbody on the object is what turns it on.
    EXPECT_TRUE(go->GetComponent<CTweenEngine>()->usePhysics);
    Seconds(1.0);
    EXPECT_EQ(Position(go).x, 3.0f);
}

TEST_F(TweenTest, AColourTweenChangesEveryMaterialFromItsOwnStart) {
    GameObject* go = Make();
    auto* renderer = go->AddComponent<engine::Renderer>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Three different red values let the end check tell whether each material kept its own start
    // or all were given one colour.
    for (float r : {0.0f, 0.5f, 1.0f}) {
        auto m = std::make_shared<engine::Material>();
        m->set_color(engine::Color(r, 0, 0, 1));
        materials.push_back(m);
    }
    renderer->set_sharedMaterials(materials);
    E::TweenColorTo(go, E::MakeArgs(K::kColorG, 1.0f, K::kDuration, 0.5f));
    Seconds(0.25);
    // This is read only once the tween has run, when the renderer holds materials of its own in
    // place of the shared ones.
    const auto& own = renderer->sharedMaterials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_GT(own[0]->color().g, 0.2f);
    EXPECT_LT(own[0]->color().g, 0.8f);
    Seconds(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(own[static_cast<std::size_t>(i)]->color(), engine::Color(0.5f * static_cast<float>(i), 1, 0, 1));
        EXPECT_EQ(materials[static_cast<std::size_t>(i)]->color().g, 0.0f) << "the shared material stays";
    }
}
