#pragma once
// The primary button's phase in this frame, as the pointer helpers read it
// from the engine's input (mouse button 0, which the first touch also
// presses), and the inertia the swipe trackers share.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"

namespace pointer_input {

// 0 none, 1 went down, 2 held, 3 went up.
inline std::int32_t ReadPhase() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Mouse0)) return 1;
    if (Input::GetKeyUp(KeyCode::Mouse0)) return 3;
    if (Input::GetKey(KeyCode::Mouse0)) return 2;
    return 0;
}

inline bool IsZero(const engine::Vector3& v) noexcept { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The smoothed pointer velocity of one held frame.
inline engine::Vector3 SmoothVelocity(const engine::Vector3& velocity, const engine::Vector3& delta) {
    return engine::Vector3::Lerp(velocity, velocity + delta * 0.35f, 0.67f);
}

}  // namespace pointer_input
