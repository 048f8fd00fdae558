/*
 * Shows an item in a slot, with a marker for a positive grade difference between its old and new
 * state. Bind finds the panel and marker under the window's root and must succeed before Show can
 * obtain a slot. Show then fills the slot, sets the marker and makes the panel visible.
 */
#include "screens/module17/CItemResultSlotPanel.h"

#include "core/CScreenLogger.h"
#include "data/TItemSlot.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CItemIconList.h"
#include "player/TItemSlotDiff.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"
#include "ui/CWindowBase.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemResultSlotPanel);

void CItemResultSlotPanel::Bind(CWindowBase* window) {
    // A window that is already set wins over the argument; SetWindow replaces it.
    if (!window_) window_ = window;
    // Once the panel is found, later calls change nothing; a failed search can be repeated.
    if (panel_) return;
    CWindowBase* owner = window_.get();
    engine::GameObject* root = owner ? owner->GetRoot() : nullptr;
    if (!root) {
        CScreenLogger::LogError(kNoRootText);
        return;
    }
    panel_ = CCommonUtil::FindChildComponent<UIPanel>(root, kPanelName);
    UIPanel* panel = panel_.get();
    if (!panel) return;
    widget1_ = CCommonUtil::FindChildComponent<UIWidget>(panel->gameObject(), kWidget1Name);
    widget2_ = CCommonUtil::FindChildComponent<UIWidget>(panel->gameObject(), kWidget2Name);
    rankMarker_ = CCommonUtil::FindChild(panel->gameObject(), kRankMarkerName);
    if (engine::GameObject* marker = rankMarker_.get()) {
        marker->SetActive(false);
        CCommonUtil::SetLocalZ(marker->transform(), kMarkerZ);
    }
}

void CItemResultSlotPanel::Show(const TItemSlot& before, const TItemSlot& now) {
    UIPanel* panel = panel_.get();
    if (!slot_ && panel)
        if (CItemIconList* icons = CItemIconList::Find()) {
            // A slot already on the panel is reused before one is created, and slot_ keeps it for
            // later calls.
            slot_ = icons->FindSlot(panel->gameObject());
            if (!slot_) slot_ = icons->GetOrCreateSlot(panel->gameObject());
        }
    if (CItemSlot* slot = slot_.get()) slot->SetItem(now);
    const TItemSlotDiff diff = TItemSlotDiff::Compute(before, now);
    // Set on each call, so a marker from an earlier item is hidden again.
    if (engine::GameObject* marker = rankMarker_.get()) marker->SetActive(diff.Grade > 0);
    SetVisible(true);
}

void CItemResultSlotPanel::SetVisible(bool visible) {
    if (UIPanel* panel = panel_.get()) panel->gameObject()->SetActive(visible);
}

void CItemResultSlotPanel::SetWindow(CWindowBase* window) { window_ = window; }

engine::GameObject* CItemResultSlotPanel::GetSlotObject() const {
    CItemSlot* slot = slot_.get();
    return slot ? slot->gameObject() : nullptr;
}
