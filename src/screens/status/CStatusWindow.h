#pragma once
// The persistent status window with its counter and level. So far it keeps
// the values given to it; nothing is drawn or played yet.
// joins: CStatusWindow

#include <cstdint>
#include <string>

#include "ui/CWindowBase.h"

class CStatusWindow : public CWindowBase {
    ENGINE_COMPONENT(CStatusWindow, CWindowBase)
public:
    void ShowCounter(std::uint16_t kind, std::int32_t value) noexcept {
        counterKind_ = kind;
        counterValue_ = value;
    }
    std::uint16_t GetCounterKind() const noexcept { return counterKind_; }
    std::int32_t GetCounterValue() const noexcept { return counterValue_; }
    void SetLevel(std::int32_t value) noexcept { level_ = value; }
    std::int32_t GetLevel() const noexcept { return level_; }
    void StopCounterSound() noexcept { counterSound_.clear(); }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::string counterSound_;
    std::int32_t counterValue_ = 0;
    std::int32_t level_ = 0;
    std::uint16_t counterKind_ = 0;
};
