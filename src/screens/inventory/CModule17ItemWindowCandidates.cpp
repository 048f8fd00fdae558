// The module 17 item window's page of candidates: which inventory items it
// offers, their order by the sort tabs, and what a candidate dropped on a
// slot, tapped, focused or asked about does.

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/main/CItemDetailWindow.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "guide/CGuideController.h"
#include "player/CInventory.h"
#include "player/CSlotInfoView.h"
#include "screens/inventory/CModule17ItemDetail.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CModule17MainSlot.h"
#include "screens/inventory/CModule17MaterialSet.h"
#include "core/CManagerHub.h"
#include "screens/main/CItemDetailWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIPanel.h"
#include "widgets/CCheckboxRow.h"
#include "widgets/CItemPageView.h"
#include "widgets/CLabelGroup.h"
#include "widgets/CSlotCardView.h"
#include "widgets/CWorldMarkerList.h"
#include "player/CPlayerInfo.h"

namespace {

}  // namespace

// Builds the list of inventory items that can go into the window's slots and answers the page
// view's questions about it by index. The handlers given to the view in SetUpPageView lead back
// here: a drop moves an item from candidates_ into the hovered slot, and ReturnSlotItem takes it
// back. candidates_, sortKey_ and the order checkbox in row 1 of the sort tabs together define
// what an index means, so whatever adds to the list sorts it again afterwards. InitListAndSort
// fills the list before it sorts.
std::int32_t CModule17ItemWindow::SortKeyOfTab(std::int32_t tab) noexcept {
    switch (tab) {
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        // Key 4 belongs to no tab. Tab 1 falls to the default 0, because it turns the order round
        // instead of choosing a sort.
        case 5: return 5;
        case 6: return 6;
        default: return 0;
    }
}

void CModule17ItemWindow::SetUpPageView() {
    const CInventory* inventory = AppGlobals::GetInventory();
    // The start panels are shown even when there is no page view, so this stays ahead of the early
    // return; without an inventory they get position 0.
    ShowStartPanels(inventory ? inventory->GetPendingUsePosition() : 0);
    CItemPageView* view = pageView_.get();
    if (!view) return;
    CScreenLogger::LogVerbose(kSetUpLog);
    // Each handler keeps this Ref and asks it for the window when it runs. If the window is gone
    // by then, the handler answers 0, an empty record or nothing instead of using a dead pointer.
    engine::Ref<CModule17ItemWindow> self(this);
    UIPanel* anchor = pageAnchor_.get();
    view->Init(
        SlotDropHandler([self](std::int32_t index, const engine::Vector3&) {
            CModule17ItemWindow* w = self.get();
            return w ? w->PlaceCandidate(index) : 0;
        }),
        SlotAtIndexHandler([self](std::int32_t index) {
            CModule17ItemWindow* w = self.get();
            return w ? w->GetCandidateSlot(index) : TItemSlot{};
        }),
        anchor ? anchor->gameObject() : nullptr,
        ItemAtIndexHandler([self](std::int32_t index) {
            if (CModule17ItemWindow* w = self.get()) w->OnCandidateOpen(index);
            return engine::MessageArg{};
        }),
        SlotActionHandler{},
        ItemAtIndexHandler([self](std::int32_t index) {
            if (CModule17ItemWindow* w = self.get()) w->OnCandidateFocus(index);
            return engine::MessageArg{};
        }),
        true, kPageOriginX, kPageOriginY, 0.0f, true, true, [self] {
            if (CModule17ItemWindow* w = self.get())
                if (CSlotCardView* card = w->slotCard_.get()) card->ResetView();
        });
    engine::GameObject* root = GetRoot();
    engine::GameObject* area = root ? CCommonUtil::FindChild(root, kDragAreaName) : nullptr;
    if (engine::GameObject* source = area ? CCommonUtil::FindChild(area, kDragSourceName) : nullptr) {
        // The drag source's own collider is switched off, and the drag component is added only if
        // absent, so running the setup again does not stack a second one.
        if (auto* collider = source->GetComponent<engine::BoxCollider>()) collider->set_enabled(false);
        if (!source->GetComponent<UIDragObject>()) source->AddComponent<UIDragObject>();
    }
}

