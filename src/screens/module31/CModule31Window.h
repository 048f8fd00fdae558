#pragma once
// The module 31 window. Only what the hub reads of it for the main window's
// badge is here so far: the badge mode and the badge count.
// joins: CModule31Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule31Window : public CWindowBase {
    ENGINE_COMPONENT(CModule31Window, CWindowBase)
public:
    // Mode 1 and above: the badge counts only while the player is below the level cap.
    std::int32_t GetBadgeMode() const noexcept { return badgeMode_; }
    void SetBadgeMode(std::int32_t mode) noexcept { badgeMode_ = mode; }
    std::int32_t GetBadgeCount() const noexcept { return badgeCount_; }
    void SetBadgeCount(std::int32_t count) noexcept { badgeCount_ = count; }

protected:
    void Awake() override;

private:
    std::int32_t badgeMode_ = 0;
    std::int32_t badgeCount_ = 0;
};
