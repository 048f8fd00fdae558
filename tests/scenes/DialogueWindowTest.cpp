// The dialogue line window: the speaker and the line with the player's name,
// the reading time by the text speed setting, the event token reported by a
// tap, the next frame or after the reading time and the voice by the mode,
// the mode buttons, and the sliding panel.

#include <gtest/gtest.h>

#include "ScenesFixture.h"
#include "engine/bundles/Prefab.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CTextSpeedSetting.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

namespace {

// Drives the dialogue window through its public calls and checks the label texts, the reading time
// and the tokens that come back. A typical test shows a line with ShowLine, hands over an event
// token with SetToken, then taps or lets frames pass until the token is reported; the current mode
// decides which of these releases it. The window, the hub and the text speed setting keep their
// state between the steps of a test, so later checks build on what earlier ones left. A status
// reset has to come before the token it would otherwise clear.
class DialogueWindowTest : public ScenesFixture {
protected:
    // A fatal failure in the base SetUp returns from that function alone, so the check keeps this
    // one from going on with a half-built scene. The prefab instance attached here supplies the
    // Frame/Panel tree that Part searches.
    void SetUp() override {
        ScenesFixture::SetUp();
        if (HasFatalFailure()) return;
        window = AppGlobals::GetDialogueWindow();
        ASSERT_NE(window, nullptr);
        std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadPrefab("CDialogueWindow");
        ASSERT_NE(prefab, nullptr);
        window->Attach(prefab->Instantiate(), true);
        window->BindEvents();
        ASSERT_NE(window->GetLineLabel(), nullptr);
    }
    // The name must exist below Frame/Panel, because the result of Find is dereferenced at once.
    // Hidden parts are found too, which the checks for inactive buttons rely on.
    engine::GameObject* Part(const char* name) const {
        return window->GetRoot()->transform()->Find(std::string("Frame/Panel/") + name)->gameObject();
    }
    CImageButton* Button(const char* name) const { return Part(name)->GetComponent<CImageButton>(); }

