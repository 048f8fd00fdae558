/*
 * Keeps the record of the main item and draws it as a filled, empty or dragged slot. The window
 * drives a press through BeginDrag, DragTo and EndDrag, and the slot reports back to it for the
 * card, the marker and the drop itself. Record and display are separate: SetSlotRecord and
 * ClearSlot change the data, while SetState draws from record_, so the record has to be set before
 * the state. A drag only moves widgets to other parents; the record stays until the window settles
 * the drop, and RestoreWidgets brings the widgets back.
 */
#include "screens/inventory/CModule17MainSlot.h"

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
#include "player/CItemIconList.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CModule17MaterialSlot.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CItemSlot.h"
#include "widgets/CLabelGroup.h"
#include "widgets/input/CDragThresholdDetector.h"

namespace {

constexpr std::string_view kMainSlotContext = "module 17 main slot";

void SetMainPendingUse(std::int32_t position) {
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SetPendingUsePosition(position);
}

void SetWidgetActive(engine::Component* component, bool on) {
    if (component) component->gameObject()->SetActive(on);
}

}  // namespace

// A null owner is ignored and the old one stays. The record is reset directly, so the window gets
// no change notice, and the dropped item panel makes WidgetsMissing true until the widgets are
// created again.
void CModule17MainSlot::SetOwner(CModule17ItemWindow* owner) {
    if (!owner) return;
    owner_ = owner;
    record_.Reset();
    itemPanel_ = nullptr;
    dragDetector_ = nullptr;
}

CModule17ItemWindow* CModule17MainSlot::GetWindow() const { return owner_.get(); }
CItemSlot* CModule17MainSlot::GetItemSlotWidget() const { return itemSlotWidget_.get(); }
CItemIcon* CModule17MainSlot::GetItemPanel() const { return itemPanel_.get(); }

// Prefers the hit panel, whose object carries the collider that CreateItemSlotWidget sizes. The
// window finds the slot under the pointer by comparing this object with the one the ray hit.
engine::GameObject* CModule17MainSlot::GetObject() const {
    if (UIPanel* panel = hitPanel_.get()) return panel->gameObject();
    return slotObject_.get();
}

// The widget is inactive while dragged, but DragTo keeps moving it, so the window can still read
// the drag position from its transform.
engine::GameObject* CModule17MainSlot::GetDragObject() const {
    CItemSlot* widget = itemSlotWidget_.get();
    return widget ? widget->gameObject() : nullptr;
}

// The window answers flag 1 by refreshing the material slots. Code that writes record_ directly,
// such as ResetSlot or Release, skips that notice.
void CModule17MainSlot::SetSlotRecord(const TItemSlot& record) {
    record_ = record;
    if (CModule17ItemWindow* window = GetWindow()) window->OnMainSlotChanged(this, 1);
}

void CModule17MainSlot::BindObject(engine::GameObject* object) {
    if (!object) return;
    slotObject_ = object;
    fillSprite_ = CCommonUtil::FindChildComponent<UISprite>(object, kFillName);
    if (!labels_) {
        CLabelGroup* labels = object->AddComponent<CLabelGroup>();
        labels_ = labels;
        labels->SetLineCount(kLabelCount);
        labels->SetNamePrefix(CModule17MaterialSlot::kLabelPrefix);
    }
    // Looked up before the widgets are created, because CreateItemSlotWidget attaches its instance
    // to GetObject, which would otherwise still give the bare slot object.
    hitPanel_ = CCommonUtil::FindChildComponent<UIPanel>(object, kHitPanelName);
    if (WidgetsMissing()) CreateWidgets();
}

bool CModule17MainSlot::WidgetsMissing() const { return !itemSlotWidget_ || !itemPanel_; }

bool CModule17MainSlot::CreateWidgets() {
    if (!CreateItemSlotWidget()) return false;
    return CreateItemPanel();
}

bool CModule17MainSlot::CreateItemSlotWidget() {
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* instance = icons ? icons->AddSlotInstance(slotObject_.get()) : nullptr;
    if (!instance) return false;
    CItemSlot* widget = instance->GetComponent<CItemSlot>();
    if (!widget) widget = instance->AddComponent<CItemSlot>();
    itemSlotWidget_ = widget;
    if (engine::GameObject* hit = GetObject()) instance->transform()->SetParent(hit->transform(), false);
    widget->SetShowMarker(true);
    widget->SetShowBar(false);
    UISprite* background = CCommonUtil::FindChildComponent<UISprite>(instance, kBackgroundName);
    // Without a background or a collider the widget still counts as created; just the hit area
    // keeps its former size.
    if (!background) return true;
    engine::GameObject* hit = GetObject();
    auto* collider = hit ? hit->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider) return true;
    // This first size matters for its depth alone, since the last call replaces width and height.
    // A background scale of 100, 140, 1 gives 100 by 140 by 1 here and 108 by 155 by 1 in the end.
    collider->set_size(background->transform()->localScale());
    collider->set_center({kColliderCenter.x, kColliderCenter.y, collider->center().z});
    collider->set_size({kColliderSize.x, kColliderSize.y, collider->size().z});
    return true;
}

