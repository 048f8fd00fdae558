// The login phase over a loopback scripted server: readiness, connecting,
// the greeting's pending request, the login's bytes, the replies.

#include <fstream>
#include <sstream>

#include "LoginFixture.h"
#include "assets/CResourcePreloader.h"
#include "engine/bundles/SceneDocument.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiState.h"
#include "engine/bundles/SceneList.h"
#include "engine/platform/Application.h"
#include "net/CPacketReader.h"
#include "support/RefusingPort.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CKeyedIndicator.h"
#include "feedback/CWaitIndicator.h"

namespace {

using testing_support::LoginServerScript;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

bool ServerWaitRaised(CSceneFlow* flow) {
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    return wait && wait->GetServerWait().HasKey(flow);
}

}  // namespace

class SceneFlowTest : public LoginFixture {};

TEST_F(SceneFlowTest, ReadinessBitsBeginThePreloadAtSevenAndShowTheStartViewAtFifteen) {
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    ASSERT_NE(preloader, nullptr);
    const std::uint8_t before = flow->GetReadyFlags();
    // Whatever the start-up reported already, the front end's own bits decide.
    flow->AddReadyFlag(CSceneFlow::kStepsDone);
    flow->AddReadyFlag(CSceneFlow::kSplashDone);
    EXPECT_EQ(flow->GetReadyFlags() & CSceneFlow::kStartDialogDone, before & CSceneFlow::kStartDialogDone);
    EXPECT_FALSE(flow->GetPanelShown());
    flow->AddReadyFlag(CSceneFlow::kStartDialogDone);
    EXPECT_EQ(flow->GetReadyFlags() & CSceneFlow::kPreloadWhen, CSceneFlow::kPreloadWhen);
    Frame();
    EXPECT_FALSE(flow->GetPanelShown()) << "the start view waits for the preload";
    flow->AddReadyFlag(CSceneFlow::kPreloadDone);
    flow->AddReadyFlag(CSceneFlow::kPreloadDone);  // once only
    EXPECT_EQ(flow->GetReadyFlags(), CSceneFlow::kAllReady);
    Frame();
    ASSERT_TRUE(flow->GetPanelShown());
    CPanelController* panel = flow->GetPanelController();
    ASSERT_NE(panel, nullptr);
    // Nothing saved: the start view hands over to the login form.
    EXPECT_EQ(panel->GetPanelType(), CPanelController::kViewLogin);
    EXPECT_NE(engine::GameObject::Find("LoginGroup/Account"), nullptr);
}

TEST_F(SceneFlowTest, TheLoginPanelStaysHiddenFromThePreloadsBeginUntilTheLoadingViewCloses) {
    ASSERT_TRUE(flow->ShowPanel(CPanelController::kViewNone));
    engine::GameObject* panel = flow->GetPanelController()->gameObject();
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    ASSERT_NE(preloader, nullptr);
    flow->AddReadyFlag(CSceneFlow::kPreloadWhen);
    EXPECT_FALSE(panel->activeSelf()) << "the loading view alone shows while the bundles come";
    preloader->Close();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(preloader->IsClosed());
    // A retry begins again: the panel goes until the view closes once more.
    preloader->Begin();
    EXPECT_FALSE(panel->activeSelf());
    preloader->Close();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SceneFlowTest, StartViewWithASavedLoginShowsTheStartButtons) {
    flow->GetSavedLogin()->Remember(kAccount, kCredential);
    flow->SetPanelShown(true);
    Frame();
    CPanelController* panel = flow->GetPanelController();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelType(), CPanelController::kViewStart);
    EXPECT_NE(engine::GameObject::Find("FrontEndPanel/StartButtonA"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("LoginGroup"), nullptr);
}

