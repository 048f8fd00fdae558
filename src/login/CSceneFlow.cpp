/*
 * Runs the login as a state machine, from the first connect to the report that the level is
 * loaded. A request first passes EnsureConnected, which lets it through only in Ready and
 * otherwise starts a connect or keeps the action for later. The packet then goes out through
 * SendLoginPacket, and the state waits in AwaitingReply until EndWaiting. Update follows the
 * running connect, the two timers and the level load, and sleeps when none of them needs watching.
 * The selected server id and the host override are static and shared with CSavedLogin and the
 * text-line table. Several tests compare states by range, so the order of the enum matters.
 */
#include "login/CSceneFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "assets/CResourcePreloader.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "data/CTextManager.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "login/CPanelController.h"
#include "login/CSavedLogin.h"
#include "login/CServerListPanel.h"
#include "net/CNetConnection.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "screens/notices/CServerNoticePanel.h"
#include "services/CCodePageConverter.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CSceneFlow);

// The selection and the host override are static and outlive any one CSceneFlow object, so they
// have to be cleared on their own.
struct CSceneFlowStatics {
    static void Reset() {
        CSceneFlow::selectedServerId_ = 0;
        CSceneFlow::hostOverride_.clear();
    }
};

ENGINE_RESET_HOOK("scene flow selection", [] { CSceneFlowStatics::Reset(); })

namespace {

constexpr std::uint8_t kModule = CNetProtocol::kModuleLogin;

// Every packet built here starts with two bytes, module and command. Callers append the fields in
// the order the command expects.
std::string Request(std::uint8_t command) {
    std::string packet;
    packet += CPacketCodec::EncodeByte(kModule);
    packet += CPacketCodec::EncodeByte(command);
    return packet;
}

// The length is one byte, so the text must be measured beforehand: 300 bytes would be announced as
// 44. It also has to be encoded already, since size() counts what goes out.
void AppendShort(std::string& packet, std::string_view text) {
    packet += CPacketCodec::EncodeByte(static_cast<std::uint8_t>(text.size()));
    packet += text;
}

void AppendLong(std::string& packet, std::string_view text) {
    // Same rule with two length bytes, for texts that may be longer than 255 bytes.
    packet += CPacketCodec::EncodeUInt16(static_cast<std::uint32_t>(text.size()));
    packet += text;
}

// Null when any link of the chain is missing, which happens before the main controller has its
// tables. Callers treat that as having no server list yet.
CTextLineTable* TextLines() {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    return registry ? registry->GetTextLineTable() : nullptr;
}

// The scene flow keeps the selection the text-line table answers with.
void BindSelection(CTextLineTable* table) {
    if (!table) return;
    // The lambdas capture nothing and go through the static functions, so the table holds no
    // pointer to a flow object. Setting through the table also saves the id and reloads the saved
    // login.
    table->SetSelection({[] { return CSceneFlow::GetSelectedServerId(); },
                         [](std::uint16_t id) { CSceneFlow::SetSelectedServerId(id); }});
}

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part would be found at every position with nothing to erase, and the loop would not
    // end.
    if (part.empty()) return;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

// The pattern is compiled once here because CleanAccount runs it on each login attempt.
CSceneFlow::CSceneFlow() : accountPattern_(std::string(kAccountPattern)) {}

CSceneFlow* CSceneFlow::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetSceneFlow() : nullptr;
}

// The views point at string literals, so they stay valid without a copy.
std::string_view CSceneFlow::StateName(std::int32_t state) {
    switch (state) {
        case Idle: return "Idle";
        case Connecting: return "Connecting";
        case Connected: return "Connected";
        case Ready: return "Ready";
        case AwaitingReply: return "AwaitingReply";
        case LoggedIn: return "LoggedIn";
        case ReEntering: return "ReEntering";
        case LoadingLevel: return "LoadingLevel";
        case InGame: return "InGame";
        default: return "Unknown";
    }
}

