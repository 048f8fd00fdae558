#pragma once
// The module 17 item window. Only what the guide's third item lesson uses of
// it is here so far: its four guide-wait flags, the objects it lets through
// the guide's input gate, the selected item and the cell option. Its cells,
// control and refresh join with the window.
// joins: CModule17ItemWindow

#include <array>
#include <cstdint>
#include <vector>

#include "engine/objects/GameObject.h"
#include "ui/CWindowBase.h"

class CModule17ItemWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17ItemWindow, CWindowBase)
  public:
    static constexpr std::size_t kWaits = 4;

    // Guide waits 1 to 4.
    bool IsGuideWaitArmed(std::int32_t wait) const noexcept;
    void ArmGuideWait() noexcept { SetWait(1); }
    // The cells join the guide's allowed list; wait 2.
    void AllowCellsAndWait();
    void ArmGuideWait3() noexcept { SetWait(3); }
    // The control joins the guide's allowed list; waits 1 and 4.
    void AllowControlAndWait();
    // The awaited use of a wait happened: it clears and the guide advances.
    void OnGuidedUse(std::int32_t wait);
    void SelectItem(std::int32_t itemId) noexcept { selectedItem_ = itemId; }
    std::int32_t GetSelectedItem() const noexcept { return selectedItem_; }
    void SetCellOption(bool on) noexcept { cellOption_ = on; }
    bool GetCellOption() const noexcept { return cellOption_; }
    // The guide's use is over: every wait cleared.
    void EndGuide() noexcept { waits_ = {}; }
    void SetCells(const std::vector<engine::GameObject*>& cells);
    void SetControlObject(engine::GameObject* control) { control_ = control; }

    // The cost of what the window's slots hold; the module 17 controller
    // keeps it when an execute's record list starts.
    // joins: CModule17ItemWindow (the cost its main item and materials make)
    std::int32_t GetCost() const noexcept { return cost_; }
    void SetCost(std::int32_t cost) noexcept { cost_ = cost; }
    // An execute's record list ended with the cost kept at its start.
    void OnExecuteResult(std::int32_t cost);
    // Hides the window, or shows it and refreshes it.
    void SetVisible(bool visible);

  protected:
    void Awake() override;

  private:
    void SetWait(std::int32_t wait) noexcept { waits_[static_cast<std::size_t>(wait - 1)] = true; }

    std::array<bool, kWaits> waits_{};
    std::vector<engine::Ref<engine::GameObject>> cells_;
    engine::Ref<engine::GameObject> control_;
    std::int32_t selectedItem_ = 0;
    std::int32_t cost_ = 0;
    bool cellOption_ = false;
};
