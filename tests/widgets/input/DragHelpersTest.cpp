// The drag detector and the drag scroller on injected input.

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "screens/module19/CClickBlocker.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIAnchor.h"
#include "widgets/input/CDragScroller.h"
#include "widgets/input/CDragThresholdDetector.h"

namespace {

using engine::GameObject;

// Pointer input is injected step by step, and two receivers are checked against it. The detector
// fixture counts callback runs in fired, which shows when a press has moved far enough and that
// one press fires once. The scroller fixture first builds a camera, an anchor and the hub, because
// a scroll drag also raises the hub's click blocker, and its tests compare the scroll value, the
// list's real position and the blocker.
class DragDetectorTest : public PointerFixture {
protected:
    void SetUp() override {
        detector = GameObject::Create("Row")->AddComponent<CDragThresholdDetector>();
        Arm();
    }
    // Reset goes first, so that it cannot undo the settings that follow.
    void Arm() {
        detector->Reset();
        detector->threshold = 8.0f;
        detector->callback = [this] { ++fired; };
        detector->SetEnabled(true);
    }
    CDragThresholdDetector* detector = nullptr;
    int fired = 0;
};

TEST_F(DragDetectorTest, FiresOnceAPressMovesStrictlyPastTheThreshold) {
    Press(0, 0);
    HoldAt(8.0f, 0);
    EXPECT_EQ(fired, 0);  // exactly the threshold
    HoldAt(0, 8.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(detector->HasFired());
    HoldAt(50, 50);
    EXPECT_EQ(fired, 1);
    Release(50, 50);
    EXPECT_FALSE(detector->HasFired());

    Press(0, 0);  // the callback was dropped when it ran
    HoldAt(30, 0);
    EXPECT_EQ(fired, 1);
    Release(30, 0);
    // Only the callback has to be set again; the threshold and the enabled state outlast a firing.
    detector->callback = [this] { ++fired; };
    Press(0, 0);
    HoldAt(30, 0);
    EXPECT_EQ(fired, 2);
}

TEST_F(DragDetectorTest, APressHeldWhileDisabledEndsWithTheFirstReleaseSeenAfter) {
    Press(0, 0);
    EXPECT_TRUE(detector->IsPressed());
    detector->SetEnabled(false);
    Release(0, 0);
    EXPECT_TRUE(detector->IsPressed());  // not seen
    detector->SetEnabled(true);
    Press(20, 0);  // still the old press: its start point stays
    // The pointer is 20 from the old start at (0, 0), so it fires. Had the second press set a new
    // start, the distance would be 0.
    HoldAt(20, 0);
    EXPECT_EQ(fired, 1);
    Release(20, 0);
    EXPECT_FALSE(detector->IsPressed());
}

TEST_F(DragDetectorTest, AThresholdOf0NeverFires) {
    // A move of 100 is well past 0, so 0 acts as a switch for off and not as the smallest
    // threshold.
    detector->threshold = 0.0f;
    Press(0, 0);
    HoldAt(100, 0);
    EXPECT_EQ(fired, 0);
}

class DragScrollerTest : public PointerFixture {
protected:
    void SetUp() override {
        // The click blocker lives under the UI anchor of the main camera.
        engine::Camera* main = MakeCamera("Main Camera");
        GameObject* anchor = GameObject::Create("Anchor");
        anchor->transform()->SetParent(main->transform(), false);
        anchor->AddComponent<UIAnchor>();
        MakeHub();
        blocker = hub->GetClickBlocker();  // the hub's creation row made it
        content = GameObject::Create("Content");
        content->transform()->set_localScale(engine::Vector3(1, 1000, 1));  // a limit of 616
    }
    CDragScroller* MakeScroller() {
        auto* scroller = GameObject::Create("List")->AddComponent<CDragScroller>();
        // Set before the first frame, so the scroller has its target when it starts.
        scroller->target = content;
        Frame();
        return scroller;
    }
    // The list's real position, which a tween moves, so it can trail behind GetCurrentY during a
    // drag.
    float Y(CDragScroller* s) const { return s->transform()->localPosition().y; }

    CClickBlocker* blocker = nullptr;
    GameObject* content = nullptr;
};

TEST_F(DragScrollerTest, TheBlockerRisesOnceADragHasTravelledMoreThan33Units) {
    CDragScroller* scroller = MakeScroller();
    EXPECT_FLOAT_EQ(scroller->GetLimit(), 616.0f);
    Press(0, 0);
    HoldAt(0, 20);
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_NEAR(scroller->GetCurrentY(), 20.0f, 1e-3f);
    HoldAt(0, 40);
    EXPECT_TRUE(blocker->IsShown());  // travel 40

    Release(0, 40);
    // 0.2 s after the release the 0.3 s delay is still running; the second wait brings it to 0.4
    // s.
    Seconds(0.2);
    EXPECT_TRUE(blocker->IsShown());  // hidden 0.3 s after the release
    Seconds(0.2);
    EXPECT_FALSE(blocker->IsShown());
    EXPECT_NEAR(Y(scroller), 40.0f, 1e-3f);  // the last tween ran out
}

TEST_F(DragScrollerTest, ADragBelowTheBottomStaysAt0WithoutATween) {
    CDragScroller* scroller = MakeScroller();
    Press(0, 0);
    HoldAt(0, -50);
    HoldAt(0, -100);
    EXPECT_FLOAT_EQ(scroller->GetCurrentY(), 0.0f);
    EXPECT_EQ(scroller->GetComponent<TweenPosition>(), nullptr);
    // The pointer went 100 units, well over 33, yet the blocker stays down: movement that the
    // bottom limit swallows does not count as travel.
    EXPECT_FALSE(blocker->IsShown());
}

TEST_F(DragScrollerTest, TheTopStopsAtTheLimit) {
    CDragScroller* scroller = MakeScroller();
    // From -300 to 380 is 680 units, more than the limit of 616, so the clamp sets the result.
    Press(0, -300);
    HoldAt(0, 380);
    EXPECT_NEAR(scroller->GetCurrentY(), 616.0f, 1e-3f);
    HoldAt(0, 380);
    Release(0, 380);
}

TEST_F(DragScrollerTest, TheScrollWheelMovesAThousandUnitsAStep) {
    CDragScroller* scroller = MakeScroller();
    // 0.05 of a step times 1000 gives 50 units, enough to pass the blocker's 33 in one go.
    input->Scroll(engine::Vector2(0, 0.05f));
    Frame();
    EXPECT_NEAR(scroller->GetCurrentY(), 50.0f, 1e-3f);
    EXPECT_TRUE(blocker->IsShown());  // travel 50 from the start
}

TEST_F(DragScrollerTest, ATargetWithACollidersNeedsThePressOnIt) {
    content->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(100, 100, 1));
    // The collider is 100 wide and so spans x 250 to 350. The press at -300 misses it, and the
    // drag of 200 that follows must not scroll.
    content->transform()->set_position(engine::Vector3(300, 0, 0));
    CDragScroller* scroller = MakeScroller();
    EXPECT_TRUE(scroller->NeedsPressOnTarget());
    Press(-300, 0);  // elsewhere on the screen
    HoldAt(-300, 200);
    EXPECT_FLOAT_EQ(scroller->GetCurrentY(), 0.0f);
    EXPECT_FALSE(scroller->IsPressed());
    Release(-300, 200);
}

}  // namespace
