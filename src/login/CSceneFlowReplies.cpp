// The scene flow's handlers of the module 2 replies of the login phase.

#include <fmt/format.h>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "feedback/CTipManager.h"
#include "login/CPanelController.h"
#include "login/CSavedLogin.h"
#include "login/CSceneFlow.h"
#include "login/CServerListPanel.h"
#include "login/CSplashFade.h"
#include "net/CNetConnection.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "screens/inventory/CSlotListWindow.h"
#include "services/CCommonUtil.h"

namespace {

// Handles the server's login-phase replies: each handler reads its fields from the packet, tells
// the player the outcome, picks the panel to show and moves the connect state on. A greeting
// releases the one action that was waiting for the connection, and a successful login asks for the
// next step with command 21. Entering a level either starts a load, defers to the hub or reports
// ready at once, with levelReadySent_ tracking whether command 34 is still owed. Account replies
// share one path that updates the saved login and the panel's fields together. Fields must be read
// in wire order, since each read starts where the last one ended.
constexpr std::int32_t kTextLoginFailed = 500004;
constexpr std::int32_t kTextCommand20 = 500011;
constexpr std::int32_t kTextCommand23 = 500010;
constexpr std::int32_t kTextCommand42 = 500027;
constexpr std::int32_t kTextCommand43 = 500028;
constexpr std::int32_t kTextCommand44 = 500029;
constexpr std::int32_t kTextReset = 500039;

// Builds a packet of just two fields, module then command, for requests that carry no payload.
std::string Request(std::uint8_t command) {
    std::string packet;
    packet += CPacketCodec::EncodeByte(CNetProtocol::kModuleLogin);
    packet += CPacketCodec::EncodeByte(command);
    return packet;
}

// Without a connection the request is dropped silently; nothing is queued for later.
void SendDefault(std::uint8_t command) {
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(Request(command));
}

// Falls back to the screen log while no tip manager exists, so the text is not lost.
void Tip(std::string_view text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
    else CScreenLogger::Log(text);
}

void TipById(std::int32_t id) { Tip(CTextManager::GetText(id)); }

void Message(std::int32_t id) {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ShowMessage(CTextManager::GetText(id));
}

// Reads one length byte, then that many raw bytes: 3, 'a', 'b', 'c' gives "abc". The length counts
// encoded bytes, not characters, and cannot exceed 255. It is read in its own statement because it
// must be consumed before the text.
std::string ShortText(CPacketReader& reader) {
    const std::uint8_t n = reader.ReadByte();
    return std::string(reader.ReadRaw(n));
}

}  // namespace

void CSceneFlow::OnServerGreeting() {
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacket(Request(13), false);
    RunPendingAction();
    // Cleared after the run, so a later greeting does not repeat the action. This also discards
    // any action queued while the run was in progress.
    pendingAction_ = NoAction;
}

void CSceneFlow::RunPendingAction() {
    switch (pendingAction_) {
        case AccountRequest: SendAccountCommand(); break;
        case RegisterRequest: SendRegister(); break;
        case LoginRequest: StartLogin(true); break;
        case TextRequest: SendTextCommand(pendingText_); break;
        default: break;
    }
}

// The six fields are a bool, two 32-bit integers and three bools. The unused ones are still read,
// because the flag kept here is the last of them. That flag is stored for a failed login too.
void CSceneFlow::OnLoginReply(CPacketReader& reader) {
    const bool success = reader.ReadBool();
    reader.ReadInt32();
    reader.ReadInt32();
    reader.ReadBool();
    reader.ReadBool();
    loginReplyFlag_ = reader.ReadBool();
    if (!success) {
        ShowPanel(3);
        Message(kTextLoginFailed);
        EndWaiting();
        return;
    }
    // EnterState changes only the state; the separate wake lets Update run again and act on it.
    EnterState(LoggedIn);
    WakeUpdate();
    SendDefault(21);
    const std::string account = TypedAccountOrSaved();
    const std::string credential = TypedCredentialOrSaved();
    if (CSavedLogin* saved = savedLogin_.get()) {
        // Remember is skipped when the saved pair already matches, while Save runs in either case.
        if (account != saved->GetAccount() || credential != saved->GetCredential()) saved->Remember(account, credential);
        saved->Save();
    }
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: logged in");
}

