/*
 * Drives recovery from a lost connection through three listener callbacks that share the wait
 * start, the attempt count and the retry flag. OnConnectionLost starts the wait, resets the
 * session's UI and arms the disconnect. OnIdleWhileDisconnected then makes the paced login
 * attempts and ends in EndRecovery, in a popup leading to ReturnToStart, or in
 * OnSendWhileDisconnected. That last one switches retrying off until the popup's button calls
 * Retry, which begins a new wait.
 */
#include "login/CDisconnectHandler.h"

#include <string>

#include "assets/CAccountSettings.h"
#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module3/CItemGainQueue.h"
#include "feedback/CWaitIndicator.h"
#include "login/CSceneFlow.h"
#include "net/CNetClient.h"
#include "net/CNetConnection.h"
#include "platform/CAnalytics.h"
#include "scenes/CScreenEffects.h"
#include "screens/module19/CModule19Window.h"
#include "screens/settings/COptionsWindow.h"
#include "ui/CTextPopup.h"
#include "screens/module3/CModule3Sub91Window.h"
#include "screens/module3/CModule3SubListWindow.h"

ENGINE_REGISTER(CDisconnectHandler);

// A copy takes over only the base component: the wait, the attempt count and the cached references
// start at their defaults.
CDisconnectHandler::CDisconnectHandler(const CDisconnectHandler& other) : MonoBehaviour(other) {}

void CDisconnectHandler::Awake() {
    CMainController::RegisterPart(CMainController::EPart::DisconnectHandler, this);
}

void CDisconnectHandler::SetWaiting(bool on) {
    // Repeating the current state keeps the running start time, so calling this with true each
    // frame does not prolong a wait.
    if (on == IsWaiting()) return;
    waitStart_ = on ? AppGlobals::GetGameClock() : 0.0f;
    // A clock of exactly 0 would read as not waiting.
    if (on && waitStart_ == 0.0f) waitStart_ = 1e-6f;
}

// Looked up through the hub whenever the cached reference is empty, so a hub that appears later is
// still found; the result may be null.
CScreenEffects* CDisconnectHandler::GetScreenEffects() {
    if (!screenEffects_.get())
        if (CManagerHub* hub = AppGlobals::GetHub()) screenEffects_ = hub->GetScreenEffects();
    return screenEffects_.get();
}

int CDisconnectHandler::GetFadeState() {
    CScreenEffects* fx = GetScreenEffects();
    return fx && fx->GetState() ? 1 : 0;
}

void CDisconnectHandler::ShowFade(int on) {
    // Any value other than 1 counts as off.
    if (CScreenEffects* fx = GetScreenEffects()) fx->ShowFadeDefault(on == 1);
}

CWaitIndicator* CDisconnectHandler::GetWaitIndicator() {
    if (!waitIndicator_.get())
        if (CMainController* mc = AppGlobals::GetMainController()) waitIndicator_ = mc->GetWaitIndicator();
    return waitIndicator_.get();
}

void CDisconnectHandler::SetServerWait(bool on) {
    CWaitIndicator* indicator = GetWaitIndicator();
    if (!indicator) return;
    if (on) indicator->BeginServerWait(this);
    else indicator->EndServerWait(this);
}

void CDisconnectHandler::OnConnectionLost() {
    CNetConnection* connection = AppGlobals::GetConnection();
    // Goes on only while the connected flag is still set although the connection itself is down.
    if (!connection || connection->IsConnected() || !connection->GetConnectedFlag()) return;
    // Repeats each frame until the armed disconnect runs: logged once per wait.
    if (!IsWaiting()) CScreenLogger::Log(kLostLine);
    BeginRecovery();
    ResetSessionUI();
    ArmDisconnect();
    CAnalytics::LogEvent(kLostEventName);
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSceneFlow* flow = mc->GetSceneFlow()) flow->ResetConnectState();
}

void CDisconnectHandler::BeginRecovery() {
    // A count of zero lets the next idle call try at once instead of waiting for the interval.
    attempts_ = 0;
    SetWaiting(true);
    SetServerWait(true);
    if (CNetConnection* connection = AppGlobals::GetConnection())
        if (CNetClient* client = connection->GetClient()) client->SetKey(0);
}

