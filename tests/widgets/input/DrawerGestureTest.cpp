// The drawer gesture on injected input: how far a drag must go to pull the
// drawer, and what the release does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PointerFixture.h"
#include "core/CMainController.h"
#include "engine/io/Resources.h"
#include "feedback/CHoldMarker.h"
#include "net/CRequestThrottle.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "screens/status/CStatusWindow.h"
#include "widgets/input/CDrawerGesture.h"

namespace {

using engine::GameObject;

class DrawerGestureTest : public PointerFixture {
protected:
    void SetUp() override {
        MakeHub();
        auto* windowObject = GameObject::Create("StatusWindow");
        window = windowObject->AddComponent<CStatusWindow>();
        GameObject* root = GameObject::Create("StatusRoot");
        window->SetRoot(root);
        hub->SetSlot(CManagerHub::ESlot::StatusWindow, window);
        gesture = GameObject::Create("Gesture")->AddComponent<CDrawerGesture>();
        gesture->armed = true;
        Frame();
    }
    // A press at y 0 dragged down by `distance` in steps, still held.
    void Drag(float distance) {
        Press(0, 0);
        HoldAt(0, -distance / 2);
        HoldAt(0, -distance);
    }

    CStatusWindow* window = nullptr;
    CDrawerGesture* gesture = nullptr;
};

TEST_F(DrawerGestureTest, OnlyADragOfMoreThan125UnitsPullsTheDrawer) {
    struct Case {
        float distance;
        bool pulled;
    };
    for (const Case c : {Case{125.0f, false}, Case{126.0f, true}, Case{60.0f, false}}) {
        window->ResetDrawer();
        gesture->armed = true;  // a completed release disarms
        Drag(c.distance);
        Seconds(0.2);  // the drawer's tween
        EXPECT_EQ(window->IsDrawerDown(), c.pulled) << c.distance;
        EXPECT_EQ(gesture->GetMode(), c.pulled ? CDrawerGesture::kModePulled : CDrawerGesture::kModePressed)
            << c.distance;
        if (c.pulled) {
            EXPECT_EQ(gesture->GetPressY(), CDrawerGesture::kPulledPressY);
        }
        Release(0, -c.distance);
        EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    }
}

TEST_F(DrawerGestureTest, APullEndsTheThrottlesModeAndDraggingOnDoesNotPullAgain) {
    hub->GetRequestThrottle()->ToggleMode(1);
    Drag(200);
    EXPECT_EQ(hub->GetRequestThrottle()->GetMode(), 0);
    Seconds(0.2);
    ASSERT_TRUE(window->IsDrawerDown());
    HoldAt(0, -400);
    Seconds(0.2);
    EXPECT_TRUE(window->IsDrawerDown());  // not pushed back by a second pull
    Release(0, -400);
    EXPECT_TRUE(window->IsDrawerDown());  // this gesture pulled it: the release leaves it
}

TEST_F(DrawerGestureTest, AReleaseWithTheDrawerDownPushesItBack) {
    window->GetDrawer()->transform()->set_localPosition(engine::Vector3(0, CStatusWindow::kDrawerPull, 0));
    Press(0, 0);  // no gesture starts on a pulled drawer
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Release(0, 0);
    Seconds(0.2);
    EXPECT_FALSE(window->IsDrawerDown());
    EXPECT_FALSE(window->IsDrawerMoving());
}

TEST_F(DrawerGestureTest, WhileThePinBoardIsOpenNoGestureStartsAndTheReleaseClearsTheCounter) {
    window->SetCounter(1);
    window->SetValue(5);
    Press(0, 0);
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    HoldAt(0, -200);
    Seconds(0.2);
    EXPECT_FALSE(window->IsDrawerDown());
    Release(0, -200);
    EXPECT_EQ(window->GetCounter(), 0);
    EXPECT_EQ(window->GetReportCount(), 0);  // no release step
    EXPECT_TRUE(gesture->armed);
}

TEST_F(DrawerGestureTest, ACompletedReleaseRunsTheReleaseStepAndDisarms) {
    window->SetValue(5);
    Press(0, 0);
    Release(0, -10);
    EXPECT_EQ(window->GetReportCount(), 1);
    EXPECT_FALSE(gesture->armed);
    Press(0, 0);  // disarmed: nothing more
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Release(0, 0);
    EXPECT_EQ(window->GetReportCount(), 1);
}

// A tap moves the dialogue line on and flushes the named objects' tokens,
// whether the status window is shown or not.
TEST_F(DrawerGestureTest, AReleasedTapAdvancesTheDialogueAndFlushesTheNamedObjects) {
    CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow();
    CNamedObjectRegistry* registry = hub->GetNamedObjectRegistry();
    ASSERT_NE(dialogue, nullptr);
    ASSERT_NE(registry, nullptr);
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        window->GetRoot()->SetActive(shown);
        gesture->armed = true;
        dialogue->SetToken(7);
        registry->SetPendingToken(8);
        Press(0, 0);
        Release(0, -10);
        EXPECT_EQ(dialogue->GetPendingToken(), 0);
        EXPECT_EQ(registry->GetPendingToken(), 0);
        EXPECT_FALSE(gesture->armed);
    }
}

TEST_F(DrawerGestureTest, AHiddenStatusWindowStartsNothing) {
    window->GetRoot()->SetActive(false);
    Press(0, 0);
    HoldAt(0, -200);
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Seconds(0.2);
    EXPECT_FALSE(window->IsDrawerDown());
}

TEST_F(DrawerGestureTest, HoldingASecondShowsTheHintAboveThePointerUntilTheRelease) {
    // The game clock and the hint's prefab come with the main controller.
    if (const char* content = std::getenv("CLIENT_CONTENT_DIR"))
        engine::Resources::SetRoot(std::filesystem::path(content) / "resources");
    GameObject::Create("Main")->AddComponent<CMainController>();
    Frame();
    CHoldMarker* hint = hub->GetHoldMarker();
    ASSERT_NE(hint, nullptr);

    Press(10, 0);
    for (int i = 0; i < 50; ++i) HoldAt(10, -20);
    EXPECT_EQ(hint->GetMarker(), nullptr);  // not yet a second
    for (int i = 0; i < 20; ++i) HoldAt(10, -20);
    ASSERT_NE(hint->GetMarker(), nullptr);
    EXPECT_EQ(hint->GetMarker()->transform()->localPosition(),
              engine::Vector3(10, -20 + CDrawerGesture::kHintRise, CDrawerGesture::kHintZ));
    Release(10, -20);
    EXPECT_EQ(hint->GetMarker(), nullptr);
}

}  // namespace
