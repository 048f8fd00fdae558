#pragma once
// The module 42 window. So far the player summary it is handed.
// joins: CModule42Window

#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule42Window : public CWindowBase {
    ENGINE_COMPONENT(CModule42Window, CWindowBase)
public:
    // The module 24 command 9 answer. joins: CModule42Window (the player's summary)
    void OnPlayerSummary(std::string_view message) { lastSummary_ = message; }
    const std::string& GetLastSummary() const noexcept { return lastSummary_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::string lastSummary_;
};
