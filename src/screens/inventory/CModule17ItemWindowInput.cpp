// The module 17 item window follows the pointer itself each frame: the slot
// under the pointer or under the dragged item, drags out of a slot with the
// primary button, drops on another slot or outside, and the highlight
// marker and slot card that go with them.

#include <algorithm>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/math/Vector3.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Input.h"
#include "guide/CGuideController.h"
#include "player/CSlotInfoView.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CModule17MainSlot.h"
#include "screens/inventory/CModule17MaterialSet.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICamera.h"
#include "widgets/CItemPageView.h"
#include "widgets/CSlotCardView.h"
#include "widgets/CWorldMarkerList.h"

namespace {

constexpr int kSlotButton = 0;

// Falls back to the pointer when there is no object or no camera for its layer, so UpdateHover has
// a point to test in either case.
engine::Vector3 SlotScreenPointOf(const engine::GameObject* object) {
    if (!object) return engine::Input::mousePosition();
    engine::Camera* camera = UICamera::FindCameraForLayer(object->layer());
    if (!camera) return engine::Input::mousePosition();
    return camera->WorldToScreenPoint(object->transform()->position());
}

bool SlotInfoShown() {
    const CSlotInfoView* view = CSlotInfoView::Find();
    return view && view->IsShown();
}

}  // namespace

// Without a root there is nothing to follow until one is attached, and while
// the guide locks the input nothing until it lets go: the Update sleeps.
void CModule17ItemWindow::Update() {
    if (inputLocked_) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    if (SleepUpdateWithoutRoot()) return;
    Guard([this] {
        // UpdateHover runs first because the steps below act on this frame's hoveredSlot_.
        // EndSlotDrag comes before UpdateIdleClicks, so a release outside the slots ends the drag
        // and is then also handled as an idle release in the same frame.
        UpdateHover();
        BeginSlotDrag();
        DragSlot();
        EndSlotDrag();
        UpdateIdleClicks();
    });
}

// Compares the object of the hit collider itself, not its parents, with GetObject of the slots, so
// a ray that reports another object gives null.
IModule17Slot* CModule17ItemWindow::FindSlotAtScreenPoint(const engine::Vector3& point) {
    engine::RaycastHit hit;
    if (!UICamera::Raycast(point, hit) || !hit.collider || slots_.empty()) return nullptr;
    engine::GameObject* object = hit.collider->gameObject();
    for (IModule17Slot* slot : slots_)
        if (slot->GetObject() == object) return slot;
    return nullptr;
}

void CModule17ItemWindow::UpdateHover() {
    IModule17Slot* old = hoveredSlot_;
    IModule17Slot* now = nullptr;
    IModule17Slot* other = nullptr;
    const CItemPageView* view = pageView_.get();
    engine::GameObject* activeCell = view ? view->GetActiveCellObject() : nullptr;
    // During a drag the position of the dragged object decides, not the pointer: DragTo adds an
    // offset, and the drop should go to the slot under the item.
    if (draggedSlot_) {
        now = FindSlotAtScreenPoint(SlotScreenPointOf(draggedSlot_->GetDragObject()));
        other = draggedSlot_;
    } else if (activeCell && activeCell->activeInHierarchy()) {
        // A candidate carried out of the page counts as dragged for the slots;
        // its ghost gives the point.
        now = FindSlotAtScreenPoint(SlotScreenPointOf(activeCell));
    } else {
        now = FindSlotAtScreenPoint(engine::Input::mousePosition());
    }
    hoveredSlot_ = now;
    // Exit goes before enter because an exit during a drag hides the marker that the enter then
    // places on the new slot. The other way round, a move from slot to slot could end with a
    // hidden marker.
    if (old && old != now) old->OnHoverExit(other);
    if (now && now != old) now->OnHoverEnter(other);
}

