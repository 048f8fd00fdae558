#include "screens/inventory/CSlotListWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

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
