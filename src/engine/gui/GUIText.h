/*
 * Holds the settings of the text; the plain setters store a value and do nothing more. The
 * material and the font are held by shared pointers, while the getters hand out raw pointers that
 * the caller does not own. Colour has no field here: both its getter and its setter go through
 * material().
 */
#pragma once
// A line of text over the screen. Its colour lives in its material, which is
// made on first use when none was given.

#include <memory>
#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;
class Material;

class GUIText : public Behaviour {
    ENGINE_COMPONENT(GUIText, Behaviour)
public:
    GUIText() = default;
    GUIText(const GUIText& other);

    const std::string& text() const noexcept { return text_; }
    void set_text(std::string value) { text_ = std::move(value); }
    // Not const, since the first call may create the material. The pointer stays valid for as long
    // as this object or another owner holds the material.
    Material* material();
    // Passing null drops the present material, and its colour with it; the next material() or
    // color() call makes a default one.
    void set_material(std::shared_ptr<Material> value) { material_ = std::move(value); }
    Color color();
    void set_color(const Color& value);
    // Null until a font is set.
    Font* font() const noexcept { return font_.get(); }
    void set_font(std::shared_ptr<Font> value) { font_ = std::move(value); }
    int fontSize() const noexcept { return fontSize_; }
    void set_fontSize(int value) noexcept { fontSize_ = value; }
    FontStyle fontStyle() const noexcept { return fontStyle_; }
    void set_fontStyle(FontStyle value) noexcept { fontStyle_ = value; }
    const Vector2& pixelOffset() const noexcept { return pixelOffset_; }
    void set_pixelOffset(const Vector2& value) noexcept { pixelOffset_ = value; }
    TextAnchor anchor() const noexcept { return anchor_; }
    void set_anchor(TextAnchor value) noexcept { anchor_ = value; }
    TextAlignment alignment() const noexcept { return alignment_; }
    void set_alignment(TextAlignment value) noexcept { alignment_ = value; }
    float lineSpacing() const noexcept { return lineSpacing_; }
    void set_lineSpacing(float value) noexcept { lineSpacing_ = value; }

private:
    std::string text_;
    // Null until it is set or first asked for, so code in this class should go through material()
    // and not read the field.
    std::shared_ptr<Material> material_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 0;
    FontStyle fontStyle_ = FontStyle::Normal;
    Vector2 pixelOffset_{0.0f, 0.0f};
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