bool CModule17MainSlot::CreateItemPanel() {
    CAssetRequestList* requests = CAssetRequestList::Find();
    engine::GameObject* view = requests ? CModule17MaterialSlot::FetchOwnView(*requests) : nullptr;
    if (!view) return false;
    CItemIcon* panel = view->GetComponent<CItemIcon>();
    if (!panel) panel = view->AddComponent<CItemIcon>();
    itemPanel_ = panel;
    // The view travels with the pointer during a drag, so an active collider on it could catch the
    // ray meant for the slot beneath.
    if (auto* collider = view->GetComponent<engine::BoxCollider>()) collider->set_enabled(false);
    panel->SetVisible(true);
    return true;
}

// Undoes the parent changes made by DragTo: the slot widget returns to the hit object and the view
// to the slot object. Positions are set after the parents because they are local to them.
void CModule17MainSlot::RestoreWidgets() {
    if (CItemSlot* widget = itemSlotWidget_.get()) {
        if (engine::GameObject* hit = GetObject()) widget->transform()->SetParent(hit->transform(), false);
        widget->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    }
    if (CItemIcon* view = itemPanel_.get()) {
        if (engine::GameObject* object = slotObject_.get()) view->transform()->SetParent(object->transform(), false);
        view->transform()->set_localPosition({0.0f, 0.0f, kViewDepth});
    }
}

// Resets the display only. The record and the pending-use position stay, unlike in Empty, which
// clears them too.
void CModule17MainSlot::RestoreAndClear() {
    RestoreWidgets();
    SetState(kStateEmpty);
}

bool CModule17MainSlot::CanPlace(std::int32_t position) {
    // A locked item is accepted as the main item.
    return CanTake(position, kFlagRefused, kTipRefused, 0);
}

void CModule17MainSlot::ClearSlot() {
    SetSlotRecord(TItemSlot{});
    SetMainPendingUse(0);
}

// The slot is emptied before the check, so a refused position leaves it empty instead of keeping
// the old item. The caller needs the returned record if the former item still matters.
TItemSlot CModule17MainSlot::TakeFromInventory(std::int32_t position) {
    TItemSlot previous = record_;
    try {
        ClearSlot();
        if (CanPlace(position)) {
            SetSlotRecord(InventorySlot(position));
            SetMainPendingUse(record_.UniqueId);
        }
    } catch (const std::exception&) {
        // A take that fails leaves the slot empty; the caller sees the previous record.
    }
    return previous;
}

// Draws the item at the position without storing it. The final SetState looks at record_, so the
// record must already hold an item, or the slot falls back to empty even though the widget was
// given one.
void CModule17MainSlot::ShowItem(std::int32_t position, const CSlotDisplayOptions* options) {
    CItemSlot* widget = itemSlotWidget_.get();
    const TItemSlot shown = InventorySlot(position);
    const bool ok = widget && shown.ItemId != 0;
    RestoreWidgets();
    SetState(kStateEmpty);
    if (!ok) return;
    widget->SetItem(shown);
    CItemIcon* view = itemPanel_.get();
    if (view) view->SetSlot(shown);
    if (options) {
        // A scale of zero or less and a depth of zero mean that the widget keeps its current
        // value. With kMainScale and 0.0f, for example, it is rescaled and its depth stays.
        if (options->Scale != 0.0f && options->Scale > 0.0f)
            widget->transform()->set_localScale({options->Scale, options->Scale, options->Scale});
        if (options->Depth != 0.0f) CCommonUtil::SetLocalZ(widget->transform(), options->Depth);
        if (view) view->SetScale(kMaterialScale);
    }
    SetState(kStateFilled);
}

TItemSlot CModule17MainSlot::Place(std::int32_t position, const CSlotDisplayOptions* options) {
    return TakeAndShow(*this, position, options, &CModule17MainSlot::EnsureWidgets, &CModule17MainSlot::ClearSlot);
}

bool CModule17MainSlot::EnsureWidgets() { return !WidgetsMissing() || CreateWidgets(); }

