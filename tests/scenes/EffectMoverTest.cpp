// The effect sprite mover's run along its node path, frame by frame, and the
// effect group that builds, starts and clears its movers.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "engine/objects/Transform.h"
#include "scenes/CEffectNodeMarker.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// Builds effect elements in code and steps their movers by hand, one Frame and one Tick at a time,
// so that frame counts can be checked exactly. A mover is configured, reset and armed, waits out
// its delay, then runs from node to node until it finishes and deactivates its object, or starts
// over when armed to loop. A group builds one mover per usable element of its row, ticks them, and
// becomes finished through a cleanup. Positions and offsets are given in authoring units, which
// are halved on the way in, and speeds in thousandths of the path per frame.
TEffectNode MakeNode(float x, float y, float speed, float wait = 0.0f, int relative = 0) {
    TEffectNode n;
    n.position = TEffectVec3{x, y, 0.0f};
    n.speed = speed;
    n.wait = wait;
    n.relative = relative;
    return n;
}

// The prefab name and the offset are left unset; tests that need them fill them in afterwards. The
// 12 frames per second are the base for the doubled rate checked in playback mode 2.
TEffectElement MakeElement(std::vector<TEffectNode> nodes, float delay = 0.0f) {
    TEffectElement e;
    e.spriteName = "spark_1";
    e.animNamePrefix = "spark_";
    e.framesPerSecond = 12;
    e.scale = 1.0f;
    e.delay = delay;
    e.nodes = std::move(nodes);
    return e;
}

class EffectMoverTest : public EffectFixture {
protected:
    // The parent is made once per test and shared by its movers. Arm comes last, after the path is
    // configured and the counters are reset; its argument says whether the mover loops, so a test
    // can arm it again with true.
    CEffectMover* MakeMover(const TEffectElement& element, bool mirror = false,
                            engine::Vector3 start = engine::Vector3{}) {
        if (!parent) parent = engine::GameObject::Create("Group");
        engine::GameObject* go = engine::GameObject::Create("Element");
        // With a battle controller present the object is given its sprite before Configure. Tests
        // that make no hub still read a UISprite from the mover, although none is added here.
        if (AppGlobals::GetHub() && AppGlobals::GetHub()->GetBattleController()) go->AddComponent<UISprite>();
        CEffectMover* mover = go->AddComponent<CEffectMover>();
        mover->Configure(element, parent->transform(), mirror, start);
        mover->ResetCounters();
        mover->Arm(false);
        return mover;
    }
    // Ticks the mover once per frame until it finishes; the frames it took.
    int RunToEnd(CEffectMover* mover, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            mover->Tick();
            if (mover->IsFinished()) return frame;
        }
        // A mover that never finishes gives -1 instead of hanging the test, and no expected frame
        // count can match that.
        return -1;
    }
    engine::GameObject* parent = nullptr;
};

TEST_F(EffectMoverTest, ADelayZeroMoverBeginsOnItsFirstTickAndReachesNodeZeroThen) {
    // The half second on node 0 separates reaching the node from leaving it: after one tick the
    // next node is already 1, but the wait still stands at its full 0.5.
    CEffectMover* mover = MakeMover(MakeElement({MakeNode(0, 0, 250, 0.5f), MakeNode(40, 0, 250)}));
    Frame();
    mover->Tick();
    EXPECT_TRUE(mover->IsStarted());
    EXPECT_FALSE(mover->IsArmed());
    EXPECT_EQ(mover->GetNextNode(), 1);
    EXPECT_TRUE(mover->IsWaiting());
    EXPECT_FLOAT_EQ(mover->GetWait(), 0.5f);
    EXPECT_FLOAT_EQ(mover->GetComponent<CEffectNodeMarker>()->speed, 250.0f);
    EXPECT_FLOAT_EQ(mover->GetComponent<UISprite>()->alpha(), 1.0f);
}