// Takes the account first and the credential second, and hands the account back through the
// reference so that callers can show it. The saved login and the panel are each optional; the
// packet is read in full without them.
void CSceneFlow::AssignAccount(CPacketReader& reader, std::string& account) {
    account = ShortText(reader);
    const std::string credential = ShortText(reader);
    if (CSavedLogin* saved = savedLogin_.get()) saved->Remember(account, credential);
    if (CPanelController* panel = GetPanelController()) panel->SetLoginFields(account, credential);
    if (CSavedLogin* saved = savedLogin_.get()) saved->Save();
}

void CSceneFlow::OnAccountAssigned(CPacketReader& reader) {
    std::string account;
    AssignAccount(reader, account);
    Tip(fmt::format("{}{}", kAccountTipCaption, account));
    EndWaiting();
}

void CSceneFlow::OnAccountAssignedToLogin(CPacketReader& reader) {
    std::string account;
    AssignAccount(reader, account);
    Tip(fmt::format("{}{}", kAccountTipCaption, account));
    if (CPanelController* panel = GetPanelController()) panel->ShowPanel(3);
    EndWaiting();
}

// Shows no tip; the panel's object is told by method name instead, and having no receiver for it
// is not an error.
void CSceneFlow::OnAccountAssignedQuiet(CPacketReader& reader) {
    std::string account;
    AssignAccount(reader, account);
    EndWaiting();
    if (CPanelController* panel = GetPanelController())
        panel->SendMessage(kQuietAccountMethod, {}, engine::SendMessageOptions::DontRequireReceiver);
}

void CSceneFlow::OnCommand20() {
    TipById(kTextCommand20);
    EndWaiting();
}

// Takes one of three paths: from level 0 it loads level 1 in the background, in hub state 7 it
// switches the hub to state 4, and otherwise it reports ready immediately. Only the last path
// sends command 34 here.
void CSceneFlow::OnEnterLevel() {
    CPanelController* panel = GetPanelController();
    if (panel) panel->DestroyStartDialog();
    if (engine::Application::loadedLevel() == 0) {
        // The panel object survives the load at the scene's root.
        if (panel) panel->transform()->SetParent(nullptr, true);
        levelLoad_ = engine::Application::LoadLevelAsync(engine::Application::loadedLevel() + 1);
        EnterState(LoadingLevel);
        // Marks the ready report as owed until SendLevelReady sets the flag again.
        levelReadySent_ = false;
        WakeUpdate();
        if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: loading the game scene");
        return;
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (hub && hub->GetGameState() == 7) {
        levelReadySent_ = false;
        WakeUpdate();
        hub->SetGameState(4);
        return;
    }
    SendLevelReady();
    EnterState(ReEntering);
}

void CSceneFlow::OnCommand23() {
    TipById(kTextCommand23);
    // Only a panel of type 2 is switched to 3; any other type stays as it is.
    if (CPanelController* panel = GetPanelController(); panel && panel->GetPanelType() == 2) ShowPanel(3);
    EndWaiting();
}

void CSceneFlow::OnCommand28() { SendDefault(21); }

void CSceneFlow::SendLevelReady() {
    SendDefault(34);
    levelReadySent_ = true;
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: level ready sent");
}

// The front end goes before the asset sweep, so that assets only it was using can be released.
// InGame is entered after EndWaiting, which makes it the state left standing.
void CSceneFlow::OnLevelEntered() {
    DestroyFrontEnd();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CSlotListWindow* slots = hub->GetSlotListWindow()) slots->RequestClose();
    CCommonUtil::SweepUnusedAssets();
    EndWaiting();
    EnterState(InGame);
    SetEnteredGame(true);
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: entered the game");
}