// The list must be filled before the tab is selected, since SelectSortTab orders whatever
// candidates_ holds at that moment. Tab 2 stands for sort key 1.
void CModule17ItemWindow::InitListAndSort() {
    BuildCandidateList();
    SelectSortTab(2);
    if (CCheckboxRow* tabs = sortTabs_.get()) tabs->SetStartState(2, 2, 6, true);
    RefreshPanels();
}

// Compares inventory positions, not item ids, so two stacks of the same item count as different
// candidates.
bool CModule17ItemWindow::CandidateListed(std::uint16_t position) const {
    return std::any_of(candidates_.begin(), candidates_.end(),
                       [position](const TItemSlot& c) { return c.UniqueId == position; });
}

void CModule17ItemWindow::BuildCandidateList() {
    // Cleared before the checks below, so a missing inventory or item table leaves an empty page
    // and no stale records.
    candidates_.clear();
    const CInventory* inventory = AppGlobals::GetInventory();
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!inventory || !items) return;
    // Positions already lying in a slot are collected first and left out below; otherwise the same
    // item could be offered while it is placed. Position 0 means an empty slot and is not
    // collected.
    std::vector<std::uint16_t> placed;
    for (const IModule17Slot* slot : slots_)
        if (slot->GetSlot().UniqueId != 0) placed.push_back(slot->GetSlot().UniqueId);
    for (std::int32_t p = 1; p <= kLastPosition; ++p) {
        const TItemSlot s = inventory->FindByUniqueId(p);
        if (s.ItemId == 0) continue;
        const CItemRow* row = items->GetRow(s.ItemId);
        // An item drops out only when both the main and the material slots refuse it. One that is
        // refused as material but allowed as main is still offered.
        if (!row || (row->HasFlag(kFlagMaterialRefused) && row->HasFlag(kFlagMainRefused))) continue;
        if (std::find(placed.begin(), placed.end(), s.UniqueId) != placed.end()) continue;
        candidates_.push_back(s);
    }
}

// Tabs 2 to 6 choose a sort key, and choosing the current one again flips the direction. With
// sortKey_ 1, tab 3 sorts by key 2; a second tap on tab 3 finds key 2 already set, so it toggles
// the order checkbox and reverses the list.
void CModule17ItemWindow::SelectSortTab(std::int32_t tab) {
    Guard([this, tab] {
        if (tab <= 0 || tab > 6) return;
        CCheckboxRow* tabs = sortTabs_.get();
        UICheckbox* order = tabs ? tabs->GetRow(1) : nullptr;
        std::int32_t key = 0;
        if (tab != 1) {
            if (tabs) tabs->SetChecked(2, 6, true);
            key = SortKeyOfTab(tab);
        }
        bool reversed = false;
        if (key == sortKey_) {
            if (tabs && order) tabs->SetChecked(1, 1, !order->isChecked());
            std::reverse(candidates_.begin(), candidates_.end());
            reversed = true;
        } else if (key != 0) {
            if (tabs && order) tabs->SetChecked(1, 1, order->isChecked());
            if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SortSlots(key, candidates_);
        }
        CItemPageView* view = pageView_.get();
        // Tab 1 leaves before sortKey_ is written, so the chosen key survives a change of
        // direction.
        if (tab == 1) {
            std::reverse(candidates_.begin(), candidates_.end());
            if (view) view->ShowPage(0);
            return;
        }
        // An unchecked order box means the sorted list is shown backwards. The reversed flag keeps
        // a list that was just flipped above from being flipped back here.
        if (order && !order->isChecked() && !reversed) std::reverse(candidates_.begin(), candidates_.end());
        if (view) view->ShowPage(0);
        sortKey_ = key;
    });
}

