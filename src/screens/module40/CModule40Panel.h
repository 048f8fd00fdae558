#pragma once
// The module 40 panel: the two slots' countdowns and their claim buttons.
// So far the countdown it shows, in whole minutes, and the slot it opened for.
// joins: CModule40Panel

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule40Panel : public CWindowBase {
    ENGINE_COMPONENT(CModule40Panel, CWindowBase)
public:
    // Reads the controller's countdown of the slot it shows (slot 1 until it
    // opens for one), in whole minutes.
    void RefreshTime();
    // Opens for the slot with that countdown. joins: CModule40Panel (its root and buttons)
    void Open(std::int32_t slot, std::int32_t seconds);
    std::int32_t GetShownMinutes() const noexcept { return shownMinutes_; }
    std::int32_t GetOpenSlot() const noexcept { return openSlot_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t shownMinutes_ = 0;
    std::int32_t openSlot_ = 0;
};
