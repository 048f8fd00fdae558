#pragma once
// The module 29 window. Only whether it wants the main window's indicator
// so far; its records come with the window itself.
// joins: CModule29Window

#include <cstdint>
#include <optional>

#include "ui/CWindowBase.h"

class CModule29Window : public CWindowBase {
    ENGINE_COMPONENT(CModule29Window, CWindowBase)
public:
    // False without a current record or while the module 19 window is
    // shown; otherwise whether the current record's flag byte is 1.
    bool IsIndicatorWanted() const;
    void SetCurrentFlag(std::optional<std::uint8_t> flag) noexcept { currentFlag_ = flag; }
    // The percentage the module 17 item window's cost is taken at; 0 leaves it whole.
    // joins: CModule29Window (its record sets it)
    std::uint8_t GetRatePercent() const noexcept { return ratePercent_; }
    void SetRatePercent(std::uint8_t percent) noexcept { ratePercent_ = percent; }

private:
    std::optional<std::uint8_t> currentFlag_;
    std::uint8_t ratePercent_ = 0;
};