TEST_F(EffectMoverTest, ADelayedMoverStaysHiddenUntilItsDelayRunsOut) {
    CEffectMover* mover = MakeMover(MakeElement({MakeNode(0, 0, 250), MakeNode(40, 0, 250)}, 0.09f));
    EXPECT_FLOAT_EQ(mover->GetComponent<UISprite>()->alpha(), 0.0f);
    int frames = 0;
    // Five frames are 0.083 s, still short of the 0.09 s delay, while six are 0.1 s. The limit of
    // 100 ends the loop if the mover never starts.
    while (!mover->IsStarted() && frames < 100) {
        Frame();
        mover->Tick();
        ++frames;
    }
    // Six frames of 1/60 s use the 0.09 s up; the seventh begins the run.
    EXPECT_EQ(frames, 7);
    EXPECT_FLOAT_EQ(mover->GetComponent<UISprite>()->alpha(), 1.0f);
}

TEST_F(EffectMoverTest, WithZeroWaitsOnlyTheFirstNodePausesOneFrame) {
    // A speed of 250 moves 0.25 of the path per frame, so the run itself takes four frames. With
    // one frame to reach node 0, one pause and one finishing frame that makes 7; a pause at node 1
    // as well would make it 8.
    CEffectMover* mover = MakeMover(MakeElement({MakeNode(0, 0, 250), MakeNode(40, 0, 250), MakeNode(80, 0, 250)}));
    // Frame 1 reaches node 0, frame 2 pauses, frames 3 to 10 run 0.25 per
    // frame... of a path whose nodes sit at 0, 0.5 and 1; node 1 does not
    // pause, since the wait carried below zero stays below zero.
    EXPECT_EQ(RunToEnd(mover), 7);
    EXPECT_FALSE(mover->gameObject()->activeSelf());
    EXPECT_LT(mover->GetWait(), 0.0f);
}

TEST_F(EffectMoverTest, AMirroredRelativeNodeHeadsTheOtherWay) {
    struct Case {
        bool mirror;
        float expectedX;
    };
    // The relative x of 60 is halved to 30 and then added to or taken from the start at 100,
    // giving 130 or 70. Mirroring touches x alone, so y and z stay those of the start.
    for (const Case& c : {Case{false, 130.0f}, Case{true, 70.0f}}) {
        CEffectMover* mover = MakeMover(MakeElement({MakeNode(0, 0, 250, 0, 1), MakeNode(60, 0, 250, 0, 1),
                                                     MakeNode(60, 0, 250, 0, 0)}),
                                        c.mirror, engine::Vector3{100, 10, -5});
        ASSERT_EQ(mover->GetNodes().size(), 3u);
        EXPECT_FLOAT_EQ(mover->GetNodes()[1].position.x, c.expectedX) << c.mirror;
        EXPECT_FLOAT_EQ(mover->GetNodes()[1].position.y, 10.0f);
        EXPECT_FLOAT_EQ(mover->GetNodes()[1].position.z, -5.0f);
        // A node that is not relative is halved and never mirrored.
        EXPECT_FLOAT_EQ(mover->GetNodes()[2].position.x, 30.0f) << c.mirror;
    }
}

TEST_F(EffectMoverTest, ALoopingMoverStartsAgainAtOnceFromItsStart) {
    CEffectMover* mover = MakeMover(MakeElement({MakeNode(0, 0, 500), MakeNode(40, 20, 500)}));
    // Replaces the Arm(false) done in MakeMover. At speed 500 the path is covered in a few frames,
    // so 20 are enough to see it begin again.
    mover->Arm(true);
    EXPECT_EQ(mover->GetStartPosition(), (engine::Vector3{0, 0, 0}));
    bool restarted = false;
    float last = 0.0f;
    for (int frame = 0; frame < 20 && !restarted; ++frame) {
        Frame();
        mover->Tick();
        // Progress only drops when the run goes back to its beginning, so a value below that of
        // the frame before marks the restart. The last value must be updated after this
        // comparison.
        if (mover->IsStarted() && mover->GetProgress() < last) restarted = true;
        last = mover->GetProgress();
    }
    EXPECT_TRUE(restarted);
    EXPECT_FALSE(mover->IsFinished());
    EXPECT_TRUE(mover->gameObject()->activeSelf());
}

