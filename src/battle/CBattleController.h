#pragma once
// The battle's controller on the hub: for now only whether the battle view
// is on screen, which tips held during battle wait for.
// joins: CBattleController

#include "engine/objects/MonoBehaviour.h"

class CBattleController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBattleController, engine::MonoBehaviour)
public:
    CBattleController() = default;
    CBattleController(const CBattleController& other);

    bool IsBattleShown() const noexcept { return battleShown_; }
    // Set by the battle view as it opens and closes.
    void SetBattleShown(bool shown) noexcept { battleShown_ = shown; }

protected:
    void Awake() override;

private:
    bool battleShown_ = false;
};
