#pragma once
// A sound as an asset: its name and how long it plays. Nothing is heard, so
// the samples are not kept. Bundles and resources read ".wav" files, whose
// header gives the length.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    static constexpr const char* kTypeName = "AudioClip";

    AudioClip() = default;
    explicit AudioClip(std::string name) : Object(std::move(name)) {}

    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);
    // Reads a RIFF/WAVE file's format and data chunks; FormatError when the
    // bytes are not such a file or end early.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes);

    // Seconds.
    float length() const noexcept;
    int samples() const noexcept { return samples_; }
    int channels() const noexcept { return channels_; }
    int frequency() const noexcept { return frequency_; }
    bool isReadyToPlay() const noexcept { return true; }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace engine
