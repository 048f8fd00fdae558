#pragma once
// The module 17 item result window: shows the next record of the module 17
// controller's window state, an item as it is now against what it was. So
// far only its entry point, which the controller runs after the item window
// was hidden.
// joins: CModule17ResultWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule17ResultWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17ResultWindow, CWindowBase)
public:
    // Shows the next record of the window state.
    void Present();
    std::int32_t GetPresentCount() const noexcept { return presents_; }

private:
    std::int32_t presents_ = 0;
};