void CSceneFlow::Awake() {
    // Its lines are placed by rectangles: no Layout pass to run.
    set_useGUILayout(false);
    // Registration and the saved login come before LoadSelectedServer, which reaches them through
    // Get() and GetSavedLogin() and quietly skips the load when either is null.
    CMainController::RegisterPart(CMainController::EPart::SceneFlow, this);
    savedLogin_ = gameObject()->GetComponent<CSavedLogin>();
    if (!savedLogin_) savedLogin_ = gameObject()->AddComponent<CSavedLogin>();
    LoadSelectedServer();
}

CSavedLogin* CSceneFlow::GetSavedLogin() const { return savedLogin_.get(); }
CPanelController* CSceneFlow::GetPanel() const { return panel_.get(); }

// --- selection and saved settings ---

void CSceneFlow::SetHostOverride(std::string host) { hostOverride_ = std::move(host); }

void CSceneFlow::SetSelectedServerId(std::uint16_t id) {
    const std::uint16_t previous = selectedServerId_;
    // The id is set before Load runs, because Load builds its keys from it. Going from 3 to 5
    // passes true and takes server 5's pair even if empty; choosing 5 again passes false and keeps
    // the fields unless a complete pair is stored.
    selectedServerId_ = id;
    CMainController::SetPrefInt(kSelectedServerKey, id);
    if (CSceneFlow* flow = Get())
        if (CSavedLogin* saved = flow->GetSavedLogin()) saved->Load(id != previous);
}

void CSceneFlow::LoadSelectedServer() {
    // Zero stands for no selection, so a read that throws leaves none selected.
    selectedServerId_ = 0;
    try {
        if (engine::PlayerPrefs::HasKey(kSelectedServerKey))
            selectedServerId_ = static_cast<std::uint16_t>(engine::PlayerPrefs::GetInt(kSelectedServerKey));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CSceneFlow.LoadSelectedServer", e);
    }
    if (CSceneFlow* flow = Get())
        if (CSavedLogin* saved = flow->GetSavedLogin()) saved->Load(false);
}

// A saved id is not enough: it must still be found in the active set, which may no longer list
// that server.
bool CSceneFlow::HasValidSelectedServer() {
    if (selectedServerId_ == 0) return false;
    CTextLineTable* table = TextLines();
    return table && table->GetActiveSet().Find(selectedServerId_) != nullptr;
}

