#pragma once
// Watches one playing sound on a pooled audio source and plays it again
// after its delay when the sound repeats.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

namespace engine {
class AudioSource;
}

// A sound to play: its name, whether it repeats and the pause before each
// replay; the attempt counter belongs to the manager's retry list.
struct TSoundSpec {
    std::uint8_t repeat = 0;
    std::string name;
    float delay = 0.0f;
    std::int32_t attempts = 0;
};

class CSoundPlayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSoundPlayer, engine::MonoBehaviour)
public:
    static constexpr std::string_view kReplayMethod = "Replay";

    // Called by the manager every frame: a repeating sound that has ended
    // schedules its replay once.
    void Tick();
    // Plays the sound again from its start.
    void Replay();
    // True while a replay is scheduled and has not run yet.
    bool IsReplayPending() const { return IsInvoking(kReplayMethod); }

    void Set(engine::AudioSource* source, const TSoundSpec& spec);
    void Clear();
    engine::AudioSource* GetSource() const;
    const TSoundSpec& GetSpec() const noexcept { return spec_; }

private:
    engine::Ref<engine::AudioSource> source_;
    TSoundSpec spec_;
};
