/*
 * Checks line wrapping and the stripping of colour codes against fixed strings, with widths
 * counted in glyphs of the font that MonoFont gives.
 */
#include <gtest/gtest.h>

#include "MonoFont.h"
#include "toolkit/UIFont.h"
#include "toolkit/UITools.h"

using namespace engine;

TEST(UIFontTest, WrapTextBreaksAtSpacesWithinWidthAndLineCount) {
    const auto font = toolkit_testing::MonoFont();
    struct Case {
        const char* text;
        float width;
        int lines;
        const char* expected;
    };
    // A width or line count of 0 sets no limit. A word wider than the line is cut, so ten letters
    // at width 4 give 4, 4 and 2; lines past the count are dropped.
    const Case cases[] = {
        {"one two three", 0, 0, "one two three"},
        {"one two three", 7, 0, "one two\nthree"},
        {"one two three", 5, 0, "one\ntwo\nthree"},
        {"one two three", 5, 2, "one\ntwo"},
        {"abcdefghij", 4, 0, "abcd\nefgh\nij"},
        {"a\nb c", 0, 0, "a\nb c"},
        {"a\nb\nc", 0, 2, "a\nb"},
        {"[ff0000]red[-] text", 8, 0, "[ff0000]red[-] text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->WrapText(c.text, c.width, c.lines, true, UIFont::SymbolStyle::None), c.expected) << c.text;
    // Without encoding the colour codes take room like any text.
    EXPECT_EQ(font->WrapText("[-]abcdef", 6, 0, false, UIFont::SymbolStyle::None), "[-]abc\ndef");
}

// [12345g] stays because g is no hex digit.
TEST(UIFontTest, StripSymbolsRemovesColourCodesOnly) {
    EXPECT_EQ(UITools::StripSymbols("[ff8800]Hi[-] [there] [12345g]"), "Hi [there] [12345g]");
}
