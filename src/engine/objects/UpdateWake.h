#pragma once
// What brings a script whose Update sleeps back into the Update pass (see
// MonoBehaviour::SleepUpdate).

#include <cstdint>

namespace engine {

enum UpdateWake : std::uint8_t {
    kWakeNone = 0,
    // A frame with an input event, or with a key, button or touch held.
    kWakeOnInput = 1u << 0,
    // An object added, destroyed, renamed or switched on or off, or a
    // component added to or destroyed on one.
    kWakeOnScene = 1u << 1,
    // A transform moved, a collider changed, the screen's size or orientation
    // or a camera's settings changed: what places or casts against the world.
    kWakeOnMove = 1u << 2,
};

}  // namespace engine
