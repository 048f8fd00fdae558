/*
 * Measures and wraps text from glyph advances, and builds fonts from JSON descriptions. ReadFont
 * resolves the atlas a description names and hands the rest to FromDescription. WrapText and
 * CalculatePrintedSize walk a text the same way: ParseSymbol steps over colour codes, NextChar
 * decodes a character and Advance gives its width, so both agree on what a line measures. Labels
 * without a font share the one held in the default slot.
 */
#include "toolkit/UIFont.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/io/Resources.h"
#include "engine/lib/TextEncoding.h"
#include "toolkit/UIAtlas.h"

using namespace engine;
namespace json = boost::json;

namespace {

// A function-local static is built on first use, so the slot is ready even when another file's
// static initialiser asks for it.
std::shared_ptr<UIFont>& DefaultSlot() {
    static std::shared_ptr<UIFont> font;
    return font;
}

// One code point of UTF-8 at `i`, advancing `i`; a broken sequence reads as
// one replacement character per byte so that layout never stalls.
char32_t NextChar(std::string_view s, std::size_t& i) {
    // The caller must keep `i` inside the text; this byte is read without a check.
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte tell how many continuation bytes follow: 0x41 gives 0, 0xC3
    // gives 1, 0xE2 gives 2, 0xF0 gives 3. A stray continuation byte such as 0x80 gives -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    // The last continuation byte, at i + extra, must lie inside the text, or the loop below would
    // read past the end. For a single byte the bound is one larger, so a valid `i` passes.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b0 : 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two-byte, 0x0F for three-byte and
    // 0x07 for four-byte sequences.
    char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so a valid character right behind a broken sequence
            // is still read: the bytes E2 41 42 give a replacement character, then A, then B.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// Ranges of East Asian scripts and full-width forms. The answer matters only for glyphs that have
// no advance of their own.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::shared_ptr<Object> ReadFont(AssetSource& source) {
    // The size is checked before parsing, so an oversized description costs no parse.
    if (source.bytes.size() > UIFont::kMaxDescriptionBytes)
        throw FormatError(fmt::format("font '{}': description too large", source.name));
    boost::system::error_code ec;
    // This parse serves only to find the atlas name; FromDescription parses the bytes again for
    // everything else.
    json::value v = json::parse(source.bytes, ec);
    if (ec || !v.is_object()) throw FormatError(fmt::format("font '{}': malformed description", source.name));
    std::shared_ptr<UIAtlas> atlas;
    if (const json::value* a = v.as_object().if_contains("atlas"); a && a->is_string() && !a->as_string().empty()) {
        const std::string name(a->as_string());
        // A font that came from a bundle looks for its atlas in that same bundle, otherwise in the
        // resources. A named atlas that can't be found rejects the font, while a missing or empty
        // name leaves it without an atlas.
        atlas = source.bundle ? source.bundle->Load<UIAtlas>(name) : Resources::Load<UIAtlas>(name);
        if (!atlas) throw FormatError(fmt::format("font '{}': atlas '{}' not found", source.name, name));
    }
    return UIFont::FromDescription(source.name, source.bytes, std::move(atlas));
}

// The initialiser does the registration as a side effect of static initialisation; the value
// itself carries nothing.
const bool registered = [] {
    AssetReaders::Register(UIFont::kTypeName, ReadFont);
    AssetReaders::RegisterExtension(UIFont::kExtension, UIFont::kTypeName);
    return true;
}();

}  // namespace

UIFont::UIFont() { (void)registered; }
UIFont::UIFont(std::string name) : Object(std::move(name)) {}

float UIFont::Advance(char32_t c) const {
    const float sz = static_cast<float>(size_);
    auto it = advances_.find(c);
    // At size 16 with no spacing, a plain letter without an advance takes 8 pixels, which returns
    // 0.5, and a wide one returns 1. With a spacing of 2 the letter returns 10 / 16 = 0.625. The
    // division holds because set_size keeps the size at 1 or more.
    const float pixels = it != advances_.end() ? it->second : (IsWide(c) ? sz : sz * 0.5f);
    return (pixels + spacingX_) / sz;
}

