#pragma once
// The slot list window: the player edits the item mark lists on a working
// copy and saves them. Only what the mark lists read of it is here so far.
// joins: CSlotListWindow

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/objects/GameObject.h"

#include "player/CItemMarkLists.h"
#include "data/TItemSlot.h"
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

    // ---- what the guide's item lessons use of the window. The page cells,
    // its button and its slots join with the window; until then the owner
    // gives them. joins: CSlotListWindow (page view, button, slots)
    static constexpr std::size_t kPageCells = 8;
    // The guide wait: the window advances the guide once (clearing the wait)
    // on the awaited use.
    void ArmGuideWait() noexcept { guideWait_ = true; }
    bool IsGuideWaitArmed() const noexcept { return guideWait_; }
    // The page cells' objects join the guide's allowed list; then the wait is set.
    void AllowCellsAndWait();
    // The button's object joins the guide's allowed list; then the wait is set.
    void AllowButtonAndWait();
    // The awaited use happened (a cell picked, the button pressed).
    void OnGuidedUse();
    void SelectItem(std::int32_t itemId) noexcept { selectedItem_ = itemId; }
    std::int32_t GetSelectedItem() const noexcept { return selectedItem_; }
    void SetCellHighlight(bool on) noexcept { cellHighlight_ = on; }
    bool GetCellHighlight() const noexcept { return cellHighlight_; }
    void SetMarker(bool shown);
    bool IsMarkerShown() const noexcept { return markerShown_; }
    void SetPageCells(const std::vector<engine::GameObject*>& cells);
    void SetButtonObject(engine::GameObject* button) { button_ = button; }
    void SetMarkerObject(engine::GameObject* marker) { marker_ = marker; }
    // The item id at each slot position (0 for a free one).
    void SetSlotItems(std::vector<std::int32_t> items) { slotItems_ = std::move(items); }
    // Slot positions that hold no item.
    std::int32_t CountEmptySlots() const noexcept;
    // Whether an item of its slots has an item row of the same kind as that
    // item's row; false without that row. Failures are logged (false).
    bool HoldsSameKindAs(std::int32_t itemId) const;
    // A module 24 contact left the list. joins: CSlotListWindow (drops that player's row)
    void RemoveEntry(std::int32_t playerId) noexcept { removedPlayerId_ = playerId; }
    std::int32_t GetRemovedPlayerId() const noexcept { return removedPlayerId_; }
    // joins: CSlotListWindow (rebuilds its rows while shown)
    void RefreshIfShown() noexcept {
        if (IsShown()) ++refreshes_;
    }
    std::int32_t GetRefreshes() const noexcept { return refreshes_; }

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
    std::int32_t removedPlayerId_ = 0;
    std::int32_t refreshes_ = 0;
    std::int32_t selectedIndex_ = 0;
    TItemSlot markRecord_;
    std::uint16_t currentTarget_ = 0;
    bool gaugeCheck_ = false;
    bool requirementSwitch_ = false;
    bool sendTargetSwitch_ = false;

    std::array<engine::Ref<engine::GameObject>, kPageCells> pageCells_;
    engine::Ref<engine::GameObject> button_;
    engine::Ref<engine::GameObject> marker_;
    std::vector<std::int32_t> slotItems_;
    std::int32_t selectedItem_ = 0;
    bool guideWait_ = false;
    bool cellHighlight_ = false;
    bool markerShown_ = false;
};
