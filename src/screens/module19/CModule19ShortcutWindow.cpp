/*
 * Runs a small two-button window that leads into the module 19 window. Init finds and binds the
 * buttons on the root, and both buttons end in RequestClose. A creation row puts the component on
 * the hub's own object.
 */
#include "screens/module19/CModule19ShortcutWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module31/CModule31Window.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule19ShortcutWindow, ENGINE_METHOD(OpenModule19SubPanel1), ENGINE_METHOD(OnCloseButton));

CModule19ShortcutWindow::CModule19ShortcutWindow() { destroyOnClose_ = true; }

// The base Init comes first; the button work is guarded apart from it.
void CModule19ShortcutWindow::Init() {
    CWindowBase::Init();
    Guard([this] {
        FindButtons();
        BindButtons();
    });
}

// Without a root both Refs stay as they were, and BindButtons skips a button whose Ref is empty.
void CModule19ShortcutWindow::FindButtons() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    CCommonUtil::SetLocalZ(root->transform(), kRootZ);
    goButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kGoButtonName);
    closeButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kCloseButtonName);
}

void CModule19ShortcutWindow::BindButtons() {
    // The buttons hold these callbacks, so they check a Ref instead of trusting a bare this.
    engine::Ref<CModule19ShortcutWindow> self(this);
    if (CImageButton* go = goButton_.get())
        go->SetClickAction([self] {
            if (CModule19ShortcutWindow* w = self.get()) w->OpenModule19SubPanel1();
        });
    if (CImageButton* close = closeButton_.get())
        close->SetClickAction([self] {
            if (CModule19ShortcutWindow* w = self.get()) w->OnCloseButton();
        });
}

void CModule19ShortcutWindow::Close() {
    Guard([this] {
        CWindowBase::Close();
        // After the base close, so the refreshed state no longer counts this window as open.
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CModule19ShortcutWindow::OpenModule19SubPanel1() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule31Window* module31 = hub ? hub->GetModule31Window() : nullptr; module31 && module31->IsShown())
            module31->RequestClose();
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) {
            // The tab is set before Open so that the window comes up on the sub-panel. Without a
            // hub or window the open still goes ahead, with the tab left as it was.
            if (CModule19Window* module19 = hub ? hub->GetModule19Window() : nullptr)
                module19->SetListTabValue(kSubPanelMode);
            registry->Open(kModule19WindowName);
        }
        // Runs even when there is no registry to open from.
        RequestClose();
    });
}

void CModule19ShortcutWindow::OnCloseButton() {
    Guard([this] { RequestClose(); });
}

namespace {

constexpr int kShortcutWindowRow = 192;

void AddShortcutWindow(CManagerHub& hub) {
    // A filled slot is kept, so running the row again adds no second component.
    if (hub.GetModule19ShortcutWindow()) return;
    hub.SetSlot(CManagerHub::ESlot::Module19ShortcutWindow, hub.gameObject()->AddComponent<CModule19ShortcutWindow>());
}

[[maybe_unused]] const bool kShortcutWindowRows[] = {
    CManagerHub::AddCreationRow({kShortcutWindowRow, "module 19 shortcut window", &AddShortcutWindow}),
};

}  // namespace
