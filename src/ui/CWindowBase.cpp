/*
 * Runs a window's life around a root object that it holds by reference and that may be missing at
 * any time. Opening goes through the registry while there is no root; closing hides the root and,
 * with destroy-on-close, releases it, so that the next open loads a new one. The overridable entry
 * points run their work inside Guard, which turns exceptions into log entries.
 */
#include "ui/CWindowBase.h"

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "toolkit/UIPanel.h"

ENGINE_REGISTER(CWindowBase, ENGINE_METHOD(Show), ENGINE_METHOD(Close), ENGINE_METHOD(RequestOpen),
                ENGINE_METHOD(RequestClose), ENGINE_METHOD(BindEvents));

// Root, host and write count are not copied, so a copy never controls the original's root.
CWindowBase::CWindowBase(const CWindowBase& other)
    : MonoBehaviour(other), openMode(other.openMode), destroyOnClose_(other.destroyOnClose_) {}

void CWindowBase::Attach(engine::GameObject* root, bool destroyOnClose) {
    root_ = root;
    ++rootWrites_;
    destroyOnClose_ = destroyOnClose;
    WakeUpdate();
}

bool CWindowBase::IsShown() const {
    engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

void CWindowBase::SetShown(bool shown) {
    engine::GameObject* root = root_.get();
    if (root && root->activeSelf() != shown) root->SetActive(shown);
}

// The body may throw only types derived from std::exception: anything else would leave a noexcept
// function and end the process.
bool CWindowBase::Guard(const std::function<void()>& body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        LogError(e);
        return false;
    }
}

bool CWindowBase::SleepUpdateWithoutRoot() {
    if (root_) return false;
    SleepUpdate(engine::kWakeNone);
    return true;
}

// Returns false, and stays in the Update pass, only while the root is active in the sense asked
// for. With inHierarchy an active root under an inactive parent counts as hidden.
bool CWindowBase::SleepUpdateWhileHidden(bool inHierarchy) {
    const engine::GameObject* root = root_.get();
    if (root && (inHierarchy ? root->activeInHierarchy() : root->activeSelf())) return false;
    SleepUpdate(engine::kWakeOnScene);
    return true;
}

void CWindowBase::LogError(const std::exception& error) noexcept { CScreenLogger::LogException(this, error); }

void CWindowBase::BindEvents() {
    Guard([this] {
        engine::GameObject* root = root_.get();
        if (!root) return;
        UIPanel* panel = root->GetComponent<UIPanel>();
        if (!panel) return;
        // Through the virtual calls, so that a derived window's overrides are what the stack runs.
        engine::Ref<CWindowBase> self(this);
        // The panel may run this callback late, so the window is fetched through the Ref on each
        // call and a null result is skipped.
        panel->set_showCallback([self] {
            if (CWindowBase* w = self.get()) w->Show();
        });
        panel->set_closeCallback([self] {
            if (CWindowBase* w = self.get()) w->Close();
        });
    });
}

void CWindowBase::ApplyOpenMode(std::int32_t mode) {
    Guard([mode] { (void)mode; });
}

void CWindowBase::Init() {
    Guard([] {});
}

void CWindowBase::Show() {
    Guard([this] {
        engine::GameObject* root = root_.get();
        if (root && !root->activeSelf()) root->SetActive(true);
    });
}

void CWindowBase::Close() {
    Guard([this] {
        engine::GameObject* root = root_.get();
        if (root && root->activeSelf()) root->SetActive(false);
        // Asked through the virtual getter, so a derived window can decide at the moment of
        // closing. Without destroy-on-close the hidden root stays attached, and the next Show only
        // switches it on.
        if (!GetDestroyOnClose()) return;
        // The rows need the root alive and still named, so they run before ReleaseRoot.
        if (root) ReleaseRows().RunAll(*root);
        ReleaseRoot();
    });
}

CCallRows<void(engine::GameObject&)>& CWindowBase::ReleaseRows() {
    static CCallRows<void(engine::GameObject&)> rows;
    return rows;
}

void CWindowBase::ReleaseRoot() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    // The host finds its record by the object's name, so it has to forget the root before the
    // object is destroyed. Otherwise the order of the two calls would leave it reading a destroyed
    // object.
    if (CWindowHost* host = AppGlobals::GetWindowHost()) host->ForgetRoot(root);
    AppGlobals::DestroyUIObject(root, true);
    root_ = nullptr;
    ++rootWrites_;
}

bool CWindowBase::TryOpenByRegistry() {
    bool requested = false;
    Guard([this, &requested] {
        // A window that has its root needs no loading; false sends RequestOpen on to Show.
        if (root_) return;
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) return;
        const std::string_view name = CWindowRegistry::GetWindowName(this);
        if (name.empty()) return;
        registry->Open(name);
        // Set only after Open has returned: if it throws, Guard logs the error and the answer
        // stays false.
        requested = true;
    });
    return requested;
}

void CWindowBase::RequestOpen() {
    Guard([this] {
        if (TryOpenByRegistry()) return;
        Show();
    });
}

void CWindowBase::RequestClose() {
    Guard([this] { Close(); });
}