bool CSceneFlow::GetEnteredGame() {
    try {
        // A missing key is written as 0. A stored 1 raises the flag, but a stored 0 does not lower
        // one already raised.
        if (!engine::PlayerPrefs::HasKey(kEnteredGameKey)) CMainController::SetPrefInt(kEnteredGameKey, 0);
        else if (engine::PlayerPrefs::GetInt(kEnteredGameKey) == 1) enteredGame_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return enteredGame_;
}

void CSceneFlow::SetEnteredGame(bool value) {
    enteredGame_ = value;
    CMainController::SetPrefInt(kEnteredGameKey, value ? 1 : 0);
}

// --- connecting ---

std::string CSceneFlow::CurrentHost(bool first) {
    // The override wins over the table. The fallback text covers both a missing table and an empty
    // answer, so a connect has a host to try in either case.
    if (!hostOverride_.empty()) return hostOverride_;
    CTextLineTable* table = TextLines();
    if (!table) return std::string(CTextLineTable::FallbackText());
    // A connect can come before Update has bound the selection, so it is bound here before the
    // table is asked.
    BindSelection(table);
    std::string host = first ? table->GetFirstText() : table->GetRandomText();
    return host.empty() ? std::string(CTextLineTable::FallbackText()) : host;
}

// Starts a connect and returns without waiting for it. Afterwards the state may be Connecting,
// Connected or Idle, or unchanged when a precondition failed, so callers look at state_ again.
void CSceneFlow::Connect() {
    try {
        CNetConnection* connection = AppGlobals::GetConnection();
        CMainController* mc = AppGlobals::GetMainController();
        if (!connection || connection->IsConnected() || !mc || !mc->GetTableRegistry() || !TextLines()) return;
        // A connect under way is followed up by the frames; a second press
        // does not start the procedure again.
        if (connectStep_ != EConnectStep::None) return;
        EnterState(Connecting);
        fallbackPass_ = 0;
        // A negative count skips the primary host and goes straight to the fallback hosts.
        if (connectCount_ >= 0) StartPrimary();
        else StartFallback();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneFlow::StartPrimary() {
    viaPrimaryHost_ = false;
    // The step is recorded and the update woken before the call, because the attempts may run on
    // over later frames and FollowConnect needs the step to know which stage they belong to.
    connectStep_ = EConnectStep::Primary;
    WakeUpdate();
    CNetConnection* connection = AppGlobals::GetConnection();
    if (connection->Connect(CurrentHost(true), CNetProtocol::Current().loginPrimaryPort, kPrimaryAttempts)) {
        OnConnected(true);
        return;
    }
    FollowConnect();
}

void CSceneFlow::StartFallback() {
    // Needed again here because FollowConnect sets Idle before it moves on to the next host.
    EnterState(Connecting);
    // Counted before the attempt, so the limit is the number of passes. If kFallbackPasses were 2,
    // pass 1 fails, 1 < 2 starts pass 2, and after that 2 < 2 ends the connect.
    ++fallbackPass_;
    connectStep_ = EConnectStep::Fallback;
    WakeUpdate();
    CNetConnection* connection = AppGlobals::GetConnection();
    if (connection->Connect(CurrentHost(false), CNetProtocol::Current().loginSecondaryPort, kFallbackAttempts)) {
        OnConnected(false);
        return;
    }
    FollowConnect();
}

// Each frame while connecting: the connection runs the attempts of one
// call without blocking; when they are used up the next host takes over.
void CSceneFlow::FollowConnect() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) {
        connectStep_ = EConnectStep::None;
        EnterState(Idle);
        return;
    }
    if (connection->IsConnected()) {
        // The step is compared before the call, since OnConnected clears it.
        OnConnected(connectStep_ == EConnectStep::Primary);
        return;
    }
    // Attempts remain for this host, so nothing changes until a later frame.
    if (connection->IsConnectPending()) return;
    EnterState(Idle);
    if (connectStep_ == EConnectStep::Primary) {
        connectCount_ = 0;
        // Start and follow call each other, so hosts that fail at once are worked through in a
        // single frame. The chain ends because fallbackPass_ grows with each pass and only
        // Connect() sets it back to 0.
        StartFallback();
        return;
    }
    if (fallbackPass_ < kFallbackPasses) {
        StartFallback();
        return;
    }
    // The state is already Idle here, and clearing the step lets a later press start the whole
    // procedure again.
    connectStep_ = EConnectStep::None;
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::LogWarning("scene flow: no server answered the connect");
}

void CSceneFlow::OnConnected(bool primary) {
    connectStep_ = EConnectStep::None;
    // Connected means only that the socket is open. Requests stay back until MarkAnswered moves
    // the state to Ready.
    EnterState(Connected);
    WakeUpdate();
    if (primary) {
        // Remembered for the sends that follow: SendLoginPacket shows the wait indicator only when
        // the primary host was not used.
        viaPrimaryHost_ = true;
        connectCount_ = 0;
    }
    if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: connected, waiting for the server");
}

// The connection tells of a lost socket by its state: a connection that
// was made and is gone sends the flow back to Idle.
void CSceneFlow::WatchConnection() {
    if (connectStep_ != EConnectStep::None) {
        FollowConnect();
        return;
    }
    // Outside this range a closed connection does not reset the flow; re-entering and level
    // loading are not disturbed from here.
    if (state_ < Connected || state_ > LoggedIn) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (connection && !connection->IsConnected() && !connection->IsConnectPending()) ResetConnectState();
}

// Answers true only in Ready. Otherwise one of the four request actions may be kept in
// pendingAction_, the latest replacing an earlier one, while NoAction leaves the kept one alone.
// The caller's packet is not stored, so the request has to be built again later.
bool CSceneFlow::EnsureConnected(std::int32_t action) {
    if (state_ == Idle || state_ == Connecting) {
        CNetConnection* connection = AppGlobals::GetConnection();
        if (connection && !connection->IsConnected()) Connect();
        // With the connect running over frames a press made meanwhile waits
        // for the greeting like one made while Connected.
        if (state_ == Connecting && (action == AccountRequest || action == RegisterRequest ||
                                     action == LoginRequest || action == TextRequest))
            pendingAction_ = action;
        // Connect may have succeeded at once. The state is then Connected and the next block keeps
        // the action.
        if (state_ == Idle || state_ == Connecting) return false;
    }
    if (state_ == Connected) {
        if (action == AccountRequest || action == RegisterRequest || action == LoginRequest || action == TextRequest)
            pendingAction_ = action;
        return false;
    }
    // AwaitingReply also answers false, so a second press during a running request sends nothing.
    return state_ == Ready;
}

bool CSceneFlow::SendLoginPacket(std::string_view packet, bool reportFailure) {
    try {
        CNetConnection* connection = AppGlobals::GetConnection();
        if (connection && !connection->IsConnected()) Connect();
        // NoAction, because the callers have already passed their own action to EnsureConnected;
        // repeating it must not replace what they kept.
        if (!EnsureConnected(NoAction)) return false;
        if (connection && connection->IsConnected()) {
            connection->SendPacketDefault(packet);
            // Leaving Ready blocks further requests until EndWaiting brings it back.
            EnterState(AwaitingReply);
            WakeUpdate();
            if (!viaPrimaryHost_)
                if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginServerWait(this);
            return true;
        }
        // Reached when the state is still Ready but no live connection exists, for instance when
        // Connect() returned early. A connect that did start has already left through the check
        // above.
        if (reportFailure) {
            if (CMainController* mc = AppGlobals::GetMainController())
                mc->ShowMessage(CTextManager::GetText(kTextConnectionLost));
            ++connectCount_;
        }
        return false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// --- requests ---

bool CSceneFlow::CleanAccount(std::string& account) const {
    // Edits the account in place. The result reads the other way round from the name: true means
    // the account cannot be used, because it is empty, too long or matched by the pattern.
    RemoveAll(account, kAccountStripA);
    RemoveAll(account, kAccountStripB);
    if (account.empty()) return true;
    // A name longer than its field, in the code-page bytes the request
    // carries, is refused before the pattern runs (a text far longer than
    // the field is refused before it is measured).
    if (account.size() > kMaxShortText * 4) return true;
    if (static_cast<std::size_t>(CCodePageConverter::GetByteLength(account)) > kMaxShortText) return true;
    // regex_search accepts a match anywhere in the name, so a single matching part refuses it.
    return std::regex_search(account, accountPattern_);
}

// Answers the tip to show, or an empty string when the text fits. An empty text fits, so callers
// that need one must test for it themselves.
std::string CSceneFlow::CheckFieldText(std::string_view text, std::size_t maxBytes) {
    if (text.empty()) return {};
    // A UTF-8 character takes at most 4 bytes and at least one in the code page. With a limit of
    // 20, a text of 81 bytes holds at least 21 characters and cannot fit, so it need not be
    // converted.
    if (text.size() > maxBytes * 4) return std::string(kTipTooLong);
    const int bytes = CCodePageConverter::GetByteLength(text);
    // The text is not empty here, so a length of zero or less means it could not be encoded.
    if (bytes <= 0) return std::string(kTipNotEncodable);
    if (static_cast<std::size_t>(bytes) > maxBytes) return std::string(kTipTooLong);
    return {};
}

void CSceneFlow::ShowTip(std::string_view text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
    else CScreenLogger::Log(text);
}

std::string CSceneFlow::TypedAccountOrSaved() {
    CPanelController* panel = GetPanelController();
    std::string account = panel ? panel->GetTypedAccount() : std::string();
    // A typed name that is refused is replaced by the saved one without a tip. The saved one
    // passes the same test, and the result is empty when both fail.
    if (CleanAccount(account)) {
        account = savedLogin_ ? savedLogin_->GetAccount() : std::string();
        if (CleanAccount(account)) account.clear();
    }
    return account;
}

std::string CSceneFlow::TypedCredentialOrSaved() {
    CPanelController* panel = GetPanelController();
    std::string credential = panel ? panel->GetTypedCredential() : std::string();
    if (credential.empty() && savedLogin_) credential = savedLogin_->GetCredential();
    return credential;
}

bool CSceneFlow::StartLogin(bool reportFailure) {
    try {
        // Not being Ready is not reported as a failure. While a connect runs the login is kept in
        // pendingAction_, and true comes back although nothing has been sent.
        if (!EnsureConnected(LoginRequest)) return true;
        CPanelController* panel = GetPanelController();
        const std::string account = TypedAccountOrSaved();
        const std::string credential = TypedCredentialOrSaved();
        if (CMainController* mc = AppGlobals::GetMainController()) mc->LoadOptions(account, credential);
        if (account.empty()) {
            // 3 is CPanelController::kViewLogin, so the player lands on the form where the missing
            // field can be typed.
            if (panel) panel->ShowPanel(3);
            ShowTip(CTextManager::GetText(kTextNoAccount));
            return false;
        }
        if (credential.empty()) {
            if (panel) panel->ShowPanel(3);
            ShowTip(CTextManager::GetText(kTextNoCredential));
            return false;
        }
        // The length bytes carry what was encoded; a text that does not fit
        // is refused here rather than sent with a wrapped length.
        const std::string accountBytes = CCodePageConverter::EncodeToPacket(account);
        const std::string credentialBytes = CCodePageConverter::EncodeToPacket(credential);
        for (const std::string_view text : {std::string_view(account), std::string_view(credential)}) {
            if (std::string tip = CheckFieldText(text, kMaxShortText); !tip.empty()) {
                if (panel) panel->ShowPanel(3);
                ShowTip(tip);
                return false;
            }
        }
        // Puts back what will really be sent, which may be the saved pair or a stripped account.
        if (panel) panel->SetLoginFields(account, credential);
        // The order is the layout of command 1: client tag, account, credential, then the device
        // text with its two-byte length.
        std::string packet = Request(1);
        packet += AppGlobals::BuildClientTag();
        AppendShort(packet, accountBytes);
        AppendShort(packet, credentialBytes);
        AppendLong(packet, GetDeviceText());
        if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: sending the login");
        if (!SendLoginPacket(packet, reportFailure)) return false;
        if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log("scene flow: login sent");
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

bool CSceneFlow::SendAccountCommand() {
    if (!EnsureConnected(AccountRequest)) return false;
    // The command number stays in a member, so it survives the wait for a connection and a later
    // call sends the same one.
    std::string packet = Request(static_cast<std::uint8_t>(accountCommand_));
    packet += AppGlobals::BuildClientTag();
    return SendLoginPacket(packet, true);
}

bool CSceneFlow::SendAccountCommand14() {
    // Has to be set before the call, which reads it when it builds the packet.
    accountCommand_ = 14;
    return SendAccountCommand();
}

bool CSceneFlow::SendAccountCommand56() {
    accountCommand_ = 56;
    return SendAccountCommand();
}

bool CSceneFlow::SendRegister() {
    // Unlike StartLogin this answers false while the request is only kept for later, so false does
    // not have to mean refused.
    if (!EnsureConnected(RegisterRequest)) return false;
    CPanelController* panel = GetPanelController();
    if (!panel) return false;
    const std::string account = panel->GetRegisterAccount();
    const std::string credential = panel->GetRegisterCredential();
    const std::string confirmation = panel->GetRegisterConfirmation();
    // The three texts are measured before the packet is begun, because AppendShort would otherwise
    // write a wrapped length.
    for (const std::string_view text : {std::string_view(account), std::string_view(credential),
                                        std::string_view(confirmation)}) {
        if (std::string tip = CheckFieldText(text, kMaxShortText); !tip.empty()) {
            ShowTip(tip);
            return false;
        }
    }
    std::string packet = Request(39);
    packet += AppGlobals::BuildClientTag();
    AppendShort(packet, CCodePageConverter::EncodeToPacket(account));
    AppendShort(packet, CCodePageConverter::EncodeToPacket(credential));
    AppendShort(packet, CCodePageConverter::EncodeToPacket(confirmation));
    AppendLong(packet, GetDeviceText());
    return SendLoginPacket(packet, true);
}

bool CSceneFlow::SendTextCommand(std::string text) {
    // An empty text means repeat the kept one. That is how a text survives from a press made
    // before the connection was ready to the call that can send it.
    if (text.empty()) text = pendingText_;
    else pendingText_ = text;
    if (text.empty() || !EnsureConnected(TextRequest)) return false;
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    if (std::string tip = CheckFieldText(text, kMaxLongText); !tip.empty()) {
        CScreenLogger::LogWarning("scene flow: the text request does not fit its field and is not sent");
        pendingText_.clear();
        return false;
    }
    // Here the text comes before the client tag, the other way round from the login and register
    // packets.
    std::string packet = Request(48);
    AppendLong(packet, bytes);
    packet += AppGlobals::BuildClientTag();
    const bool sent = SendLoginPacket(packet, true);
    // Cleared whether or not the send worked, so a later call with an empty text does not repeat
    // it. Before this point a connection that is not ready leaves it in place.
    pendingText_.clear();
    return sent;
}

void CSceneFlow::SendCommand47Text(std::string text) {
    // Kept in the same member SendTextCommand uses, so a later empty call there picks up this
    // text; an empty text clears it.
    pendingText_ = text;
    if (text.empty()) return;
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    if (!CheckFieldText(text, kMaxLongText).empty()) {
        CScreenLogger::LogWarning("scene flow: the text does not fit its field and is not sent");
        return;
    }
    std::string packet = Request(47);
    AppendLong(packet, bytes);
    // Goes straight to the connection, without EnsureConnected, a state change or the wait
    // indicator, so it does not depend on Ready and no reply is awaited.
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(packet);
}

void CSceneFlow::SelectServerOrOpenList() {
    CTextLineTable* table = TextLines();
    const std::size_t count = table ? table->GetActiveSet().lines.size() : 0;
    if (count == 1) {
        // Selecting first loads the saved pair of that server, which StartLogin falls back to when
        // the form is empty. No servers, or two and more, open the list instead.
        SetSelectedServerId(table->GetIdAt(0));
        StartLogin(true);
        return;
    }
    CScreenLogger::Log(fmt::format("scene flow: {} servers to choose from; the server list opens", count));
    // The player's choice selects the server and returns to the login form.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CServerListPanel* list = mc->GetServerListPanel()) list->Open();
}

// --- panel ---

CPanelController* CSceneFlow::GetPanelController() {
    if (CPanelController* panel = panel_.get()) return panel;
    // Looks the panel up by name when the reference is empty, so one already in the scene is
    // adopted rather than made twice.
    if (engine::GameObject* go = engine::GameObject::Find(kPanelPrefab)) panel_ = go->GetComponent<CPanelController>();
    return panel_.get();
}

bool CSceneFlow::ShowPanel(std::int32_t type) {
    try {
        if (!GetPanelController()) {
            TSpawnOptions options;
            options.Init(true, 1, -47.0f, 0, 1);
            if (engine::GameObject* go = AppGlobals::InstantiateUI(kPanelPrefab, 1, options, true)) {
                // The name is set to the exact prefab name because GetPanelController searches for
                // it.
                go->set_name(std::string(kPanelPrefab));
                panel_ = go->GetComponent<CPanelController>();
            }
        }
        CPanelController* panel = panel_.get();
        if (!panel) return false;
        // LoadLatestIfEmpty
        if (CSavedLogin* saved = savedLogin_.get(); saved && saved->GetAccount().empty() && !saved->IsReloadPending())
            saved->LoadHistoryEntry(1);
        // The saved account is settled before the view appears. History stays out while a reload
        // is pending: an empty account then belongs to the newly chosen server, and history could
        // bring in one used elsewhere.
        panel->ShowPanel(type);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// Passing false hides nothing by itself. It clears the flag, and once all ready bits are set the
// next Update shows the start view again.
void CSceneFlow::SetPanelShown(bool shown) {
    if (shown == panelShown_) return;
    panelShown_ = shown;
    WakeUpdate();
    if (shown) ShowPanel(2);
}

void CSceneFlow::AddReadyFlag(std::uint8_t bits) {
    // Bits that are already set change nothing, which also keeps a repeated report from starting
    // the preload twice.
    if ((readyFlags_ & bits) == bits) return;
    readyFlags_ = static_cast<std::uint8_t>(readyFlags_ | bits);
    WakeUpdate();
    if (AppGlobals::IsSceneFlowLogOn())
        CScreenLogger::Log("scene flow ready bits " + std::to_string(readyFlags_));
    // An equality, not a mask test: the preload starts at the moment the collected bits are
    // exactly this combination.
    if (readyFlags_ != kPreloadWhen) return;
    CMainController* mc = AppGlobals::GetMainController();
    if (CResourcePreloader* preloader = mc ? mc->GetResourcePreloader() : nullptr) preloader->Begin();
}

void CSceneFlow::MarkAnswered() {
    // Only the first answer after the connect counts. In AwaitingReply a call changes nothing, so
    // a running request is not ended from here.
    if (state_ == Connected) EnterState(Ready);
}

void CSceneFlow::EndWaiting() {
    // Ready is the state EnsureConnected lets requests through in, so this is what allows the next
    // one.
    EnterState(Ready);
    WakeUpdate();
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndServerWait(this);
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CServerNoticePanel* panel = hub->GetServerNoticePanel()) panel->Close();
    }
}

void CSceneFlow::ShowNotice(std::string_view text) {
    if (CPanelController* panel = GetPanelController()) panel->ShowNotice(text);
}

void CSceneFlow::StartNoticeTimer() {
    // Past AwaitingReply the timer is not started. In Update a time of 0 means that it is off.
    if (state_ <= AwaitingReply) {
        noticeAt_ = AppGlobals::GetGameClock();
        WakeUpdate();
    }
}

// --- frame ---

void CSceneFlow::Update() {
    try {
        // The server list answers with the flow's selection once it exists.
        if (!selectionBound_)
            if (CTextLineTable* table = TextLines()) {
                BindSelection(table);
                selectionBound_ = true;
            }
        WatchConnection();
        // The flag is set before ShowPanel, so a panel that cannot be created is not tried again
        // every frame.
        if (!panelShown_ && readyFlags_ == kAllReady) {
            panelShown_ = true;
            ShowPanel(2);
        }
        // Without a load handle the engine's loading flag alone decides; with one, that load must
        // be done as well.
        if (!levelReadySent_ && !engine::Application::isLoadingLevel() && (!levelLoad_ || levelLoad_->isDone())) {
            levelLoad_.reset();
            if (CPanelController* panel = GetPanelController()) panel->gameObject()->SetActive(false);
            SendLevelReady();
            EnterState(InGame);
        }
        if (reloginAt_ != 0.0f && AppGlobals::HasElapsed(reloginAt_, kReloginDelay)) {
            // Cleared before acting, so the login is repeated once per timer even if something
            // below throws.
            reloginAt_ = 0.0f;
            CNetConnection* connection = AppGlobals::GetConnection();
            if (connection && !connection->IsConnected()) {
                // The connect runs over the next frames: the login waits for
                // the greeting instead of finding no connection.
                Connect();
                if (state_ == Connecting) pendingAction_ = LoginRequest;
                else if (state_ != Idle) StartLogin(true);
            } else {
                // StartLogin sends only in Ready, and the state may still be that of the earlier
                // request although the connection is alive.
                EnterState(Ready);
                StartLogin(true);
            }
        }
        if (noticeAt_ != 0.0f && AppGlobals::HasElapsed(noticeAt_, kNoticeTimeout)) {
            noticeAt_ = 0.0f;
            // Waiting ends before the message and the form appear, so the player can send again
            // from there.
            EndWaiting();
            if (CMainController* mc = AppGlobals::GetMainController())
                mc->ShowMessage(CTextManager::GetText(kTextNoticeTimeout));
            if (CPanelController* panel = GetPanelController()) panel->ShowPanel(3);
        }
        // Runs last, so that states and timers changed in this frame count towards the decision.
        SleepWhileSettled();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// In the game (or idle before a connect) the update has nothing to watch but
// its two timers; every change of what it watches wakes it. A connect under
// way, a live login phase (the connection may drop), a level to report and
// a server list still to bind are watched every frame.
void CSceneFlow::SleepWhileSettled() {
    if (!selectionBound_ || connectStep_ != EConnectStep::None || !levelReadySent_) return;
    if (state_ >= Connected && state_ <= LoggedIn) return;
    if (!panelShown_ && readyFlags_ == kAllReady) return;
    // Infinity stands for no timer, leaving only WakeUpdate to end the sleep. With timers due at
    // 12 and 30 the update wakes at 12.
    double due = std::numeric_limits<double>::infinity();
    if (reloginAt_ != 0.0f) due = std::min(due, GameClockDue(reloginAt_, kReloginDelay));
    if (noticeAt_ != 0.0f) due = std::min(due, GameClockDue(noticeAt_, kNoticeTimeout));
    SleepUpdate(engine::kWakeNone, due);
}

void CSceneFlow::EnterState(std::int32_t state) noexcept {
    // Only a real change wakes the GUI, which draws the state name and then sleeps. The update is
    // not woken here; callers do that where they need it.
    if (state != state_) engine::GUI::WakeSleepingScripts();
    state_ = state;
}

void CSceneFlow::OnGUI() {
    const engine::Event* current = engine::Event::current();
    // Drawing happens on the repaint event alone; other GUI events would repeat the work for
    // nothing.
    if (!current || current->type() != engine::EventType::Repaint) return;
    // The caption hangs on the state and the log settings, whose changes
    // wake the GUI; until then it draws the same.
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) return;
    if (!AppGlobals::IsSceneFlowLogOn() || !mc->IsLoggerEnabled()) return SleepGUI();
    if (debugDrawn_.Unchanged(static_cast<std::uint32_t>(state_))) return SleepGUI();
    // The caption is kept and written again only when the state changed.
    if (debugLineState_ != state_ || debugLine_.empty()) {
        // assign and append write into the string already held, so its storage can be reused from
        // one state to the next.
        debugLine_.assign(kDebugCaption);
        debugLine_.append(StateName(state_));
        debugLineState_ = state_;
    }
    engine::GUI::Label(engine::Rect(5, 65, 400, 20), debugLine_);
    // Marked as drawn only after the label has been issued, so a return before it does not count
    // as a drawn caption.
    debugDrawn_.Keep();
    SleepGUI();
}
