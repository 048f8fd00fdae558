#pragma once
// Hears the scene; its volume and pause switch are process-wide.

#include "engine/objects/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener, Behaviour)
public:
    AudioListener() = default;

    static float volume() noexcept;
    static void set_volume(float value) noexcept;
    static bool pause() noexcept;
    static void set_pause(bool value);
};

}  // namespace engine
