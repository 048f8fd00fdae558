#pragma once
// The module 12 window: the two positions, the result and the cost. So far
// what the module 12 controller hands it.
// joins: CModule12Window

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule12Window : public CWindowBase {
    ENGINE_COMPONENT(CModule12Window, CWindowBase)
public:
    struct TSlotView {
        bool filled = false;
        std::string text;
        std::int32_t count = 0;
    };
    // Position 1 or 2. joins: CModule12Window (the position's icon and labels)
    void FillSlot(std::int32_t position, bool filled, std::string_view text = {}, std::int32_t count = 0,
                  std::int32_t extra = 0);
    const TSlotView& GetSlotView(std::int32_t position) const;
    // joins: CModule12Window (the result's item on show)
    void SetResult(std::uint16_t itemId) noexcept { resultItem_ = itemId; }
    std::uint16_t GetResult() const noexcept { return resultItem_; }
    // joins: CModule12Window (the value label)
    void RefreshValueLabel() noexcept { ++valueRefreshes_; }
    void HideCountLabel() noexcept { countLabelHidden_ = true; }
    bool IsCountLabelHidden() const noexcept { return countLabelHidden_; }
    void SetCost(std::int32_t cost) noexcept { cost_ = cost; }
    std::int32_t GetCost() const noexcept { return cost_; }
    std::int32_t GetValueRefreshes() const noexcept { return valueRefreshes_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::array<TSlotView, 3> slots_{};
    std::uint16_t resultItem_ = 0;
    std::int32_t valueRefreshes_ = 0;
    bool countLabelHidden_ = false;
    std::int32_t cost_ = -1;
};