void CSceneFlow::DestroyFrontEnd() {
    if (CPanelController* panel = GetPanelController()) {
        if (CSplashFade* splash = panel->GetSplash()) AppGlobals::DestroyUIObject(splash->gameObject(), true);
        // The panel must drop its pointer to the splash that was just destroyed.
        panel->ForgetSplash();
        AppGlobals::DestroyUIObject(panel->GetExtraObject(), true);
        AppGlobals::DestroyUIObject(panel->GetNoticeObject(), true);
        AppGlobals::DestroyUIObject(panel->GetLoginGroupObject(), true);
        AppGlobals::DestroyUIObject(panel->GetRegisterGroupObject(), true);
        AppGlobals::DestroyUIObject(panel->gameObject(), true);
        // Clears the flow's own reference, so later calls do not reach the destroyed panel.
        panel_ = nullptr;
    }
    // Catches a panel object that is still in the scene under the prefab's name, even when no
    // controller was found above.
    if (engine::GameObject* left = engine::GameObject::Find(kPanelPrefab)) AppGlobals::DestroyUIObject(left, true);
    // Brings the mute in line with the player's setting: music on gives mute false.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSoundManager* sound = mc->GetSoundManager()) sound->SetMusicMute(!sound->IsMusicOn());
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CServerListPanel* list = mc->GetServerListPanel()) list->Close();
}

// An unlisted reason shows no message, but still returns to panel 3 and ends the waiting.
void CSceneFlow::OnLoginRefused(CPacketReader& reader) {
    const std::uint8_t reason = reader.ReadByte();
    switch (reason) {
        case 1: TipById(500025); break;
        case 2: TipById(300003); break;
        case 3: TipById(500035); break;
        case 4:
            AppGlobals::ShowMessageBox(gameObject(), CTextManager::GetText(kTextReset), nullptr, 1);
            if (CMainController* mc = AppGlobals::GetMainController()) mc->ResetGame(3);
            break;
        default: break;
    }
    if (CPanelController* panel = GetPanelController()) panel->ShowPanel(3);
    EndWaiting();
}

void CSceneFlow::OnCommand42() {
    TipById(kTextCommand42);
    if (CPanelController* panel = GetPanelController()) panel->ShowPanel(1);
    EndWaiting();
}

void CSceneFlow::OnCommand43() {
    TipById(kTextCommand43);
    if (CPanelController* panel = GetPanelController()) panel->ShowPanel(3);
    EndWaiting();
}

void CSceneFlow::OnCommand44() {
    Message(kTextCommand44);
    if (CPanelController* panel = GetPanelController()) panel->ShowPanel(3);
    EndWaiting();
}

void CSceneFlow::OnReloginAccount(CPacketReader& reader) {
    // Relies on the numeric order of the states: from LoggedIn (5) upwards the reply is ignored,
    // with its fields unread and no timer started.
    if (state_ > AwaitingReply) return;
    const std::string account = ShortText(reader);
    const std::string credential = ShortText(reader);
    // Both texts must be present to replace the saved login. If either is empty, the old one stays
    // and only the timer starts.
    if (!account.empty() && !credential.empty()) {
        CSavedLogin* saved = savedLogin_.get();
        if (saved && (account != saved->GetAccount() || credential != saved->GetCredential())) {
            saved->Remember(account, credential);
            if (CPanelController* panel = GetPanelController()) panel->SetLoginFields(account, credential);
            saved->Save();
        }
        EnterState(Ready);
    }
    // Stores the starting time, not the deadline: at clock 100.0 it holds 100.0, without the 3.6
    // seconds added.
    reloginAt_ = AppGlobals::GetGameClock();
    WakeUpdate();
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log(fmt::format("scene flow: login again in {} s", kReloginDelay));
}

// Works like the account variant, but the text is sent at once and also kept in pendingText_. An
// empty text clears the old one, sends nothing and still starts the timer.
void CSceneFlow::OnReloginText(CPacketReader& reader) {
    if (state_ > AwaitingReply) return;
    pendingText_ = ShortText(reader);
    if (!pendingText_.empty()) {
        SendTextCommand(pendingText_);
        // Set after the send, so Ready replaces whatever state the send left.
        EnterState(Ready);
    }
    reloginAt_ = AppGlobals::GetGameClock();
    WakeUpdate();
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log(fmt::format("scene flow: login again in {} s", kReloginDelay));
}
