// The swipe trackers on injected input: where a gesture may start, how it is
// classified and how its movement is handed out.

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "widgets/input/CPageSwipeTracker.h"
#include "widgets/input/CSwipeTracker.h"

namespace {

// The item page view's two areas.
class PageSwipeTest : public PointerFixture {
protected:
    // Each area is given as left, top, right and bottom edge, then a reference point and the
    // distance that decides a gesture. The first spans x -256 to 32 and y -180 to -86; the second
    // starts at 32.5, so the two don't overlap.
    void SetUp() override {
        tracker.AddArea(-256, -86, 32, -180, -110, 300, 0, 20);
        tracker.AddArea(32.5f, 60, 204, -180, 120, 300, 0, 20);
        tracker.SetCallback([this] { ++callbacks; });
    }
    // The tracker is a plain member that the world does not update, so each helper runs its update
    // by hand, after the frame that has taken in the injected input.
    void Step() { tracker.Update(); }
    void PressAt(float x, float y) {
        Press(x, y);
        Step();
    }
    void Hold(float x, float y) {
        HoldAt(x, y);
        Step();
    }
    void ReleaseAt(float x, float y) {
        Release(x, y);
        Step();
    }
    // A press at (x, y) moved by (dx, dy) in `steps` held frames.
    void Drag(float x, float y, float dx, float dy, int steps) {
        // The held frame at the start point comes before any movement. The loop then spreads the
        // drag evenly and ends exactly on the target: 40 units in 2 steps hold at 20 and 40.
        PressAt(x, y);
        Hold(x, y);
        for (int i = 1; i <= steps; ++i) Hold(x + dx * i / steps, y + dy * i / steps);
    }

