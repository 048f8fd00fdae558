#pragma once
// The primary button's phase in this frame, as the pointer helpers read it
// from the engine's input (mouse button 0, which the first touch also
// presses), and the inertia the swipe trackers share.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/objects/Time.h"
#include "toolkit/UIMath.h"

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

// One frame of the inertia after the release: the velocity decays with the
// spring, the spring eases to 0 and the dampened velocity moves the
// tracker's totals; a spent velocity stops both. The first step counts no time.
inline void ReleaseStep(bool& firstStep, float& lastTime, engine::Vector3& velocity, const engine::Vector3& decay,
                        float& spring, float& movedX, float& movedY) {
    const float now = engine::Time::realtimeSinceStartup();
    const float dt = firstStep ? 0.0f : now - lastTime;
    firstStep = false;
    lastTime = now;
    if (!IsZero(velocity)) velocity = velocity - decay * (spring * 0.05f);
    if (velocity.magnitude() > 0.0001f) {
        spring = UIMath::SpringLerp(spring, 0.0f, 20.0f, dt);
        const engine::Vector3 m = UIMath::SpringDampen(velocity, 9.0f, dt);
        movedX += m.x;
        movedY += m.y;
    } else {
        spring = 0.0f;
        velocity = engine::Vector3();
    }
}

}  // namespace pointer_input
