/*
 * Checks the conversions between UTF-8, UTF-16 and little-endian UTF-16 bytes, and how they repair
 * bad input. Well-formed text has to survive each round trip unchanged. Ill-formed text has to
 * come out with the same U+FFFD characters whichever route it takes, so the tables run each case
 * through several functions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lib/TextEncoding.h"

namespace engine {
namespace {

using namespace TextEncoding;

TEST(TextEncoding, Utf16RoundTripsEveryPlane) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        std::size_t characters;
    } cases[] = {
        {"empty", "", u"", 0},
        {"ASCII with a 0", std::string("a\0b", 3), std::u16string(u"a\0b", 3), 3},
        {"two-byte", "\xC3\xA9", u"\u00E9", 1},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587", 2},
        {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600", 1},
        {"highest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", 1},
        {"mixed", "x\xF0\x9F\x98\x80y\xE4\xB8\xAD", u"x\U0001F600y\u4E2D", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf8CharCount(c.utf8), c.characters);
        // Counts code units where the line above counts characters: U+1F600 is one character but
        // two units.
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size());
        EXPECT_EQ(Utf16LeBytesToUtf8(Utf8ToUtf16LeBytes(c.utf8)), c.utf8);
        EXPECT_EQ(DecodeUtf8(c.utf8), c.utf8);
    }
}

TEST(TextEncoding, Utf16LeBytesAreLowByteFirst) {
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00,
    // stored as 3D D8 00 DE. The explicit length keeps the zero bytes in the expected string.
    EXPECT_EQ(Utf8ToUtf16LeBytes("A\xE4\xB8\xAD\xF0\x9F\x98\x80"),
              std::string("\x41\x00\x2D\x4E\x3D\xD8\x00\xDE", 8));
    // A byte-order mark is decoded as the character it is.
    EXPECT_EQ(Utf16LeBytesToUtf8(std::string("\xFF\xFE\x41\x00", 4)), "\xEF\xBB\xBF" "A");
}

// Each ill-formed piece becomes one U+FFFD, the longest bad start at a time.
TEST(TextEncoding, InvalidUtf8BecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // A cut-off but valid start counts as one piece: E4 B8 gives one replacement. In E0 80 AF the
    // 80 may not follow E0, so each of the three bytes is replaced separately.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"stray continuation byte", "a\x80" "b", "a" + r + "b"},
        {"bytes never used", "\xC0\xC1\xF5\xFF", r + r + r + r},
        {"overlong form", "\xC0\xAF", r + r},
        {"overlong three-byte", "\xE0\x80\xAF", r + r + r},
        {"encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"truncated at the end", "ab\xE4\xB8", "ab" + r},
        {"truncated four-byte", "\xF0\x9F\x98" "x", r + "x"},
        {"lead byte then ASCII", "\xC3" "A", r + "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.text);
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.bytes)), c.text);
        // Counting has to agree with decoding even on bad bytes: "ab" followed by E4 B8 counts as
        // 3.
        EXPECT_EQ(Utf8CharCount(c.bytes), Utf8CharCount(c.text));
    }
}

TEST(TextEncoding, LoneSurrogatesAndOddBytesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // The units are written as numbers because a string literal can't name a lone surrogate. In
    // the last case the first D83D stands alone, while the second pairs with DE00 to form U+1F600.
    const struct {
        const char* name;
        std::u16string utf16;
        std::string text;
    } cases[] = {
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a" + r + "b"},
        {"lone low surrogate", std::u16string{char16_t(0xDE00)}, r},
        {"high surrogate at the end", std::u16string{u'a', char16_t(0xD83D)}, "a" + r},
        {"two high surrogates", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         r + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.text);
        std::string bytes;
        // Splits each unit low byte first, so 0xD83D becomes 3D D8, and the byte decoder must
        // repair it just as the unit decoder does.
        for (char16_t unit : c.utf16) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        EXPECT_EQ(Utf16LeBytesToUtf8(bytes), c.text);
    }
    // 41 00 decodes to "A"; the third byte has no partner and becomes one replacement.
    EXPECT_EQ(Utf16LeBytesToUtf8(std::string("A\0B", 3)), "A" + r);
}

}  // namespace
}  // namespace engine
