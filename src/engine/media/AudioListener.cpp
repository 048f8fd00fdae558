/*
 * Keeps one volume and one pause switch for the whole process, reached through static accessors,
 * so all listeners share them.
 */
#include "engine/media/AudioListener.h"

#include "engine/math/Mathf.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

ENGINE_REGISTER(AudioListener);

namespace {

float g_volume = 1.0f;
bool g_pause = false;

}  // namespace

ENGINE_RESET_SLOTS("audio listener", g_volume, g_pause)

float AudioListener::volume() noexcept { return g_volume; }
void AudioListener::set_volume(float value) noexcept { g_volume = Mathf::Clamp01(value); }
bool AudioListener::pause() noexcept { return g_pause; }
void AudioListener::set_pause(bool value) {
    // Only the step from running to paused is reported, before the flag flips; setting true twice
    // reports once.
    if (value && !g_pause) WorldSystems::ListenerPaused();
    g_pause = value;
}

}  // namespace engine
