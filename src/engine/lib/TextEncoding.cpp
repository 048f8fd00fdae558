/*
 * Converts text between UTF-8, UTF-16 and UTF-16LE bytes one character at a time. NextCodePoint
 * and NextUtf16 read a character and move a position past it, while AppendUtf8 and AppendUtf16
 * write one out, so a conversion is a loop pairing a reader with a writer. The readers turn bad
 * input into U+FFFD and move forward on each call, which is what ends the loops. No state outlives
 * a call.
 */
#include "engine/lib/TextEncoding.h"

namespace engine::TextEncoding {

namespace {

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which is what NextCodePoint
// returns. U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
// 0x200, give DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

void AppendUtf16Le(std::string& out, char16_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

// Reads one character from a sequence of UTF-16 units given by `unitAt`,
// pairing surrogates; a surrogate without its partner becomes U+FFFD.
template <class UnitAt>
char32_t NextUtf16(std::size_t count, std::size_t& pos, UnitAt unitAt) {
    char32_t unit = unitAt(pos++);
    if (IsHighSurrogate(unit) && pos < count) {
        // The second unit is only peeked at; `pos` moves past it once it proves to be a low
        // surrogate. Otherwise it stays unread and the next call decodes it as a character of its
        // own.
        char32_t low = unitAt(pos);
        if (IsLowSurrogate(low)) {
            ++pos;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return kReplacementChar;
    return unit;
}

}  // namespace

// Needs `pos` below the size, since the lead byte is read without a check. The callers' loop
// conditions ensure this.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    // Plain char may be signed, so bytes from 0x80 up are made unsigned before the range tests.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // Well-formed sequences: the lead byte fixes the length and the range
    // of the second byte; later bytes are 80..BF.
    std::size_t need = 0;
    // The narrowed ranges keep out overlong forms (after E0 and F0), surrogates (after ED) and
    // values above 0x10FFFF (after F4). Leads C0 and C1 could only start overlong forms, so they
    // fall to the last branch.
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t value = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        value = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        ++pos;
        return kReplacementChar;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        unsigned char min = i == 1 ? lo : 0x80;
        unsigned char max = i == 1 ? hi : 0xBF;
        if (pos + i >= s.size() || byte(pos + i) < min || byte(pos + i) > max) {
            // Skips the bytes accepted so far but not the offending one. In E2 82 41 the check
            // fails at i = 2, so two bytes become one U+FFFD and 41 is then read as 'A'.
            pos += i;
            return kReplacementChar;
        }
        // Each later byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    pos += need + 1;
    return value;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacementChar;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a character never takes more UTF-16 units than it had UTF-8 bytes.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        AppendUtf16(out, NextCodePoint(utf8, pos));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a lower bound, as one unit can need three bytes (U+20AC); the string grows when it
    // must.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        AppendUtf8(out, NextUtf16(text.size(), pos, [&](std::size_t i) { return char32_t(text[i]); }));
    return out;
}

std::string Utf8ToUtf16LeBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    std::u16string pair;
    for (std::size_t pos = 0; pos < utf8.size();) {
        pair.clear();
        AppendUtf16(pair, NextCodePoint(utf8, pos));
        for (char16_t unit : pair)
            AppendUtf16Le(out, unit);
    }
    return out;
}

std::string Utf16LeBytesToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Rounds down, so `unitAt` never reads past the end; an odd last byte is handled after the
    // loop.
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) {
        return char32_t(static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t pos = 0; pos < units;)
        AppendUtf8(out, NextUtf16(units, pos, unitAt));
    if (bytes.size() % 2 != 0)
        AppendUtf8(out, kReplacementChar);
    return out;
}

std::string DecodeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();)
        AppendUtf8(out, NextCodePoint(bytes, pos));
    return out;
}

std::size_t Utf8CharCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count)
        NextCodePoint(utf8, pos);
    return count;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t count = 0;
    // Counts what Utf8ToUtf16 would produce, without building the string.
    for (std::size_t pos = 0; pos < utf8.size();)
        count += NextCodePoint(utf8, pos) >= 0x10000 ? 2 : 1;
    return count;
}

}  // namespace engine::TextEncoding
