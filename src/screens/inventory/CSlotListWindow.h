#pragma once
// The slot list window: the player edits the item mark lists on a working
// copy and saves them. Only what the mark lists read of it is here so far.
// joins: CSlotListWindow

#include <array>
#include <cstdint>
#include <functional>

#include "player/CItemMarkLists.h"
#include "player/TItemSlot.h"
#include "ui/CWindowBase.h"

class CSlotListWindow : public CWindowBase {
    ENGINE_COMPONENT(CSlotListWindow, CWindowBase)
public:
    static constexpr std::int32_t kColumns = CItemMarkLists::kColumns;

    // The step a save may start (0 = none).
    std::uint16_t GetCurrentTarget() const noexcept { return currentTarget_; }
    void SetCurrentTarget(std::uint16_t target) noexcept { currentTarget_ = target; }
    bool GetGaugeCheck() const noexcept { return gaugeCheck_; }
    void SetGaugeCheck(bool on) noexcept { gaugeCheck_ = on; }
    bool GetRequirementSwitch() const noexcept { return requirementSwitch_; }
    void SetRequirementSwitch(bool on) noexcept { requirementSwitch_ = on; }
    bool GetSendTargetSwitch() const noexcept { return sendTargetSwitch_; }
    void SetSendTargetSwitch(bool on) noexcept { sendTargetSwitch_ = on; }
    // Column 1 to 5; 0 for any other.
    std::int32_t GetRequirement(std::int32_t column) const noexcept;
    void SetRequirement(std::int32_t column, std::int32_t value) noexcept;
    // The sum of the slots' values and the smallest of them.
    void SumSlotValues(std::int32_t& sum, std::int32_t& smallest) const noexcept;
    void SetSlotValues(std::int32_t sum, std::int32_t smallest) noexcept;
    // The record shown for a mark value; the empty record when none.
    TItemSlot GetMarkRecord(std::int32_t markValue) const;
    void SetMarkRecord(std::int32_t markValue, const TItemSlot& record);

    // How fast the window's item list moves.
    float GetListMotion() const noexcept { return listMotion_; }
    void SetListMotion(float motion) noexcept { listMotion_ = motion; }

    // Opening a list is not built yet: the window keeps the list number and
    // the selected index it was given.
    void Open(std::int32_t listNumber) noexcept { openedList_ = listNumber; }
    std::int32_t GetOpenedList() const noexcept { return openedList_; }
    void SetSelectedIndex(std::int32_t index) noexcept { selectedIndex_ = index; }
    std::int32_t GetSelectedIndex() const noexcept { return selectedIndex_; }
    // Run after the window closes.
    std::function<void()> closeCallback;

    // Takes a fresh working copy from the mark lists.
    void TakeWorkingCopy(CItemMarkLists& lists) { lists.CopyListsOut(workingCopy_); }
    const CItemMarkLists::TListCopy& GetWorkingCopy() const noexcept { return workingCopy_; }

protected:
    void Awake() override;

private:
    CItemMarkLists::TListCopy workingCopy_{};
    std::array<std::int32_t, kColumns + 1> requirements_{};
    float listMotion_ = 0.0f;
    std::int32_t slotSum_ = 0;
    std::int32_t slotSmallest_ = 0;
    std::int32_t markValue_ = 0;
    std::int32_t openedList_ = 0;
    std::int32_t selectedIndex_ = 0;
    TItemSlot markRecord_;
    std::uint16_t currentTarget_ = 0;
    bool gaugeCheck_ = false;
    bool requirementSwitch_ = false;
    bool sendTargetSwitch_ = false;
};
