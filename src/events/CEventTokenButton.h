#pragma once
// A button that runs one event of the event engine: its configured event id
// becomes an event token for the logged-in player, which the event manager
// is asked to run.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CEventTokenButton : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEventTokenButton, engine::MonoBehaviour)
public:
    // The scene object that carries the event manager, and the child whose
    // sprite shows the in-front switch.
    static constexpr std::string_view kEventManagerObject = "EventManager";
    static constexpr std::string_view kFrontSpriteChild = "Front";
    static constexpr float kFrontDepth = -5.0f;
    static constexpr float kBackDepth = 15.0f;

    std::int32_t eventId = 0;
    std::uint8_t inFront = 0;

    void Setup();
    void Trigger();
    bool HasEventManager() const { return eventManager_.get() != nullptr; }

protected:
    void Start() override { Setup(); }

private:
    engine::Ref<engine::GameObject> eventManager_;
};
