// The drawer gesture on injected input: how far a drag must go to lower the
// dialogue window's panel, and what the release does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PointerFixture.h"
#include "core/CMainController.h"
#include "engine/io/Resources.h"
#include "engine/objects/Transform.h"
#include "feedback/CHoldMarker.h"
#include "net/CRequestThrottle.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "widgets/input/CDrawerGesture.h"

namespace {

using engine::GameObject;

class DrawerGestureTest : public PointerFixture {
protected:
    void SetUp() override {
        MakeHub();
        window = AppGlobals::GetDialogueWindow();
        ASSERT_NE(window, nullptr) << "made with the hub";
        // The window's root with the frame and the sliding panel.
        GameObject* root = GameObject::Create("DialogueRoot");
        GameObject* frame = GameObject::Create(std::string(CDialogueWindow::kFrameName));
        frame->transform()->SetParent(root->transform(), false);
        panel = GameObject::Create(std::string(CDialogueWindow::kPanelName));
        panel->transform()->SetParent(frame->transform(), false);
        window->SetRoot(root);
        window->Bind();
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

    CDialogueWindow* window = nullptr;
    GameObject* panel = nullptr;
    CDrawerGesture* gesture = nullptr;
};

TEST_F(DrawerGestureTest, OnlyADragOfMoreThan125UnitsPullsTheDrawer) {
    struct Case {
        float distance;
        bool pulled;
    };
    for (const Case c : {Case{125.0f, false}, Case{126.0f, true}, Case{60.0f, false}}) {
        window->RaisePanel();
        gesture->armed = true;  // a completed release disarms
        Drag(c.distance);
        Seconds(0.2);  // the drawer's tween
        EXPECT_EQ(window->IsPanelLowered(), c.pulled) << c.distance;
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
    ASSERT_TRUE(window->IsPanelLowered());
    HoldAt(0, -400);
    Seconds(0.2);
    EXPECT_TRUE(window->IsPanelLowered());  // not pushed back by a second pull
    Release(0, -400);
    EXPECT_TRUE(window->IsPanelLowered());  // this gesture pulled it: the release leaves it
}

TEST_F(DrawerGestureTest, AReleaseWithTheDrawerDownPushesItBack) {
    panel->transform()->set_localPosition(engine::Vector3(0, CDialogueWindow::kPanelLoweredY, 0));
    Press(0, 0);  // no gesture starts on a pulled drawer
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Release(0, 0);
    Seconds(0.2);
    EXPECT_FALSE(window->IsPanelLowered());
    EXPECT_FALSE(window->IsPanelMoving());
}

TEST_F(DrawerGestureTest, WhileThePinBoardIsOpenNoGestureStartsAndTheReleaseClearsTheSuspension) {
    window->SetSuspended(true);
    window->SetToken(5);
    Press(0, 0);
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    HoldAt(0, -200);
    Seconds(0.2);
    EXPECT_FALSE(window->IsPanelLowered());
    Release(0, -200);
    EXPECT_FALSE(window->IsSuspended());
    EXPECT_EQ(window->GetPendingToken(), 5) << "no tap";
    EXPECT_TRUE(gesture->armed);
}

TEST_F(DrawerGestureTest, ACompletedReleaseTapsTheWindowAndDisarms) {
    window->SetToken(5);
    Press(0, 0);
    Release(0, -10);
    EXPECT_EQ(window->GetPendingToken(), 0) << "the line moved on";
    EXPECT_FALSE(gesture->armed);
    window->SetToken(6);
    Press(0, 0);  // disarmed: nothing more
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Release(0, 0);
    EXPECT_EQ(window->GetPendingToken(), 6);
}

// A tap on the shown window moves its line on and flushes the named
// objects' tokens; with the window hidden its line stays and only the named
// objects are flushed.
TEST_F(DrawerGestureTest, AReleasedTapAdvancesAShownLineAndFlushesTheNamedObjects) {
    CNamedObjectRegistry* registry = hub->GetNamedObjectRegistry();
    ASSERT_NE(registry, nullptr);
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        window->SetShown(shown);
        gesture->armed = true;
        window->SetToken(7);
        registry->SetPendingToken(8);
        Press(0, 0);
        Release(0, -10);
        EXPECT_EQ(window->GetPendingToken(), shown ? 0 : 7);
        EXPECT_EQ(registry->GetPendingToken(), 0);
        EXPECT_FALSE(gesture->armed);
        window->SetToken(0);
    }
}

// In skip mode a release only clears a suspension: the mode moves the
// lines on by itself.
TEST_F(DrawerGestureTest, InSkipModeAReleaseOnlyClearsTheSuspension) {
    hub->GetRequestThrottle()->ToggleMode(2);
    window->SetSuspended(true);
    Press(0, 0);
    Release(0, -10);
    EXPECT_FALSE(window->IsSuspended());
    EXPECT_TRUE(gesture->armed);
}

TEST_F(DrawerGestureTest, AHiddenWindowStartsNothing) {
    window->SetShown(false);
    Press(0, 0);
    HoldAt(0, -200);
    EXPECT_EQ(gesture->GetMode(), CDrawerGesture::kModeIdle);
    Seconds(0.2);
    EXPECT_FALSE(window->IsPanelLowered());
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