void CModule17ItemWindow::BeginSlotDrag() {
    // While the guide waits for a material, a press on a slot with a different item starts
    // nothing. The check covers only the start, so a drag already running goes on.
    if (guideExpectsMaterial_ && hoveredSlot_ &&
        !CGuideController::IsGuideMaterialItem(hoveredSlot_->GetSlot().ItemId))
        return;
    if (engine::Input::GetMouseButtonDown(kSlotButton) && hoveredSlot_ && !draggedSlot_) {
        draggedSlot_ = hoveredSlot_;
        draggedSlot_->BeginDrag();
    }
}

void CModule17ItemWindow::DragSlot() {
    if (!draggedSlot_ || !engine::Input::GetMouseButton(kSlotButton)) return;
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    draggedSlot_->DragTo(p.x, p.y, p.z);
}

void CModule17ItemWindow::EndSlotDrag() {
    if (!draggedSlot_ || !engine::Input::GetMouseButtonUp(kSlotButton)) return;
    IModule17Slot* slot = draggedSlot_;
    // Cleared before EndDrag, which can call back into OnSlotDrop or OnSlotDragCancel: they run
    // with no drag left in the window, and an exception from them can't leave the slot tied to the
    // pointer. hoveredSlot_ may be this same slot, or null for a release outside.
    draggedSlot_ = nullptr;
    slot->EndDrag(hoveredSlot_);
}

void CModule17ItemWindow::UpdateIdleClicks() {
    if (draggedSlot_ || hoveredSlot_) return;
    if (engine::Input::GetMouseButtonDown(kSlotButton)) {
        HideMarker();
        if (!SlotInfoShown()) infoShown_ = false;
        // A release stores whether the slot info was shown, and the next press moves that value
        // into infoOpen_ and clears it. So a press that follows a release with the info open keeps
        // the card. With the info closed at the release, the press resets the card, unless
        // infoShown_ is set or the pointer is on the info button.
        infoOpen_ = infoPressState_;
        infoPressState_ = false;
        if (!infoOpen_ && !infoShown_ && !IsPointerOverInfoButton())
            if (CSlotCardView* card = slotCard_.get()) card->ResetView();
    }
    if (engine::Input::GetMouseButtonUp(kSlotButton)) infoPressState_ = SlotInfoShown();
}

void CModule17ItemWindow::HideMarker() {
    CWorldMarkerList* marker = marker_.get();
    if (!marker) return;
    if (engine::GameObject* root = GetRoot()) marker->Place(root);
    marker->SetVisible(false);
}

void CModule17ItemWindow::OnSlotHoverEnter(IModule17Slot*, IModule17Slot* slot) {
    CWorldMarkerList* marker = marker_.get();
    if (!marker || !slot) return;
    marker->Place(slot->GetObject());
    marker->SetShown(true, slot->GetKind() == IModule17Slot::kKindMain ? kMarkerMain : kMarkerMaterial);
}

void CModule17ItemWindow::OnSlotHoverExit(IModule17Slot* dragged, IModule17Slot*) {
    if (dragged) HideMarker();
}

void CModule17ItemWindow::OnSlotDragStart(IModule17Slot* slot) {
    CSlotCardView* card = slotCard_.get();
    if (!card || !slot) return;
    // The main slot enters its dragged state before it calls this, so a real drag resets the card.
    // The text appears when OnSlotDragCancel calls this for a slot still in state 1, after a press
    // and release without a drag.
    if (slot->GetState() == 1) card->ShowItemText(slot->GetSlot());
    else card->ResetView();
}

void CModule17ItemWindow::OnSlotDragCancel(IModule17Slot* slot) {
    if (!slot) return;
    OnSlotDragStart(slot);
    CWorldMarkerList* marker = marker_.get();
    if (!marker) return;
    marker->Place(slot->GetObject());
    if (slot->GetSlot().ItemId != 0)
        marker->SetShown(true, slot->GetKind() == IModule17Slot::kKindMain ? kMarkerMain : kMarkerMaterial);
    else
        marker->SetVisible(false);
}

void CModule17ItemWindow::OnMainSlotChanged(IModule17Slot* slot, std::int32_t flag) {
    if (slot && slot == mainSlot_.get() && flag == 1 && materialSet_) materialSet_->OnMainSlotChanged(this, 1);
}

