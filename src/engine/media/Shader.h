#pragma once
// A shader is known by its name only: materials keep it, sprites and fades
// look it up. The engine's usual shader names are known from the start;
// others become known when registered.

#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {

class Shader : public Object {
public:
    static constexpr const char* kTypeName = "Shader";

    // The shader of that name, or null when none has that name.
    static Shader* Find(std::string_view name);
    // Makes a name known; returns its shader (the same one on a repeat).
    static Shader* Register(std::string_view name);

    const char* TypeName() const noexcept override { return kTypeName; }

    explicit Shader(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
