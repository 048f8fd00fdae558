#pragma once
// A bitmap font of the UI: the glyph advances that lay text out, its size in
// pixels and the atlas entry its glyphs are drawn from. Labels without a
// font of their own use the default font. Widths here are in units of the
// font's size, so a label scaled to s pixels per glyph multiplies them by s.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/objects/Object.h"
#include "engine/math/Vector2.h"

class UIAtlas;

class UIFont : public engine::Object {
public:
    static constexpr const char* kTypeName = "UIFont";
    static constexpr const char* kExtension = ".font";
    static constexpr std::size_t kMaxDescriptionBytes = 4u << 20;
    static constexpr std::size_t kMaxGlyphs = 65536;

    enum class SymbolStyle { None = 0, Uncolored = 1, Colored = 2 };

    UIFont();
    explicit UIFont(std::string name);

    // Line height in pixels.
    int size() const noexcept { return size_; }
    void set_size(int value) noexcept { size_ = value > 0 ? value : 1; }
    float spacingX() const noexcept { return spacingX_; }
    void set_spacingX(float value) noexcept { spacingX_ = value; }
    float spacingY() const noexcept { return spacingY_; }
    void set_spacingY(float value) noexcept { spacingY_ = value; }

    UIAtlas* atlas() const noexcept { return atlas_.get(); }
    void set_atlas(std::shared_ptr<UIAtlas> atlas) { atlas_ = std::move(atlas); }
    const std::string& spriteName() const noexcept { return spriteName_; }
    void set_spriteName(std::string value) { spriteName_ = std::move(value); }

    // A glyph's advance in pixels; glyphs without one advance half the size
    // (a full size for wide scripts).
    void SetGlyphAdvance(char32_t c, float pixels) { advances_[c] = pixels; }
    // In units of the size, spacing included.
    float Advance(char32_t c) const;

    // Lays text out within maxWidth (units of the size; 0 or less: no limit)
    // and at most maxLineCount lines (0: no limit), breaking at spaces and,
    // inside words too long for a line, between characters. Explicit line
    // breaks are kept; text beyond the last allowed line is dropped. With
    // `encoding`, colour codes ([rrggbb], [-]) take no width and are kept.
    std::string WrapText(std::string_view text, float maxWidth, int maxLineCount, bool encoding,
                         SymbolStyle symbolStyle) const;
    // Width of the widest line and the height of all lines, in units of the size.
    engine::Vector2 CalculatePrintedSize(std::string_view text, bool encoding, SymbolStyle symbolStyle) const;

    // The length of the colour code starting at `offset` ([rrggbb] or [-]), 0 when none.
    static std::size_t ParseSymbol(std::string_view text, std::size_t offset);
    // The colour of "rrggbb" at `offset`; false when the six characters are no hex colour.
    static bool ParseColor(std::string_view text, std::size_t offset, engine::Color& color);
    // Removes every colour code.
    static std::string StripSymbols(std::string_view text);

    // The font labels use when they have none: the one set, else a built-in one.
    static UIFont* defaultFont();
    static const std::shared_ptr<UIFont>& defaultFontAsset();
    static void SetDefaultFont(std::shared_ptr<UIFont> font);

    // Reads {"size", "spacingX", "spacingY", "atlas", "sprite", "glyphs": [{"c", "advance"}]};
    // FormatError for a malformed or oversized description.
    static std::shared_ptr<UIFont> FromDescription(std::string_view name, std::string_view description,
                                                   std::shared_ptr<UIAtlas> atlas);

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    int size_ = 16;
    float spacingX_ = 0.0f;
    float spacingY_ = 0.0f;
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    std::unordered_map<char32_t, float> advances_;
};