// Sorts by key and then applies the direction of the order checkbox. The view is touched only when
// flag is 1: repaint 2 refreshes it, repaint 1 goes to page 0. PlaceCandidate passes 0 and 0 to
// sort without painting.
void CModule17ItemWindow::SortCandidates(std::int32_t key, std::int32_t repaint, std::int32_t flag) {
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SortSlots(key, candidates_);
    CCheckboxRow* tabs = sortTabs_.get();
    if (UICheckbox* order = tabs ? tabs->GetRow(1) : nullptr; order && !order->isChecked())
        std::reverse(candidates_.begin(), candidates_.end());
    if (flag == 1)
        if (CItemPageView* view = pageView_.get()) {
            if (repaint == 2) view->Refresh();
            else if (repaint == 1) view->ShowPage(0);
        }
    sortKey_ = key;
}

TItemSlot CModule17ItemWindow::GetCandidateSlot(std::int32_t index) const {
    // An index outside the list gives an empty record, which callers recognise by ItemId 0.
    if (index < 0 || index >= static_cast<std::int32_t>(candidates_.size())) return {};
    return candidates_[static_cast<std::size_t>(index)];
}

// Looks only for a held copy at grade 0; the same item at a higher grade does not count.
bool CModule17ItemWindow::SlotHolds(std::int32_t kind, std::uint16_t itemId) const {
    return std::any_of(slots_.begin(), slots_.end(), [kind, itemId](const IModule17Slot* slot) {
        const TItemSlot held = slot->GetSlot();
        return slot->GetKind() == kind && held.ItemId == itemId && held.Grade == 0;
    });
}

// Returns 0 when the drop is refused, 1 when it went through with nothing displaced, and 2 when an
// item was displaced or the guide expects the other kind of slot. An item dropped on an empty
// material slot gives 1, on an occupied one 2. The early returns leave only the guarded lambda, so
// the marker is hidden in every one of those cases.
std::int32_t CModule17ItemWindow::PlaceCandidate(std::int32_t index) {
    std::int32_t result = 0;
    Guard([this, index, &result] {
        IModule17Slot* target = hoveredSlot_;
        const TItemSlot c = GetCandidateSlot(index);
        const CItemTable* items = CTableRegistry::GetItemTable();
        if (!target || c.ItemId == 0 || !items || !items->GetRow(c.ItemId)) return;
        // A lock bars an item only from being used as material; a locked item may still become the
        // main one.
        if (target->GetKind() == IModule17Slot::kKindMaterial && c.Locked) {
            ShowTip(kTipLocked);
            return;
        }
        const bool guideItem = CGuideController::IsGuideMaterialItem(c.ItemId);
        // While the guide waits for the main item its material items are refused, and while it
        // waits for material nothing else is accepted.
        if ((guideExpectsMain_ && guideItem) || (guideExpectsMaterial_ && !guideItem)) return;
        const bool derived = items->HasActiveParent(c.ItemId);
        TItemSlot previous;
        if (mainSlot_ && target->GetObject() == mainSlot_->GetObject()) {
            if (guideExpectsMaterial_) {
                result = 2;
                return;
            }
            // Two grade 0 copies of an item with an active parent may not sit in main and material
            // at once. The material branch below makes the same test from the other side.
            if (derived && c.Grade == 0 && SlotHolds(IModule17Slot::kKindMaterial, c.ItemId)) {
                ShowTip(kTipPaired);
                return;
            }
            const CSlotDisplayOptions options{IModule17Slot::kMainScale, 0.0f};
            previous = mainSlot_->Place(c.UniqueId, &options);
            // The slot is read back after placing, so the sound and the guide step follow only if
            // it really holds an item.
            if (mainSlot_->GetSlot().ItemId != 0) {
                AppGlobals::PlaySound(kPlaceSound, false);
                if (guideExpectsMain_) {
                    guideExpectsMain_ = false;
                    if (CGuideController* guide = Guide()) guide->AdvanceStep();
                }
            }
        } else {
            if (guideExpectsMain_) {
                result = 2;
                return;
            }
            if (target->GetKind() != IModule17Slot::kKindMaterial) return;
            if (derived && c.Grade == 0 && SlotHolds(IModule17Slot::kKindMain, c.ItemId)) {
                ShowTip(kTipPaired);
                return;
            }
            const CSlotDisplayOptions options{IModule17Slot::kMaterialScale, 0.0f};
            previous = target->SetItem(c.UniqueId, &options);
            if (target->GetSlot().ItemId != 0) {
                AppGlobals::PlaySound(kPlaceSound, false);
                if (guideExpectsMaterial_) {
                    guideExpectsMaterial_ = false;
                    if (CGuideController* guide = Guide()) guide->AdvanceStep();
                }
            }
        }
        // The candidate leaves the list only once the slot holds something, and is found by
        // position so that other stacks of the same item stay.
        if (target->GetSlot().ItemId != 0)
            std::erase_if(candidates_, [&c](const TItemSlot& s) { return s.UniqueId == c.UniqueId; });
        // The displaced item returns to the list unless it is already there, which would show it
        // twice, and the list is sorted again because it was appended at the end.
        if (previous.ItemId != 0 && !CandidateListed(previous.UniqueId)) {
            candidates_.push_back(previous);
            SortCandidates(sortKey_, 0, 0);
        }
        RefreshPanels();
        result = previous.ItemId != 0 ? 2 : 1;
    });
    HideMarker();
    return result;
}