std::size_t UIFont::ParseSymbol(std::string_view text, std::size_t offset) {
    if (offset >= text.size() || text[offset] != '[') return 0;
    if (offset + 2 < text.size() && text[offset + 1] == '-' && text[offset + 2] == ']') return 3;
    // The closing bracket sits 7 places after the opening one, behind six hex digits, so the whole
    // code is 8 long.
    if (offset + 7 < text.size() && text[offset + 7] == ']') {
        Color c;
        if (ParseColor(text, offset + 1, c)) return 8;
    }
    return 0;
}

bool UIFont::ParseColor(std::string_view text, std::size_t offset, Color& color) {
    if (offset + 6 > text.size()) return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = Hex(text[offset + static_cast<std::size_t>(k)])) < 0) return false;
    // Reached only when all six digits are valid, so a failed call leaves `color` untouched. For
    // example, ff8000 gives red 1, green 128 / 255 and blue 0, with full alpha.
    color = Color((v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, 1.0f);
    return true;
}

std::string UIFont::StripSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = ParseSymbol(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

// Greedy wrapping in one pass: characters are appended to the output, and when one doesn't fit,
// the last space of the line is turned into a line break after the fact. With a width of 2 and
// advances of 0.5, "ab cde" overflows at d; the space becomes the break, c already counts 0.5 on
// the new line, and the result is "ab", then "cde".
std::string UIFont::WrapText(std::string_view text, float maxWidth, int maxLineCount, bool encoding,
                             SymbolStyle) const {
    std::string out;
    out.reserve(text.size() + 8);
    int lines = 1;
    float lineWidth = 0.0f;
    float sinceSpace = 0.0f;  // width after the last space of the line
    // An index into `out`, not `text`: the two drift apart as soon as a break is inserted or a
    // space dropped.
    std::size_t lastSpace = std::string::npos;
    const bool limited = maxLineCount > 0;

    for (std::size_t i = 0; i < text.size();) {
        if (encoding)
            if (std::size_t n = ParseSymbol(text, i)) {
                // The code is copied without touching the widths, so colouring a text never moves
                // its line breaks.
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
        const std::size_t start = i;
        const char32_t c = NextChar(text, i);
        if (c == '\n') {
            if (limited && lines >= maxLineCount) return out;
            out.push_back('\n');
            ++lines;
            lineWidth = sinceSpace = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        const float adv = Advance(c);
        // Requiring a line that already has width gives each line at least one character;
        // otherwise a character wider than maxWidth would put an empty line before itself.
        if (maxWidth > 0.0f && lineWidth > 0.0f && lineWidth + adv > maxWidth) {
            if (c == ' ') {
                // The space that overflows ends the line and is dropped.
                if (limited && lines >= maxLineCount) return out;
                out.push_back('\n');
                ++lines;
                lineWidth = sinceSpace = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos) {
                if (limited && lines >= maxLineCount) {
                    // No further line is allowed, so the unfinished word goes along with the space
                    // before it, and the text ends on a whole word.
                    out.resize(lastSpace);
                    return out;
                }
                out[lastSpace] = '\n';
                // What followed the space has moved to the new line, so its width is where that
                // line starts.
                lineWidth = sinceSpace;
            } else {
                // The line has no space to break at, so the word is split right before this
                // character.
                if (limited && lines >= maxLineCount) return out;
                out.push_back('\n');
                lineWidth = 0.0f;
            }
            ++lines;
            sinceSpace = lineWidth;
            // The remembered space is now a line break or belongs to the line above, and must not
            // be used for another break.
            lastSpace = std::string::npos;
        }
        out.append(text.substr(start, i - start));
        lineWidth += adv;
        if (c == ' ') {
            // A space is one byte and was just appended, so it is the last byte of `out`.
            lastSpace = out.size() - 1;
            sinceSpace = 0.0f;
        } else {
            sinceSpace += adv;
        }
    }
    return out;
}

// Does no wrapping of its own: the text should come from WrapText if a width limit applies. A
// trailing line break counts as one more line.
Vector2 UIFont::CalculatePrintedSize(std::string_view text, bool encoding, SymbolStyle) const {
    if (text.empty()) return Vector2();
    float widest = 0.0f, width = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (encoding)
            if (std::size_t n = ParseSymbol(text, i)) {
                i += n;
                continue;
            }
        const char32_t c = NextChar(text, i);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            ++lines;
            continue;
        }
        width += Advance(c);
    }
    widest = std::max(widest, width);
    // With size 16 and spacingY 4 a line is 1.25 high, so two lines give 2.5.
    const float lineHeight = 1.0f + spacingY_ / static_cast<float>(size_);
    return Vector2(widest, lines * lineHeight);
}

UIFont* UIFont::defaultFont() { return defaultFontAsset().get(); }

const std::shared_ptr<UIFont>& UIFont::defaultFontAsset() {
    auto& slot = DefaultSlot();
    // A missing or destroyed font is replaced on demand by a plain one of size 16 without glyph
    // advances, so Advance falls back to half and full widths.
    if (!slot || slot->IsDestroyed()) slot = std::make_shared<UIFont>("Default");
    return slot;
}

// Passing null is allowed: the next lookup then builds a fresh built-in font.
void UIFont::SetDefaultFont(std::shared_ptr<UIFont> font) { DefaultSlot() = std::move(font); }

std::shared_ptr<UIFont> UIFont::FromDescription(std::string_view name, std::string_view description,
                                                std::shared_ptr<UIAtlas> atlas) {
    if (description.size() > kMaxDescriptionBytes)
        throw FormatError(fmt::format("font '{}': description too large", name));
    boost::system::error_code ec;
    json::value v = json::parse(description, ec);
    if (ec || !v.is_object()) throw FormatError(fmt::format("font '{}': malformed description", name));
    const json::object& o = v.as_object();
    // A missing key takes the fallback, but a key with a value of another type is an error. The
    // parser keeps signed, unsigned and floating numbers as separate kinds, so each is tried.
    auto number = [&](const json::object& from, std::string_view key, double fallback) {
        const json::value* x = from.if_contains(key);
        if (!x) return fallback;
        if (x->is_int64()) return static_cast<double>(x->as_int64());
        if (x->is_uint64()) return static_cast<double>(x->as_uint64());
        if (x->is_double()) return x->as_double();
        throw FormatError(fmt::format("font '{}': '{}' is not a number", name, key));
    };
    auto font = std::make_shared<UIFont>(std::string(name));
    const double size = number(o, "size", 16);
    // Checked before the cast to int, which then can't overflow; a fraction is cut off, so 16.9
    // becomes 16.
    if (size < 1 || size > 4096) throw FormatError(fmt::format("font '{}': size {} out of range", name, size));
    font->set_size(static_cast<int>(size));
    font->spacingX_ = static_cast<float>(number(o, "spacingX", 0));
    font->spacingY_ = static_cast<float>(number(o, "spacingY", 0));
    if (const json::value* s = o.if_contains("sprite"); s && s->is_string()) font->spriteName_ = s->as_string();
    font->atlas_ = std::move(atlas);
    if (const json::value* g = o.if_contains("glyphs")) {
        if (!g->is_array()) throw FormatError(fmt::format("font '{}': 'glyphs' is not a list", name));
        if (g->as_array().size() > kMaxGlyphs) throw FormatError(fmt::format("font '{}': too many glyphs", name));
        for (const json::value& item : g->as_array()) {
            if (!item.is_object()) throw FormatError(fmt::format("font '{}': a glyph is not an object", name));
            const double code = number(item.as_object(), "c", -1);
            // The fallback of -1 makes a glyph without a code fail this range check, whose upper
            // end is the highest Unicode code point.
            if (code < 0 || code > 0x10FFFF) throw FormatError(fmt::format("font '{}': bad glyph code", name));
            // A repeated code overwrites the earlier entry. A glyph listed without an advance gets
            // 0, not the half-size default.
            font->advances_[static_cast<char32_t>(code)] = static_cast<float>(number(item.as_object(), "advance", 0));
        }
    }
    return font;
}