void CModule17MainSlot::Empty() {
    ClearSlot();
    RestoreWidgets();
    SetState(kStateEmpty);
}

void CModule17MainSlot::ShowPlaceholder() {
    const CSlotDisplayOptions options{kMainScale, 0.0f};
    Place(0, &options);
}

// A failure while drawing is logged and goes no further, so a drag or drop can finish. state_ may
// already hold the new value, as ApplyState writes it first.
void CModule17MainSlot::SetState(std::int32_t state) {
    try {
        ApplyState(state);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kMainSlotContext, e);
    }
}

void CModule17MainSlot::ApplyState(std::int32_t state) {
    state_ = state;
    const CItemTable* items = CTableRegistry::GetItemTable();
    // Whatever state was asked for, a record without a row in the item table is drawn as empty.
    // Callers that need to know must read state_ afterwards, as EndDrag does.
    if (!items || !items->GetRow(record_.ItemId)) state_ = kStateEmpty;
    CItemSlot* widget = itemSlotWidget_.get();
    CItemIcon* view = itemPanel_.get();
    CLabelGroup* labels = labels_.get();
    UISprite* fill = fillSprite_.get();
    const auto emptyLabels = [&] {
        if (!labels) return;
        for (const std::int32_t n : {1, 3, 4, 6}) labels->SetLineNumber(0, n);
        labels->SetLine(CModule17MaterialSlot::kSeparator, 2);
        labels->SetLine(CModule17MaterialSlot::kSeparator, 5);
    };
    const auto fillTo = [&](float amount) {
        if (!fill) return;
        fill->gameObject()->SetActive(true);
        fill->set_fillAmount(amount);
    };
    switch (state_) {
        case kStateEmpty:
            SetWidgetActive(widget, false);
            SetWidgetActive(view, false);
            emptyLabels();
            fillTo(0.0f);
            break;
        case kStateFilled:
            SetWidgetActive(widget, true);
            SetWidgetActive(view, false);
            if (labels) {
                labels->SetLineNumber(record_.Level, 1);
                labels->SetLine(CModule17MaterialSlot::kSeparator, 2);
                labels->SetLineNumber(CGameFormula::SlotClassLevelCode(record_), 3);
                labels->SetLineNumber(record_.Grade, 4);
                labels->SetLine(CModule17MaterialSlot::kSeparator, 5);
                labels->SetLineNumber(record_.GetItemClass(), 6);
            }
            // The progress is a percentage and the sprite takes a fraction: 45 becomes a fill of
            // 0.45.
            fillTo(CGameFormula::SlotLevelProgress(record_) / 100.0f);
            break;
        case kStateWidgetOnly: SetWidgetActive(widget, true); break;
        // The slot looks empty while the view carries the item, yet record_ is untouched, so a
        // cancelled drag can be drawn as filled again without another take.
        case kStateDragged:
            SetWidgetActive(widget, false);
            SetWidgetActive(view, true);
            emptyLabels();
            fillTo(0.0f);
            break;
        default: break;
    }
}

void CModule17MainSlot::HideWidgets() {
    try {
        SetWidgetActive(itemSlotWidget_.get(), false);
        SetWidgetActive(itemPanel_.get(), false);
        SetWidgetActive(fillSprite_.get(), false);
        if (CLabelGroup* labels = labels_.get()) labels->ClearLines();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kMainSlotContext, e);
    }
}

// The detector is added once and starts disabled; BeginDrag switches it on for a press. The
// exception for a missing slot object is caught below and logged, and in that case the state isn't
// reset.
void CModule17MainSlot::EnsureDragDetector() {
    try {
        if (!dragDetector_) {
            engine::GameObject* object = slotObject_.get();
            if (!object) throw engine::NullReferenceError("module 17 main slot: no object for its drag detector");
            CDragThresholdDetector* detector = object->AddComponent<CDragThresholdDetector>();
            detector->SetEnabled(false);
            dragDetector_ = detector;
        }
        SetState(kStateEmpty);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kMainSlotContext, e);
    }
}

void CModule17MainSlot::OnDragThreshold() {
    moved_ = true;
    if (CDragThresholdDetector* detector = dragDetector_.get()) detector->SetEnabled(false);
}

