/*
 * Shows one item result at a time: it takes the next slot from the module 17 window state, looks
 * up the same item in the inventory and hands both to the slot panel and the stat panel. Present
 * starts a round, and Refresh binds the parts and fills the panels. The end of the effect then
 * starts a chain of timed NextRow calls that brings up the stat rows. OnClick cuts that sequence
 * short or, when nothing is running, advances the window state. Close clears the rows, stops the
 * timer and brings the item window back.
 */
#include "screens/module17/CModule17ResultWindow.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17State.h"
#include "player/CInventory.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/module17/CItemResultSlotPanel.h"
#include "screens/module17/CItemStatComparePanel.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CLabelGroup.h"

// OnClick and NextRow are reached by name, from the click panel's message and from Invoke, so
// these entries must match kClickMethod and kNextRowMethod.
ENGINE_REGISTER(CModule17ResultWindow, ENGINE_METHOD(OnClick), ENGINE_METHOD(NextRow), ENGINE_METHOD(Close));

namespace {

// Returns a reference, so a missing controller has to be reported by an exception. Present and
// OnClick both call this inside Guard.
CModule17State& WindowState() {
    CModule17Controller* controller = AppGlobals::GetModule17Controller();
    if (!controller) throw engine::NullReferenceError("module 17 result window: no module 17 controller");
    return controller->GetWindowState();
}

}  // namespace

void CModule17ResultWindow::Present() {
    Guard([this] {
        ++presents_;
        // The callback is kept by the window state and may run after this window is gone. It
        // therefore holds an engine reference and tests it before use.
        engine::Ref<CModule17ResultWindow> self(this);
        const TItemSlot slot = WindowState().AdvanceAndGetSlot([self] {
            if (CModule17ResultWindow* window = self.get()) window->RequestClose();
        });
        if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SetPendingUsePosition(slot.UniqueId);
        // Refresh takes no argument: the record reaches ShowRecord through this field and is
        // emptied there after use.
        record_.slot = slot;
        Refresh();
    });
}

void CModule17ResultWindow::Refresh() {
    Guard([this] {
        // A window the layout table placed is its own root, kept on close.
        if (!GetRoot()) {
            SetRoot(gameObject());
            SetDestroyOnClose(false);
        }
        BindEvents();
        if (!GetRoot()) return;
        Bind();
        ShowRecord();
        rowIndex_ = 0;
        // The rows are hidden when there is an effect, because its end starts the timer that
        // brings them back. Without an effect nothing would start that timer, so the rows stay as
        // they are.
        if (effect_) HideRows();
        // Shown again after an earlier record's close.
        if (!GetRoot()->activeSelf()) Show();
    });
}

void CModule17ResultWindow::Bind() {
    engine::GameObject* root = GetRoot();
    if (!bound_) {
        bound_ = true;
        engine::Transform* t = root->transform();
        // Done under bound_ because the move is relative: a second pass would lower the root by
        // another 30 units.
        t->set_localPosition(t->localPosition() - engine::Vector3(0.0f, kRootDrop, 0.0f));
        clickPanel_ = CCommonUtil::FindChildComponent<UIPanel>(root, kClickPanelName);
        if (UIPanel* panel = clickPanel_.get())
            CCommonUtil::SetButtonMessage(panel->gameObject(), 0, gameObject(), kClickMethod, 0);
    }
    if (UIPanel* panel = clickPanel_.get()) {
        engine::GameObject* touch = panel->gameObject();
        // A layout without a collider gets a box as wide and high as the screen, so that a tap
        // does not have to hit a particular part.
        if (!touch->GetComponent<engine::Collider>()) {
            auto* box = touch->AddComponent<engine::BoxCollider>();
            box->set_size({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 1.0f});
        }
        if (!label1_) label1_ = CCommonUtil::FindChildComponent<UIWidget>(touch, kLabel1Name);
        if (!label2_) label2_ = CCommonUtil::FindChildComponent<UIWidget>(touch, kLabel2Name);
    }
    // Close drops statPanel_, so a window shown again picks up its panel here. GetOrAddComponent
    // returns the component already on the root and does not add a second one.
    if (!slotPanel_) slotPanel_ = CCommonUtil::GetOrAddComponent<CItemResultSlotPanel>(root);
    if (!statPanel_) statPanel_ = CCommonUtil::GetOrAddComponent<CItemStatComparePanel>(root);
    slotPanel_->Bind(this);
    statPanel_->Bind(this);
    effect_ = CCommonUtil::FindChild(root, kEffectName);
    // The end of this animation drives what follows: OnEffectDone hides the effect and schedules
    // the first row.
    if (engine::GameObject* effect = effect_.get()) {
        engine::Ref<CModule17ResultWindow> self(this);
        CCommonUtil::PlaySpriteAnimOn(effect, kEffectFramesPerSecond, [self] {
            if (CModule17ResultWindow* window = self.get()) window->OnEffectDone();
        });
        AppGlobals::PlaySound(kEffectSound, false);
    }
}