void CDisconnectHandler::ResetSessionUI() {
    CManagerHub* hub = AppGlobals::GetHub();
    // Runs both when the loss is noticed and when recovery ends; outside the main play state it
    // leaves everything as it is.
    if (!hub || hub->GetGameState() != CManagerHub::kStateMainPlay) return;
    if (CEventManager* events = AppGlobals::GetEventManager())
        if (CEventRunner* runner = events->GetRunner()) runner->Reset();
    if (CModule3SubListWindow* popup = CModule3SubListWindow::Find()) popup->RequestClose();
    hub->HideTransientUI();
    hub->RefreshGameState();
    if (CModule19Window* window = hub->GetModule19Window()) window->ScheduleDeferredStep();
    // Without a main controller its parts are skipped, while those reached through the hub are
    // still reset.
    CMainController* mc = AppGlobals::GetMainController();
    if (CModule17Presenter* presenter = mc ? mc->GetModule17Presenter() : nullptr) presenter->Close();
    if (CModule17Receiver* receiver = mc ? mc->GetModule17Receiver() : nullptr) receiver->ClearBusy();
    if (CModule17Controller* controller = mc ? mc->GetModule17Controller() : nullptr) controller->CloseAndReset();
    if (CAccountSettings* settings = AppGlobals::GetAccountSettings()) settings->ResetActions();
    if (CModule3Sub91Window* names = hub->GetModule3Sub91Window()) names->ClearBusy();
    if (CBattleController* battle = hub->GetBattleController()) battle->ClearBusyFlag();
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr) queue->Reset();
}

void CDisconnectHandler::ArmDisconnect() {
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->ArmTimeoutInvoke();
}

void CDisconnectHandler::OnIdleWhileDisconnected() {
    // OnSendWhileDisconnected clears the retry flag and Retry sets it again, so no attempt runs
    // while its popup waits for the player.
    if (!IsWaiting() || !retryEnabled_) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->GetGameState() == CManagerHub::kStateNone || hub->GetGameState() == CManagerHub::kStateReset)
        return;
    // The first attempt has a count of 0 and passes at once, the later ones are 3 s apart: a first
    // try at 100 s is followed by tries at about 103 s and 106 s.
    if (!AppGlobals::HasElapsed(waitStart_, kRetryInterval) && attempts_ != 0) return;
    ++attempts_;
    // Written directly because SetWaiting(true) returns early during a wait; its guard against a
    // clock of 0 is therefore repeated here.
    waitStart_ = AppGlobals::GetGameClock();
    if (waitStart_ == 0.0f) waitStart_ = 1e-6f;

    // With the login-reply flag set no re-login is tried: the popup offers
    // the return to the start instead.
    CMainController* mc = AppGlobals::GetMainController();
    CSceneFlow* flow = mc ? mc->GetSceneFlow() : nullptr;
    const bool loginReplyFlag = flow && flow->GetLoginReplyFlag();
    if (loginReplyFlag) {
        SetWaiting(false);
        SetServerWait(false);
        ShowFade(1);
        if (CTextPopup* popup = hub->GetTextPopup())
            popup->ShowText(CTextManager::GetText(kLostText), [this] { ReturnToStart(); });
        return;
    }

    CScreenLogger::Log(std::string(kAttemptLine) + std::to_string(attempts_));
    const bool started = flow && flow->Relogin();
    CNetConnection* connection = AppGlobals::GetConnection();
    // A started login counts as recovery only when the connection also reports itself connected;
    // otherwise the attempt is spent and the wait goes on.
    if (started && connection && connection->IsConnected()) {
        EndRecovery();
        return;
    }
    // Attempts 1 and 2 return here, the third falls through and gives up.
    if (attempts_ < kMaxAttempts) return;
    CScreenLogger::Log(kGaveUpLine);
    CNetListener* self = this;
    self->OnSendWhileDisconnected();
}

void CDisconnectHandler::EndRecovery() {
    ResetSessionUI();
    SetWaiting(false);
    ShowFade(0);
    SetServerWait(false);
}

void CDisconnectHandler::OnSendWhileDisconnected() {
    try {
        // Cleared before anything that may throw, so the idle callback makes no further attempts
        // even if a later step fails.
        retryEnabled_ = false;
        SetWaiting(false);
        SetServerWait(false);
        if (CManagerHub* hub = AppGlobals::GetHub()) {
            if (CTextPopup* popup = hub->GetTextPopup())
                popup->ShowText(CTextManager::GetText(kLostText), [this] { Retry(); });
            if (CModule3SubListWindow* gainPopup = CModule3SubListWindow::Find()) gainPopup->RequestClose();
            ShowFade(1);
        }
        ArmDisconnect();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDisconnectHandler::Retry() {
    // Each press grants three new attempts, since BeginRecovery puts the count back to zero.
    retryEnabled_ = true;
    BeginRecovery();
}

void CDisconnectHandler::ReturnToStart() {
    // The options window's reset (reason 3, then game state 7), while the hub holds it.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->GetOptionsWindow()) COptionsWindow::ResetGame();
}
