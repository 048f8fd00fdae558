#pragma once
// On the catching game's figure: an item of one of the four kinds that
// touches it is caught, its value added to the score (kept in 0..999), and
// handed to the game to finish.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"
#include "minigames/CMiniGameC.h"

class CMiniGameCCollector : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMiniGameCCollector, engine::MonoBehaviour)
public:
    bool IsHit() const noexcept { return hit_ != 0; }
    const TFallingItem& GetLastItem() const noexcept { return lastItem_; }
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The catch of an item's object, as a touch reports it.
    void Catch(engine::GameObject* other);

private:
    TFallingItem lastItem_;
    std::uint8_t hit_ = 0;
};
