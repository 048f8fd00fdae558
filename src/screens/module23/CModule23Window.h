#pragma once
// The module 23 window. So far its badge, which the module 40 controller
// sets from slot 1's state.
// joins: CModule23Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule23Window : public CWindowBase {
    ENGINE_COMPONENT(CModule23Window, CWindowBase)
public:
    // 1 shows the badge, 0 hides it. joins: CModule23Window (the badge's object)
    void SetBadge(std::int32_t on) noexcept { badge_ = on; }
    std::int32_t GetBadge() const noexcept { return badge_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t badge_ = -1;
};
