#pragma once
// Full-screen effects shown by name, each reporting a follow-up event. So
// far it only keeps what it was asked; nothing is shown yet.
// joins: CScreenEffects

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CScreenEffects : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenEffects, engine::MonoBehaviour)
public:
    struct TEffect {
        std::string name;
        std::int32_t followUp = 0;
    };
    void ShowEffect(std::string_view name, std::int32_t followUpEvent);
    // Screen-effect mode 4 with its value.
    void SetMode4(std::int32_t value) noexcept { mode4Value_ = value; }
    std::int32_t GetMode4Value() const noexcept { return mode4Value_; }
    const std::vector<TEffect>& GetRequestedEffects() const noexcept { return effects_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<TEffect> effects_;
    std::int32_t mode4Value_ = 0;
};
