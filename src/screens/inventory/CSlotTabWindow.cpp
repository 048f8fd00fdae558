/*
 * Fills ten item icons for the selected tab and refills them on every tab change or refresh. Start
 * wires the tab checkboxes to OnTabSelected by name, fetches and places the icons, then selects
 * the current tab itself, since earlier selections are dropped while iconsMade_ is false. A
 * selection first resets the icons, because the two fill steps skip empty entries and rely on that
 * blank state. Icons 1 to 5 then come from the slot list window, and 6 to 10 from the design
 * tables and the mark lists.
 */
#include "screens/inventory/CSlotTabWindow.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CItemMarkLists.h"
#include "screens/inventory/CSlotListWindow.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

// Tab clicks arrive through the method name in kTabMethod, so the name registered here and that
// string must stay the same.
ENGINE_REGISTER(CSlotTabWindow, ENGINE_METHOD(OnTabSelected));

namespace {

// The design-row and item fields the preview reads.
std::int32_t SlotTabFirstPercentage(const TDataTable03Row& row) { return row.int16; }
std::int32_t SlotTabSecondPercentage(const TDataTable03Row& row) { return row.int18; }
std::int32_t SlotTabDefaultFirst(const TItemRow& item) { return item.slotValueA; }
std::int32_t SlotTabDefaultSecond(const TItemRow& item) { return item.slotNumber; }
std::int32_t SlotTabFirstGrowthKey(const TItemRow& item) { return item.windowValueA; }
std::int32_t SlotTabSecondGrowthKey(const TItemRow& item) { return item.windowValueB; }

// value x percentage / 100, or value x factor without a percentage, in 32 bits.
std::int32_t SlotTabScaled(std::int32_t value, std::int32_t percentage, std::int32_t factor) {
    // Widening first keeps the product from overflowing before the clamp. The division truncates:
    // 25 at 150 percent gives 37, while 25 with percentage 0 and factor 3 gives 75.
    const std::int64_t v = value;
    return server_math::Clamp32(percentage != 0 ? v * percentage / 100 : v * factor);
}

const CDataTable03Row* SlotTabDesignRow(std::int32_t id) {
    const CDataTable03* table = CTableRegistry::GetTable03();
    // The range test comes before the narrowing cast, otherwise an id of 65537 would wrap round to
    // row 1.
    return table && id > 0 && id <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
}

const CDataTable04Row* SlotTabEntryRow(std::int32_t id) {
    const CDataTable04* table = CTableRegistry::GetTable04();
    return table ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
}

}  // namespace

const engine::Vector3 CSlotTabWindow::kIconOffset{0.0f, 40.0f, 0.0f};

void CSlotTabWindow::Start() {
    Guard([this] {
        BindEvents();
        engine::GameObject* self = gameObject();
        for (std::int32_t i = 1; i <= kTabCount; ++i) {
            UICheckbox* box = CCommonUtil::FindChildComponent<UICheckbox>(self, kTabNames[static_cast<std::size_t>(i)]);
            if (!box) continue;
            box->radioButtonRoot = transform();
            // Tab 3 is hidden but still gets its message wired below, so it works if its object is
            // activated again.
            if (i == 3) box->gameObject()->SetActive(false);
            if (i == 1) box->set_isChecked(true);
            CCommonUtil::SetButtonMessage(box->gameObject(), i, self, kTabMethod, 3);
        }
        iconArea_ = transform()->Find(kIconAreaName);
        otherArea_ = transform()->Find(kOtherAreaName);
        if (engine::Transform* other = otherArea_.get()) other->gameObject()->SetActive(false);
        else CScreenLogger::Log(std::string(kNoOtherAreaText));
        // Without an icon area the icons hang directly under the window, and ShowOtherArea then
        // has no icon parent to hide.
        engine::Transform* area = iconArea_ ? iconArea_.get() : transform();
        // A failed fetch ends the start: the icons made so far stay and serve.
        iconsMade_ = true;
        CAssetRequestList* assets = CAssetRequestList::Find();
        for (std::int32_t k = 1; k <= kIconCount; ++k) {
            engine::GameObject* icon = assets ? assets->Fetch(iconOwnerName) : nullptr;
            // Throwing here also skips the closing OnTabSelected, so the icons already made are
            // first filled by a later selection or refresh.
            if (!icon) throw engine::NullReferenceError("slot tab window: no icon to fetch");
            if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, false);
            icon->transform()->SetParent(area, false);
            icon->transform()->set_localScale(engine::Vector3(kIconScale, kIconScale, kIconScale));
            // Anchors are siblings of the icons, so their local positions share one space: an
            // anchor at (100, -50, 0) puts its icon at (100, -10, 0). Without an anchor the icon
            // keeps its position.
            if (engine::Transform* anchor = area->Find(fmt::format("{}{}", kAnchorPrefix, k)))
                icon->transform()->set_localPosition(anchor->localPosition() + kIconOffset);
            icons_[static_cast<std::size_t>(k)] = icon->GetComponent<CItemIcon>();
        }
        // The owner refreshed the view as it showed it, before the icons were made.
        OnTabSelected(currentTab_);
    });
}

// Numbering starts at 1 and element 0 stays unused. Null means out of range, not made or no longer
// there, so callers must check.
CItemIcon* CSlotTabWindow::GetIcon(std::int32_t k) const {
    return k >= 1 && k <= kIconCount ? icons_[static_cast<std::size_t>(k)].get() : nullptr;
}

