/*
 * Tests the pacing of repeated requests against a fake status view. The throttle finds its view
 * through a static source, which the fixture sets before each test and clears afterwards. Toggling
 * selects a mode, and Allow is then polled from frame to frame to learn whether a request may go
 * out.
 */
#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/objects/Errors.h"
#include "net/CRequestThrottle.h"

namespace {

struct FakeStatusView : CRequestThrottle::IStatusView {
    std::string pending;
    bool seen = false;
    bool playing = false;
    // The throttle whose mode the buttons show.
    const CRequestThrottle* throttle = nullptr;
    // -1 means that the buttons were not refreshed, or that no throttle was attached.
    int shownMode = -1;
    int hidden = 0;
    const std::string& GetVoiceName() const override { return pending; }
    bool HasVoiceStarted() const override { return seen; }
    bool IsVoicePlaying() override { return playing; }
    void RefreshModeButtons() override { shownMode = throttle ? throttle->GetMode() : -1; }
    void HideButtons() override { ++hidden; }
};

class ThrottleTest : public CoreFixture {
protected:
    void SetUp() override {
        MakeMainController();
        MakeHub();
        CRequestThrottle::statusViewSource = [this] { return &view; };
    }
    // The source is static and its lambda captures this fixture, so it must not outlive the test.
    void TearDown() override { CRequestThrottle::statusViewSource = nullptr; }
    FakeStatusView view;
};

TEST_F(ThrottleTest, PacedModeAllowsOncePerInterval) {
    CRequestThrottle throttle;
    view.throttle = &throttle;
    EXPECT_FALSE(throttle.Allow(0, 0.0f));
    throttle.ToggleMode(1);
    EXPECT_EQ(view.shownMode, 1);
    int allowed = 0;
    for (int i = 0; i < 150; ++i) {  // 2.5 seconds of frames
        Frame();
        allowed += throttle.Allow(1, 1.5f);
    }
    // The first request also waits its 1.5 s, and the second would be due at 3 s, past the 2.5 s
    // polled here.
    EXPECT_EQ(allowed, 1);
}

TEST_F(ThrottleTest, APauseRestampsTheInterval) {
    CRequestThrottle throttle;
    throttle.ToggleMode(1);
    Seconds(3.0);
    // Twice the interval has passed without a poll, yet the call is refused: after a gap the
    // interval starts anew.
    EXPECT_FALSE(throttle.Allow(1, 1.5f));
}

TEST_F(ThrottleTest, ModesToggleAndStop) {
    CRequestThrottle throttle;
    throttle.ToggleMode(2);
    // Toggling the active mode switches it off; toggling another one replaces it.
    throttle.ToggleMode(2);
    EXPECT_EQ(throttle.GetMode(), 0);
    throttle.ToggleMode(2);
    throttle.ToggleMode(1);
    EXPECT_EQ(throttle.GetMode(), 1);
    // A code outside the stop list changes neither the mode nor the buttons.
    throttle.StopOnCode(12345);
    EXPECT_EQ(throttle.GetMode(), 1);
    EXPECT_EQ(view.hidden, 0);
    throttle.StopOnCode(CRequestThrottle::kStopCodes[3]);
    EXPECT_EQ(throttle.GetMode(), 0);
    EXPECT_EQ(view.hidden, 1);
    throttle.ToggleMode(1);
    // Ends mode 2 only, so mode 1 keeps running.
    throttle.EndMode2();
    EXPECT_EQ(throttle.GetMode(), 1);
}

TEST_F(ThrottleTest, AllowNeedsTheDialogueWindow) {
    CRequestThrottle throttle;
    CRequestThrottle::statusViewSource = nullptr;
    // Without a view source Allow throws instead of returning false.
    EXPECT_THROW(throttle.Allow(1, 1.5f), engine::NullReferenceError);
}

}  // namespace
