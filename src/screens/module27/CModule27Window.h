#pragma once
// The module 27 window. So far only the value an event gives it.
// joins: CModule27Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule27Window : public CWindowBase {
    ENGINE_COMPONENT(CModule27Window, CWindowBase)
public:
    void SetValue(std::int32_t value) noexcept { value_ = value; }
    std::int32_t GetValue() const noexcept { return value_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t value_ = 0;
};