TEST_F(SceneFlowTest, AClosedPrimaryPortFallsBackToTheSecondaryPortAndRaisesTheServerWait) {
    ServeLogin();
    const testing_support::RefusingPort closed;
    UsePorts(closed.Port(), server.Port());
    LoginForm(kAccount, kCredential);
    EXPECT_TRUE(flow->StartLogin(true));
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() >= CSceneFlow::AwaitingReply; }));
    EXPECT_FALSE(flow->GetViaPrimaryHost());
    EXPECT_EQ(server.ClientCount(), 1);
    ASSERT_TRUE(Received(1));
    EXPECT_TRUE(ServerWaitRaised(flow)) << "a fallback host's requests raise the server wait";
}

TEST_F(SceneFlowTest, ThePrimaryHostsRequestsRaiseNoServerWait) {
    ServeLogin();
    LoginForm(kAccount, kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(Received(1));
    EXPECT_TRUE(flow->GetViaPrimaryHost());
    EXPECT_FALSE(ServerWaitRaised(flow));
}

TEST_F(SceneFlowTest, NoServerAnsweringEndsIdleWithNothingSent) {
    const testing_support::RefusingPort closed;
    UsePorts(closed.Port(), closed.Port());
    LoginForm(kAccount, kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Idle; }));
    Frames(10);
    EXPECT_EQ(flow->GetState(), CSceneFlow::Idle);
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_FALSE(flow->StartLogin(true) && connection->IsConnected());
}

TEST_F(SceneFlowTest, ALoginPressedBeforeTheServerAnswersWaitsForTheBoardThenTheGreeting) {
    script.emplace(std::vector<testing_support::TServerAccount>{{"tester", "test1234", 0}});
    server.SetKeyBoardOnAccept(std::nullopt);
    server.SetResponder([this](std::string_view payload) { return script->Answer(payload); });
    LoginForm(kAccount, kCredential);
    EXPECT_TRUE(flow->StartLogin(true)) << "the login waits; it is not a failure";
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Connected; }));
    flow->StartLogin(true);  // pressed again while Connected
    EXPECT_EQ(flow->GetPendingAction(), CSceneFlow::LoginRequest);
    Frames(3);
    EXPECT_TRUE(server.Received().empty());

    ASSERT_TRUE(server.WaitForClient());
    server.SendKeyBoard({});
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready; }));
    Frames(3);
    EXPECT_TRUE(server.Received().empty()) << "the board alone sends nothing";

    server.Send(LoginServerScript::GreetingMessage());
    ASSERT_TRUE(Received(1));
    EXPECT_EQ(flow->GetPendingAction(), CSceneFlow::NoAction);
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], "2/13");
    EXPECT_EQ(commands[1], "2/1");
    EXPECT_EQ(*PayloadOf(13), Bytes({2, 13}));
    EXPECT_EQ(*PayloadOf(1), Bytes({2, 1, 6, 'n', 'a', 't', 'i', 'v', 'e', 3, 6, 't', 'e', 's', 't', 'e', 'r', 8, 't',
                                    'e', 's', 't', '1', '2', '3', '4', 0, 0}));
    std::optional<testing_support::TLoginRequest> request = LoginServerScript::ParseLoginRequest(*PayloadOf(1));
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->deviceText.empty());
}

TEST_F(SceneFlowTest, ASuccessfulLoginAnswers21AndSavesTheAccountInPreferencesTheCredentialOnlyInTheStore) {
    ServeLogin();
    LoginForm(kAccount, kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(Received(21));
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() >= CSceneFlow::LoggedIn; }));
    EXPECT_EQ(engine::PlayerPrefs::GetString(CSavedLogin::AccountKey()), kAccount);
    EXPECT_EQ(engine::PlayerPrefs::GetString(CSavedLogin::HistoryAccountKey(1)), kAccount);
    EXPECT_EQ(store->Get(CSavedLogin::CredentialKey()), std::string(kCredential));
    EXPECT_EQ(store->Get(CSavedLogin::HistoryCredentialKey(1)), std::string(kCredential));
    engine::PlayerPrefs::Save();
    std::ifstream prefs(dataDir.path() / engine::PlayerPrefs::kFileName, std::ios::binary);
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find(kAccount), std::string::npos);
    EXPECT_EQ(text.str().find(kCredential), std::string::npos) << "a credential never reaches the preferences";
    for (const auto& line : console) EXPECT_EQ(line.find(kCredential), std::string::npos) << line;
    for (const auto& line : Lines()) EXPECT_EQ(line.find(kCredential), std::string::npos) << line;
}

