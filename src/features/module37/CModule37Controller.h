#pragma once
// The module 37 controller. Only its mode byte so far (1 while the feature
// is open to the player); a change refreshes the main window's button.
// joins: CModule37Controller

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CModule37Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule37Controller, engine::MonoBehaviour)
public:
    std::uint8_t GetMode() const noexcept { return mode_; }
    void SetMode(std::uint8_t mode);

protected:
    void Awake() override;

private:
    std::uint8_t mode_ = 0;
};
