// The front-end panel: register checks, the notice box, the pulse, the
// blocked buttons and the register view's scale.

#include "LoginFixture.h"
#include "platform/CFacebookBridge.h"
#include "sdk/LocalSocialLoginClient.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIWidget.h"

// Drives the front-end panel through the scene flow: a test opens a view, takes the panel from the
// flow, types or clicks, then reads back widgets, tips and log lines. The panel is fetched after
// the view is shown, and a frame is usually run before objects are looked up by path. No test here
// starts the scripted login answers. Expected messages are the fixture's "T<id>" texts, so a
// failure tells which text was chosen.
class PanelControllerTest : public LoginFixture {};

TEST_F(PanelControllerTest, RegisterFieldChecksGiveTheirTextsWithPlaceholdersFilled) {
    struct TCase {
        const char* what;
        std::string text;
        int min, max;
        // True applies the account rule, false the credential rule. They differ on punctuation:
        // "ab.cd" passes with true, while "abc.def" gives 2 with false although its 7 characters
        // fit 6 to 8.
        bool pattern;
        // 0 accepts, 1 is empty, 2 is bad characters, 3 is too short and 4 is too long. The bounds
        // are inclusive: "abcd" passes with a minimum of 4.
        int result;
        std::string message;
    };
    const TCase cases[] = {
        {"fits", "abcd", 4, 50, true, 0, ""},
        {"empty, and a format in the text stays as it is", "", 4, 50, true, 1, "T500023 4-50 %s%n"},
        {"three bytes", "abc", 4, 50, true, 3, "T500021 4"},
        {"51 bytes", std::string(51, 'a'), 4, 50, true, 4, "T500022 50"},
        {"credential of 9", "abcdefghi", 6, 8, false, 4, "T500022 8"},
        {"credential with punctuation", "abc.def", 6, 8, false, 2, "T500020 6-8"},
        {"account with punctuation is judged by the pattern only", "ab.cd", 4, 50, true, 0, ""},
        {"account the pattern refuses", "ab cd", 4, 50, true, 2, "T500026"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so the accepted rows also show that no text is left in it.
        std::string message;
        EXPECT_EQ(CPanelController::CheckText(c.text, c.min, c.max, message, c.pattern), c.result);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(PanelControllerTest, RegisterFormChecksRunInOrderAndAFailedOneSendsNothing) {
    struct TCase {
        const char *account, *credential, *confirmation, *message;
    };
    // Each row gets past the check that stopped the row before it: account length, empty
    // credential, empty confirmation, then a mismatch. The second row leaves both credential
    // fields empty and must report the credential first. The "I:" and "E:" in front come from
    // separate texts of the fixture.
    const TCase cases[] = {
        {"abc", "abcdef", "abcdef", "I:T500021 4"},
        {"abcd", "", "", "E:T500023 6-8 %s%n"},
        {"abcd", "abcdef", "", "T500017"},
        {"abcd", "abcdef", "abcdeg", "T500024"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        flow->ShowPanel(CPanelController::kViewRegister);
        CPanelController* panel = flow->GetPanelController();
        ASSERT_NE(panel, nullptr);
        Frame();
        Type("RegisterGroup/Account", c.account);
        Type("RegisterGroup/Credential", c.credential);
        Type("RegisterGroup/Confirmation", c.confirmation);
        EXPECT_FALSE(panel->ValidateRegisterFields());
        // A missing notice object counts as hidden, so it fails the row instead of being
        // dereferenced.
        EXPECT_EQ(panel->GetNoticeObject() ? panel->GetNoticeObject()->activeSelf() : false, true);
        EXPECT_TRUE(HasLine(c.message));
        // Leaves the register view so that the next row enters it anew.
        flow->ShowPanel(CPanelController::kViewLogin);
    }
    // Gives anything wrongly sent time to reach the server before the list is checked.
    Frames(3);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(PanelControllerTest, AOneLineNoticeIsSizedByItsCharactersAndHidesAfterThreeSeconds) {
    flow->ShowPanel(CPanelController::kViewLogin);
    CPanelController* panel = flow->GetPanelController();
    ASSERT_NE(panel, nullptr);
    panel->ShowNotice("hello");
    ASSERT_NE(panel->GetNoticeBackground(), nullptr);
    // Label scale 20 in the prefab: 20 × 5 + 24 wide, 20 + 24 high.
    EXPECT_FLOAT_EQ(panel->GetNoticeBackground()->transform()->localScale().x, 124.0f);
    EXPECT_FLOAT_EQ(panel->GetNoticeBackground()->transform()->localScale().y, 44.0f);
    EXPECT_TRUE(panel->GetNoticeObject()->activeSelf());
    // The two waits bracket the limit: still visible after 2.5 seconds, gone by 3.5. The exact
    // moment is not pinned down.
    Seconds(2.5);
    EXPECT_TRUE(panel->GetNoticeObject()->activeSelf());
    Seconds(1.0);
    EXPECT_FALSE(panel->GetNoticeObject()->activeSelf());
}

TEST_F(PanelControllerTest, ThePulseStartsDownByTwoTenthsThenBouncesBetweenItsBounds) {
    flow->GetSavedLogin()->Remember(kAccount, kCredential);
    flow->SetPanelShown(true);
    CPanelController* panel = flow->GetPanelController();
    ASSERT_NE(panel, nullptr);
    UIWidget* pulse = panel->GetPulseWidget();
    ASSERT_NE(pulse, nullptr);
    // A known start makes the next values exact: one frame takes 1.0 down to 0.8.
    pulse->set_alpha(1.0f);
    Frame();
    EXPECT_NEAR(pulse->alpha(), 0.8f, 1e-5);
    // Steps of 0.2 lead from 0.8 through 0.6 and 0.4 to 0.2, where the step turns positive. The
    // cap of 10 frames keeps a pulse that never turns from hanging the test; the checks below then
    // fail.
    for (int i = 0; i < 10 && panel->GetPulseStep() < 0; ++i) Frame();
    EXPECT_NEAR(pulse->alpha(), 0.2f, 1e-5);
    EXPECT_NEAR(panel->GetPulseStep(), 0.02f, 1e-6);
    // The way up is ten times slower, 0.02 a frame, so 0.2 becomes 0.22.
    Frame();
    EXPECT_NEAR(pulse->alpha(), 0.22f, 1e-5);
}

TEST_F(PanelControllerTest, ButtonsBeforeTheFirstViewShowTheBlockedTipAndDoNothing) {
    flow->ShowPanel(CPanelController::kViewLogin);
    CPanelController* panel = flow->GetPanelController();
    ASSERT_NE(panel, nullptr);
    // ShowPanel opens the view without setting this flag, which is the state in which the buttons
    // are blocked.
    ASSERT_FALSE(flow->GetPanelShown());
    panel->OnStartClicked();
    EXPECT_TRUE(TipShown("T11"));
    EXPECT_EQ(flow->GetState(), CSceneFlow::Idle);
}

TEST_F(PanelControllerTest, TheRegisterViewShrinksTheSizedWidget) {
    flow->ShowPanel(CPanelController::kViewLogin);
    Frame();
    engine::GameObject* sized = engine::GameObject::Find("FrontEndPanel/Sized");
    ASSERT_NE(sized, nullptr);
    // Read from the scene rather than written as a number, so the test holds the ratio whatever
    // size the prefab has: 100 would have to become 70.
    const float loginScale = sized->transform()->localScale().x;
    flow->ShowPanel(CPanelController::kViewRegister);
    // No frame runs after the switch, so the scale has to be set within ShowPanel itself.
    EXPECT_NEAR(sized->transform()->localScale().x, loginScale * 0.7f, 1e-4);
}

TEST_F(PanelControllerTest, TheCredentialFieldShowsMaskedAndTheLoginFormTakesTheSavedPair) {
    flow->GetSavedLogin()->Remember(kAccount, kCredential);
    // Empties both fields, so the pair found later can only come from the saved login.
    CPanelController* panel = LoginForm("", "");
    ASSERT_NE(panel, nullptr);
    // Going to the start view and back opens the login view again, which is when the saved pair is
    // filled in. The same panel object serves both views.
    flow->ShowPanel(CPanelController::kViewStart);
    flow->ShowPanel(CPanelController::kViewLogin);
    Frame();
    EXPECT_EQ(panel->GetTypedAccount(), kAccount);
    EXPECT_EQ(panel->GetTypedCredential(), kCredential);
    auto* label = engine::GameObject::Find("LoginGroup/Credential")->GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    // Masking belongs to the label; the typed credential read above is still the plain text.
    EXPECT_TRUE(label->password());
    EXPECT_EQ(label->fontAsset(), mc->GetDefaultFont()) << "a bound label without a font gets the default one";
}

TEST_F(PanelControllerTest, SocialLoginButtonGoesThroughTheBridgeAndNeverLogsTheResultText) {
    struct TCase {
        std::optional<std::string> error;
        std::size_t loginsSent;
    };
    // A login, then the session query's answer with the same account: two hand-overs.
    const TCase cases[] = {{std::nullopt, 2}, {std::string(sdk::TSocialOutcome::kNotAvailable), 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.error.value_or("success"));
        sdk::TSocialOutcome outcome;
        outcome.error = c.error;
        // Set in the failing case too, so the log check covers a result that carries both an error
        // and a token.
        outcome.response = "token-abc123";
        outcome.userId = "social-7";
        // A new client for each case starts the call counts at zero, and it has to be in place
        // before the click.
        auto client = std::make_shared<sdk::LocalSocialLoginClient>(outcome);
        CFacebookBridge::SetClient(client);
        flow->SetPanelShown(true);
        CPanelController* panel = flow->GetPanelController();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(mc->GetFacebookBridge(), nullptr);
        panel->OnSocialLoginClicked();
        // The click asks for a login once even when the service is unavailable. No frame runs in
        // between, so the calls must happen within the click.
        EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Login), 1u);
        EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::ActivateApp), c.loginsSent);
        for (const auto& line : Lines()) EXPECT_EQ(line.find("token-abc123"), std::string::npos) << line;
        EXPECT_EQ(mc->GetFacebookBridge()->GetStatus().find("token-abc123"), std::string::npos);
    }
}

TEST_F(PanelControllerTest, TheSocialButtonFollowsTheRemoteSwitchNotTheCommandPanels) {
    struct TCase {
        std::uint8_t panelSwitch, remoteSwitch;
        bool shown;
    };
    // The second row turns on only the panel switch and the button stays hidden; the third turns
    // on only the remote switch and it appears.
    const TCase cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, true}};
    for (const TCase& c : cases) {
        // The casts print the switches as numbers; an 8-bit value would be written as a character.
        SCOPED_TRACE(testing::Message() << "panel " << int(c.panelSwitch) << " remote " << int(c.remoteSwitch));
        mc->panelSwitch = c.panelSwitch;
        mc->remoteSwitch = c.remoteSwitch;
        // Leaves the login view and enters it again so that it opens with the new switch values.
        flow->ShowPanel(CPanelController::kViewStart);
        flow->ShowPanel(CPanelController::kViewLogin);
        Frame();
        engine::GameObject* group = engine::GameObject::Find("LoginGroup");
        ASSERT_NE(group, nullptr);
        engine::Transform* social = group->transform()->Find("SocialButton");
        // The button must exist in the hidden rows too; only its active flag changes.
        ASSERT_NE(social, nullptr);
        EXPECT_EQ(social->gameObject()->activeSelf(), c.shown);
    }
}
