/*
 * Estimates how much room text and images need without reading glyphs from a font. Measure counts
 * characters and lines, CalcSize turns the counts into pixels through the effective font size and
 * adds the padding, and CalcHeight starts from that size to allow for wrapping.
 */
#include "engine/gui/GUIStyle.h"

#include <cmath>

#include "engine/media/Font.h"
#include "engine/gui/GUIContent.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

// Code points and lines of UTF-8 text, counting the longest line.
void Measure(std::string_view text, int& longest, int& lines) {
    longest = 0;
    lines = 1;
    int current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // counts once.
        if ((c & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
}

}  // namespace

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style("none");
    return style;
}

// The style's own size comes first, then the font's, then the default.
int GUIStyle::EffectiveFontSize() const {
    if (fontSize > 0) return fontSize;
    if (font && font->fontSize() > 0) return font->fontSize();
    return kDefaultFontSize;
}

// Rounded up to whole pixels: size 13 gives 16.25, so 17.
float GUIStyle::lineHeight() const { return std::ceil(static_cast<float>(EffectiveFontSize()) * 1.25f); }

Vector2 GUIStyle::CalcSize(std::string_view text) const {
    int longest = 0, lines = 1;
    Measure(text, longest, lines);
    // At size 13 a glyph is 7.15 wide, so "Play" takes 28.6, rounded up to 29, before padding.
    const float glyph = static_cast<float>(EffectiveFontSize()) * 0.55f;
    float w = std::ceil(static_cast<float>(longest) * glyph) + static_cast<float>(padding.horizontal());
    float h = lineHeight() * static_cast<float>(lines) + static_cast<float>(padding.vertical());
    // A fixed size replaces the whole measure, padding included.
    if (fixedWidth > 0.0f) w = fixedWidth;
    if (fixedHeight > 0.0f) h = fixedHeight;
    return Vector2(w, h);
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 size = CalcSize(content.text);
    if (content.image) {
        // The image counts as standing beside the text: widths add up, while the height is that of
        // the taller one.
        if (fixedWidth <= 0.0f) size.x += static_cast<float>(content.image->width());
        if (fixedHeight <= 0.0f)
            size.y = std::max(size.y, static_cast<float>(content.image->height() + padding.vertical()));
    }
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    const Vector2 size = CalcSize(content);
    if (!wordWrap || width <= 0.0f || size.x <= width) return size.y;
    const float inner = size.y - static_cast<float>(padding.vertical());
    // The rows are estimated from the widths without padding: text 200 wide in an inner width of
    // 100 takes 2 rows. The floor of 1 keeps the divisor positive when the padding is as wide as
    // the box.
    const float rows = std::ceil((size.x - static_cast<float>(padding.horizontal())) /
                                 std::max(1.0f, width - static_cast<float>(padding.horizontal())));
    return inner * rows + static_cast<float>(padding.vertical());
}

}  // namespace engine
