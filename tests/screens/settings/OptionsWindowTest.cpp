// The options window and its binding-code panel: the code checks in their
// order, 3/105 on the wire both ways, the lock and its countdown, the
// failure count, and the window's sound (the effects box among them), speed,
// switch, link and prompt controls.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "assets/sound/CSoundManager.h"
#include "core/CMainController.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "events/CNoticeSwitchPanel.h"
#include "events/CNoticeSwitches.h"
#include "features/FeatureFixture.h"
#include "net/CPacketCodec.h"
#include "scenes/CTextSpeedSetting.h"
#include "screens/module43/CModule43Window.h"
#include "screens/settings/COptionsWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIScrollBar.h"
#include "ui/CImageButton.h"
#include "ui/CQuitOnKey.h"
#include "ui/CWindowHost.h"

namespace {

// Drives the options window from both ends: a test delivers raw server messages and presses the
// window's own parts, then reads back tips, labels and the bytes sent. Set-up opens the window, so
// a test starts with it shown but without code data, which first comes with a delivered CodeData
// message. Type and Submit play the player, Answer plays the server's reply, and Minutes moves the
// clock that the lock counts down on.
class OptionsWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // Short texts under the window's ids let a test compare a tip literally. Four of them are
        // halves around a number: "wait " and " min" around 60 give "wait 60 min".
        LoadTexts({{2410001, "no data"},  {2410002, "pending"}, {2410003, "locked"},  {2410004, "length"},
                   {2410005, "empty"},    {2410006, "bound"},   {2410007, "pattern"}, {2410008, "own"},
                   {2410009, "wait "},    {2410010, " min"},    {2410011, "failed "}, {2410012, " times"},
                   {2410013, "accepted"}, {2410014, "rejected"}, {2410015, "refused"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        // A frame's time step is cut to this maximum. The tests step in frames of 60 s, so the
        // limit must lie above that or a minute would not pass as one.
        engine::Time::set_maximumDeltaTime(61.0f);
        window = hub->GetOptionsWindow();
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(errors);
        EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    }

    void TearDown() override {
        // The limit is static state that outlives the test, so it goes back to a third of a second
        // for the tests that follow.
        engine::Time::set_maximumDeltaTime(1.0f / 3.0f);
        FeatureFixture::TearDown();
    }

    template <class T>
    T* Part(std::string_view name) const {
        return CCommonUtil::FindChildComponent<T>(window->GetRoot(), name);
    }
    std::string LastTip() const {
        const std::vector<std::string> tips = Tips();
        return tips.empty() ? std::string() : tips.back();
    }
    // Builds the 3/105/1 message: three header bytes, own code, bound code, the lock in days and
    // the failure count in one byte. The codes carry no length or separator, so they must have
    // their fixed width of seven characters.
    static std::string CodeData(const std::string& own, const std::string& bound, double days, std::uint8_t failures) {
        std::string m{char(3), char(105), char(1)};
        m += own + bound + CPacketCodec::EncodeDouble(days);
        m += char(failures);
        return m;
    }
    static std::string Answer(std::uint8_t sub) { return {char(3), char(105), char(sub)}; }
    // Writes straight to the label that the submit reads, so a text can be put in even while the
    // input field is disabled.
    void Type(const std::string& code) { Part<UILabel>(COptionsWindow::kCodeInput)->set_text(code); }
    std::string Status() const { return Part<UILabel>(COptionsWindow::kCodeStatusLabel)->text(); }
    void Submit() { Part<CImageButton>(COptionsWindow::kCodeSubmitButton)->OnClick(); }
    // Minutes of the manual clock, one frame each.
    void Minutes(int n) {
        // One long frame would be cut to the maximum step, so n minutes take n frames, each a
        // single tick of the lock.
        for (int i = 0; i < n; ++i) Frame(60.0);
    }

    COptionsWindow* window = nullptr;
};

TEST_F(OptionsWindowTest, TheSubmitChecksRunInTheirOrderAndAGoodCodeGoesOutUpperCased) {
    window->OpenCodePanel();
    EXPECT_EQ(LastTip(), "no data");
    EXPECT_FALSE(Part<UIPanel>(COptionsWindow::kCodePanel)->gameObject()->activeSelf());
    Deliver(CodeData("OWN0001", "0000000", 0.0, 0));
    window->OpenCodePanel();
    ASSERT_TRUE(Part<UIPanel>(COptionsWindow::kCodePanel)->gameObject()->activeSelf());
    EXPECT_EQ(Part<UILabel>(COptionsWindow::kOwnCodeLabel)->text(), "OWN0001");

    struct TCase {
        const char* typed;
        const char* tip;
    };
    // A code has seven characters, so six and eight fail on length. The two accented rows have
    // eight bytes but seven characters and reach the pattern check, so the length counts
    // characters. own0001 is caught by OWN0001 because case is ignored. The literals are split
    // because a hex escape would take the following B and C as digits.
    const TCase cases[] = {
        {"ABC123", "length"},     {"ABC12345", "length"},  {"0000000", "empty"},
        {"ABC-123", "pattern"},   {"\xC3\xA0" "BC1234", "pattern"},  // a Latin-1 letter
        {"\xC4\x80" "BC1234", "pattern"},  // beyond one byte: refused, never cut
        {"own0001", "own"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        Submit();
        EXPECT_EQ(LastTip(), c.tip);
    }
    EXPECT_TRUE(Sent(3).empty());
    // Upper case without regard to the device's language: i is I.
    Type("abc1i34");
    Submit();
    ASSERT_TRUE(SentCount(3, 1));
    EXPECT_EQ(Sent(3)[0], std::string({3, 105}) + "ABC1I34");
    EXPECT_TRUE(window->IsRequestPending());
    Submit();
    EXPECT_EQ(LastTip(), "pending");
}

TEST_F(OptionsWindowTest, TheBoundCodeAndALockRefuseBeforeTheCodeIsRead) {
    Deliver(CodeData("OWN0001", "BND0001", 0.0, 0));
    window->OpenCodePanel();
    Type("bnd0001");
    Submit();
    EXPECT_EQ(LastTip(), "bound");
    // New data replaces the bound code and brings a lock: 3/1440 of a day is three minutes. The
    // text x has the wrong length, so the locked tip shows that the lock is checked before the
    // length.
    Deliver(CodeData("OWN0001", "0000000", 1.0 / 1440.0 * 3, 0));
    Type("x");
    Submit();
    EXPECT_EQ(LastTip(), "locked");
}

TEST_F(OptionsWindowTest, AnAcceptedCodeBindsTheCodeSubmittedAndLocksForFiftyNineTicks) {
    Deliver(CodeData("OWN0001", "0000000", 0.0, 0));
    window->OpenCodePanel();
    Type("new0001");
    Submit();
    ASSERT_TRUE(SentCount(3, 1));
    // What the label shows meanwhile is not what was sent.
    Type("OTHER99");
    Deliver(Answer(3));
    EXPECT_EQ(LastTip(), "accepted");
    // The window binds the code it kept at submit, in the upper-cased form that was sent: NEW0001,
    // not OTHER99.
    EXPECT_EQ(window->GetBoundCode(), "NEW0001");
    EXPECT_FALSE(window->IsRequestPending());
    EXPECT_FALSE(Part<UIPanel>(COptionsWindow::kCodePanel)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 59.0f);
    window->OpenCodePanel();
    EXPECT_EQ(Part<UILabel>(COptionsWindow::kCodeInput)->text(), "NEW0001");
    // A bound code keeps the field closed and the lock status empty.
    EXPECT_FALSE(Part<UIInput>(COptionsWindow::kCodeInput)->enabled());
    EXPECT_EQ(Status(), "");
    // Of the 59 minutes, 58 ticks leave 1 and the next leaves 0. The two extra ticks check that
    // the lock stops at zero instead of turning negative.
    Minutes(58);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 1.0f);
    Minutes(1);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 0.0f);
    Minutes(2);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 0.0f);
}

