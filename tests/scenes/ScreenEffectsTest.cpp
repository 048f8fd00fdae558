// The screen effects overlay: the static fade, the clip-window effects with
// their timing, kind 4's hold on the game interface, the picture that comes
// from a bundle, and the token of an effect that cannot start coming back
// at once instead of stalling the server's sequence.

#include <gtest/gtest.h>

#include <cmath>

#include "ScenesFixture.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "scenes/CScreenEffects.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"

namespace {

// Runs the overlay effects frame by frame and measures them by the token each one gives back. A
// test starts an effect with a token and steps the clock, and the polling in Step stamps the token
// with the game time of its frame, so durations are differences of clock values. The overlay, its
// panel and its window are read in between, while the effect is running, because the overlay is
// released at the end.
class ScreenEffectsTest : public ScenesFixture {
protected:
    void SetUp() override {
        ScenesFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the next line could use a null hub.
        if (HasFatalFailure()) return;
        effects = hub->GetScreenEffects();
        ASSERT_NE(effects, nullptr);
    }
    engine::Vector4 Clip() const { return effects->GetPanel()->clipRange(); }
    float OverlayZ() const { return effects->GetOverlay()->transform()->localPosition().z; }

    CScreenEffects* effects = nullptr;
};

TEST_F(ScreenEffectsTest, KindsOutsideOneToFiveOnlyKeepTheTokenUntilTheFadeEnds) {
    for (std::int32_t kind : {0, 6, 9}) {
        SCOPED_TRACE(kind);
        effects->SetMode(kind, 30 + kind);
        EXPECT_EQ(effects->GetPendingToken(), 30 + kind);
        EXPECT_EQ(effects->GetOverlay(), nullptr);
        EXPECT_EQ(engine::GameObject::Find(CScreenEffects::kOverlayName), nullptr);
    }
    Steps(3);
    EXPECT_TRUE(reports.empty());
    // Hiding the fade with no overlay in the scene still makes and releases
    // one and reports what was pending.
    effects->ShowFadeDefault(false);
    Step();
    // The three calls left 30, 36 and 39 pending in turn, each replacing the one before, so only
    // the last token comes back.
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{39});
    EXPECT_EQ(effects->GetPendingToken(), 0);
    EXPECT_EQ(effects->GetOverlay(), nullptr);
}

TEST_F(ScreenEffectsTest, TheStaticFadeNeverGoesFullyTransparentAndSitsWhereAsked) {
    effects->ShowFade(true, 0.0f, -25.0f);
    ASSERT_TRUE(effects->IsFadeShown());
    EXPECT_FLOAT_EQ(effects->GetPanel()->alpha(), 0.001f);
    EXPECT_FLOAT_EQ(OverlayZ(), -25.0f);
    EXPECT_EQ(effects->GetPanel()->clipping(), UIPanel::kNone);
    EXPECT_EQ(effects->GetOverlay()->transform()->localScale(), engine::Vector3(1, 1, 1)) << "a fade is not scaled";

    effects->ShowFadeDefault(true);
    EXPECT_FLOAT_EQ(effects->GetPanel()->alpha(), 0.8f);
    // The gap to the given depth depends on that depth: 3 units at -50, but 1 unit at -47 and at
    // -10.
    struct {
        float z;
        float expected;
    } const cases[] = {{-50.0f, -47.0f}, {-47.0f, -46.0f}, {-10.0f, -9.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        effects->ShowFadeDefault(true);
        effects->PlaceBehind(c.z);
        EXPECT_FLOAT_EQ(OverlayZ(), c.expected);
    }
    // MoveDepth adds to the present depth instead of setting it: the last case left -9, and -9 - 3
    // = -12.
    effects->MoveDepth(-3.0f);
    EXPECT_FLOAT_EQ(OverlayZ(), -12.0f);
    effects->ShowFadeDefault(false);
    EXPECT_FALSE(effects->IsFadeShown());
}

// The interface stays hidden until the effect ends. The band narrows by (300 - 3) / 99 = 3 units a
// frame, so the token is due after 1.65 + 0.2 = 1.85 s, give or take two and a half frames.
TEST_F(ScreenEffectsTest, KindFourHidesTheInterfaceUntilItEndsAndThenReportsItsToken) {
    ASSERT_TRUE(hub->ComputeUIShown());
    const float start = AppGlobals::GetGameClock();
    hub->SetScreenEffectMode4(21);
    EXPECT_TRUE(effects->GetState());
    EXPECT_FALSE(hub->ComputeUIShown());
    EXPECT_EQ(effects->GetPanel()->clipping(), UIPanel::kRangeClip);
    EXPECT_EQ(effects->GetOverlay()->transform()->localScale(), engine::Vector3(1.2f, 1.2f, 1.2f));
    ASSERT_TRUE(StepUntilReported(21, 3.0));
    // 99 frames narrow the band from 300 to 3, then 0.2 s hold.
    EXPECT_NEAR(ReportTime(21) - start, 99.0f / 60.0f + 0.2f, 2.5f / 60.0f);
    EXPECT_FALSE(effects->GetState());
    EXPECT_TRUE(hub->ComputeUIShown());
    EXPECT_TRUE(hub->IsUIShown()) << "the end refreshed the hub";
    EXPECT_EQ(effects->GetOverlay(), nullptr);
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{21});
}

