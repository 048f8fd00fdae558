#pragma once
// Conversions between UTF-8 text, UTF-16 text and UTF-16LE bytes. Like the
// engine's decoders they never fail: each ill-formed sequence becomes one
// U+FFFD (a lone surrogate, a stray or missing continuation byte, a trailing
// odd byte).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::TextEncoding {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// Text as UTF-16 little-endian bytes (one char per byte), no byte-order mark.
std::string Utf8ToUtf16LeBytes(std::string_view utf8);
// UTF-16 little-endian bytes back to UTF-8 text; a byte-order mark is kept
// as the character it is.
std::string Utf16LeBytesToUtf8(std::string_view bytes);

// Bytes read as UTF-8, with ill-formed sequences replaced.
std::string DecodeUtf8(std::string_view bytes);

// Characters (code points) in a UTF-8 text, each replaced sequence counting one.
std::size_t Utf8CharCount(std::string_view utf8);
// UTF-16 units the text takes: two for a character above U+FFFF.
std::size_t Utf16Length(std::string_view utf8);

// Reads one character at `pos` and moves past it; answers U+FFFD for the
// longest ill-formed start there, as Unicode recommends.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
// Appends a character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine::TextEncoding
