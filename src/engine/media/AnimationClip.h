#pragma once
// An animation as an asset: its name, length and wrap mode; the curves are
// not kept. Bundles and resources read ".anim" files, a small JSON document:
// {"length": 1.5, "wrapMode": "Loop", "frameRate": 30}.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "engine/media/WrapMode.h"

namespace engine {

class AnimationClip : public Object {
public:
    static constexpr const char* kTypeName = "AnimationClip";

    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default)
        : Object(std::move(name)), length_(length), wrapMode_(wrapMode) {}

    // Throws FormatError for a document that is not such a clip.
    static std::shared_ptr<AnimationClip> Parse(std::string name, std::string_view json);

    float length() const noexcept { return length_; }
    void set_length(float value) noexcept { length_ = value; }
    WrapMode wrapMode() const noexcept { return wrapMode_; }
    void set_wrapMode(WrapMode value) noexcept { wrapMode_ = value; }
    float frameRate() const noexcept { return frameRate_; }
    void set_frameRate(float value) noexcept { frameRate_ = value; }
    bool legacy() const noexcept { return true; }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    float length_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    float frameRate_ = 60.0f;
};

}  // namespace engine