TEST_F(EffectMoverTest, APathOfFewerThanTwoNodesEndsAtItsStartWithAWarning) {
    Registry();  // the main controller, and with it the on-screen log
    // Neither count gives a segment to travel along. The mover must then finish on its first tick,
    // stay at the start position it was given and keep its progress a finite number.
    for (std::size_t count : {0u, 1u}) {
        std::vector<TEffectNode> nodes;
        for (std::size_t i = 0; i < count; ++i) nodes.push_back(MakeNode(0, 0, 100));
        CEffectMover* mover = MakeMover(MakeElement(nodes), false, engine::Vector3{5, 6, 7});
        Frame();
        mover->Tick();
        EXPECT_TRUE(mover->IsFinished()) << count;
        EXPECT_FALSE(mover->gameObject()->activeSelf()) << count;
        EXPECT_TRUE(std::isfinite(mover->GetProgress())) << count;
        EXPECT_EQ(mover->transform()->localPosition(), (engine::Vector3{5, 6, 7})) << count;
        EXPECT_TRUE(HasLine("a path needs at least two nodes")) << count;
    }
}

TEST_F(EffectMoverTest, InPlaybackModeTwoThePathTakesHalfTheFramesAtTwiceTheFrameRate) {
    MakeBattle();
    const TEffectElement element = MakeElement({MakeNode(0, 0, 125), MakeNode(40, 0, 125)});
    const int normal = RunToEnd(MakeMover(element));
    // The mode is set before the second mover is made, so that mover is configured and run wholly
    // in mode 2, while the first has already finished in the normal mode.
    battle->SetPlaybackMode(2);
    CEffectMover* fast = MakeMover(element);
    const int doubled = RunToEnd(fast);
    // One frame at node 0, one pause, the run, and the finishing frame.
    EXPECT_EQ(normal, 2 + 8 + 1);
    // Speed 125 needs 8 frames for the path, and doubled to 0.25 per frame it needs 4. The first
    // frame, the pause and the finishing frame are not shortened, so the total goes from 11 to 7
    // and not to half.
    EXPECT_EQ(doubled, 2 + 4 + 1);
    EXPECT_EQ(fast->GetComponent<CSpriteFrameAnim>()->GetFramesPerSecond(), 24);
}

class EffectGroupTest : public EffectFixture {
protected:
    static TEffectRow MakeRow(std::vector<TEffectElement> elements, int positionMode = 1) {
        TEffectRow row;
        row.key = "row";
        row.title = "title";
        row.positionMode = positionMode;
        row.elements = std::move(elements);
        return row;
    }
    // Start is called by hand right after Build, so the group is ready without a frame having
    // passed. A mirror of 1 flips x and 0 leaves it as it is.
    CEffectGroup* MakeGroup(const TEffectRow& row, int mirror, engine::Vector3 p) {
        CEffectGroup* group = engine::GameObject::Create("Root")->AddComponent<CEffectGroup>();
        group->Build(row, mirror, p);
        group->Start();
        return group;
    }
};

TEST_F(EffectGroupTest, ARowWithoutElementsFinishesAtItsFirstCleanup) {
    CEffectGroup* group = MakeGroup(MakeRow({}), 0, engine::Vector3{});
    EXPECT_EQ(group->GetKey(), "row");
    EXPECT_EQ(group->GetTitle(), "title");
    EXPECT_FALSE(group->IsFinished());
    // Cleanup returns how many movers are still there. Having none is not enough to finish the
    // group; it is this call that marks it finished.
    EXPECT_EQ(group->Cleanup(false), 0);
    EXPECT_TRUE(group->IsFinished());
}