    CDialogueWindow* window = nullptr;
};

TEST_F(DialogueWindowTest, TheReadingTimeFollowsTheTextSpeedSetting) {
    CTextSpeedSetting* setting = mc->GetTextSpeedSetting();
    ASSERT_NE(setting, nullptr) << "made during the start-up";
    EXPECT_FLOAT_EQ(setting->GetSpeed(), 0.5f);
    // The last two speeds give the same time: 1.0 + 20 * 0.099999994 + 1.0 is 4.0 within the
    // tolerance, so going from 0.1 down to 0.05 makes the line no longer.
    struct {
        float speed;
        float seconds;  // for the 20 characters of line 10
    } const cases[] = {{0.5f, 2.8f}, {1.0f, 1.3f}, {0.1f, 4.0f}, {0.05f, 1.0f + 20 * 0.099999994f + 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        setting->SetSpeed(c.speed);
        window->ShowLine(7, 10);
        EXPECT_NEAR(window->GetLineDuration(), c.seconds, 1e-4f);
    }
    // The last speed set was 0.05, with about 4.0 s. Getting 1.3 s after the setting is gone shows
    // that the window then uses the time of speed 1.0 and does not hold on to the old value.
    engine::Object::DestroyImmediate(setting);
    ASSERT_EQ(mc->GetTextSpeedSetting(), nullptr);
    window->ShowLine(7, 10);
    EXPECT_NEAR(window->GetLineDuration(), 1.3f, 1e-4f) << "without the setting";
}

TEST_F(DialogueWindowTest, TheSpeakerAndTheLineShowThePlayersNameWhereAsked) {
    struct {
        std::int32_t speaker;
        std::int32_t line;
        const char* speakerText;
        const char* lineText;
    } const cases[] = {{0xFFFF, 11, "Hero", "Welcome, Hero!"}, {8, 12, "Smith", "Hi"}, {99, 10, "", "Twenty characters ok"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        window->ShowLine(c.speaker, c.line);
        EXPECT_EQ(window->GetSpeakerLabel()->text(), c.speakerText);
        EXPECT_EQ(window->GetLineLabel()->text(), c.lineText);
        EXPECT_EQ(window->GetVoiceName(), "voice_" + std::to_string(c.line));
    }
    // A line without a row leaves the text and the reading time as they were.
    const float kept = window->GetLineDuration();
    window->ShowLine(7, 999);
    EXPECT_EQ(window->GetLineLabel()->text(), "Twenty characters ok");
    EXPECT_EQ(window->GetSpeakerLabel()->text(), "Guide");
    EXPECT_FLOAT_EQ(window->GetLineDuration(), kept);
}

// Mode 0 waits for a tap, mode 2 goes the next frame, mode 1 after the
// reading time (2.8 s for line 10), longer while the line's voice plays.
TEST_F(DialogueWindowTest, TheTokenIsReportedByTheMode) {
    window->ShowLine(7, 10);
    // The reset must come before SetToken, since it sets the window's pending token back to 0 and
    // token 31 would be lost.
    hub->ResetStatusDisplays();
    window->SetToken(31);
    Seconds(5.0);
    Poll();
    EXPECT_TRUE(reports.empty()) << "mode 0 waits for a tap";
    window->OnTap();
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{31});
    window->OnTap();
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{31}) << "nothing left to report";

    SetMode(2);
    window->ShowLine(7, 10);
    window->SetToken(32);
    float start = AppGlobals::GetGameClock();
    ASSERT_TRUE(StepUntilReported(32, 1.0));
    // The tolerance of 1 ms is far below a frame of 16.7 ms, so a report in the same frame or two
    // frames later fails here.
    EXPECT_NEAR(ReportTime(32) - start, 1.0f / 60.0f, 1e-3f);

    SetMode(1);
    window->ShowLine(7, 10);
    window->SetToken(33);
    start = AppGlobals::GetGameClock();
    ASSERT_TRUE(StepUntilReported(33, 5.0));
    EXPECT_NEAR(ReportTime(33) - start, 2.8f, 2.5f / 60.0f);

    // The voice of line 12 plays for 4 s: the line waits for it.
    auto* speaker = engine::GameObject::Create("VoiceSource")->AddComponent<engine::AudioSource>();
    speaker->set_clip(engine::AudioClip::Create("voice_12", 4 * 8000, 1, 8000));
    window->ShowLine(7, 12);
    speaker->Play();
    window->SetToken(34);
    start = AppGlobals::GetGameClock();
    ASSERT_TRUE(StepUntilReported(34, 6.0));
    EXPECT_NEAR(ReportTime(34) - start, 4.0f, 3.0f / 60.0f);
}

// Without a token the window has nothing to report and leaves the Update
// pass; a token wakes it, so skip mode still reports it in the next frame.
TEST_F(DialogueWindowTest, TheWindowSleepsWithoutATokenAndATokenWakesIt) {
    SetMode(2);
    Step();
    EXPECT_TRUE(window->updateAsleep());
    Steps(3);
    window->ShowLine(7, 10);
    window->SetToken(38);
    // Checked before any step runs: SetToken itself wakes the window, so the very next frame can
    // already report.
    EXPECT_FALSE(window->updateAsleep());
    Step();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{38});
    Step();
    EXPECT_TRUE(window->updateAsleep()) << "the token is spent";
}

TEST_F(DialogueWindowTest, AModeButtonPressSuspendsTheTapThatWorkedIt) {
    window->ShowLine(7, 10);
    window->SetToken(35);
    CImageButton* autoButton = Button("AutoButton");
    ASSERT_TRUE(autoButton->GetOnPress());
    // The one callback takes both the press and the release. The suspension has to outlast the two
    // calls, or the tap that follows would spend token 35.
    autoButton->GetOnPress()(0);  // press
    autoButton->GetOnPress()(0);  // release
    EXPECT_TRUE(window->IsSuspended());
    window->OnTap();
    Poll();
    EXPECT_TRUE(reports.empty()) << "the same tap does not advance";
    // The swallowed tap left the token pending. Once the suspension is lifted the first tap
    // reports it and the second finds nothing to report.
    window->SetSuspended(false);
    window->OnTap();
    window->OnTap();
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{35}) << "one line at most";
}