void CModule17ItemWindow::OnCandidateFocus(std::int32_t index) {
    if (detail_) detail_->ShowByPosition(GetCandidateSlot(index).UniqueId);
}

void CModule17ItemWindow::OnCandidateOpen(std::int32_t index) {
    const TItemSlot c = GetCandidateSlot(index);
    if (c.ItemId == 0) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CItemDetailWindow* view = hub ? hub->GetItemDetailWindow() : nullptr;
    if (!view) return;
    // The window hides only after the detail window is known to exist, since the callback passed
    // to that window is what shows it again.
    if (engine::GameObject* root = GetRoot()) root->SetActive(false);
    engine::Ref<CModule17ItemWindow> self(this);
    view->ShowSlot(c, VoidCallback([self] {
        if (CModule17ItemWindow* window = self.get()) window->ShowRoot();
    }));
}

void CModule17ItemWindow::ShowRoot() {
    if (engine::GameObject* root = GetRoot()) root->SetActive(true);
}

void CModule17ItemWindow::OnInfoButton() {
    TItemSlot c;
    if (const CItemPageView* view = pageView_.get()) c = GetCandidateSlot(view->GetStartIndex());
    // An item on the slot card takes precedence over the first candidate of the current page.
    if (const CSlotCardView* card = slotCard_.get(); card && card->GetItem().ItemId != 0) c = card->GetItem();
    if (CSlotInfoView* info = CSlotInfoView::Find(); info && AppGlobals::GetMainController()) {
        info->ShowSlot(c);
        infoShown_ = true;
        infoOpen_ = true;
    }
}

// With skip set nothing happens at all. With keepOut the slot is emptied but its item is not put
// back among the candidates, and neither sound nor sorting follows.
void CModule17ItemWindow::ReturnSlotItem(IModule17Slot* slot, bool skip, bool keepOut) {
    if (!slot || skip) return;
    // Copied before Empty, because the slot's record is needed afterwards to relist the item.
    const TItemSlot previous = slot->GetSlot();
    slot->Empty();
    if (keepOut) return;
    if (slot->GetSlot().ItemId == 0) AppGlobals::PlaySound(kReturnSound, false);
    if (previous.ItemId != 0 && !CandidateListed(previous.UniqueId)) candidates_.push_back(previous);
    // Repaint 2 refreshes the view without the jump to page 0 that repaint 1 would make.
    SortCandidates(sortKey_, 2, 1);
}
