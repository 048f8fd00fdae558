#pragma once
// The battle controller: reads module 10 and drives the battle views. So far
// only what other parts read of it: whether the battle view is on screen
// (tips held during battle wait for it) and the two flags a save of the item
// mark lists sets.
// joins: CBattleController

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CBattleController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBattleController, engine::MonoBehaviour)
public:
    CBattleController() = default;
    CBattleController(const CBattleController& other);

    bool IsBattleShown() const noexcept { return battleShown_; }
    // Set by the battle view as it opens and closes.
    void SetBattleShown(bool shown) noexcept { battleShown_ = shown; }

    // Set when a save of the mark lists starts a step with a target.
    std::uint8_t GetStartFlag() const noexcept { return startFlag_; }
    void SetStartFlag(std::uint8_t value) noexcept { startFlag_ = value; }
    // A start request went to the server.
    void MarkStartRequested() noexcept { startRequested_ = true; }
    bool IsStartRequested() const noexcept { return startRequested_; }

protected:
    void Awake() override;

private:
    bool battleShown_ = false;
    std::uint8_t startFlag_ = 0;
    bool startRequested_ = false;
};
