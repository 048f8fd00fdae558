/*
 * Keeps one inventory record for a slot and draws it through its own item view, number labels and
 * a fill bar. record_ holds the data and state_ the look: taking an item changes record_ only, and
 * SetState then redraws the widgets from it, so the record has to be in place before the state is
 * set to filled. BindObject comes first, since it finds the bar and creates the labels and the
 * view. A drag moves the view under the window's root while record_ stays, and the window decides
 * what a drop means.
 */
#include "screens/inventory/CModule17MaterialSlot.h"

#include <exception>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UISprite.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CLabelGroup.h"

namespace {

void PlaceViewMarker(engine::GameObject* view, std::string_view name, const engine::Vector3& at) {
    if (engine::GameObject* marker = CCommonUtil::FindChild(view, name)) marker->transform()->set_localPosition(at);
}

}  // namespace

engine::GameObject* CModule17MaterialSlot::FetchOwnView(CAssetRequestList& requests) {
    // The list hands every requester its one shared widget; each slot shows
    // its own item, so it keeps a copy, recorded under the slot's name, and
    // gives the shared widget back to the pool.
    engine::GameObject* shared = requests.Fetch(kItemViewRequest);
    if (!shared) return nullptr;
    auto* view = engine::Object::Instantiate(shared);
    CItemIcon* sharedIcon = shared->GetComponent<CItemIcon>();
    if (sharedIcon) requests.ReleaseIcon(kItemViewRequest, sharedIcon);
    if (!view) return nullptr;
    view->set_name(shared->name());
    CItemIcon* icon = view->GetComponent<CItemIcon>();
    if (!icon) icon = view->AddComponent<CItemIcon>();
    requests.AddEntry(kItemViewRequest, icon);
    return view;
}

// A null owner changes nothing. A new one also drops the record, but the widgets keep their look
// until the next SetState.
void CModule17MaterialSlot::SetOwner(CModule17ItemWindow* owner) {
    if (!owner) return;
    owner_ = owner;
    record_.Reset();
}

CModule17ItemWindow* CModule17MaterialSlot::GetWindow() const { return owner_.get(); }
CItemIcon* CModule17MaterialSlot::GetItemPanel() const { return itemPanel_.get(); }

engine::GameObject* CModule17MaterialSlot::ItemViewObject() const {
    CItemIcon* view = itemPanel_.get();
    return view ? view->gameObject() : nullptr;
}

engine::GameObject* CModule17MaterialSlot::GetDragObject() const { return ItemViewObject(); }

void CModule17MaterialSlot::BindObject(engine::GameObject* object) {
    if (!object) return;
    slotObject_ = object;
    if (engine::GameObject* holder = CCommonUtil::FindChild(object, kFillHolderName))
        if (UISprite* fill = CCommonUtil::FindChildComponent<UISprite>(holder, kFillName)) fillSprite_ = fill;
    if (!labels_) {
        CLabelGroup* labels = object->AddComponent<CLabelGroup>();
        labels_ = labels;
        labels->SetLineCount(kLabelCount);
        labels->SetNamePrefix(kLabelPrefix);
    }
    CreateItemPanel();
}

// False means that no panel was made by this call, which includes the case of a panel that already
// exists; EnsureItemPanel therefore tests itemPanel_ first.
bool CModule17MaterialSlot::CreateItemPanel() {
    CAssetRequestList* requests = CAssetRequestList::Find();
    engine::GameObject* object = GetObject();
    if (!requests || !object || itemPanel_) return false;
    engine::GameObject* view = requests ? CModule17MaterialSlot::FetchOwnView(*requests) : nullptr;
    if (!view) return false;
    CItemIcon* panel = view->GetComponent<CItemIcon>();
    if (!panel) panel = view->AddComponent<CItemIcon>();
    itemPanel_ = panel;
    view->transform()->SetParent(object->transform(), false);
    view->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    if (auto* collider = view->GetComponent<engine::BoxCollider>()) collider->set_enabled(false);
    // The markers' own places are read here, before RestoreWidgets can overwrite them. A marker
    // found at (10, 5, 0) is put at (10, -15, 0) by RestoreWidgets and back at (10, 5, 0) when
    // DragTo lifts the view.
    if (engine::GameObject* a = CCommonUtil::FindChild(view, kMarkerAName)) markerARest_ = a->transform()->localPosition();
    if (engine::GameObject* b = CCommonUtil::FindChild(view, kMarkerBName)) markerBRest_ = b->transform()->localPosition();
    panel->SetVisible(true);
    return true;
}

// Undoes what DragTo did to the view: parent, local position and marker height. Scale, state_ and
// record_ are not touched.
void CModule17MaterialSlot::RestoreWidgets() {
    engine::GameObject* view = ItemViewObject();
    if (!view) return;
    if (engine::GameObject* object = slotObject_.get()) view->transform()->SetParent(object->transform(), false);
    view->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    PlaceViewMarker(view, kMarkerAName, {markerARest_.x, kMarkerRestY, markerARest_.z});
    PlaceViewMarker(view, kMarkerBName, {markerBRest_.x, kMarkerRestY, markerBRest_.z});
}

