#pragma once
// A widget showing one entry of an atlas: simple, sliced (the border keeps
// its size while the middle stretches), tiled or filled (a share of it, for
// bars and cool-downs).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector4.h"
#include "toolkit/UIWidget.h"

class UIAtlas;
struct UIAtlasSprite;

namespace engine {
class Texture2D;
}

class UISprite : public UIWidget {
    ENGINE_COMPONENT(UISprite, UIWidget)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    UISprite() = default;

    // A sprite of a prefab or scene document names its atlas by its path in
    // the built-in resources ("atlas"); it is loaded on first use.
    UIAtlas* atlas() const;
    const std::shared_ptr<UIAtlas>& atlasAsset() const;
    void set_atlas(std::shared_ptr<UIAtlas> atlas);
    const std::string& spriteName() const noexcept { return spriteName_; }
    void set_spriteName(std::string value);
    // The atlas entry of the sprite's name; null without atlas or entry.
    const UIAtlasSprite* GetAtlasSprite() const;

    Type type() const noexcept { return type_; }
    void set_type(Type value);
    float fillAmount() const noexcept { return fillAmount_; }
    // Clamped to 0..1.
    void set_fillAmount(float value);
    FillDirection fillDirection() const noexcept { return fillDirection_; }
    void set_fillDirection(FillDirection value);
    bool invert() const noexcept { return invert_; }
    void set_invert(bool value);

    // The entry's rectangle in texture coordinates (0..1, origin bottom-left);
    // empty without entry or texture.
    engine::Rect outerUV() const;
    engine::Rect innerUV() const;
    // The entry's border in pixels (x left, y bottom, z right, w top): the
    // edge a sliced sprite keeps at its pixel size while the middle
    // stretches. Zero without entry.
    engine::Vector4 border() const;

    engine::Texture* mainTexture() const override;
    engine::Texture2D* mainTexture2D() const;
    engine::Material* material() const override;
    // Simple and filled sprites take their entry's pixel size; sliced and
    // tiled ones keep theirs (rounded), a sliced one never smaller than its
    // border.
    void MakePixelPerfect() override;

    // Game-side marks: a byte the window set-up stores, and whether a
    // pointer holds the sprite down.
    std::uint8_t flag() const noexcept { return flag_; }
    void set_flag(std::uint8_t value) noexcept { flag_ = value; }
    bool isHeld() const noexcept { return held_; }
    void OnPress(bool pressed) { held_ = pressed; }

protected:
    explicit UISprite(Type type) : type_(type) {}

private:
    void ResolveAtlasPath() const;

    mutable std::shared_ptr<UIAtlas> atlas_;
    mutable std::string atlasPath_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
    std::uint8_t flag_ = 0;
    bool held_ = false;
};