void CSlotTabWindow::OnTabSelected(std::int32_t tab) {
    Guard([&] {
        if (tab < 1 || tab > kTabCount || !iconsMade_) return;
        ResetIcons();
        // Stored before anything is shown, so RefreshCurrentTab repeats this tab even if filling
        // it throws.
        currentTab_ = tab;
        if (tab == 3) {
            ShowOtherArea(true);
            return;
        }
        ShowSlotPage(tab);
        ShowPreview(tab);
    });
}

void CSlotTabWindow::ShowOtherArea(bool shown) {
    if (engine::Transform* icons = iconArea_.get()) icons->gameObject()->SetActive(!shown);
    if (engine::Transform* other = otherArea_.get()) other->gameObject()->SetActive(shown);
}

void CSlotTabWindow::ResetIcons() {
    for (std::int32_t k = 1; k <= kIconCount; ++k)
        if (CItemIcon* icon = GetIcon(k)) {
            icon->gameObject()->SetActive(true);
            // Both rows of icons are labelled 1 to 5: icon 7 gets (7 - 1) % 5 + 1 = 2.
            icon->SetCountLabel(static_cast<std::uint8_t>((k - 1) % 5 + 1), true);
            icon->SetTextLabel("", true);
            icon->SetValuePair(0, 0, false);
            icon->Clear();
            icon->SetBackground(2);
            icon->ResetFrameSprite();
        }
}

void CSlotTabWindow::ShowSlotPage(std::int32_t page) {
    // Runs before the slot list check, so leaving tab 3 brings the icons back even when there is
    // no list to show.
    ShowOtherArea(false);
    CManagerHub* hub = AppGlobals::GetHub();
    const CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    if (!slots) return;
    // Page 2 covers positions 6 to 10, and position 8 lands on icon 3.
    for (std::int32_t n = 5 * (page - 1) + 1; n <= 5 * page; ++n) {
        const TItemSlot slot = slots->GetSlotAt(n);
        CItemIcon* icon = GetIcon((n - 1) % 5 + 1);
        if (slot.ItemId == 0 || !icon) continue;
        icon->SetSlot(slot);
        icon->SetTextLabel(slot.Name, true);
        icon->SetValuePair(slot.Stat2, slot.Stat1, true);
    }
}

// Uses the mark lists' preview row, level and flag unless a current record exists, whose row and
// flag then take over. The preview level remains as the bonus if the record's row has no selected
// entry to measure against.
void CSlotTabWindow::ShowPreview(std::int32_t tab) {
    CManagerHub* hub = AppGlobals::GetHub();
    const CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr;
    if (!lists) throw engine::NullReferenceError("slot tab window: no item mark lists");
    std::int32_t rowId = lists->GetPreviewRowId();
    std::int32_t bonus = lists->GetPreviewLevel();
    bool flag = lists->GetPreviewFlag();
    const std::optional<CItemMarkLists::TCurrentRecord> record = lists->GetCurrentRecord();
    if (record) {
        rowId = record->rowId;
        flag = record->flag;
        const CDataTable03Row* current = SlotTabDesignRow(rowId);
        if (current && current->Data().selector >= 1)
            if (const CDataTable04Row* entry = SlotTabEntryRow(current->Data().GetSelectedEntry()))
                bonus = std::max(server_math::Sub(record->level, entry->Data().byte3), 0);
    }
    const CDataTable03Row* row = SlotTabDesignRow(rowId);
    if (!row) return;
    const TDataTable03Row& design = row->Data();
    const std::int32_t e = design.selector;
    // 0 highlights nothing. A selector of 7 matches no entry on tab 1 and becomes entry 2 on tab
    // 2.
    const std::int32_t highlight = e <= 0 ? 0 : tab == 1 ? e : (e - 1) % 5 + 1;
    const auto& list = tab == 1 ? design.listA : design.listB;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CDataTable16* growth = CTableRegistry::GetTable16();
    for (std::int32_t i = 1; i <= 5; ++i) {
        const CDataTable04Row* entryRow = SlotTabEntryRow(list[static_cast<std::size_t>(i)] & 0xFFFF);
        if (!entryRow) continue;
        const TDataTable04Data& entry = entryRow->Data();
        const CItemRow* itemRow = items ? items->GetRow(entry.word2) : nullptr;
        if (!itemRow) continue;
        const TItemRow& item = itemRow->Data();
        // A zero in the entry means it has no value of its own, so the item's default applies.
        std::int32_t first = entry.word5 != 0 ? entry.word5 : SlotTabDefaultFirst(item);
        std::int32_t second = entry.int4 != 0 ? entry.int4 : SlotTabDefaultSecond(item);
        if (i == highlight) {
            // Keeps the growth lookup within 0 to kMaxLevel: 250 plus a bonus of 10 gives 255.
            const auto level = static_cast<std::uint32_t>(std::clamp(server_math::Add(entry.byte3, bonus), 0, kMaxLevel));
            if (growth) {
                first = growth->AddValue(SlotTabFirstGrowthKey(item), level, first);
                second = growth->AddValue(SlotTabSecondGrowthKey(item), level, second);
            }
            // Scaling follows growth, so it multiplies the grown values rather than the base ones.
            if (flag) {
                first = SlotTabScaled(first, SlotTabFirstPercentage(design), kFirstFlagFactor);
                second = SlotTabScaled(second, SlotTabSecondPercentage(design), kSecondFlagFactor);
            }
            // Must come last: the record's value replaces whatever growth and scaling made of the
            // second number.
            if (record) second = record->value;
        }
        CItemIcon* icon = GetIcon(5 + i);
        // Icons are made in ascending order, so after a failed fetch the later ones are missing
        // too.
        if (!icon) return;
        TItemSlot shown;
        shown.ItemId = entry.word2;
        icon->SetSlot(shown);
        icon->SetTextLabel(item.name, true);
        icon->SetValuePair(first, second, true);
    }
}
