/*
 * Checks the URL escaping functions against tables of input and expected output, comparing exact
 * strings row by row. Form-style escaping turns a space into '+' and is tested in both directions.
 * The other two encoders write %20 and differ in whether reserved characters such as '/' and '?'
 * survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Url.h"

namespace engine {
namespace {

TEST(Url, EscapeURLIsFormStyle) {
    const struct {
        // Holds a std::string because the last row contains a NUL, which would end a C string;
        // that row passes its length, 2, explicitly.
        std::string text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"abcXYZ019-_.*", "abcXYZ019-_.*"},
        {"a b", "a+b"},
        {"a+b&c=d/e?f%", "a%2Bb%26c%3Dd%2Fe%3Ff%25"},
        {"~!'()", "%7E%21%27%28%29"},
        {"\xE4\xB8\xAD", "%E4%B8%AD"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(Url::EscapeURL(c.text), c.escaped);
        EXPECT_EQ(Url::UnEscapeURL(c.escaped), c.text);
    }
}

// Malformed input is not an error: an incomplete escape such as "%4" comes back unchanged, and a
// decoded byte that is not UTF-8 becomes U+FFFD, the bytes EF BF BD.
TEST(Url, UnEscapeURLIsLenient) {
    const struct {
        const char* escaped;
        const char* text;
    } cases[] = {
        {"%e4%b8%ad", "\xE4\xB8\xAD"},      // lower-case digits
        {"100%", "100%"},                   // a '%' without digits stays
        {"%4", "%4"},
        {"%zz1", "%zz1"},
        {"%FF", "\xEF\xBF\xBD"},            // not UTF-8: replaced
        {"a%20b+c", "a b c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(Url::UnEscapeURL(c.escaped), c.text);
    }
}

TEST(Url, PercentEncodeKeepsOnlyUnreserved) {
    const struct {
        std::string text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"*+!&=/:", "%2A%2B%21%26%3D%2F%3A"},
        {"http://x.com/p?a=1", "http%3A%2F%2Fx.com%2Fp%3Fa%3D1"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Url::PercentEncode(c.text), c.encoded);
    }
}

}  // namespace
// A '%' is escaped like other text, so "100%" gives "100%25" and input that is already escaped
// would be escaped again.
TEST(Url, EscapeUriStringKeepsReservedCharacters) {
    const struct {
        std::string text;
        const char* encoded;
    } cases[] = {
        {"/tmp/my bundles/a.bundle", "/tmp/my%20bundles/a.bundle"},
        {"C:/x?y=1&z#f", "C:/x?y=1&z#f"},
        {"100%", "100%25"},
        {"a\"<>\\^`{|}", "a%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Url::EscapeUriString(c.text), c.encoded);
    }
}

}  // namespace engine
