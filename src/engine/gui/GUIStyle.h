#pragma once
// How a GUI control looks: font size and style, text alignment, padding and
// margins, text colour per state. Sizes are estimated from the text, since
// no font is rasterised.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;
class Texture2D;
struct GUIContent;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() noexcept = default;
    constexpr RectOffset(int left_, int right_, int top_, int bottom_) noexcept
        : left(left_), right(right_), top(top_), bottom(bottom_) {}
    constexpr int horizontal() const noexcept { return left + right; }
    constexpr int vertical() const noexcept { return top + bottom; }
    constexpr Rect Add(const Rect& r) const noexcept {
        return Rect(r.x - left, r.y - top, r.width + horizontal(), r.height + vertical());
    }
    constexpr Rect Remove(const Rect& r) const noexcept {
        return Rect(r.x + left, r.y + top, r.width - horizontal(), r.height - vertical());
    }
};

struct GUIStyleState {
    Color textColor = Color::black;
    std::shared_ptr<Texture2D> background;
};

class GUIStyle {
public:
    // Font size 0 means the default size.
    static constexpr int kDefaultFontSize = 13;

    GUIStyle() = default;
    explicit GUIStyle(std::string name_) : name(std::move(name_)) {}

    // The plain style: no padding, no background.
    static const GUIStyle& none();

    std::string name;
    GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
    RectOffset border, margin, padding, overflow;
    std::shared_ptr<Font> font;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    bool stretchWidth = true;
    bool stretchHeight = false;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    Vector2 contentOffset;

    int EffectiveFontSize() const;
    float lineHeight() const;
    // The size the content asks for with this style (text of the estimated glyph width).
    Vector2 CalcSize(const GUIContent& content) const;
    Vector2 CalcSize(std::string_view text) const;
    float CalcHeight(const GUIContent& content, float width) const;
};

}  // namespace engine
