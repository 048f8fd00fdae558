#pragma once
// The module 3 command 103 window. Only its flag and the two values it is
// opened with so far.
// joins: CModule3Cmd103Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule3Cmd103Window : public CWindowBase {
    ENGINE_COMPONENT(CModule3Cmd103Window, CWindowBase)
public:
    void SetFlag(bool on) noexcept { flag_ = on; }
    bool GetFlag() const noexcept { return flag_; }
    // Stores both values; a window not shown yet is opened through the
    // window registry.
    void SetValues(std::int32_t mode, std::int32_t value);
    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetValue() const noexcept { return value_; }

private:
    std::int32_t mode_ = 0;
    std::int32_t value_ = 0;
    bool flag_ = false;
};