TEST_F(EffectGroupTest, AnElementOffsetIsHalvedAndMirroredOnX) {
    TEffectElement element = MakeElement({MakeNode(0, 0, 100), MakeNode(10, 0, 100)});
    element.offset = TEffectVec2{40, 20};
    const engine::Vector3 p{100, 50, -30};
    struct Case {
        int mirror;
        engine::Vector3 expected;
    };
    // The offset of 40, 20 is halved to 20, 10. Mirrored, x is 100 - 20 = 80, otherwise 100 + 20 =
    // 120; y is 50 + 10 = 60 both times, and the depth is that of the given point.
    for (const Case& c : {Case{1, {80, 60, -30}}, Case{0, {120, 60, -30}}}) {
        CEffectGroup* group = MakeGroup(MakeRow({element}), c.mirror, p);
        ASSERT_EQ(group->MoverCount(), 1u);
        EXPECT_EQ(group->GetMover(0)->GetStartPosition(), c.expected) << c.mirror;
        EXPECT_EQ(group->GetMover(0)->transform()->parent(), group->transform());
    }
    // Position mode 0 starts at the element's own depth.
    element.position = TEffectVec3{7, 8, -4};
    // In this mode the given point, the offset and the element's own x and y of 7 and 8 are all
    // left out of the start; only its depth of -4 is used.
    CEffectGroup* group = MakeGroup(MakeRow({element}, 0), 0, p);
    EXPECT_EQ(group->GetMover(0)->GetStartPosition(), (engine::Vector3{0, 0, -4}));
}

TEST_F(EffectGroupTest, AForcedCleanupDestroysEveryMoverAndFinishesTheGroup) {
    // Speed 1 is a thousandth of the path per frame, so the movers are nowhere near their end and
    // the plain cleanup still counts all three.
    const TEffectElement element = MakeElement({MakeNode(0, 0, 1), MakeNode(10, 0, 1)});
    CEffectGroup* group = MakeGroup(MakeRow({element, element, element}), 0, engine::Vector3{});
    // The references turn false once their objects are destroyed, which plain pointers could not
    // show. They are read after a further frame, while the group's own list is already empty right
    // after ForceCleanup.
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (std::size_t i = 0; i < group->MoverCount(); ++i) objects.emplace_back(group->GetMover(i)->gameObject());
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(group->Cleanup(false), 3);
    group->ForceCleanup();
    EXPECT_TRUE(group->IsFinished());
    EXPECT_EQ(group->MoverCount(), 0u);
    Frame();
    for (const auto& o : objects) EXPECT_FALSE(o);
}

TEST_F(EffectGroupTest, InABattleAnElementWithoutAPrefabIsSkippedAndTheOthersPlay) {
    MakeBattle();
    TEffectElement named = MakeElement({MakeNode(0, 0, 250), MakeNode(10, 0, 250)});
    named.prefabName = "spark";
    TEffectElement unnamed = named;
    unnamed.prefabName = "";
    TEffectElement missing = named;
    missing.prefabName = "no_such_effect";
    TEffectElement unsafe = named;
    unsafe.prefabName = "../UI/MainWindow";
    // Of the five elements only the two named spark get a mover. An empty name, an unknown prefab
    // and a name holding a path are passed over without stopping the elements after them.
    CEffectGroup* group = MakeGroup(MakeRow({unnamed, named, missing, unsafe, named}), 0, engine::Vector3{});
    EXPECT_EQ(group->MoverCount(), 2u);
    EXPECT_TRUE(HasLine("an element has no prefab name"));
    for (std::size_t i = 0; i < group->MoverCount(); ++i) {
        EXPECT_TRUE(group->GetMover(i)->gameObject()->activeSelf());
        // The objects are active but fully transparent, even with a delay of zero, because a mover
        // shows its sprite only when a tick starts the run.
        EXPECT_EQ(group->GetMover(i)->GetComponent<UISprite>()->alpha(), 0.0f);
    }
    // Tick moves the movers and Cleanup afterwards lets the group notice that they have ended;
    // without the second call it would not become finished. At speed 250 a path takes about 7
    // frames, so 20 leave room.
    for (int frame = 0; frame < 20 && !group->IsFinished(); ++frame) {
        Frame();
        group->Tick();
        group->Cleanup(false);
    }
    EXPECT_TRUE(group->IsFinished());
}

}  // namespace
