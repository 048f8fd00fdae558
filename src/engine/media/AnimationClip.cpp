/*
 * Turns a small JSON document into an AnimationClip and registers that parser for the clip type
 * and its file extension. Parse checks the document's shape, then reads each field through helpers
 * that either give a usable value or throw FormatError.
 */
#include "engine/media/AnimationClip.h"

#include <cmath>
#include <memory>

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"

namespace engine {

namespace {

// Names match exactly, including case; "Clamp" is a second name for Once.
WrapMode WrapModeNamed(std::string_view name) {
    if (name == "Default") return WrapMode::Default;
    if (name == "Once" || name == "Clamp") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    throw FormatError(fmt::format("Unknown wrap mode '{}'", name));
}

// Only a missing key yields the fallback. A wrong type, a negative or a non-finite number throws,
// while 0 is accepted.
float NumberAt(const boost::json::object& doc, std::string_view key, float fallback) {
    const auto* value = doc.if_contains(key);
    if (!value) return fallback;
    if (!value->is_number()) throw FormatError(fmt::format("The clip's '{}' is not a number", key));
    // Converts integer and floating JSON numbers alike, so both 2 and 1.5 work.
    const double number = value->to_number<double>();
    if (!std::isfinite(number) || number < 0.0) throw FormatError(fmt::format("The clip's '{}' is out of range", key));
    return static_cast<float>(number);
}

// The variable exists so that its initialiser performs the registration during static
// initialisation.
const bool registered = [] {
    AssetReaders::Register(AnimationClip::kTypeName, [](AssetSource& source) -> std::shared_ptr<Object> {
        return AnimationClip::Parse(std::string(source.name), source.bytes);
    });
    AssetReaders::RegisterExtension(".anim", AnimationClip::kTypeName);
    return true;
}();

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string name, std::string_view json) {
    // With an error code the parser reports bad syntax without throwing its own exception, so
    // callers see FormatError.
    boost::system::error_code ec;
    boost::json::value doc = boost::json::parse(json, ec);
    if (ec || !doc.is_object())
        throw FormatError(fmt::format("The animation clip '{}' is not a JSON object", name));
    const auto& object = doc.as_object();
    // An empty object is valid: length 0, frame rate 60 and wrap mode Default.
    auto clip = std::make_shared<AnimationClip>(std::move(name), NumberAt(object, "length", 0.0f));
    clip->set_frameRate(NumberAt(object, "frameRate", 60.0f));
    if (const auto* mode = object.if_contains("wrapMode")) {
        if (!mode->is_string()) throw FormatError("The clip's 'wrapMode' is not a text");
        clip->set_wrapMode(WrapModeNamed(mode->as_string()));
    }
    return clip;
}

}  // namespace engine