void CModule17ResultWindow::ShowRecord() {
    const TItemSlot before = record_.slot;
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (items && items->GetRow(before.ItemId)) ShowSlot(before);
    // The record is used up. A further Refresh without a new Present works on an empty slot and
    // does not repeat the last comparison.
    record_.slot = TItemSlot();
}

void CModule17ResultWindow::ShowSlot(const TItemSlot& before) {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 17 result window: no inventory");
    // The present item is found by the record's UniqueId and not by its ItemId, so a result that
    // changes the ItemId is still compared with the right slot.
    const TItemSlot now = inventory->GetSlot(before.UniqueId);
    if (CItemResultSlotPanel* panel = slotPanel_.get()) panel->Show(before, now);
    if (CItemStatComparePanel* panel = statPanel_.get()) panel->ShowComparison(before, now);
}

void CModule17ResultWindow::Show() {
    Guard([this] {
        // The other shown windows close; this one stays.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    });
    CWindowBase::Show();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule17ResultWindow::Close() {
    CWindowBase::Close();
    Guard([this] {
        // The texts are cleared while the panel is still at hand. With statPanel_ null, a NextRow
        // call that comes late finds no panel and ends its chain.
        if (CItemStatComparePanel* panel = statPanel_.get()) {
            panel->ClearRows();
            statPanel_ = nullptr;
        }
        CancelInvoke(kNextRowMethod);
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule17ItemWindow* window = hub ? hub->GetModule17ItemWindow() : nullptr) {
            // The result's own show closed the item window and released its
            // root: it opens again, loading the root its refresh needs.
            if (window->GetRoot()) window->SetVisible(true);
            else window->RequestOpen();
        }
    });
}

void CModule17ResultWindow::OnEffectDone() {
    Guard([this] {
        if (engine::GameObject* effect = effect_.get()) effect->SetActive(false);
        Invoke(kNextRowMethod, kRowDelay);
    });
}

void CModule17ResultWindow::NextRow() {
    Guard([this] {
        const CItemStatComparePanel* panel = statPanel_.get();
        // rowIndex_ counts ticks, not rows. With 7 rows the ticks at 0 to 7 go on and the ninth
        // call, finding 8, ends the chain. The tick left over finds no hidden row and makes no
        // sound. Until the chain ends, a tap counts as a request to show the rows.
        if (!panel || rowIndex_ > panel->GetRowCount()) return;
        ++rowIndex_;
        ShowNextRow();
        Invoke(kNextRowMethod, kRowDelay);
    });
}

void CModule17ResultWindow::ShowNextRow() {
    const CItemStatComparePanel* panel = statPanel_.get();
    if (!panel) return;
    // The lowest hidden row comes up, one for each call. A row dropped by the stat panel is passed
    // over within the same call, so it leaves no pause in the sequence.
    for (std::int32_t n = 1; n <= panel->GetRowCount(); ++n) {
        CLabelGroup* row = panel->GetRow(n);
        if (!row || row->gameObject()->activeSelf()) continue;
        row->gameObject()->SetActive(true);
        AppGlobals::PlaySound(kRowSound, false);
        return;
    }
}

void CModule17ResultWindow::ShowAllRows() {
    const CItemStatComparePanel* panel = statPanel_.get();
    if (!panel) return;
    for (std::int32_t n = 1; n <= panel->GetRowCount(); ++n)
        if (CLabelGroup* row = panel->GetRow(n); row && !row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
    // One sound stands for the whole set, where the timed reveal plays one for each row.
    AppGlobals::PlaySound(kRowSound, false);
}

void CModule17ResultWindow::HideRows() {
    const CItemStatComparePanel* panel = statPanel_.get();
    if (!panel) return;
    for (std::int32_t n = 1; n <= CItemStatComparePanel::kRows; ++n)
        if (CLabelGroup* row = panel->GetRow(n)) row->gameObject()->SetActive(false);
}

void CModule17ResultWindow::OnClick() {
    Guard([this] {
        // A tap ends the stage still running, first the effect and then the row timer. Both
        // branches return, so the tap that completes the display does not also move on to the next
        // record.
        if (engine::GameObject* effect = effect_.get(); effect && effect->activeSelf()) {
            effect->SetActive(false);
            ShowAllRows();
            return;
        }
        if (IsInvoking(kNextRowMethod)) {
            // Stopped before the rows are shown, or a remaining tick would keep IsInvoking true
            // and swallow the next tap as well.
            CancelInvoke(kNextRowMethod);
            ShowAllRows();
            return;
        }
        WindowState().Advance();
    });
}
