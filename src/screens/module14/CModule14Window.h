#pragma once
// The module 14 window. So far only a count of the main page's requests;
// the page is not built yet.
// joins: CModule14Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule14Window : public CWindowBase {
    ENGINE_COMPONENT(CModule14Window, CWindowBase)
public:
    void ShowMain() noexcept { ++mainRequests_; }
    std::int32_t GetMainRequests() const noexcept { return mainRequests_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t mainRequests_ = 0;
};