    CPageSwipeTracker tracker;
    int callbacks = 0;
};

TEST_F(PageSwipeTest, AHorizontalDragInTheFirstAreaIsAPagingSwipe) {
    PressAt(-200, -120);
    Hold(-200, -120);
    Hold(-190, -120);
    Hold(-180, -120);
    EXPECT_EQ(tracker.GetDirection(), 0);  // 20 units: not yet decided
    // 30.25 units from the press, the first held frame past the area's 20; the 20 units before it
    // were not enough.
    Hold(-169.75f, -120);
    EXPECT_EQ(tracker.GetDirection(), 1);
    EXPECT_EQ(callbacks, 1);
    Hold(-159.5f, -120);
    EXPECT_EQ(callbacks, 1);  // once per press

    // From -200 to -159.5 is 40.5 units, so 40 are handed out and 0.5 stays. Adding 2.25 gives
    // 2.75, of which 2 go out and 0.75 stays, so no fraction is lost between steps.
    EXPECT_EQ(tracker.TakeStep(), 40.0f);  // whole units ...
    EXPECT_NEAR(tracker.GetMovedX(), 0.5f, 1e-3f);  // ... the fraction kept
    tracker.AddOffset(2.25f, 0);
    EXPECT_EQ(tracker.TakeStep(), 2.0f);
    EXPECT_NEAR(tracker.GetMovedX(), 0.75f, 1e-3f);
}

TEST_F(PageSwipeTest, AGestureHeadingForTheReferencePointIsAnOtherDrag) {
    // Both areas hold the start (0, -100) and differ only in the reference point: (300, -100) lies
    // straight along the gesture's heading, (0, 400) at a right angle to the start's horizontal.
    const TSwipeArea toTheRight{-500, 500, 500, -500, 300, -100, 0, 20};
    const TSwipeArea farAbove{-500, 500, 500, -500, 0, 400, 0, 20};
    const engine::Vector3 pointer(30, -95, 0);  // about 9.5 degrees from the start
    EXPECT_EQ(toTheRight.ClassifyTowards(0, -100, 0, pointer), 2);
    EXPECT_EQ(farAbove.ClassifyTowards(0, -100, 0, pointer), 1);
    EXPECT_EQ(farAbove.ClassifyTowards(600, -100, 0, pointer), 0);  // the start lies outside
    EXPECT_EQ(farAbove.ClassifyTowards(-500, -100, 0, pointer), 0);  // edges are outside
}

TEST_F(PageSwipeTest, TheGesturesDirectionDecidesItsKind) {
    struct Case {
        const char* what;
        float x, y, dx, dy;
        int direction;
    };
    // The starts at y -120 lie in the first area, those at y -50 in the second. The 6 unit drags
    // move 2 units a frame, so only their last frame passes the 5 unit limit.
    const Case cases[] = {
        {"leftwards in area 1", -100, -120, -30, 0, 1},
        {"upwards (between 50 and 130 degrees)", -100, -120, 0, 30, 2},
        {"above y -55: decided after 5 units, sideways is other", 100, -50, -6, 0, 2},
        {"above y -55: rightwards stays a swipe", 100, -50, 6, 0, 1},
    };
    for (const Case& c : cases) {
        callbacks = 0;
        Drag(c.x, c.y, c.dx, c.dy, 3);
        EXPECT_EQ(tracker.GetDirection(), c.direction) << c.what;
        EXPECT_EQ(callbacks, 1) << c.what;
        // Without the release the next case would still belong to this press and could not be
        // decided anew.
        ReleaseAt(c.x + c.dx, c.y + c.dy);
    }
}

TEST_F(PageSwipeTest, APressOutsideEveryAreaIsIgnoredForTheWholePress) {
    // The press at (300, 200) is right of 204 and above 60, so in neither area. The drag ends at
    // (100, -100), between 32.5 and 204, and still counts for nothing.
    Drag(300, 200, -200, -300, 4);  // ends inside area 1
    EXPECT_EQ(tracker.GetMovedX(), 0.0f);
    EXPECT_EQ(tracker.GetDirection(), 0);
    EXPECT_EQ(tracker.TakeStep(), 0.0f);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(PageSwipeTest, ALockedTrackerCallsEveryGestureAnOtherDragAndHandsOutNothing) {
    tracker.SetLocked(true);
    // The same drag is a paging swipe when the tracker is not locked, as the release test shows.
    Drag(-200, -120, 40, 0, 2);
    EXPECT_EQ(tracker.GetDirection(), 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(tracker.TakeStep(), 0.0f);
}

TEST_F(PageSwipeTest, AReleaseEndsTheGesture) {
    Drag(-200, -120, 40, 0, 2);
    ASSERT_EQ(tracker.GetDirection(), 1);
    ReleaseAt(-160, -120);
    EXPECT_EQ(tracker.GetDirection(), 0);
    EXPECT_TRUE(tracker.IsFresh());
    EXPECT_EQ(tracker.TakeStep(), 0.0f);
    EXPECT_EQ(tracker.GetMovedX(), 0.0f);
    Drag(-200, -120, 40, 0, 2);  // the next press decides afresh
    // One call for each of the two drags; the release between them adds none.
    EXPECT_EQ(callbacks, 2);
}

TEST_F(PageSwipeTest, AnOtherDragHandsOutItsMovementSinceTheLastStep) {
    Drag(-100, -120, 0, 30, 3);
    ASSERT_EQ(tracker.GetDirection(), 2);
    // The drag ended at (-100, -90), so this frame moves both axes. Only the 10 horizontal units
    // are handed out, not the 30 downwards.
    Hold(-90, -120);
    EXPECT_NEAR(tracker.TakeStep(), 10.0f, 1e-3f);
    EXPECT_NEAR(tracker.TakeStep(), 0.0f, 1e-3f);
    Hold(-95, -120);
    EXPECT_NEAR(tracker.TakeStep(), -5.0f, 1e-3f);
}

class SwipeTrackerTest : public PointerFixture {
protected:
    void SetUp() override {
        // The camera is made before the tracker. Holding the tracker by pointer allows this order,
        // since a plain member would be constructed before SetUp runs.
        MakeCamera(std::string(CSwipeTracker::kCameraName).c_str());
        tracker = std::make_unique<CSwipeTracker>();
        tracker->SetArea(-400, 300, 400, -300);
    }
    void Step() { tracker->Update(); }
    std::unique_ptr<CSwipeTracker> tracker;
};

TEST_F(SwipeTrackerTest, ItsPointerIsTheCamerasViewScaledTo512By384) {
    // 200 of the screen's 1024 units become 100 of 512, and -100 of 768 become -50 of 384.
    input->MouseMove(At(200, -100));
    Frame();
    const engine::Vector3 p = tracker->GetPointer();
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, -50.0f);
}

TEST_F(SwipeTrackerTest, ARatioDecidesBetweenSwipeAndOtherDrag) {
    struct Case {
        float dx, dy;
        int state;
    };
    // Twice as far across as up is a swipe, the reverse an other drag, and the sign of the
    // movement does not matter. Halving both axes leaves the ratio as it is.
    for (const Case c : {Case{40, 20, 1}, Case{20, 40, 2}, Case{-40, 0, 1}}) {
        Press(0, 0);
        Step();
        HoldAt(0, 0);
        Step();
        HoldAt(c.dx, c.dy);
        Step();
        EXPECT_EQ(tracker->GetState(), c.state) << c.dx << "," << c.dy;
        Release(c.dx, c.dy);
        Step();
        EXPECT_EQ(tracker->GetState(), 0);
    }
}

TEST_F(SwipeTrackerTest, StepsAreWholeMultiplesOf80InBothDirections) {
    struct Case {
        const char* what;
        bool angleMode;
        float movedX, movedY;
        int steps;
        float leftX, leftY;
    };
    // Steps are cut towards zero and the rest keeps its sign: -250 gives -3 steps and leaves -10,
    // not -4 with 70 left. In angle mode the other axis is dropped only once a step is taken; 30
    // and 50 are both short of 80 and stay whole.
    const Case cases[] = {
        {"horizontal", false, 170, 30, 2, 10, 30},
        {"backwards", false, -250, 0, -3, -10, 0},
        {"angle mode, horizontal: the vertical is dropped", true, 170, 90, 2, 10, 0},
        {"angle mode, vertical: steps of 80 and the horizontal dropped", true, 30, 250, 3, 0, 10},
        {"angle mode, short vertical", true, 30, 50, 0, 30, 50},
    };
    for (const Case& c : cases) {
        CSwipeTracker t;
        if (c.angleMode) t.UseWideArea();
        // The state is set by hand because an undecided tracker hands out no steps, as the 200
        // units after the loop show.
        t.SetState(1);
        t.AddOffset(c.movedX, c.movedY);
        EXPECT_EQ(t.TakeSteps(), c.steps) << c.what;
        EXPECT_FLOAT_EQ(t.GetMovedX(), c.leftX) << c.what;
        EXPECT_FLOAT_EQ(t.GetMovedY(), c.leftY) << c.what;
    }
    CSwipeTracker undecided;
    undecided.AddOffset(200, 0);
    EXPECT_EQ(undecided.TakeSteps(), 0);
}

}  // namespace
