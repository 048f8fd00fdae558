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

private:
    std::optional<std::uint8_t> currentFlag_;
};