void CModule17ItemWindow::OnSlotDrop(IModule17Slot* source, IModule17Slot* target) {
    if (!source) return;
    Guard([this, source, target] {
        const bool sourceMain = source->GetKind() == IModule17Slot::kKindMain;
        const bool targetMain = target && target->GetKind() == IModule17Slot::kKindMain;
        const CItemTable* items = CTableRegistry::GetItemTable();
        if (!items) throw engine::NullReferenceError("module 17 item window: no item table");
        const TItemSlot moved = source->GetSlot();
        // Refuses a grade 0 material with an active parent for the main slot while another
        // material slot holds the same ItemId at grade 0. With item 500 at grade 0 in two material
        // slots, neither can go onto the main slot; if the moved one had grade 1, it would pass
        // this test.
        if (!sourceMain && targetMain && items->HasActiveParent(moved.ItemId) && moved.Grade == 0 &&
            std::any_of(slots_.begin(), slots_.end(), [source, &moved](const IModule17Slot* s) {
                return s != source && s->GetKind() == IModule17Slot::kKindMaterial &&
                       s->GetSlot().ItemId == moved.ItemId && s->GetSlot().Grade == 0;
            })) {
            static_cast<CModule17MaterialSlot*>(source)->CancelDrag();
            ShowTip(kTipPaired);
            return;
        }
        // Holds the main item the drop touches, whichever side the main slot is on. Between two
        // material slots it stays blank, so such a drop takes the swap branch, as does a drop onto
        // an empty main slot.
        TItemSlot previous;
        if (sourceMain) previous = source->GetSlot();
        else if (targetMain) previous = target->GetSlot();
        if (previous.ItemId == 0 && target) {
            SwapSlotItems(source, target);
        } else if (!target) {
            ReturnSlotItem(source, false, false);
        } else if (!sourceMain && targetMain) {
            // A material onto the main item: asked first, so that a refused
            // item stays where it was instead of leaving both slots.
            const std::int32_t position = moved.UniqueId;
            if (!CModule17MainSlot::CanPlace(position)) {
                static_cast<CModule17MaterialSlot*>(source)->CancelDrag();
                return;
            }
            ReturnSlotItem(source, false, true);
            ReturnSlotItem(target, false, true);
            const CSlotDisplayOptions options{IModule17Slot::kMainScale, 0.0f};
            mainSlot_->Place(position, &options);
            // The former main item is listed once at most, and the sort at the end of this branch
            // puts it in order.
            if (!CandidateListed(previous.UniqueId)) candidates_.push_back(previous);
            AppGlobals::PlaySound(kReturnSound, false);
            ShowTip(kTipLocked);
            SortCandidates(sortKey_, 2, 1);
        } else if (sourceMain && !targetMain) {
            mainSlot_->TakeFromInventory(previous.UniqueId);
            ReturnSlotItem(source, false, false);
            ShowTip(kTipLocked);
        }
        HideMarker();
        RefreshPanels();
    });
}

void CModule17ItemWindow::SwapSlotItems(IModule17Slot* a, IModule17Slot* b) {
    if (!a || !b) return;
    // Both records are copied before the first SetItem, since that call already replaces what b
    // holds. Each slot then gets the other's position with the options of its own kind; when both
    // are the same slot, one call is enough.
    const TItemSlot ra = a->GetSlot();
    const TItemSlot rb = b->GetSlot();
    const CSlotDisplayOptions oa = IModule17Slot::OptionsFor(a->GetKind());
    const CSlotDisplayOptions ob = IModule17Slot::OptionsFor(b->GetKind());
    b->SetItem(ra.UniqueId, &ob);
    if (b != a) a->SetItem(rb.UniqueId, &oa);
    if (b->GetSlot().ItemId == 0 && rb.UniqueId != 0) AppGlobals::PlaySound(kReturnSound, false);
    if (b->GetSlot().ItemId != 0) AppGlobals::PlaySound(kPlaceSound, false);
}
