/*
 * Makes audio clips that hold only a name, sample count, channel count and frequency; the sound
 * data itself is measured but not stored. FromWav walks the chunks of a WAV file through a
 * bounds-checked reader, takes the layout from the format chunk and returns at the first data
 * chunk. The format must therefore come before the data. Create builds the same kind of clip from
 * given numbers, and length derives the seconds from the stored counts.
 */
#include "engine/media/AudioClip.h"

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"

namespace engine {

namespace {

// Little-endian reads that refuse to pass the end of the file.
class WavReader {
public:
    // Keeps a view of the bytes and a reference to the name, so both must outlive the reader.
    WavReader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    std::size_t remaining() const noexcept { return bytes_.size() - pos_; }
    std::string_view Tag() { return std::string_view(Take(4), 4); }
    // Assembling the value byte by byte works at any alignment and on any host byte order: bytes
    // 16, 1, 0, 0 give 16 + 256 = 272. The unsigned pointer avoids sign extension of bytes above
    // 127.
    std::uint32_t U32() {
        const auto* p = reinterpret_cast<const unsigned char*>(Take(4));
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::uint16_t U16() {
        const auto* p = reinterpret_cast<const unsigned char*>(Take(2));
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    void Skip(std::size_t count) { Take(count); }

private:
    const char* Take(std::size_t count) {
        // Comparing with what remains, instead of adding count to pos_, cannot overflow and keeps
        // pos_ within the data.
        if (count > remaining())
            throw FormatError(fmt::format("The sound '{}' ends inside its header", name_));
        const char* p = bytes_.data() + pos_;
        pos_ += count;
        return p;
    }

    std::string_view bytes_;
    const std::string& name_;
    std::size_t pos_ = 0;
};

// Its initialiser registers the reader and the extension at static initialisation; the value
// itself carries no meaning.
const bool registered = [] {
    AssetReaders::Register(AudioClip::kTypeName, [](AssetSource& source) -> std::shared_ptr<Object> {
        return AudioClip::FromWav(std::string(source.name), source.bytes);
    });
    AssetReaders::RegisterExtension(".wav", AudioClip::kTypeName);
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    (void)stream;
    // A length of 0 is allowed, but a frequency of 0 would leave the clip's duration undefined.
    if (lengthSamples < 0 || channels <= 0 || frequency <= 0)
        throw ArgumentError("An audio clip needs a non-negative length and a positive channel count and frequency");
    auto clip = std::make_shared<AudioClip>(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
    WavReader in(bytes, name);
    if (in.Tag() != "RIFF") throw FormatError(fmt::format("The sound '{}' is not a RIFF file", name));
    // The overall size is read past and not used; each chunk is checked against the bytes actually
    // present.
    in.U32();
    if (in.Tag() != "WAVE") throw FormatError(fmt::format("The sound '{}' is not a WAVE file", name));
    int channels = 0, frequency = 0, blockAlign = 0;
    bool haveFormat = false;
    // A chunk header takes 8 bytes, so a shorter tail ends the search.
    while (in.remaining() >= 8) {
        const std::string_view tag = in.Tag();
        const std::uint32_t size = in.U32();
        if (tag == "fmt ") {
            // The fields read below take exactly 16 bytes, and the subtraction in the skip relies
            // on this minimum.
            if (size < 16 || size > in.remaining())
                throw FormatError(fmt::format("The sound '{}' has a damaged format chunk", name));
            in.U16();  // encoding
            channels = in.U16();
            frequency = static_cast<int>(in.U32());
            in.U32();  // bytes per second
            blockAlign = in.U16();
            in.U16();  // bits per sample
            // Passes any extension plus the pad byte after an odd size: size 18 skips 2, and size
            // 17 skips 1 + 1.
            in.Skip(size - 16 + (size & 1u));
            haveFormat = true;
        } else if (tag == "data") {
            if (!haveFormat) throw FormatError(fmt::format("The sound '{}' has data before its format", name));
            // Also protects the division by blockAlign below, and rejects a frequency that turned
            // negative in the conversion to int.
            if (channels <= 0 || frequency <= 0 || blockAlign <= 0)
                throw FormatError(fmt::format("The sound '{}' has an unusable format", name));
            if (size > in.remaining()) throw FormatError(fmt::format("The sound '{}' is cut short", name));
            // name is moved from here although the reader still refers to it, so nothing may be
            // read after this point.
            auto clip = std::make_shared<AudioClip>(std::move(name));
            clip->channels_ = channels;
            clip->frequency_ = frequency;
            // Counts frames across all channels: 176400 bytes at 4 bytes per frame give 44100. An
            // incomplete last frame is dropped.
            clip->samples_ = static_cast<int>(size / static_cast<std::uint32_t>(blockAlign));
            return clip;
        } else {
            if (size > in.remaining()) throw FormatError(fmt::format("The sound '{}' is cut short", name));
            // The pad byte after an odd-sized chunk is skipped only if present, so a file that
            // ends without it gets past this chunk.
            in.Skip(size + ((size & 1u) && size < in.remaining() ? 1 : 0));
        }
    }
    throw FormatError(fmt::format("The sound '{}' has no data chunk", name));
}

float AudioClip::length() const noexcept {
    // Dividing in double keeps large sample counts exact until the final rounding; 22050 samples
    // at 44100 give 0.5 seconds.
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f;
}

}  // namespace engine
