#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "net/CEventTokenButton.h"
#include "net/CRequestThrottle.h"
#include "net/CResultText.h"

namespace {

TEST(ResultText, LinesByCode) {
    CResultArgs args;
    args.argA = 4;
    args.argB = 0;
    args.argText = "hello";
    args.argC = 1;
    args.argD = 2;
    struct Case {
        bool first;
        std::int32_t code;
        std::string expected;
    } cases[] = {
        {true, 7, "7: unknown condition"},
        {true, 1, "1: name is hello"},
        {true, 20, "20: switch 4 is off"},
        {true, 26, "26: item 4 count at least 0"},
        {false, 52, "52: close windows"},
        {false, 21, "21: give item 1 x 2"},
        {false, 216, "216: grant hello 4 0 1 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first ? CResultText::FormatFirstResultMessage(&args, c.code)
                          : CResultText::FormatResultMessage(&args, c.code),
                  c.expected);
    args.argB = 5;
    EXPECT_EQ(CResultText::FormatFirstResultMessage(&args, 20), "20: switch 4 is on");
}

class ResultTextLog : public CoreFixture {};

TEST_F(ResultTextLog, ArgumentsWithoutARecordGiveAnEmptyLine) {
    MakeMainController();
    EXPECT_EQ(CResultText::FormatResultMessage(nullptr, 21), "");
    EXPECT_TRUE(HasLine("formatting failed"));
    EXPECT_EQ(CResultText::FormatResultMessage(nullptr, 0), "0: nothing");
}

struct FakeStatusView : CRequestThrottle::IStatusView {
    std::string pending;
    bool seen = false;
    bool playing = false;
    int shownMode = -1;
    int hidden = 0;
    std::string_view GetPendingName() const override { return pending; }
    bool HasSeenPending() const override { return seen; }
    bool IsPendingAnimationPlaying() override { return playing; }
    void ShowModeButtons(std::int32_t mode) override { shownMode = mode; }
    void HideModeButtons() override { ++hidden; }
};

class ThrottleTest : public CoreFixture {
protected:
    void SetUp() override {
        MakeMainController();
        MakeHub();
        CRequestThrottle::statusViewSource = [this] { return &view; };
    }
    void TearDown() override { CRequestThrottle::statusViewSource = nullptr; }
    FakeStatusView view;
};

TEST_F(ThrottleTest, PacedModeAllowsOncePerInterval) {
    CRequestThrottle throttle;
    EXPECT_FALSE(throttle.Allow(0, 0.0f));
    throttle.ToggleMode(1);
    EXPECT_EQ(view.shownMode, 1);
    int allowed = 0;
    for (int i = 0; i < 150; ++i) {  // 2.5 seconds of frames
        Frame();
        allowed += throttle.Allow(1, 1.5f);
    }
    EXPECT_EQ(allowed, 1);
}

TEST_F(ThrottleTest, APauseRestampsTheInterval) {
    CRequestThrottle throttle;
    throttle.ToggleMode(1);
    Seconds(3.0);
    EXPECT_FALSE(throttle.Allow(1, 1.5f));
}

TEST_F(ThrottleTest, ModesToggleAndStop) {
    CRequestThrottle throttle;
    throttle.ToggleMode(2);
    throttle.ToggleMode(2);
    EXPECT_EQ(throttle.GetMode(), 0);
    throttle.ToggleMode(2);
    throttle.ToggleMode(1);
    EXPECT_EQ(throttle.GetMode(), 1);
    throttle.StopOnCode(12345);
    EXPECT_EQ(throttle.GetMode(), 1);
    EXPECT_EQ(view.hidden, 0);
    throttle.StopOnCode(CRequestThrottle::kStopCodes[3]);
    EXPECT_EQ(throttle.GetMode(), 0);
    EXPECT_EQ(view.hidden, 1);
    throttle.ToggleMode(1);
    throttle.EndMode2();
    EXPECT_EQ(throttle.GetMode(), 1);
}

TEST_F(ThrottleTest, AllowNeedsTheStatusWindow) {
    CRequestThrottle throttle;
    CRequestThrottle::statusViewSource = nullptr;
    EXPECT_THROW(throttle.Allow(1, 1.5f), engine::NullReferenceError);
}

class EventTokenButtonTest : public CoreFixture {};

TEST_F(EventTokenButtonTest, InFrontSetsTheDepth) {
    for (int front : {1, 0}) {
        auto* go = engine::GameObject::Create("Button");
        go->transform()->set_localPosition({3, 4, 0});
        auto* button = go->AddComponent<CEventTokenButton>();
        button->inFront = static_cast<std::uint8_t>(front);
        Frame();
        engine::Vector3 p = go->transform()->localPosition();
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
        EXPECT_EQ(p.z, front ? -5 : 15);
        EXPECT_FALSE(button->HasEventManager());
        button->Trigger();
    }
}

}  // namespace
