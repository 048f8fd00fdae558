#pragma once
// A sheet of UI images: one texture and the named rectangles cut from it.
// Sprites and fonts refer to an atlas and draw one of its entries. Loaded
// from an atlas description (".atlas", JSON) that names its PNG texture,
// from the built-in resources or from a bundle.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/math/Rect.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

// One named image of an atlas. Rectangles are in pixels from the top-left
// corner of the texture (or in texture coordinates for an atlas that says so).
struct UIAtlasSprite {
    std::string name;
    engine::Rect outer;
    engine::Rect inner;  // the part that stretches in a sliced sprite
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    bool hasPadding() const {
        return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
    }
};

class UIAtlas : public engine::Object {
public:
    static constexpr const char* kTypeName = "UIAtlas";
    static constexpr const char* kExtension = ".atlas";
    static constexpr const char* kDefaultShader = "Unlit/Transparent Colored";
    // Ceilings on a description: bytes and entries.
    static constexpr std::size_t kMaxDescriptionBytes = 4u << 20;
    static constexpr std::size_t kMaxSprites = 8192;

    enum class Coordinates { Pixels = 0, TexCoords = 1 };

    UIAtlas();
    explicit UIAtlas(std::string name);
    ~UIAtlas() override;
    UIAtlas(const UIAtlas&) = delete;

    std::vector<UIAtlasSprite>& spriteList() { return sprites_; }
    const std::vector<UIAtlasSprite>& spriteList() const { return sprites_; }
    // The entry of that name; null when there is none.
    const UIAtlasSprite* GetSprite(std::string_view name) const;
    // Names of the entries, in list order.
    std::vector<std::string> GetListOfSprites() const;

    Coordinates coordinates() const noexcept { return coordinates_; }
    void set_coordinates(Coordinates value) noexcept { coordinates_ = value; }
    float pixelSize() const noexcept { return pixelSize_; }
    void set_pixelSize(float value) noexcept { pixelSize_ = value; }

    engine::Texture2D* texture() const noexcept { return texture_.get(); }
    const std::shared_ptr<engine::Texture2D>& textureAsset() const noexcept { return texture_; }
    // Also gives the material the texture.
    void set_texture(std::shared_ptr<engine::Texture2D> texture);
    engine::Material* spriteMaterial() const noexcept { return material_.get(); }
    void set_spriteMaterial(std::shared_ptr<engine::Material> material);

    // Reads a description: {"texture": name, "pixelSize": 1, "coordinates":
    // "pixels"|"uv", "sprites": [{"name", "x", "y", "w", "h", optional
    // "borderLeft/Right/Top/Bottom", "paddingLeft/Right/Top/Bottom"}]}.
    // Throws FormatError for a malformed or oversized description.
    static std::shared_ptr<UIAtlas> FromDescription(std::string_view name, std::string_view description,
                                                    std::shared_ptr<engine::Texture2D> texture);
    // The texture name a description asks for (empty when none).
    static std::string TextureNameOf(std::string_view description);

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    std::vector<UIAtlasSprite> sprites_;
    std::shared_ptr<engine::Texture2D> texture_;
    std::shared_ptr<engine::Material> material_;
    Coordinates coordinates_ = Coordinates::Pixels;
    float pixelSize_ = 1.0f;
};
