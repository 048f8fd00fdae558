/*
 * Turns two sets of wait keys into one busy state. The begin and end calls change a set, settle
 * which marker is visible where needed, and then call Refresh, which reads visibility and not key
 * counts. The markers are made on first use, so even a query through GetLocalWait creates one.
 */
#include "feedback/CWaitIndicator.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "screens/module19/CModule19Window.h"

ENGINE_REGISTER(CWaitIndicator, ENGINE_METHOD(Refresh), ENGINE_METHOD(DumpKeys));

CWaitIndicator::CWaitIndicator(const CWaitIndicator& other) : MonoBehaviour(other) {}

void CWaitIndicator::Awake() { CMainController::RegisterPart(CMainController::EPart::WaitIndicator, this); }

CKeyedIndicator& CWaitIndicator::GetLocalWait() {
    if (!localWait_) localWait_ = std::make_unique<CKeyedIndicator>(std::string(kLocalMarkerName));
    return *localWait_;
}

CKeyedIndicator& CWaitIndicator::GetServerWait() {
    if (!serverWait_) serverWait_ = std::make_unique<CKeyedIndicator>(std::string(kServerMarkerName));
    return *serverWait_;
}

void CWaitIndicator::BeginWait(const TWaitKey& key) {
    CKeyedIndicator& local = GetLocalWait();
    local.AddKey(key);
    // The server marker takes precedence: the local one stays hidden under it.
    local.SetActive(!GetServerWait().IsActive());
    Refresh();
}

void CWaitIndicator::EndWait(const TWaitKey& key) {
    GetLocalWait().RemoveKey(key);
    Refresh();
}

void CWaitIndicator::BeginServerWait(const TWaitKey& key) {
    GetServerWait().AddKey(key);
    // Hides the marker but keeps the local keys; EndServerWait counts them to decide whether to
    // bring it back.
    GetLocalWait().SetActive(false);
    Refresh();
}

void CWaitIndicator::EndServerWait(const TWaitKey& key) {
    CKeyedIndicator& server = GetServerWait();
    server.RemoveKey(key);
    // Local waits hidden under the server marker come back with it gone, so
    // the game stays busy until the last of them ends.
    CKeyedIndicator& local = GetLocalWait();
    // With 2 local keys and 1 server key, ending the server wait leaves counts of 2 and 0, and the
    // local marker returns. This must come before Refresh, which reads the marker's visibility.
    if (server.GetKeyCount() == 0 && local.GetKeyCount() > 0 && local.GetObject()) local.SetActive(true);
    Refresh();
}

void CWaitIndicator::Refresh() {
    const bool now = GetServerWait().IsActive() || GetLocalWait().IsActive();
    if (now == busy_) return;
    // Set before the hub is told, so that a veto asking IsBusy during the refresh gets the new
    // state.
    busy_ = now;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    hub->RefreshGameState();
    if (!busy_)
        if (CModule19Window* window = hub->GetModule19Window()) window->OnWaitEnded();
}

void CWaitIndicator::DumpKeys() {
    if (!AppGlobals::DebugFlag) return;
    CScreenLogger::Log(std::string(kServerKeysPrefix) + GetServerWait().DescribeKeys());
    CScreenLogger::Log(std::string(kLocalKeysPrefix) + GetLocalWait().DescribeKeys());
}
