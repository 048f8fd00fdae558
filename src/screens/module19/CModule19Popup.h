#pragma once
// The module 19 popup. So far the module 40 update it is told of.
// joins: CModule19Popup

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule19Popup : public CWindowBase {
    ENGINE_COMPONENT(CModule19Popup, CWindowBase)
public:
    // Flagged module 40 entries went. joins: CModule19Popup (stage 1 while on its module 40 page)
    void OnModule40Update() noexcept { ++module40Updates_; }
    std::int32_t GetModule40Updates() const noexcept { return module40Updates_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t module40Updates_ = 0;
};