// Unlike Empty, this keeps record_, so only the look is cleared.
void CModule17MaterialSlot::RestoreAndClear() {
    RestoreWidgets();
    SetState(kStateEmpty);
}

bool CModule17MaterialSlot::CanPlace(std::int32_t position) {
    return CanTake(position, kFlagRefused, kTipRefused, kTipLocked);
}

// Returns the record held before, so the caller can tell what was replaced. The record is reset
// before the check, so a refused item leaves the slot empty rather than with its old item. No
// widget changes here.
TItemSlot CModule17MaterialSlot::TakeFromInventory(std::int32_t position) {
    TItemSlot previous = record_;
    try {
        ResetSlot();
        if (CanPlace(position)) record_ = InventorySlot(position);
    } catch (const std::exception&) {
        // A take that fails leaves the slot empty; the caller sees the previous record.
    }
    return previous;
}

// The view is filled from the inventory, while SetState takes the labels and the bar from record_,
// so record_ must already hold the item at this position. The slot is emptied first; with no view
// or an empty inventory position it stays that way.
void CModule17MaterialSlot::ShowItem(std::int32_t position, const CSlotDisplayOptions* options) {
    CItemIcon* view = itemPanel_.get();
    const TItemSlot shown = InventorySlot(position);
    const bool ok = view && shown.ItemId != 0;
    RestoreWidgets();
    SetState(kStateEmpty);
    if (!ok) return;
    view->SetSlot(shown);
    if (options) {
        // A scale or depth of 0 means that the view keeps its own value.
        if (options->Scale != 0.0f) view->SetScale(options->Scale);
        if (options->Depth != 0.0f) CCommonUtil::SetLocalZ(view->transform(), options->Depth);
    }
    SetState(kStateFilled);
}

TItemSlot CModule17MaterialSlot::SetItem(std::int32_t position, const CSlotDisplayOptions* options) {
    return TakeAndShow(*this, position, options, &CModule17MaterialSlot::EnsureItemPanel,
                       &CModule17MaterialSlot::ResetSlot);
}

bool CModule17MaterialSlot::EnsureItemPanel() { return itemPanel_ || CreateItemPanel(); }

void CModule17MaterialSlot::Empty() {
    ResetSlot();
    RestoreWidgets();
    SetState(kStateEmpty);
}

void CModule17MaterialSlot::ShowPlaceholder() {
    const CSlotDisplayOptions options{kMaterialScale, 0.0f};
    SetItem(0, &options);
}

// Draws the look for the state. A value other than the three known ones is stored without a
// redraw. Dragged shares the branch of empty, so the slot shows zeros and an empty bar while the
// view, still active, follows the pointer.
void CModule17MaterialSlot::SetState(std::int32_t state) {
    state_ = state;
    if (state != kStateEmpty && state != kStateFilled && state != kStateDragged) return;
    CLabelGroup* labels = labels_.get();
    UISprite* fill = fillSprite_.get();
    CItemIcon* view = itemPanel_.get();
    if (view) {
        view->gameObject()->SetActive(state != kStateEmpty);
        // Hidden first, because the missing-row return below skips UpdateMatchMark and would
        // otherwise leave the mark of an earlier item.
        view->SetMarkVisible(false);
    }
    if (state == kStateFilled) {
        if (labels) {
            labels->SetLineNumber(record_.Stat2, 1);
            labels->SetLineNumber(record_.Stat1, 2);
            labels->SetLineNumber(record_.Level, 3);
            labels->SetLine(kSeparator, 4);
            labels->SetLineNumber(CGameFormula::SlotClassLevelCode(record_), 5);
            labels->SetLineNumber(record_.Grade, 6);
            labels->SetLine(kSeparator, 7);
            labels->SetLineNumber(record_.GetItemClass(), 8);
        }
        const CItemTable* items = CTableRegistry::GetItemTable();
        const bool hasRow = items && items->GetRow(record_.ItemId);
        if (fill) {
            if (!hasRow) return;  // the bar and the mark stay as they were
            // The progress is a percentage and the bar wants a fraction: 45 gives 0.45.
            fill->set_fillAmount(CGameFormula::SlotLevelProgress(record_) / 100.0f);
            fill->gameObject()->SetActive(true);
        }
    } else {
        if (labels) {
            for (const std::int32_t n : {1, 2, 3, 5, 6, 8}) labels->SetLineNumber(0, n);
            labels->SetLine(kSeparator, 4);
            labels->SetLine(kSeparator, 7);
        }
        if (fill) {
            fill->set_fillAmount(0.0f);
            fill->gameObject()->SetActive(true);
        }
    }
    UpdateMatchMark();
}