TEST_F(OptionsWindowTest, RejectionsCountAndTheTenthToTheTwoHundredFiftyFifthLock) {
    struct TCase {
        std::uint8_t failures;
        std::uint8_t after;
        bool locked;
        const char* status;
    };
    // The failure count is one byte: 254 becomes 255, but 255 wraps to 0, which neither locks nor
    // shows a status. Counts of 8 and 9 are shown as failures, while at 10 and 255 the wait takes
    // the place of the count.
    const TCase cases[] = {
        {0, 1, false, ""}, {7, 8, false, "failed 8 times"}, {8, 9, false, "failed 9 times"},
        {9, 10, true, "wait 60 min"}, {254, 255, true, "wait 60 min"}, {255, 0, false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.failures));
        // Each row starts from new data with a lock of zero. Without it the lock left by the row
        // before, as after 9 to 10, would refuse the next submit.
        Deliver(CodeData("OWN0001", "0000000", 0.0, c.failures));
        window->OpenCodePanel();
        Type("ABC1234");
        Submit();
        Deliver(Answer(4));
        EXPECT_EQ(LastTip(), "rejected");
        EXPECT_EQ(window->GetFailureCount(), c.after);
        EXPECT_EQ(window->GetLockMinutes() != 0.0f, c.locked);
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(Part<UIInput>(COptionsWindow::kCodeInput)->enabled());
    }
    // The lock's last tick clears the failure count.
    Minutes(59);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 0.0f);
}

