/*
 * Sends simulated mouse and touch input through a dispatcher camera and reads from the probes'
 * shared log which objects reacted. A test makes the camera first, then its targets, and runs a
 * frame before the first input. The cases cover what can redirect or stop a press: the input gate,
 * a pointer leaving the screen, raycasts switched off and the platform.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "guide/CGuideController.h"

using namespace engine;

namespace {

class CUICameraTest : public UiFixture {};

TEST_F(CUICameraTest, WhileTheGateIsOnOnlyObjectsTheGuideAllowsArePressed) {
    MakeCamera();
    CManagerHub* hub = MakeHub();
    GameObject* allowed = MakeTarget("Allowed", -200, 0, 0, 100, 100);
    MakeTarget("Other", 200, 0, 0, 100, 100);
    ASSERT_NE(hub->GetGuideController(), nullptr);
    hub->GetGuideController()->AllowObject(allowed);
    Frame();

    struct Case {
        const char* name;
        bool gateOn;
        float x;
        const char* target;
        int events;  // press, release and click, or nothing
    };
    const Case cases[] = {
        {"gate off", false, 200, "Other", 3},
        {"gate on, allowed", true, -200, "Allowed", 3},
        {"gate on, not allowed", true, 200, "Other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGlobals::inputGateOn = c.gateOn;
        UiProbe::log.clear();
        // A second on the clock separates this click from the one of the case before.
        Seconds(1.0);
        Click(At(c.x, 0));
        const auto mine = std::count_if(UiProbe::log.begin(), UiProbe::log.end(),
                                        [&](const std::string& e) { return e.starts_with(c.target); });
        EXPECT_EQ(mine, c.events);
        // The two counts together rule out a stray receiver: with the gate off, three entries
        // start with "Other" and the log holds three, so "Allowed" got nothing.
        EXPECT_EQ(UiProbe::log.size(), static_cast<std::size_t>(c.events));
    }
}

TEST_F(CUICameraTest, WithoutTheHubOrTheGuideEveryPressPasses) {
    MakeCamera();
    MakeTarget("Other", 0, 0, 0, 100, 100);
    AppGlobals::inputGateOn = true;
    Frame();
    Click(At(0, 0));
    EXPECT_EQ(Count("Other:click"), 1) << "no hub";

    CManagerHub* hub = MakeHub();
    // The cast gives the null a typed pointer, where a bare nullptr would have the type
    // std::nullptr_t.
    hub->SetSlot(CManagerHub::ESlot::GuideController, static_cast<CGuideController*>(nullptr));
    // Without this the click counted before the hub existed would still be in the log.
    UiProbe::log.clear();
    Seconds(1.0);
    Click(At(0, 0));
    EXPECT_EQ(Count("Other:click"), 1) << "no guide";
}

TEST_F(CUICameraTest, APointerLeavingTheScreenIsReleasedThatFrame) {
    MakeCamera();
    MakeTarget("Button", 0, 0, 0, 100, 100);
    Frame();
    input->MouseMove(At(0, 0));
    input->MouseDown(0, At(0, 0));
    Frame();
    ASSERT_EQ(Count("Button:press"), 1);
    // An x of -5 is left of the screen, and no mouse-up is sent, so the release can only come from
    // the move.
    input->MouseMove(Vector2(-5, 300));
    Frame();
    EXPECT_EQ(Count("Button:release"), 1) << "released while the button is still held";
}

TEST_F(CUICameraTest, ADispatcherWithRaycastsOffFindsOnlyTheFallThroughObject) {
    CUICamera* camera = MakeCamera();
    MakeTarget("Button", 0, 0, 0, 100, 100);
    // It stands far from the click at (0, 0), so only the fall-through path can reach it.
    UICamera::fallThrough = MakeTarget("Fallback", 1000, 1000, 0, 1, 1);
    camera->raycastsOff = true;
    Frame();
    Click(At(0, 0));
    EXPECT_EQ(Count("Button:click"), 0);
    EXPECT_EQ(Count("Fallback:click"), 1);
    EXPECT_EQ(CUICamera::GetFirstCamera(), camera->cachedCamera());
}

TEST_F(CUICameraTest, OnThePhonePlatformTheDispatcherTakesTouchesOnly) {
    // The platform is set before the camera is made, because the flags are checked straight after,
    // with no frame between.
    Application::set_platform(RuntimePlatform::IPhonePlayer);
    CUICamera* camera = MakeCamera();
    EXPECT_FALSE(camera->useMouse);
    EXPECT_TRUE(camera->useTouch);
    EXPECT_FALSE(camera->useKeyboard);
    MakeTarget("Button", 0, 0, 0, 100, 100);
    Frame();
    input->Touch(1, TouchPhase::Began, At(0, 0));
    Frame();
    input->Touch(1, TouchPhase::Ended, At(0, 0));
    Frame();
    EXPECT_EQ(Count("Button:click"), 1);
}

}  // namespace
