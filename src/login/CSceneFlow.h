#pragma once
// The first scene's flow from start-up to the game scene: waits for the
// start-up screens and loaders to report ready, shows the front-end panel,
// connects to the selected server entry, sends the login-phase requests of
// module 2 and handles their replies, loads the next level and enters the
// game.

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "engine/gui/GuiReplay.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {
class AsyncOperation;
}
class CPanelController;
class CSavedLogin;
class CPacketReader;

class CSceneFlow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSceneFlow, engine::MonoBehaviour)
public:
    enum ConnectState : std::int32_t {
        Idle = 0,
        Connecting = 1,
        Connected = 2,
        Ready = 3,
        AwaitingReply = 4,
        LoggedIn = 5,
        ReEntering = 7,
        LoadingLevel = 8,
        InGame = 9,
    };
    // Readiness bits, each added once by its reporter.
    static constexpr std::uint8_t kSplashDone = 1;
    static constexpr std::uint8_t kStepsDone = 2;
    static constexpr std::uint8_t kStartDialogDone = 4;
    static constexpr std::uint8_t kPreloadDone = 8;
    static constexpr std::uint8_t kPreloadWhen = 7;
    static constexpr std::uint8_t kAllReady = 15;
    static constexpr std::int32_t kStateInGame = InGame;
    // What waits for the server greeting.
    enum PendingActionCode : std::int32_t {
        NoAction = 0,
        AccountRequest = 1,
        RegisterRequest = 3,
        LoginRequest = 4,
        TextRequest = 5,
    };

    static constexpr int kPrimaryAttempts = 2;
    static constexpr int kFallbackAttempts = 5;
    static constexpr int kFallbackPasses = 3;
    static constexpr float kReloginDelay = 3.6f;
    static constexpr float kNoticeTimeout = 6.0f;
    // A byte length field holds at most this many bytes.
    static constexpr std::size_t kMaxShortText = 255;
    static constexpr std::size_t kMaxLongText = 0xFFFF;
    // Account names: the two markers removed before the check, and the
    // pattern of names that are refused (blanks, quotes and markup).
    // The input's caret and the label's colour end mark can ride along with
    // a label's text; neither belongs to a name.
    static constexpr std::string_view kAccountStripA = "|";
    static constexpr std::string_view kAccountStripB = "[-]";
    static constexpr std::string_view kAccountPattern = R"([\s'"<>;\\%]|^guest$)";
    static constexpr std::string_view kPanelPrefab = "FrontEndPanel";
    static constexpr std::string_view kDebugCaption = "scene flow: ";
    static constexpr std::string_view kAccountTipCaption = "Your account: ";
    static constexpr std::string_view kQuietAccountMethod = "OnAccountAssignedQuiet";
    // Texts by id.
    static constexpr std::int32_t kTextNoAccount = 3;
    static constexpr std::int32_t kTextNoCredential = 7;
    static constexpr std::int32_t kTextConnectionLost = 500014;
    static constexpr std::int32_t kTextNoticeTimeout = 500037;
    // Length-field refusals (the wire cannot carry these texts).
    static constexpr std::string_view kTipTooLong = "This text is too long.";
    static constexpr std::string_view kTipNotEncodable = "This text holds characters that cannot be sent.";

    CSceneFlow();

    // The main controller's scene flow; none before it woke.
    static CSceneFlow* Get();
    static CSceneFlow* Instance() { return Get(); }

    static std::uint16_t GetSelectedServerId() noexcept { return selectedServerId_; }
    static void SetSelectedServerId(std::uint16_t id);
    static void LoadSelectedServer();
    static bool HasValidSelectedServer();
    static std::string GetDeviceText() { return {}; }
    // `--server HOST:PORT`: every connect goes to that host (the ports come
    // from the protocol settings).
    static void SetHostOverride(std::string host);
    static constexpr std::string_view kSelectedServerKey = "login_server";
    static constexpr std::string_view kEnteredGameKey = "login_entered_game";

    void Connect();
    bool EnsureConnected(std::int32_t action);
    bool SendLoginPacket(std::string_view packet, bool reportFailure);
    bool StartLogin(bool reportFailure);
    // The login again after a lost connection: connects when the connection
    // is down (the login goes out at the greeting) or sends it from the typed
    // or saved account; true when a connect was started or the login sent.
    bool Relogin() { return StartLogin(true); }
    bool SendAccountCommand();
    bool SendAccountCommand14();
    bool SendAccountCommand56();
    bool SendRegister();
    bool SendTextCommand(std::string text);
    void SendCommand47Text(std::string text);
    bool CleanAccount(std::string& account) const;
    void SelectServerOrOpenList();
    CPanelController* GetPanelController();
    bool ShowPanel(std::int32_t type);
    void HidePanel() { ShowPanel(0); }
    void SetPanelShown(bool shown);
    void AddReadyFlag(std::uint8_t bits);
    bool IsReady() const noexcept { return readyFlags_ == kAllReady; }
    void ResetConnectState() { EnterState(Idle); }
    void MarkAnswered();
    void EndWaiting();
    void ShowNotice(std::string_view text);
    void StartNoticeTimer();
    bool GetLoginReplyFlag() const noexcept { return loginReplyFlag_; }
    void SetLoginReplyFlag(bool value) noexcept { loginReplyFlag_ = value; }
    bool GetEnteredGame();
    void SetEnteredGame(bool value);

    // Text checks shared by the login and the register form: "" when the
    // text fits a length field of `maxBytes` bytes after code-page
    // encoding, else the tip to show.
    static std::string CheckFieldText(std::string_view text, std::size_t maxBytes);

    // Module 2 replies.
    void OnServerGreeting();
    void OnLoginReply(CPacketReader& reader);
    void OnAccountAssigned(CPacketReader& reader);
    void OnAccountAssignedToLogin(CPacketReader& reader);
    void OnAccountAssignedQuiet(CPacketReader& reader);
    void OnCommand20();
    void OnEnterLevel();
    void OnCommand23();
    void OnCommand28();
    void OnLevelEntered();
    void OnLoginRefused(CPacketReader& reader);
    void OnCommand42();
    void OnCommand43();
    void OnCommand44();
    void OnReloginAccount(CPacketReader& reader);
    void OnReloginText(CPacketReader& reader);
    void SendLevelReady();
    void DestroyFrontEnd();

    std::int32_t GetState() const noexcept { return state_; }
    void SetState(std::int32_t state) noexcept {
        EnterState(state);
        WakeUpdate();
    }
    std::int32_t GetPendingAction() const noexcept { return pendingAction_; }
    void SetPendingAction(std::int32_t action) noexcept { pendingAction_ = action; }
    CSavedLogin* GetSavedLogin() const;
    CPanelController* GetPanel() const;
    bool GetPanelShown() const noexcept { return panelShown_; }
    const std::string& GetPendingText() const noexcept { return pendingText_; }
    void SetPendingText(std::string text) { pendingText_ = std::move(text); }
    std::int32_t GetConnectCount() const noexcept { return connectCount_; }
    void SetConnectCount(std::int32_t count) noexcept { connectCount_ = count; }
    std::uint8_t GetReadyFlags() const noexcept { return readyFlags_; }
    std::int32_t GetAccountCommand() const noexcept { return accountCommand_; }
    void SetAccountCommand(std::int32_t command) noexcept { accountCommand_ = command; }
    bool GetViaPrimaryHost() const noexcept { return viaPrimaryHost_; }
    bool GetLevelReadySent() const noexcept { return levelReadySent_; }
    static std::string_view StateName(std::int32_t state);

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    // Where the connect procedure stands between frames.
    enum class EConnectStep : std::uint8_t { None, Primary, Fallback };

    void StartPrimary();
    void StartFallback();
    void FollowConnect();
    void OnConnected(bool primary);
    void WatchConnection();
    void SleepWhileSettled();
    void RunPendingAction();
    void AssignAccount(CPacketReader& reader, std::string& account);
    void ShowTip(std::string_view text);
    std::string TypedAccountOrSaved();
    std::string TypedCredentialOrSaved();
    std::string CurrentHost(bool first);

    std::regex accountPattern_;
    std::uint8_t readyFlags_ = 0;
    std::int32_t state_ = Idle;
    // The caption and the start-up view show the state: their sleeping GUI wakes with it.
    void EnterState(std::int32_t state) noexcept;
    std::string debugLine_;  // the overlay's caption for debugLineState_
    engine::GuiReplay debugDrawn_;  // the caption as drawn, keyed by the state
    std::int32_t debugLineState_ = Idle;
    std::int32_t pendingAction_ = NoAction;
    engine::Ref<CSavedLogin> savedLogin_;
    engine::Ref<CPanelController> panel_;
    bool levelReadySent_ = true;
    bool panelShown_ = false;
    bool loginReplyFlag_ = false;
    std::string pendingText_;
    float reloginAt_ = 0.0f;
    float noticeAt_ = 0.0f;
    std::int32_t connectCount_ = 0;
    bool viaPrimaryHost_ = false;
    std::int32_t accountCommand_ = 14;
    bool enteredGame_ = false;
    EConnectStep connectStep_ = EConnectStep::None;
    int fallbackPass_ = 0;
    std::shared_ptr<engine::AsyncOperation> levelLoad_;
    bool selectionBound_ = false;

    static inline std::uint16_t selectedServerId_ = 0;
    static inline std::string hostOverride_;
    friend struct CSceneFlowStatics;
};