TEST_F(OptionsWindowTest, TheServersLockCountsDownAndNeverBreaksTheStatus) {
    struct TCase {
        double days;
        float minutes;
        const char* status;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The server sends days and the window keeps minutes, so 0.5 becomes 0.5 x 1440 = 720. The
    // status stays between 1 and 60 for a lock that is not zero: a quarter of a minute reads as 1,
    // and so does a negative lock.
    const TCase cases[] = {
        {0.5, 720.0f, "wait 60 min"},
        {0.0, 0.0f, ""},
        {0.25 / 1440.0, 0.25f, "wait 1 min"},
        {nan, 0.0f, ""},  // not a number: no lock, no tick for good
        {1e30, 1e30f * 1440.0f, "wait 60 min"},  // far beyond an integer: the count stays 60
        // Past a float's range: the longest lock a float holds, never an infinity.
        {1e300, std::numeric_limits<float>::max(), "wait 60 min"},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<float>::max(), "wait 60 min"},
        {-1e300, -std::numeric_limits<float>::max(), "wait 1 min"},  // ends at its first tick
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.days);
        Deliver(CodeData("OWN0001", "0000000", c.days, 0));
        EXPECT_FLOAT_EQ(window->GetLockMinutes(), c.minutes);
        // EXPECT_FLOAT_EQ accepts a distance of four representable steps, and infinity lies one
        // step above the largest float. The comparison above would therefore let an infinity pass,
        // so finiteness needs its own check.
        EXPECT_TRUE(std::isfinite(window->GetLockMinutes()));
        window->OpenCodePanel();
        EXPECT_EQ(Status(), c.status);
    }
    Deliver(CodeData("OWN0001", "0000000", 0.5, 0));
    Minutes(660);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 60.0f);
    window->OpenCodePanel();
    EXPECT_EQ(Status(), "wait 60 min");
    // The status shows the whole minutes left plus one, at most 60. With 60 left that is 61, cut
    // to 60; one tick later 59 gives 60 again, and the second tick, with 58 left, shows 59. The
    // open panel follows the ticks without being reopened.
    Minutes(1);
    EXPECT_EQ(Status(), "wait 60 min");
    Minutes(1);
    EXPECT_EQ(Status(), "wait 59 min");
    // A fraction of a minute ends after one tick; NaN leaves the panel open to submit.
    Deliver(CodeData("OWN0001", "0000000", 0.25 / 1440.0, 0));
    Minutes(1);
    EXPECT_FLOAT_EQ(window->GetLockMinutes(), 0.0f);
    Deliver(CodeData("OWN0001", "0000000", nan, 0));
    window->OpenCodePanel();
    Type("ABC1234");
    Submit();
    EXPECT_TRUE(SentCount(3, 1));
}

