/*
 * Reads and sets the clocks through one pointer in the shared frame counts, so a call costs a load
 * and a cast rather than a search for the world. time and deltaTime switch to the fixed clock
 * during a fixed step.
 */
#pragma once
// The frame's clock values, as the current world keeps them (while no world
// is current, a still set that starts at zero).

#include "engine/objects/FrameCounts.h"

namespace engine {

class Time {
public:
    static float time() noexcept {
        const TimeState& s = State();
        return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
    }
    static float deltaTime() noexcept {
        const TimeState& s = State();
        return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
    }
    static float unscaledTime() noexcept { return static_cast<float>(State().unscaledTime); }
    static float unscaledDeltaTime() noexcept { return static_cast<float>(State().unscaledDeltaTime); }
    static float realtimeSinceStartup() noexcept { return static_cast<float>(State().realtimeSinceStartup); }
    // Subtracted as doubles before narrowing: near 100000 seconds neighbouring floats lie about
    // 0.008 apart, which would show in a short difference.
    static float timeSinceLevelLoad() noexcept { return static_cast<float>(State().time - State().levelLoadTime); }
    static float fixedTime() noexcept { return static_cast<float>(State().fixedTime); }
    static float fixedDeltaTime() noexcept { return static_cast<float>(State().fixedDeltaTime); }
    static void set_fixedDeltaTime(float seconds) noexcept {
        // Zero, negative and NaN values fail this test and leave the old step in place.
        if (seconds > 0) State().fixedDeltaTime = seconds;
    }
    static float maximumDeltaTime() noexcept { return static_cast<float>(State().maximumDeltaTime); }
    static void set_maximumDeltaTime(float seconds) noexcept {
        if (seconds > 0) State().maximumDeltaTime = seconds;
    }
    static float timeScale() noexcept { return State().timeScale; }
    static void set_timeScale(float scale) noexcept { State().timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() noexcept { return State().frameCount; }

private:
    // The pointer is not checked here, so it must hold a TimeState before any clock is used.
    static TimeState& State() noexcept { return *detail::g_frameCounts.time; }
};

}  // namespace engine