// Marks the item when the inventory matches the main slot's record with this one. A change of the
// main item does not reach this by itself; OnSetRefresh runs it again through SetState.
void CModule17MaterialSlot::UpdateMatchMark() {
    CItemIcon* view = itemPanel_.get();
    if (!view) return;
    if (state_ != kStateFilled) {
        view->SetMarkVisible(false);
        return;
    }
    CModule17ItemWindow* window = GetWindow();
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!window || !inventory) return;
    view->SetMarkVisible(inventory->MatchSlotItems(window->GetMainSlotRecord().UniqueId, record_.UniqueId));
}

void CModule17MaterialSlot::ShowEmptySafe() {
    try {
        SetState(kStateEmpty);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(GetWindow(), e);
    }
}

// Leaves state_ and record_ alone, so SetState(state_) can draw the slot again.
void CModule17MaterialSlot::HideWidgets() {
    try {
        if (engine::GameObject* view = ItemViewObject()) view->SetActive(false);
        if (UISprite* fill = fillSprite_.get()) fill->gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(GetWindow(), e);
    }
}

void CModule17MaterialSlot::BeginDrag() {
    pressed_ = true;
    pressPoint_ = CCommonUtil::GetMouseLocalPoint();
    dragOffset_ = {0.0f, 0.0f, 0.0f};
}

void CModule17MaterialSlot::DragTo(float x, float y, float z) {
    engine::GameObject* view = ItemViewObject();
    if (!pressed_ || !view) return;
    // Already dragging: the view just follows. z counts for the start distance only; the view's
    // depth comes from the shared offset.
    if (state_ == kStateDragged) {
        dragOffset_ = CModule17DragOffset::Offset;
        view->transform()->set_localPosition(engine::Vector3(x, y, 0.0f) + dragOffset_);
        return;
    }
    if (record_.ItemId == 0 || engine::Vector3::Distance({x, y, z}, pressPoint_) <= kDragStartDistance) return;
    CModule17ItemWindow* window = GetWindow();
    engine::GameObject* root = window ? window->GetRoot() : nullptr;
    if (!root) throw engine::NullReferenceError("module 17 material slot: no window to drag over");
    dragOffset_ = CModule17DragOffset::Offset;
    view->transform()->SetParent(root->transform(), false);
    view->transform()->set_localPosition(engine::Vector3(x, y, 0.0f) + dragOffset_);
    PlaceViewMarker(view, kMarkerAName, markerARest_);
    PlaceViewMarker(view, kMarkerBName, markerBRest_);
    SetState(kStateDragged);
    window->OnSlotDragStart(this);
}

void CModule17MaterialSlot::EndDrag(IModule17Slot* target) {
    // A drop on the slot's own object is a cancel. A plain click on a filled slot ends here too:
    // no drag has started, so CancelDrag leaves the filled state and plays no sound.
    if (target && target->GetObject() == slotObject_.get()) {
        CancelDrag();
    } else if (CModule17ItemWindow* window = GetWindow()) {
        window->OnSlotDrop(this, target);
    }
    pressed_ = false;
}

void CModule17MaterialSlot::CancelDrag() {
    CModule17ItemWindow* window = GetWindow();
    if (!window) return;
    window->OnSlotDragCancel(this);
    RestoreWidgets();
    // state_ is read after the window's call, so if the window emptied the slot it is drawn empty,
    // and a slot still dragged gets its labels back from the kept record_.
    if (state_ == kStateEmpty) {
        SetState(kStateEmpty);
    } else if (state_ == kStateDragged) {
        SetState(kStateFilled);
        AppGlobals::PlaySound(kCancelSound, false);
    }
}

void CModule17MaterialSlot::OnHoverEnter(IModule17Slot* dragged) {
    if (CModule17ItemWindow* window = GetWindow(); window && dragged) window->OnSlotHoverEnter(dragged, this);
}

void CModule17MaterialSlot::OnHoverExit(IModule17Slot* dragged) {
    if (CModule17ItemWindow* window = GetWindow(); window && dragged) window->OnSlotHoverExit(dragged, this);
}

// Setting the same state again redraws the labels and checks the mark against the current main
// item; other flags are ignored.
void CModule17MaterialSlot::OnSetRefresh(std::int32_t flag) {
    if (flag == 1) SetState(state_);
}

// Drops the references; record_ and state_ stay as they are.
void CModule17MaterialSlot::Release() {
    try {
        fillSprite_ = nullptr;
        slotObject_ = nullptr;
        itemPanel_ = nullptr;
        owner_ = nullptr;
        if (CLabelGroup* labels = labels_.get()) labels->Release();
        labels_ = nullptr;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(std::string_view("module 17 material slot"), e);
    }
}

void CModule17MaterialSlot::SendAdd(std::uint16_t position) { SendPosition(kAddCommand, position); }

// The record's UniqueId is what goes out as the position, in two bytes.
std::string CModule17MaterialSlot::EncodePosition() const { return CPacketCodec::EncodeUInt16(record_.UniqueId); }