TEST_F(SceneFlowTest, AWrongCredentialReturnsToTheLoginFormWithItsMessage) {
    ServeLogin();
    CPanelController* panel = LoginForm(kAccount, "wrong");
    flow->StartLogin(true);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready && PayloadOf(1); }));
    EXPECT_EQ(panel->GetPanelType(), CPanelController::kViewLogin);
    EXPECT_TRUE(HasLine("T500004"));
    EXPECT_FALSE(PayloadOf(21));
    EXPECT_FALSE(store->Get(CSavedLogin::CredentialKey()));
}

TEST_F(SceneFlowTest, RefusalReasonsShowTheirTextAndReturnToTheLoginForm) {
    struct TCase {
        std::uint8_t reason;
        const char* tip;  // nullptr: none
        bool messageBox;
    };
    const TCase cases[] = {{1, "T500025", false}, {2, "T300003", false}, {3, "T500035", false},
                           {4, nullptr, true},    {9, nullptr, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        std::vector<std::string> boxes;
        AppGlobals::SetMessageBoxHandler(
            [&](engine::GameObject*, std::string_view text, std::function<void()>, int) { boxes.emplace_back(text); });
        flow->ShowPanel(CPanelController::kViewRegister);
        CPanelController* panel = flow->GetPanelController();
        flow->SetState(CSceneFlow::AwaitingReply);
        const std::string message = LoginServerScript::RefusalMessage(c.reason);
        CPacketReader reader(message);
        flow->OnLoginRefused(reader);
        if (c.tip) {
            EXPECT_TRUE(TipShown(c.tip));
        }
        EXPECT_EQ(boxes.size(), c.messageBox ? 1u : 0u);
        if (c.messageBox && !boxes.empty()) {
            EXPECT_EQ(boxes[0], "T500039");
        }
        EXPECT_EQ(panel->GetPanelType(), CPanelController::kViewLogin);
        EXPECT_EQ(flow->GetState(), CSceneFlow::Ready);
        AppGlobals::SetMessageBoxHandler(nullptr);
    }
}

TEST_F(SceneFlowTest, AnOverLongAccountIsRefusedBeforeAnythingIsSent) {
    ServeLogin();
    LoginForm(std::string(256, 'a'), kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready; }));
    flow->StartLogin(true);
    Frames(5);
    EXPECT_FALSE(PayloadOf(1));
    EXPECT_TRUE(TipShown("T3")) << "no usable account: its tip";
}

TEST_F(SceneFlowTest, FieldTextsAreMeasuredAfterEncoding) {
    struct TCase {
        std::string text;
        std::size_t max;
        bool fits;
    };
    const TCase cases[] = {
        {"tester", 255, true},
        {std::string(255, 'a'), 255, true},
        {std::string(256, 'a'), 255, false},
        {"\xF0\x9F\x98\x80", 255, false},  // a character the code page lacks
        {std::string(70000, 'a'), 0xFFFF, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        EXPECT_EQ(CSceneFlow::CheckFieldText(c.text, c.max).empty(), c.fits);
    }
}

TEST_F(SceneFlowTest, EnterLevelLoadsTheNextSceneThenReportsItAndTheReplyTearsTheFrontEndDown) {
    engine::SceneList::Clear();
    engine::SceneList::Add("Start", engine::SceneDocument::Parse("Start", R"({"name":"Start","objects":[]})"));
    engine::SceneList::Add("Game", engine::SceneDocument::Parse("Game", R"({"name":"Game","objects":[{"name":"GameRoot"}]})"));
    ServeLogin();
    LoginForm(kAccount, kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::LoadingLevel ||
                                         flow->GetState() == CSceneFlow::InGame; }));
    ASSERT_TRUE(Received(34));
    EXPECT_EQ(engine::Application::loadedLevel(), 1);
    EXPECT_NE(engine::GameObject::Find("GameRoot"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetEnteredGame(); }));
    Frame();
    EXPECT_EQ(flow->GetState(), CSceneFlow::InGame);
    EXPECT_EQ(flow->GetPanel(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(CSceneFlow::kPanelPrefab), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CSceneFlow::kEnteredGameKey), 1);
    const auto commands = Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "2/34"), 1);
}