TEST_F(OptionsWindowTest, RefusedReopensTheFieldAndAResetForgetsTheData) {
    Deliver(CodeData("OWN0001", "0000000", 0.5, 3));
    window->OpenCodePanel();
    // The second message lifts the half-day lock while the panel is already open, so the submit
    // that follows is not stopped as locked.
    Deliver(CodeData("OWN0001", "0000000", 0.0, 3));
    Type("ABC1234");
    Submit();
    ASSERT_TRUE(SentCount(3, 1));
    EXPECT_FALSE(Part<UIInput>(COptionsWindow::kCodeInput)->enabled());
    Deliver(Answer(5));
    EXPECT_EQ(LastTip(), "refused");
    EXPECT_TRUE(Part<UIInput>(COptionsWindow::kCodeInput)->enabled());
    Deliver({Answer(2), Answer(9)});  // nothing to do
    mc->ResetGame(3);
    EXPECT_FALSE(window->HasCodeData());
    EXPECT_EQ(window->GetOwnCode(), "");
    // The count still stands at the 3 the server sent: answer 5 added nothing to it, and the reset
    // drops the own code but keeps the count.
    EXPECT_EQ(window->GetFailureCount(), 3);
}

TEST_F(OptionsWindowTest, TheFirstSwitchFollowsItsBarAtTheMiddleAndTheSpeedShowsItsLevel) {
    CNoticeSwitches* switches = mc->GetNoticeSwitches();
    ASSERT_NE(switches, nullptr);
    // The layout switch puts the speed panel under anchor A and shows the first switch.
    EXPECT_EQ(Part<UIPanel>(COptionsWindow::kSpeedPanel)->transform()->parent()->gameObject()->name(),
              COptionsWindow::kAnchorA);
    UIPanel* first = Part<UIPanel>(COptionsWindow::kFirstSwitchPanel);
    ASSERT_TRUE(first->gameObject()->activeSelf());
    auto* bar = CCommonUtil::FindChildComponent<UIScrollBar>(first->gameObject(), COptionsWindow::kFirstSwitchBar);
    auto* button = CCommonUtil::FindChildComponent<CImageButton>(first->gameObject(), COptionsWindow::kSwitchPanelButton);
    // The threshold is strict: exactly 0.5 switches off and 0.51 switches on. Finishing the drag
    // then snaps the bar to 1 or 0.
    for (auto [value, on] : {std::pair{0.5f, false}, std::pair{0.51f, true}, std::pair{0.2f, false}}) {
        SCOPED_TRACE(value);
        bar->set_value(value);
        EXPECT_TRUE(window->IsDragging());
        window->OnBarDragFinished();
        EXPECT_EQ(switches->Get(1), on);
        EXPECT_FLOAT_EQ(bar->value(), on ? 1.0f : 0.0f);
        EXPECT_EQ(button->IsEnabled(), on);
    }
    auto* speed = Part<UIScrollBar>(COptionsWindow::kSpeedBar);
    // The level is the value in whole tenths, but at least 1: 0.05 gives 0 and is raised to 1,
    // 0.37 is cut to 3, and 1.0 gives 10. The setting itself keeps the exact value.
    for (auto [value, level] : {std::pair{0.05f, "1"}, std::pair{0.37f, "3"}, std::pair{1.0f, "10"}}) {
        speed->set_value(value);
        EXPECT_EQ(Part<UILabel>(COptionsWindow::kSpeedLabel)->text(), level);
        EXPECT_FLOAT_EQ(mc->GetTextSpeedSetting()->GetSpeed(), value);
    }
}