TEST_F(ScreenEffectsTest, KindOneGrowsPastTwiceTheScreenWidthThenFadesOverOneAndAHalfSeconds) {
    const float limit = 2.0f * static_cast<float>(engine::Screen::width());
    // The timer stays at 1.5 s while the window grows and runs down in the fade, so the loop below
    // also ends if the fade has already begun.
    effects->SetMode(1, 22);
    while (effects->GetTimer() >= 1.5f && Clip().z <= limit) Step();
    EXPECT_GT(Clip().z, limit);
    EXPECT_LE(Clip().z - 20.0f, limit) << "it stops at the first width above the limit";
    const float growthEnd = AppGlobals::GetGameClock();
    EXPECT_NEAR(effects->GetOverlayWidget()->alpha(), 0.6f, 0.02f);
    Step();
    EXPECT_LT(effects->GetOverlayWidget()->alpha(), 0.6f);
    ASSERT_TRUE(StepUntilReported(22, 3.0));
    EXPECT_NEAR(ReportTime(22) - growthEnd, 1.5f, 2.5f / 60.0f);
}

// Kind 2 closes its window to a slit (15 units of height a frame) and then
// shows the whole overlay for 1.5 s; kind 5 holds the panel's clip kind 4
// for 1.5 s without touching the window.
TEST_F(ScreenEffectsTest, KindsTwoAndFiveEndOnTheirTimers) {
    const float height = 2.0f * static_cast<float>(engine::Screen::height());
    // The window starts at twice the screen height and counts as a slit at 5 units. With a screen
    // 640 high that is (1280 - 5) / 15 = 85 frames, about 1.42 s, and the 1.5 s of the open
    // overlay come on top.
    const float closingFrames = std::ceil((height - 5.0f) / 15.0f);
    struct {
        std::int32_t kind;
        std::int32_t token;
        float seconds;
        int clippingAtEnd;
    } const cases[] = {{2, 24, closingFrames / 60.0f + 1.5f, UIPanel::kNone}, {5, 25, 1.5f, UIPanel::kLowerHalfClip}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const float start = AppGlobals::GetGameClock();
        effects->SetMode(c.kind, c.token);
        ASSERT_NE(effects->GetPanel(), nullptr);
        // The loop stops about one frame short of the end, since the panel goes away with the
        // overlay and its clipping must be read before that. The clock condition keeps an effect
        // whose timer does not run down from looping for ever.
        while (!Reported(c.token) && effects->GetTimer() > 1.0f / 60.0f &&
               AppGlobals::GetGameClock() - start < c.seconds + 1.0f)
            Step();
        EXPECT_EQ(effects->GetPanel()->clipping(), c.clippingAtEnd);
        ASSERT_TRUE(StepUntilReported(c.token, 1.0));
        EXPECT_NEAR(ReportTime(c.token) - start, c.seconds, 2.5f / 60.0f);
    }
}

TEST_F(ScreenEffectsTest, KindThreeWalksItsWindowThroughThreeCornersAndEndsLater) {
    effects->SetMode(3, 23);
    std::vector<engine::Vector2> corners;
    std::int32_t stage = effects->GetStage();
    while (effects->GetStage() > 0) {
        Step();
        // A corner is read in the frame the stage changes, including the change to 0 that ends the
        // loop, so three changes give three corners. They are compared exactly, so the window has
        // to land on each corner and not merely near it.
        if (effects->GetStage() != stage) {
            corners.emplace_back(Clip().x, Clip().y);
            stage = effects->GetStage();
        }
    }
    const float stopped = AppGlobals::GetGameClock();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_EQ(corners[0], engine::Vector2(0.0f, -100.0f));
    EXPECT_EQ(corners[1], engine::Vector2(125.0f, 150.0f));
    EXPECT_EQ(corners[2], engine::Vector2(-150.0f, -70.0f));
    ASSERT_TRUE(StepUntilReported(23, 3.0));
    EXPECT_NEAR(ReportTime(23) - stopped, 1.5f, 2.5f / 60.0f);
}

