/*
 * Runs one table of string pairs through both case-insensitive comparisons.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/lib/TextCompare.h"

namespace {

// Only ASCII letters fold; other bytes (UTF-8 included) compare as they are.
TEST(TextCompare, IgnoresAsciiLetterCaseOnly) {
    // The prefix is b, so swapping a pair changes the result. '[' and '{' differ by 0x20, as 'A'
    // and 'a' do, which catches folding without a letter check.
    struct TCase {
        std::string_view a, b;
        bool equal, aStartsWithB;
    } cases[] = {
        {"HTTP://x", "http://", false, true}, {"Theme", "tHEME", true, true},  {"", "", true, true},
        {"ab", "abc", false, false},          {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", false, false},
        {"a[", "A{", false, false},           {"file://C", "FILE://", false, true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(engine::text::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(engine::text::StartsWithIgnoreCase(c.a, c.b), c.aStartsWithB) << c.a << " / " << c.b;
    }
}

}  // namespace