TEST_F(SceneFlowTest, ATextRequestWaitsForTheGreetingAndIsKeptWhileAReplyIsAwaited) {
    server.SetKeyBoardOnAccept(std::nullopt);
    flow->SendTextCommand("hello");
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Connected; }));
    EXPECT_EQ(flow->GetPendingAction(), CSceneFlow::TextRequest);
    ASSERT_TRUE(server.WaitForClient());
    server.SendKeyBoard({});
    server.Send(LoginServerScript::GreetingMessage());
    ASSERT_TRUE(Received(48));
    EXPECT_EQ(PayloadOf(48)->substr(0, 9), Bytes({2, 48, 5, 0, 'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(flow->GetState(), CSceneFlow::AwaitingReply);
    flow->SendTextCommand("again");
    EXPECT_EQ(flow->GetPendingText(), "again");
}

TEST_F(SceneFlowTest, ReloginWithAnEmptyPairChangesNothingButLogsInLater) {
    ServeLogin();
    CSceneFlow::SetSelectedServerId(1);
    flow->GetSavedLogin()->Remember(kAccount, kCredential);
    const std::string message = Bytes({2, 53, 0, 0});
    CPacketReader reader(message);
    flow->OnReloginAccount(reader);
    EXPECT_EQ(flow->GetSavedLogin()->GetAccount(), kAccount);
    Seconds(3.0);
    EXPECT_FALSE(PayloadOf(1));
    Seconds(1.0);
    ASSERT_TRUE(Received(1));
    flow->SetState(CSceneFlow::LoggedIn);
    const std::string late = Bytes({2, 53, 1, 'x', 1, 'y'});
    CPacketReader lateReader(late);
    flow->OnReloginAccount(lateReader);
    EXPECT_EQ(flow->GetSavedLogin()->GetAccount(), kAccount) << "ignored after the login reply";
}

TEST_F(SceneFlowTest, SettledTheFlowSleepsAndItsNoticeTimerStillEndsTheWaitInItsFrame) {
    flow->SetState(CSceneFlow::InGame);
    Frame();
    EXPECT_TRUE(flow->updateAsleep());
    flow->SetState(CSceneFlow::Idle);
    flow->StartNoticeTimer();
    const float start = AppGlobals::GetGameClock();
    Frame();
    EXPECT_TRUE(flow->updateAsleep()) << "until the notice times out";
    for (int i = 0; i < 600 && flow->GetState() == CSceneFlow::Idle; ++i) Frame();
    EXPECT_EQ(flow->GetState(), CSceneFlow::Ready);
    const float waited = AppGlobals::GetGameClock() - start;
    EXPECT_GE(waited, CSceneFlow::kNoticeTimeout);
    EXPECT_LT(waited - kFrame, CSceneFlow::kNoticeTimeout) << "in the first frame past the time-out";
    EXPECT_FALSE(flow->updateAsleep()) << "ready, it watches the connection";
}

TEST_F(SceneFlowTest, Command28AnswersWith21EvenBeforeLogin) {
    ServeLogin();
    flow->Connect();
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready; }));
    flow->OnCommand28();
    ASSERT_TRUE(Received(21));
}