TEST_F(ScreenEffectsTest, APictureFromItsBundleFadesInHoldsAndFadesOutBeforeItsTokenReturns) {
    WritePrefabBundle("Sunrise", R"({"name": "Sunrise", "components": [{"type": "UISprite"}]})");
    effects->ShowPicture("Sunrise", 42);
    EXPECT_EQ(effects->GetPicture(), nullptr) << "not loaded yet: its bundle is asked for";
    ASSERT_TRUE(FramesUntilAt([&] { return effects->GetPicture() != nullptr; }, 0.0));
    EXPECT_EQ(effects->GetKind(), 6);
    EXPECT_EQ(effects->GetPicture()->transform()->parent(), effects->GetOverlay()->transform());
    const float start = AppGlobals::GetGameClock();
    auto* widget = effects->GetPicture()->GetComponent<UIWidget>();
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    Seconds(1.0);
    EXPECT_NEAR(widget->alpha(), 0.5f, 0.02f);
    // Half the alpha after 1 s puts the end of an even fade-in at 2 s, so 2.5 s lies inside the
    // hold.
    Seconds(1.5);
    EXPECT_EQ(effects->GetStage(), 2) << "held";
    EXPECT_NEAR(widget->alpha(), 1.0f, 1e-3f);
    ASSERT_TRUE(StepUntilReported(42, 3.0));
    // Each of the three phases may end a frame late on the summed frame times.
    EXPECT_NEAR(ReportTime(42) - start, 5.0f, 4.0f / 60.0f);
    EXPECT_EQ(effects->GetPicture(), nullptr);
    EXPECT_EQ(effects->GetOverlay(), nullptr);
}

// An effect that cannot start gives its token back at once: a picture whose
// bundle fails, a name that is not a plain asset name (never asked for), and
// an overlay that cannot be made.
TEST_F(ScreenEffectsTest, WithNoEffectTheUpdateSleepsAndANewEffectMovesInItsFirstFrame) {
    Step();
    EXPECT_TRUE(effects->updateAsleep());
    effects->SetMode(2, 41);
    // The starting height is read before any frame runs. SetMode has set the window already, and
    // the sleeping update must wake in time to take off 15 units in the very next frame.
    const float height = Clip().w;
    Step();
    EXPECT_FLOAT_EQ(Clip().w, height - 15.0f);
    ASSERT_TRUE(StepUntilReported(41, 5.0));
    Step();
    EXPECT_TRUE(effects->updateAsleep());
    effects->ShowFadeDefault(true);
    Step();
    EXPECT_TRUE(effects->updateAsleep()) << "the static fade does not move";
}

TEST_F(ScreenEffectsTest, AnEffectThatCannotStartReportsItsTokenInsteadOfStalling) {
    server.SetStatus(BundlePath("Sunset"), 404);
    effects->ShowPicture("Sunset", 43);
    ASSERT_TRUE(FramesUntilAt([&] { return effects->GetPendingToken() == 0; }, 0.0));
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{43});

    for (const char* name : {"../Sunrise", "a/b", "dir\\pic"}) {
        SCOPED_TRACE(name);
        // This empties the collected reports but not the fixture's count of tokens already seen,
        // so old tokens are not gathered again and each name must bring its own 44.
        reports.clear();
        effects->ShowPicture(name, 44);
        Step();
        EXPECT_EQ(Tokens(), std::vector<std::int32_t>{44});
        EXPECT_EQ(effects->GetPendingToken(), 0);
    }
    EXPECT_EQ(server.RequestCount(BundlePath("../Sunrise")), 0);

    reports.clear();
    // Without the main controller the overlay cannot be made. This case comes last because the
    // controller stays gone for the rest of the test.
    engine::Object::DestroyImmediate(mc->gameObject());
    effects->SetMode(2, 45);
    Step();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{45});
    EXPECT_EQ(effects->GetOverlay(), nullptr);
}

}  // namespace
