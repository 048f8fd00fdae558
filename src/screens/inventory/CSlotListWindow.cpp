#include "screens/inventory/CSlotListWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "guide/CGuideController.h"

ENGINE_REGISTER(CSlotListWindow);

void CSlotListWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::SlotListWindow, this);
}

std::int32_t CSlotListWindow::GetRequirement(std::int32_t column) const noexcept {
    return column >= 1 && column <= kColumns ? requirements_[static_cast<std::size_t>(column)] : 0;
}

void CSlotListWindow::SetRequirement(std::int32_t column, std::int32_t value) noexcept {
    if (column >= 1 && column <= kColumns) requirements_[static_cast<std::size_t>(column)] = value;
}

void CSlotListWindow::SumSlotValues(std::int32_t& sum, std::int32_t& smallest) const noexcept {
    sum = slotSum_;
    smallest = slotSmallest_;
}

void CSlotListWindow::SetSlotValues(std::int32_t sum, std::int32_t smallest) noexcept {
    slotSum_ = sum;
    slotSmallest_ = smallest;
}

TItemSlot CSlotListWindow::GetMarkRecord(std::int32_t markValue) const {
    return markValue != 0 && markValue == markValue_ ? markRecord_ : TItemSlot{};
}

void CSlotListWindow::SetMarkRecord(std::int32_t markValue, const TItemSlot& record) {
    markValue_ = markValue;
    markRecord_ = record;
}

// ---- the guide's members

namespace {

CGuideController* HubGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

}  // namespace

void CSlotListWindow::AllowCellsAndWait() {
    if (CGuideController* guide = HubGuide())
        for (const auto& cell : pageCells_) guide->AllowObject(cell.get());
    guideWait_ = true;
}

void CSlotListWindow::AllowButtonAndWait() {
    if (CGuideController* guide = HubGuide()) guide->AllowObject(button_.get());
    guideWait_ = true;
}

void CSlotListWindow::OnGuidedUse() {
    if (!guideWait_) return;
    guideWait_ = false;
    if (CGuideController* guide = HubGuide()) guide->AdvanceStep();
}

void CSlotListWindow::SetMarker(bool shown) {
    markerShown_ = shown;
    if (engine::GameObject* marker = marker_.get()) marker->SetActive(shown);
}

void CSlotListWindow::SetPageCells(const std::vector<engine::GameObject*>& cells) {
    for (std::size_t i = 0; i < pageCells_.size(); ++i) pageCells_[i] = i < cells.size() ? cells[i] : nullptr;
}

std::int32_t CSlotListWindow::CountEmptySlots() const noexcept {
    std::int32_t empty = 0;
    for (std::int32_t item : slotItems_)
        if (item == 0) ++empty;
    return empty;
}

bool CSlotListWindow::HoldsSameKindAs(std::int32_t itemId) const {
    try {
        const CItemTable* table = CTableRegistry::GetItemTable();
        const CItemRow* given = table && itemId > 0 && itemId <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(itemId))
                                                                        : nullptr;
        if (!given) return false;
        for (std::int32_t item : slotItems_) {
            if (item <= 0 || item > 0xFFFF) continue;
            const CItemRow* row = table->GetRow(static_cast<std::uint16_t>(item));
            if (row && row->GetItemKind() == given->GetItemKind()) return true;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return false;
}
