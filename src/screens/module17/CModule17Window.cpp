/*
 * Presents queued entries one at a time, each as an object spawned from a bundle whose name is
 * built from the entry's table row and variant. The front of entries_ is the current entry;
 * ShowCurrent displays it at once if its bundle is already loaded, otherwise requests it and
 * OnBundleLoaded carries on to Display. Next, run by the step button or the auto timer, drops the
 * front and shows the following entry, or closes when none is left. Entries must be added before
 * OpenFor, and Close hands control back through the stored callback.
 */
#include "screens/module17/CModule17Window.h"

#include <fmt/format.h>

#include <utility>

#include "assets/CAccountSettings.h"
#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Context.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowRegistry.h"
#include "features/module19/CModule19AutoTrigger.h"

// The step button's message and Invoke both take a method name, so Next has to be registered to be
// reachable.
ENGINE_REGISTER(CModule17Window, ENGINE_METHOD(Next));

namespace {

constexpr engine::Vector3 kShownPosition{0.0f, 35.0f, -2.0f};
constexpr float kShownZ = -2.0f;
constexpr float kTitleLift = 1.0f;

}  // namespace

CModule17Window* CModule17Window::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule17Window() : nullptr;
}

// For callers that cannot go on without the window: Find gives null when the hub or its window is
// absent, this throws.
CModule17Window& CModule17Window::Require() {
    CModule17Window* window = Find();
    if (!window) throw engine::NullReferenceError("no module 17 window");
    return *window;
}

void CModule17Window::AddEntry(std::uint8_t key, std::uint8_t variant, std::uint8_t extra) {
    entries_.push_back({key, variant, extra});
}

void CModule17Window::OpenFor(TCallback opener, bool useGainQueue) {
    opener_ = std::move(opener);
    useGainQueue_ = useGainQueue;
    if (!entries_.empty()) {
        RequestOpen();
        opened_ = true;
        return;
    }
    // With nothing queued, closing still passes the opener on, so the caller's continuation is not
    // lost.
    Close();
}

// Lasts until the next Display, which sets both fields again from the module 19 auto mode.
void CModule17Window::SetAutoMode(bool on) {
    autoMode_ = on;
    autoDelay_ = on ? kAutoDelay : 0.0f;
    if (on) ScheduleNext();
}

void CModule17Window::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        CCommonUtil::SetLocalZ(root->transform(), kRootZ);
        if (engine::GameObject* button = CCommonUtil::FindChild(root, kStepButton))
            CCommonUtil::SetButtonMessage(button, 0, gameObject(), kNextMethod, 0);
        titleLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTitleLabel);
        if (UILabel* title = titleLabel_.get()) {
            engine::Transform* t = title->transform();
            // A relative shift: a title at z 0 ends at -1, and each further run of Init would move
            // it by another 1.
            t->set_localPosition(t->localPosition() - engine::Vector3(0.0f, 0.0f, kTitleLift));
        }
        // Comes after the title lookup because CurrentName, called from here, writes the title
        // text.
        ShowCurrent();
    });
}