TEST_F(DialogueWindowTest, TheModeButtonsShowTheModeController) {
    // The rows run in order and build on each other: auto takes the mode from 0 to 1, skip
    // replaces it with 2, and skip pressed again goes back to 0. The continue marker is hidden in
    // mode 1 alone.
    struct {
        const char* press;
        std::int32_t mode;
        const char* autoSprite;
        const char* skipSprite;
        bool marker;
    } const cases[] = {{"AutoButton", 1, "btn_auto_on", "btn_skip_off", false},
                       {"SkipButton", 2, "btn_auto_off", "btn_skip_on", true},
                       {"SkipButton", 0, "btn_auto_off", "btn_skip_off", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_TRUE(Button(c.press)->GetOnClick());
        Button(c.press)->GetOnClick()(0);
        EXPECT_EQ(Modes().GetMode(), c.mode);
        EXPECT_EQ(Button("AutoButton")->normalSprite, c.autoSprite);
        EXPECT_EQ(Button("SkipButton")->normalSprite, c.skipSprite);
        EXPECT_EQ(Part("ContinueMarker")->activeSelf(), c.marker);
    }
    // The last row left mode 0 with the marker shown, so its disappearance here comes from this
    // call and not from the mode.
    window->SetButtonsVisible(false);
    EXPECT_FALSE(Part("AutoButton")->activeSelf());
    EXPECT_FALSE(Part("ContinueMarker")->activeSelf());
    EXPECT_FALSE(window->AreButtonsShown());
    window->SetToken(36);
    window->Advance();
    EXPECT_TRUE(Part("AutoButton")->activeSelf()) << "moving on shows the buttons again";
    EXPECT_TRUE(window->AreButtonsShown());
}

TEST_F(DialogueWindowTest, ThePanelTogglesBetweenRaisedAndLoweredAndANewLineRaisesIt) {
    engine::Transform* panel = window->GetRoot()->transform()->Find("Frame/Panel");
    auto y = [&] { return panel->localPosition().y; };
    window->TogglePanel();
    Frame();
    EXPECT_TRUE(window->IsPanelMoving());
    window->TogglePanel();  // ignored while moving
    Seconds(0.2);
    // Had the second toggle been accepted, the panel would have turned back towards 0. Resting at
    // -230 shows it was dropped, not queued.
    EXPECT_TRUE(window->IsPanelLowered());
    EXPECT_FLOAT_EQ(y(), -230.0f);
    window->TogglePanel();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    window->TogglePanel();
    Seconds(0.2);
    ASSERT_TRUE(window->IsPanelLowered());
    window->ShowLine(7, 10);
    // No frame runs between ShowLine and this check, so a new line puts the panel back at 0 at
    // once, without the slide that TogglePanel makes.
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

// A new positive token takes the named objects' continue marker away; the
// same token again changes nothing.
TEST_F(DialogueWindowTest, OnlyANewPositiveTokenHidesTheContinueMarker) {
    CNamedObjectRegistry* registry = hub->GetNamedObjectRegistry();
    TNamedObjectContent door;
    door.ObjectName = "Door";
    registry->Add(door, 1, true);
    ASSERT_TRUE(registry->IsMarkerArmed());
    window->SetToken(5);
    EXPECT_FALSE(registry->IsMarkerArmed());
    // Token 5 took the marker away, so it is armed again with a second object; without that, the
    // repeated token would have nothing to leave in place.
    door.ObjectName = "Gate";
    registry->Add(door, 1, true);
    ASSERT_TRUE(registry->IsMarkerArmed());
    window->SetToken(5);
    EXPECT_TRUE(registry->IsMarkerArmed()) << "the same token again";
    window->SetToken(0);
    EXPECT_TRUE(registry->IsMarkerArmed()) << "clearing the token";
    window->SetToken(6);
    EXPECT_FALSE(registry->IsMarkerArmed());
}

TEST_F(DialogueWindowTest, TheStatusResetClearsBothTokensBeforeTheHandlerGivesTheNewOne) {
    window->SetToken(37);
    hub->GetNamedObjectRegistry()->SetPendingToken(38);
    hub->ResetStatusDisplays();
    EXPECT_EQ(window->GetPendingToken(), 0);
    EXPECT_EQ(hub->GetNamedObjectRegistry()->GetPendingToken(), 0);
    window->Advance();
    Poll();
    EXPECT_TRUE(reports.empty()) << "nothing is reported for token 0";
}

TEST_F(DialogueWindowTest, TheTextSpeedIsKeptOnTheDevice) {
    CTextSpeedSetting* setting = mc->GetTextSpeedSetting();
    ASSERT_NE(setting, nullptr);
    // The levels match ten times the speed with the fraction dropped and a floor of 1: 0.99 gives
    // 9.9 and so 9, while 0.05 gives 0.5 and is raised to 1.
    struct {
        float speed;
        std::int32_t level;
    } const levels[] = {{0.0f, 1}, {0.05f, 1}, {0.5f, 5}, {0.99f, 9}, {1.0f, 10}};
    for (const auto& c : levels) {
        setting->SetSpeed(c.speed);
        EXPECT_EQ(setting->GetLevel(), c.level) << c.speed;
    }
    setting->SetSpeed(0.3f);
    setting->Save();
    // Changing the speed after Save makes the Load visible. That 0.3 comes back also shows that
    // SetSpeed alone does not write to the stored preference.
    setting->SetSpeed(0.9f);
    setting->Load();
    EXPECT_FLOAT_EQ(setting->GetSpeed(), 0.3f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(CTextSpeedSetting::kPrefsKey), 0.3f);
}

}  // namespace