TEST_F(SceneFlowTest, OneServerIsChosenAndLoggedInAtOnceWhileSeveralOpenTheList) {
    ServeLogin();
    flow->SetPanelShown(true);
    LoginForm(kAccount, kCredential);
    CTextLineTable* lines = mc->GetTableRegistry()->GetTextLineTable();
    ASSERT_EQ(lines->GetActiveSet().lines.size(), 2u);
    flow->SelectServerOrOpenList();
    EXPECT_TRUE(HasLine("2 servers to choose from"));
    EXPECT_EQ(flow->GetState(), CSceneFlow::Idle);

    lines->ParseLines("5,1,Only server,127.0.0.1\n", CTextLineTable::ETarget::BuiltIn);
    flow->SelectServerOrOpenList();
    EXPECT_EQ(CSceneFlow::GetSelectedServerId(), 5);
    ASSERT_TRUE(Received(1));
}

TEST_F(SceneFlowTest, EnterLevelInALaterSceneWithTheHubInStateSevenReturnsToPlayAndReportsNextFrame) {
    engine::SceneList::Clear();
    engine::SceneList::Add("Start", engine::SceneDocument::Parse("Start", R"({"name":"Start","objects":[]})"));
    engine::SceneList::Add("Game", engine::SceneDocument::Parse("Game", R"({"name":"Game","objects":[]})"));
    ServeLogin();
    flow->Connect();
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready; }));
    engine::Application::LoadLevel(1);
    Frame();
    ASSERT_EQ(engine::Application::loadedLevel(), 1);
    CManagerHub* hub = MakeHub();
    hub->SetGameState(7);
    ASSERT_EQ(hub->GetGameState(), 7);
    flow->OnEnterLevel();
    EXPECT_NE(hub->GetGameState(), 7);
    EXPECT_FALSE(PayloadOf(34)) << "sent by the next frame, not at once";
    ASSERT_TRUE(Received(34));
    EXPECT_EQ(flow->GetState(), CSceneFlow::InGame);
}

namespace {

// An account is measured as the login request sends it: in code-page bytes.
TEST_F(SceneFlowTest, AnAccountIsMeasuredInTheCodePageBytesTheRequestSends) {
    auto repeat = [](std::string_view text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    struct TCase {
        const char* what;
        std::string account;
        bool unusable;
    } const cases[] = {
        {"255 single-byte characters", std::string(255, 'a'), false},
        {"256 single-byte characters", std::string(256, 'a'), true},
        {"100 double-byte characters: 200 bytes (300 in UTF-8)", repeat("中", 100), false},
        {"127 double-byte characters and one more byte", repeat("中", 127) + "a", false},
        {"128 double-byte characters: 256 bytes", repeat("中", 128), true},
        {"a blank in the name", "ann smith", true},
    };
    for (const TCase& c : cases) {
        std::string account = c.account;
        EXPECT_EQ(flow->CleanAccount(account), c.unusable) << c.what;
    }
}

}  // namespace

TEST_F(SceneFlowTest, TheStateCaptionIsDrawnInTheFrameTheStateChangesAndStandsBetween) {
    const auto caption = [] {
        for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
            if (call.text.starts_with(CSceneFlow::kDebugCaption)) return call.text;
        return std::string();
    };
    const auto expected = [](std::int32_t state) {
        return std::string(CSceneFlow::kDebugCaption) + std::string(CSceneFlow::StateName(state));
    };
    AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, true);
    mc->SetLoggerEnabled(true);
    Frame(0);
    EXPECT_EQ(caption(), expected(flow->GetState()));
    Frame(0);
    EXPECT_TRUE(flow->guiAsleep());
    EXPECT_EQ(caption(), expected(flow->GetState()));
    flow->SetState(CSceneFlow::kStateInGame);
    Frame(0);
    EXPECT_EQ(caption(), expected(CSceneFlow::kStateInGame));
    mc->SetLoggerEnabled(false);
    Frame(0);
    EXPECT_EQ(caption(), "");
}