void CModule17Window::Show() {
    CWindowBase::Show();
    Guard([this] {
        // The other shown windows close; this one stays.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CModule17Window::Close() {
    CWindowBase::Close();
    Guard([this] {
        // A timer still pending would otherwise run Next after the close and drop an entry. The
        // queue itself is not cleared here.
        CancelInvoke(kNextMethod);
        shown_.reset();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        opened_ = false;
        // Handed over once: a second close of the same opening runs nothing again.
        TCallback opener = std::exchange(opener_, nullptr);
        if (std::exchange(useGainQueue_, false)) {
            CItemGainQueue* queue = CItemGainQueue::Find();
            if (!queue) throw engine::NullReferenceError("module 17 window: no item gain queue");
            // The opener now waits for the gain queue to finish, so it must be attached before
            // Begin. This path also skips the auto trigger below.
            queue->OnFinished = std::move(opener);
            queue->Begin(1);
            return;
        }
        if (opener) opener();
        const CModule17Context* context = CModule17Context::Find();
        if (context && context->IsBlocked()) return;
        if (CModule19AutoTrigger::IsAutoModeOn())
            if (CModule19AutoTrigger* trigger = CModule19AutoTrigger::Find()) trigger->TryTrigger(this);
    });
}

// Returns the front entry's bundle name, empty if there is no entry, table or row. It also
// rewrites the title on the way. The variant is a small integer and prints as digits: 3 gives "3"
// after the separator.
std::string CModule17Window::CurrentName() {
    if (entries_.empty()) return {};
    const CModule17WindowEntry& head = entries_.front();
    const CDataTable33* table = CTableRegistry::GetTable33();
    const CDataTable33Row* row = table ? table->GetRowByKey(head.key) : nullptr;
    if (!row) return {};
    if (UILabel* title = titleLabel_.get())
        title->set_text(fmt::format("{}{}{}", row->Data().text2, kTitleSeparator, head.variant));
    return fmt::format("{}{}{}", row->Data().bundleName, kPrefabSeparator, head.variant);
}

void CModule17Window::ShowCurrent() {
    const std::string name = CurrentName();
    if (name.empty()) return;
    if (IsHeldByModule19(name)) {
        Display(name);
        return;
    }
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || mc->OpenWaitingBundle(name, kBundleCode, kWaitMode, 0)) return;
    // Refused because it is loaded already (an entry left by a close from
    // outside keeps its bundle): no completion will come, so it shows now.
    if (CBundleCache* cache = mc->GetBundleCache(); cache && cache->Contains(name)) Display(name);
}

void CModule17Window::Display(std::string_view name) {
    // A load can finish after Next has moved on: if A was requested and B is now in front, A is
    // unloaded and the object on display stays.
    if (name != CurrentName()) {
        // Not wanted any more.
        Unload(name);
        return;
    }
    // Next leaves the previous object in place; it goes only here, once its successor is about to
    // be spawned.
    if (engine::GameObject* old = shown_.get()) CCommonUtil::DestroyObject(old);
    // Cleared before the early returns, so after a failed spawn Resume finds nothing shown and can
    // try again.
    shown_.reset();
    engine::GameObject* root = GetRoot();
    if (!root) return;
    TSpawnOptions options;
    options.Init(true, 1, kShownZ, 0, 1);
    engine::GameObject* shown = AppGlobals::InstantiateUIAt(name, 0, options, true);
    if (!shown) return;
    shown_ = shown;
    shown->transform()->SetParent(root->transform(), false);
    // Set after parenting, as the position is relative to the root.
    shown->transform()->set_localPosition(kShownPosition);
    AppGlobals::PlaySound(kShowSound, false);
    autoMode_ = CModule19AutoTrigger::IsAutoModeOn();
    autoDelay_ = autoMode_ ? kAutoDelay : 0.0f;
    if (autoMode_) ScheduleNext();
}

void CModule17Window::ScheduleNext() {
    if (autoMode_) Invoke(kNextMethod, autoDelay_);
}

void CModule17Window::OnBundleLoaded(std::string_view name) {
    Guard([this, name] { Display(name); });
}

void CModule17Window::Next() {
    Guard([this] {
        if (!entries_.empty()) {
            const std::string name = CurrentName();
            // The name must be taken before the erase, since it is built from the front entry. A
            // bundle the module 19 window holds stays loaded for that window.
            if (!name.empty() && !IsHeldByModule19(name)) Unload(name);
            entries_.erase(entries_.begin());
        }
        if (!entries_.empty()) ShowCurrent();
        else Close();
    });
}

void CModule17Window::OnEnable() {
    CWindowBase::OnEnable();
    Resume();
}

void CModule17Window::Resume() {
    Guard([this] {
        // Acts only when entries wait and nothing is shown, so enabling the window again does not
        // respawn the current object.
        if (!GetRoot() || entries_.empty() || shown_) return;
        const std::string name = CurrentName();
        if (!name.empty()) Display(name);
    });
}

// Without a hub or a module 19 window nothing counts as held, and Next then unloads the bundle
// itself.
bool CModule17Window::IsHeldByModule19(std::string_view name) {
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    return window && window->HasLoadedObject(name);
}

void CModule17Window::Unload(std::string_view name) {
    CMainController* mc = AppGlobals::GetMainController();
    if (CBundleCache* cache = mc ? mc->GetBundleCache() : nullptr) cache->UnloadBundle(name);
}