TEST_F(OptionsWindowTest, SoundBarsLinksAndThePromptDoWhatTheirButtonsSay) {
    CSoundManager* sound = mc->GetSoundManager();
    ASSERT_NE(sound, nullptr);
    Part<UIScrollBar>(COptionsWindow::kMusicBar)->set_value(0.25f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.25f);
    sound->SetMusicOn(false);
    window->Close();
    window->RequestOpen();
    EXPECT_FALSE(CCommonUtil::FindChildComponent<UICheckbox>(window->GetRoot(), COptionsWindow::kMusicCheckbox)->isChecked());

    std::vector<std::string> opened;
    // The handler records the addresses in place of opening them. It refers to the local vector,
    // so it is removed before the test ends.
    engine::Application::SetOpenURLHandler([&](std::string_view url) { opened.emplace_back(url); });
    Session().accountId = "a b";
    Session().SetName("Ann Lee");
    Part<CImageButton>(COptionsWindow::kLinkButton3)->OnClick();
    Part<CImageButton>(COptionsWindow::kLinkButton1)->OnClick();
    engine::Application::SetOpenURLHandler(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::string(COptionsWindow::kLink3Prefix) + "a b" + std::string(COptionsWindow::kLink3Infix) +
                             "Ann+Lee");
    EXPECT_EQ(opened[1], COptionsWindow::kLink1);

    CQuitOnKey* prompt = mc->GetQuitPrompt();
    // The prompt may be absent, in which case this part is skipped. Closing the window must take
    // the prompt down with it.
    if (prompt) {
        Part<CImageButton>(COptionsWindow::kQuitButton)->OnClick();
        EXPECT_TRUE(prompt->IsShown());
        window->Close();
        EXPECT_FALSE(prompt->IsShown());
    }
}

TEST_F(OptionsWindowTest, EffectsOffLeavesSoundingEffectsAndOnUnmutesEveryOtherSource) {
    CSoundManager* sound = mc->GetSoundManager();
    ASSERT_NE(sound, nullptr);
    const auto source = [](const char* name, bool muted) {
        auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        // 10000 samples at 1000 per second make ten seconds, and the clip loops, so a source that
        // is no longer playing was stopped and did not run out.
        s->set_clip(engine::AudioClip::Create(name, 10000, 1, 1000));
        s->set_loop(true);
        s->Play();
        s->set_mute(muted);
        return s;
    };
    engine::AudioSource* effect = source("effect", false);
    engine::AudioSource* muted = source("muted effect", true);
    engine::AudioSource* music = source("music", true);
    sound->SetMusicSource(music);
    Frame(0.1);
    UICheckbox* box = Part<UICheckbox>(COptionsWindow::kEffectsCheckbox);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isChecked());

    // A tap on the box: the box toggles and tells the window.
    box->gameObject()->SendMessage("OnClick");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(sound->IsEffectsOn());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(effect->mute()) << "what already sounds keeps sounding";

    box->gameObject()->SendMessage("OnClick");
    EXPECT_TRUE(sound->IsEffectsOn());
    // This source was muted before the first tap, so switching effects on also unmutes what the
    // box had not muted.
    EXPECT_FALSE(muted->mute());
    EXPECT_TRUE(music->mute()) << "the music source is left alone";
}

TEST_F(OptionsWindowTest, AFalseShopLinkFlagHidesTheThreeLinks) {
    CModule43Window* shop = hub->GetModule43Window();
    ASSERT_NE(shop, nullptr);
    // The flag must be false without the test setting it, because the window was already opened in
    // set-up.
    ASSERT_FALSE(shop->GetModule41Flag());
    for (std::string_view link : {COptionsWindow::kLinkButton1, COptionsWindow::kLinkButton2, COptionsWindow::kLinkButton3})
        EXPECT_FALSE(CCommonUtil::FindChild(window->GetRoot(), link)->activeSelf()) << link;
}

TEST_F(OptionsWindowTest, ClosedTheWindowSleepsAndAReopenedRootMovesADraggedBarsCapThatFrame) {
    Frame();
    EXPECT_FALSE(window->updateAsleep()) << "open, its bars are watched every frame";
    window->Close();
    ASSERT_EQ(window->GetRoot(), nullptr);
    Frames(2);
    EXPECT_TRUE(window->updateAsleep());

    window->RequestOpen();
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_FALSE(window->updateAsleep());
    Part<UIScrollBar>(COptionsWindow::kMusicBar)->set_value(1.0f);
    ASSERT_TRUE(window->IsDragging());
    // A single frame must be enough. The window was asleep, and if reopening left it so, the cap
    // would stay where it was.
    Frame();
    // The cap rests at the track's far end: the track's width less its own.
    EXPECT_FLOAT_EQ(Part<engine::Transform>("MusicBarCap")->localPosition().x, 190.0f);
}

}  // namespace