void CModule17MainSlot::BeginDrag() {
    pressed_ = true;
    pressPoint_ = CCommonUtil::GetMouseLocalPoint();
    if (CDragThresholdDetector* detector = dragDetector_.get()) {
        detector->Reset();
        detector->threshold = kDragThreshold;
        detector->SetEnabled(true);
        CModule17ItemWindow* window = GetWindow();
        // The window is held through a Ref and tested at call time, so a threshold reached after
        // the window is gone does nothing.
        detector->callback = [window = engine::Ref<CModule17ItemWindow>(window), this] {
            if (window.get()) OnDragThreshold();
        };
    }
    dragOffset_ = {0.0f, 0.0f, 0.0f};
}

void CModule17MainSlot::DragTo(float x, float y, float z) {
    CItemSlot* widget = itemSlotWidget_.get();
    CItemIcon* view = itemPanel_.get();
    if (pressed_ && record_.ItemId != 0 && widget && view) {
        if (state_ == kStateDragged) {
            dragOffset_ = CModule17DragOffset::Offset;
            const engine::Vector3 p = engine::Vector3(x, y, 0.0f) + dragOffset_;
            widget->transform()->set_localPosition(p);
            view->transform()->set_localPosition(p);
            return;
        }
        // Up to this distance the slot stays filled, and a release on it counts as a click rather
        // than a drag.
        if (engine::Vector3::Distance({x, y, z}, pressPoint_) <= kDragStartDistance) return;
        CModule17ItemWindow* window = GetWindow();
        engine::GameObject* root = window ? window->GetRoot() : nullptr;
        engine::GameObject* object = slotObject_.get();
        engine::Transform* parent = object ? object->transform()->parent() : nullptr;
        // Both new parents are checked before a widget is moved, so the exception leaves the
        // widgets where they were.
        if (!root || !parent) throw engine::NullReferenceError("module 17 main slot: nothing to drag over");
        dragOffset_ = CModule17DragOffset::Offset;
        const engine::Vector3 p = engine::Vector3(x, y, 0.0f) + dragOffset_;
        widget->transform()->SetParent(parent, false);
        widget->transform()->set_localPosition(p);
        view->transform()->SetParent(root->transform(), false);
        view->transform()->set_localPosition(p);
        // The state changes before the window is told, because OnSlotDragStart reads it: in the
        // dragged state it resets the card instead of showing the item text.
        SetState(kStateDragged);
        window->OnSlotDragStart(this);
        return;
    }
    // Nothing to drag: the slot is emptied and the press ends.
    const CSlotDisplayOptions options{kMainScale, 0.0f};
    Place(0, &options);
    if (CDragThresholdDetector* detector = dragDetector_.get()) detector->SetEnabled(false);
    pressed_ = false;
}

void CModule17MainSlot::EndDrag(IModule17Slot* target) {
    if (!pressed_) return;
    CModule17ItemWindow* window = GetWindow();
    if (target && target->GetObject() == GetObject()) {
        // Has to come before SetState, since the window reads the state to tell a click (still
        // filled) from a returned drag.
        if (window) window->OnSlotDragCancel(this);
        RestoreWidgets();
        // The cancel sound belongs to a real drag: from dragged back to filled the state differs
        // and it plays, while a plain click stays filled and is silent.
        const std::int32_t before = state_;
        SetState(kStateFilled);
        if (state_ != before) AppGlobals::PlaySound(CModule17MaterialSlot::kCancelSound, false);
    } else if (window) {
        window->OnSlotDrop(this, target);
    }
    pressed_ = false;
}

void CModule17MainSlot::OnHoverEnter(IModule17Slot* dragged) {
    if (CModule17ItemWindow* window = GetWindow(); window && dragged) window->OnSlotHoverEnter(dragged, this);
}

void CModule17MainSlot::OnHoverExit(IModule17Slot* dragged) {
    if (CModule17ItemWindow* window = GetWindow(); window && dragged) window->OnSlotHoverExit(dragged, this);
}

// Drops references and doesn't destroy the objects behind them. The label lines and the detector
// are cleared first, while their references can still be used.
void CModule17MainSlot::Release() {
    try {
        record_.Reset();
        slotObject_ = nullptr;
        fillSprite_ = nullptr;
        itemPanel_ = nullptr;
        owner_ = nullptr;
        itemSlotWidget_ = nullptr;
        if (CLabelGroup* labels = labels_.get()) labels->ClearLines();
        labels_ = nullptr;
        if (CDragThresholdDetector* detector = dragDetector_.get()) detector->Clear();
        dragDetector_ = nullptr;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kMainSlotContext, e);
    }
}

void CModule17MainSlot::SendSetMain(std::uint16_t position) { SendPosition(kSetMainCommand, position); }

std::string CModule17MainSlot::EncodePosition() const { return CPacketCodec::EncodeUInt16(record_.UniqueId); }
