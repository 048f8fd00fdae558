#pragma once
// A typeface by name; nothing is rasterised, so a font is its name, its size
// and the material text drawn with it uses.

#include <memory>
#include <string>

#include "engine/objects/Object.h"

namespace engine {

class Material;

class Font : public Object {
public:
    static constexpr const char* kTypeName = "Font";

    Font() = default;
    explicit Font(std::string name) : Object(std::move(name)) {}

    int fontSize() const noexcept { return fontSize_; }
    void set_fontSize(int value) noexcept { fontSize_ = value; }
    Material* material() const noexcept { return material_.get(); }
    void set_material(std::shared_ptr<Material> value) { material_ = std::move(value); }

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    int fontSize_ = 0;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
