#pragma once
// The battle controller: reads module 10 and drives the battle views. Only the
// two flags the item mark lists set on a save are here so far.
// joins: CBattleController

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CBattleController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBattleController, engine::MonoBehaviour)
public:
    // Set when a save of the mark lists starts a step with a target.
    std::uint8_t GetStartFlag() const noexcept { return startFlag_; }
    void SetStartFlag(std::uint8_t value) noexcept { startFlag_ = value; }
    // A start request went to the server.
    void MarkStartRequested() noexcept { startRequested_ = true; }
    bool IsStartRequested() const noexcept { return startRequested_; }

private:
    std::uint8_t startFlag_ = 0;
    bool startRequested_ = false;
};
