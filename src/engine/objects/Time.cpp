/*
 * Answers clock reads and setter calls from the current world's TimeState, looked up afresh on
 * each call so that values follow a change of world. The state keeps most clocks in double; they
 * are narrowed to float only on return.
 */
#include "engine/objects/Time.h"

#include "engine/objects/World.h"

namespace engine {

namespace {
// With no current world this gives one static set, so a value set then is still there for later
// calls without a world and does not carry over into a world's own state.
TimeState& State() {
    static TimeState idle;
    World* w = World::Current();
    return w ? w->time() : idle;
}
}  // namespace

float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
float Time::deltaTime() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::timeSinceLevelLoad() {
    return static_cast<float>(State().time - State().levelLoadTime);
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
void Time::set_fixedDeltaTime(float seconds) {
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }
void Time::set_maximumDeltaTime(float seconds) {
    if (seconds > 0) State().maximumDeltaTime = seconds;
}
float Time::timeScale() { return State().timeScale; }
void Time::set_timeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return State().frameCount; }

}  // namespace engine
