/*
 * Runs a tabbed view over one shared set of icons. Start wires the tab boxes, fetches and places
 * the icons, then selects the current tab itself. OnTabSelected clears the icons and either swaps
 * in the other area, for tab 3, or fills the icons from the slot list window, five positions to a
 * page. Selections do nothing until the icons exist.
 */
#include "screens/main/CSlotTabWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "screens/inventory/CSlotListWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CSlotTabWindow, ENGINE_METHOD(OnTabSelected));

const engine::Vector3 CSlotTabWindow::kIconOffset{0.0f, 40.0f, 0.0f};

void CSlotTabWindow::Start() {
    Guard([this] {
        BindEvents();
        engine::GameObject* self = gameObject();
        // Tabs and icons count from 1, so index 0 of kTabNames and icons_ goes unused here.
        for (std::int32_t i = 1; i <= kTabCount; ++i) {
            UICheckbox* box = CCommonUtil::FindChildComponent<UICheckbox>(self, kTabNames[static_cast<std::size_t>(i)]);
            if (!box) continue;
            box->radioButtonRoot = transform();
            if (i == 3) box->gameObject()->SetActive(false);
            if (i == 1) box->set_isChecked(true);
            CCommonUtil::SetButtonMessage(box->gameObject(), i, self, kTabMethod, 3);
        }
        iconArea_ = transform()->Find(kIconAreaName);
        otherArea_ = transform()->Find(kOtherAreaName);
        if (engine::Transform* other = otherArea_.get()) other->gameObject()->SetActive(false);
        else CScreenLogger::Log(std::string(kNoOtherAreaText));
        engine::Transform* area = iconArea_ ? iconArea_.get() : transform();
        CAssetRequestList* assets = CAssetRequestList::Find();
        for (std::int32_t k = 1; k <= kIconCount; ++k) {
            engine::GameObject* icon = assets ? assets->Fetch(iconOwnerName) : nullptr;
            // The throw leaves before iconsMade_ is set, so later tab selections keep returning
            // early.
            if (!icon) throw engine::NullReferenceError("slot tab window: no icon to fetch");
            if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, false);
            icon->transform()->SetParent(area, false);
            icon->transform()->set_localScale(engine::Vector3(kIconScale, kIconScale, kIconScale));
            // An icon without its numbered anchor keeps the position it came with. An anchor at
            // (10, 0, 0) puts its icon at (10, 40, 0).
            if (engine::Transform* anchor = area->Find(fmt::format("{}{}", kAnchorPrefix, k)))
                icon->transform()->set_localPosition(anchor->localPosition() + kIconOffset);
            icons_[static_cast<std::size_t>(k)] = icon->GetComponent<CItemIcon>();
        }
        iconsMade_ = true;
        // The owner refreshed the view as it showed it, before the icons were made.
        OnTabSelected(currentTab_);
    });
}

CItemIcon* CSlotTabWindow::GetIcon(std::int32_t k) const {
    return k >= 1 && k <= kIconCount ? icons_[static_cast<std::size_t>(k)].get() : nullptr;
}

void CSlotTabWindow::OnTabSelected(std::int32_t tab) {
    Guard([&] {
        // A refused tab leaves currentTab_ alone, so the last valid choice survives.
        if (tab < 1 || tab > kTabCount || !iconsMade_) return;
        // Clearing comes first because ShowSlotPage skips empty positions; without it they would
        // keep the previous page's item.
        ResetIcons();
        currentTab_ = tab;
        if (tab == 3) {
            ShowOtherArea(true);
            return;
        }
        ShowSlotPage(tab);
        // joins: CSlotTabWindow (icons 6 to 10: the preview of the mark lists' design row, its
        // current entry at its level)
    });
}

void CSlotTabWindow::ShowOtherArea(bool shown) {
    // The two areas are exclusive. When the icon area was not found, the icons hang on the window
    // itself and are not hidden here.
    if (engine::Transform* icons = iconArea_.get()) icons->gameObject()->SetActive(!shown);
    if (engine::Transform* other = otherArea_.get()) other->gameObject()->SetActive(shown);
}

void CSlotTabWindow::ResetIcons() {
    for (std::int32_t k = 1; k <= kIconCount; ++k)
        if (CItemIcon* icon = GetIcon(k)) {
            icon->gameObject()->SetActive(true);
            // joins: CSlotTabWindow (the icon's index, name and value labels, frame kind 2 and its default sprite)
            icon->Clear();
        }
}

void CSlotTabWindow::ShowSlotPage(std::int32_t page) {
    ShowOtherArea(false);
    CManagerHub* hub = AppGlobals::GetHub();
    const CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    if (!slots) return;
    // Page 2 reads positions 6 to 10, and (n - 1) % 5 + 1 maps them back to icons 1 to 5, so each
    // page reuses the same five icons.
    for (std::int32_t n = 5 * (page - 1) + 1; n <= 5 * page; ++n) {
        const TItemSlot slot = slots->GetPositionSlot(n);
        CItemIcon* icon = GetIcon((n - 1) % 5 + 1);
        if (slot.IsEmpty() || !icon) continue;
        icon->SetSlot(slot);
        // joins: CSlotTabWindow (the icon's name label and its two value labels)
    }
}
