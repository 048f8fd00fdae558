// The one-pass reader maps text onto records exactly as parsing to a value
// and mapping it does: the same rows, or the same failure.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/CJsonCodec.h"

namespace {

struct TInner {
    std::int16_t x = 0;
    std::string label;
    bool operator==(const TInner&) const = default;
};
BOOST_DESCRIBE_STRUCT(TInner, (), (x, label))

struct TOuter {
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool flag = false;
    std::string name;
    std::vector<std::uint16_t> ids;
    std::vector<std::string> words;
    TInner inner;
    std::vector<TInner> inners;
    bool operator==(const TOuter&) const = default;
};
BOOST_DESCRIBE_STRUCT(TOuter, (), (u8, i8, u16, i32, u32, i64, u64, f, d, flag, name, ids, words, inner, inners))

// Member names on both sides of the sixteen-character key compare.
struct TLongNames {
    std::int32_t a = 0;
    std::int32_t fifteenCharName = 0;   // 15 characters
    std::int32_t sixteenCharNames = 0;  // 16
    std::string aMemberNameOfTwentyNine;
};
BOOST_DESCRIBE_STRUCT(TLongNames, (), (a, fifteenCharName, sixteenCharNames, aMemberNameOfTwentyNine))

inline bool operator==(const TLongNames& x, const TLongNames& y) {
    return x.a == y.a && x.fifteenCharName == y.fifteenCharName && x.sixteenCharNames == y.sixteenCharNames &&
           x.aMemberNameOfTwentyNine == y.aMemberNameOfTwentyNine;
}

// A record of twenty members, for keys in any order.
struct TWideRecord {
    std::int32_t m00 = 0;
    std::int32_t m01 = 0;
    std::int32_t m02 = 0;
    std::int32_t m03 = 0;
    std::int32_t m04 = 0;
    std::int32_t m05 = 0;
    std::int32_t m06 = 0;
    std::int32_t m07 = 0;
    std::int32_t m08 = 0;
    std::int32_t m09 = 0;
    std::int32_t m10 = 0;
    std::int32_t m11 = 0;
    std::int32_t m12 = 0;
    std::int32_t m13 = 0;
    std::int32_t m14 = 0;
    std::int32_t m15 = 0;
    std::int32_t m16 = 0;
    std::int32_t m17 = 0;
    std::int32_t m18 = 0;
    std::int32_t m19 = 0;
    bool operator==(const TWideRecord&) const = default;
};
BOOST_DESCRIBE_STRUCT(TWideRecord, (), (m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19))

// A member without an initializer of its own.
struct TBareMember {
    std::int32_t count;
    std::string label;
};
BOOST_DESCRIBE_STRUCT(TBareMember, (), (count, label))

// The row or the error text.
template <class T>
struct TOutcome {
    std::optional<T> value;
    std::string error;
};

template <class T>
TOutcome<T> ThroughTree(const std::string& text) {
    try {
        boost::json::monotonic_resource resource;
        T out{};
        CJsonCodec::Map(CJsonCodec::Parse(text, &resource), out);
        return {out, {}};
    } catch (const engine::FormatError& e) {
        return {std::nullopt, e.what()};
    }
}

template <class T>
TOutcome<T> InOnePass(const std::string& text, std::size_t expected = 0) {
    try {
        T out{};
        CJsonCodec::ParseInto(text, out, expected);
        return {out, {}};
    } catch (const engine::FormatError& e) {
        return {std::nullopt, e.what()};
    }
}

TEST(JsonCodecTest, OnePassMatchesTheValueTree) {
    const char* const cases[] = {
        // every kind, members out of order, unknown members at any depth, nulls
        R"([{"name":"a","u8":255,"i8":-128,"u16":65535,"i32":-2147483648,"u32":4294967295,
            "i64":-9223372036854775807,"u64":18446744073709551615,"f":1.5,"d":-2,"flag":true,
            "ids":[1,2,3],"words":["x","",null],"inner":{"x":-3,"label":"in","more":[{}]},
            "inners":[{"x":1},null,{"label":"z"}],"skip":{"a":[1,[2,{"b":"c"}]],"d":null}}])",
        R"([{"name":null,"ids":null,"inner":null,"f":3,"d":18446744073709551615},{},null])",
        // escapes split texts and keys into parts
        R"([{"na\u006de":"\u0041b\"c\\","w\u006frds":["\n\t\u00e9"],"\u0075nknown":"\u0041"}])",
        // a later duplicate wins
        R"([{"u8":1,"u8":2,"inner":{"x":1},"inner":{"label":"b"}}])",
        "[]", "null", "  ",
        // kind faults
        R"([{"u8":"1"}])", R"([{"u16":1.0}])", R"([{"i32":true}])", R"([{"flag":0}])", R"([{"name":5}])",
        R"([{"ids":{}}])", R"([{"inner":[]}])", R"([{"inners":[1]}])", R"([{"f":"x"}])", R"([1])", R"({})",
        // range faults
        R"([{"u8":256}])", R"([{"i8":-129}])", R"([{"u16":-1}])", R"([{"u32":-1}])", R"([{"i64":9223372036854775808}])",
        R"([{"u64":-1}])", R"([{"ids":[70000]}])", R"([{"i32":99999999999999999999}])",
        // integers on both sides of eighteen digits, and of each kind's range
        R"([{"i64":999999999999999999,"u64":100000000000000000,"u32":4294967295,"i8":-0,"u16":0}])",
        R"([{"i64":-999999999999999999,"d":-999999999999999999,"f":1234567890123456789}])",
        R"([{"u32":4294967296}])", R"([{"i32":2147483648}])", R"([{"inner":{"x":-32769}}])",
        R"([{"inner":{"x":-32768},"inners":[{"x":32767}]}])", R"([{"u8":-0.0}])", R"([{"u16":-000}])", R"([{"u8":00}])",
        // syntax faults
        R"([{"u8":1})", R"([{"u8":1}] x)", R"([{"u8":01}])", R"([{u8:1}])", "[", R"([{"u8":1},])",
        // numbers as the value parser reads them: past 64 bits or with an exponent a fraction,
        // too large an infinity, too small a zero
        R"([{"i8":-0,"i64":-9223372036854775808,"d":1e400,"f":-1e400,"u64":0.0}])", R"([{"d":1e-400,"f":1E2}])",
        R"([{"u64":18446744073709551616}])", R"([{"i64":-9223372036854775809}])", R"([{"i32":1e2}])",
        R"([{"d":1.}])", R"([{"d":.5}])", R"([{"d":-}])", R"([{"d":1e}])", R"([{"d":1e+}])", R"([{"d":--1}])",
        R"([{"d":+1}])", R"([{"d":0x10}])",
        // decimals short enough to be read exactly and longer ones, alike
        R"([{"d":0.1,"f":-0.0},{"d":2.5,"f":0.3},{"d":-123.456,"f":16777217.5},{"d":0.0000000000000000000001}])",
        R"([{"d":0.00000000000000000000001,"f":9007199254740993.25},{"d":9007199254740992.5,"f":1.17549435e-38}])",
        R"([{"d":123456789012345678901234.5},{"d":0.30000000000000004,"f":3.4028235677973366e38},{"u8":1.5}])",
        // exponents as written out by a serializer, in and past the exactly scaled range
        R"([{"d":2E0,"f":1.5E0},{"d":5E-1,"f":-3.25e+2},{"d":1.2345E22,"f":1E23},{"d":123E-22,"f":0.5e-30}])",
        R"([{"d":1.00000000e300,"f":9007199254740993E0},{"d":1e-22,"f":4.5e-23},{"d":0e22,"f":-0E0}])",
        R"([{"d":12345678901234567e-5},{"d":1.7976931348623157e308},{"d":1e-0400},{"d":2.5e+00000000000000000001}])",
        // literals and spacing
        " [ { \"flag\" : true , \"name\" :\t\"x\" } ,\r\n{ } ] ", R"([{"flag":tru}])", R"([{"flag":nul}])",
        R"([{"flag":falsey}])", R"([{"":1,"nam":2,"names":3,"name":"n"}])",
        // keys the record lacks: plain, with characters outside ASCII, and ones the grammar refuses
        R"([{"\u00e9x":1,"flagged":3,"n\u0061me":"e","flag":true,"name2":"long enough"}])",
        "[{\"\xc3\xa9x\":2,\"flagged\":3,\"flag\":true,\"name\":\"long enough\"}]",
        "[{\"\xff\":1,\"flag\":true,\"name\":\"long enough\"}]", "[{\"a\tb\":1,\"flag\":true,\"name\":\"x\"}]",
        "[{\"\xc3\":1,\"flag\":true,\"name\":\"long enough\"}]", "[{\"fla\x01g\":1,\"flag\":true,\"name\":\"x\"}]",
        // texts: escapes, surrogate pairs, UTF-8 as written, and what the grammar refuses
        R"([{"name":"\/\b\f\r\u00e9\u20ac\ud83d\ude00\u0000"}])", "[{\"name\":\"\u00e9\u20ac\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}]",
        R"([{"name":"\ud800"}])", R"([{"name":"\udc00"}])", R"([{"name":"\ud800\u0041"}])", R"([{"name":"\ud800x"}])",
        R"([{"name":"\u12"}])", R"([{"name":"\x"}])", "[{\"name\":\"a\tb\"}]", "[{\"name\":\"\xc0\x80\"}]",
        "[{\"name\":\"\xed\xa0\x80\"}]", "[{\"name\":\"\xf4\x90\x80\x80\"}]", "[{\"name\":\"\xe2\x82\"}]",
        "[{\"name\":\"\x80\"}]", "[{\"skip\":\"\xff\"}]", "\xef\xbb\xbf[]", R"([{"name":"abc)",
        // a text in a key and a value of every length past the eight-byte steps
        R"([{"name":"abcdefghijklmnopq\"rs","words":["abcdefg","abcdefgh","abcdefghi","\\abcdefghijklmnop"]}])",
    };
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    // Nesting is allowed 32 deep, also under members the record lacks.
    for (int depth : {31, 32, 33}) {
        texts.push_back("[{\"skip\":" + std::string(static_cast<std::size_t>(depth - 2), '[') +
                        std::string(static_cast<std::size_t>(depth - 2), ']') + "}]");
    }
    for (const std::string& text : texts) {
        const auto tree = ThroughTree<std::vector<TOuter>>(text);
        const auto pass = InOnePass<std::vector<TOuter>>(text, 4);
        EXPECT_EQ(tree.value, pass.value) << text;
        EXPECT_EQ(tree.error.empty(), pass.error.empty()) << text << "\n" << tree.error << "\n" << pass.error;
        if (!tree.error.empty() && tree.error.find("cannot be read") == std::string::npos) {
            EXPECT_EQ(tree.error, pass.error) << text;
        }
    }
}

// Keys of every length around the word compare, prefixes and extensions of
// member names, and keys that end right at the end of the text.
TEST(JsonCodecTest, OnePassMatchesLongAndNearlyMatchingKeys) {
    const char* const cases[] = {
        R"([{"a":1,"fifteenCharName":2,"sixteenCharNames":3,"aMemberNameOfTwentyNine":"x"}])",
        R"([{"aMemberNameOfTwentyNine":"y","sixteenCharNames":4,"fifteenCharName":5,"a":6}])",
        R"([{"fifteenCharNam":1,"fifteenCharNameX":2,"sixteenCharName":3,"sixteenCharNamesX":4}])",
        R"([{"aMemberNameOfTwentyNin":"p","aMemberNameOfTwentyNineX":"q","aMemberNameOfTwentyNinf":"r"}])",
        R"([{"\u0061":7,"sixteen\u0043harNames":8}])",
        R"({"sixteenCharNames":9})", R"({"a":1})", R"({"a")", R"({"sixteenCharNames")", R"({"fifteenCharName)",
        R"({"aMemberNameOfTwentyNine":)", R"({"aMemberNameOfTwentyNine":"tail)",
    };
    for (const char* text : cases) {
        const std::string body = text;
        const bool many = body.front() == '[';
        if (many) {
            const auto tree = ThroughTree<std::vector<TLongNames>>(body);
            const auto pass = InOnePass<std::vector<TLongNames>>(body, 1);
            EXPECT_EQ(tree.value, pass.value) << body;
            EXPECT_EQ(tree.error.empty(), pass.error.empty()) << body;
        } else {
            const auto tree = ThroughTree<TLongNames>(body);
            const auto pass = InOnePass<TLongNames>(body);
            EXPECT_EQ(tree.value, pass.value) << body;
            EXPECT_EQ(tree.error.empty(), pass.error.empty()) << body;
        }
    }
}

// Keys in the record's order, reversed, scattered, missing, unknown or near
// a member's name, in rows long enough for the word compare: each reaches
// its member as the value tree has it.
TEST(JsonCodecTest, OnePassFindsEveryMemberInAnyOrder) {
    const auto row = [](const std::vector<int>& order, std::string_view extra) {
        std::string text = "{";
        for (int m : order) text += fmt::format("\"m{:02}\":{},", m, m * 3 + 1);
        text += extra;
        return text + "\"m00\":7}";
    };
    std::vector<int> forward(20), backward(20), scattered;
    for (int i = 0; i < 20; ++i) forward[static_cast<std::size_t>(i)] = backward[static_cast<std::size_t>(19 - i)] = i;
    for (int i = 0; i < 20; ++i) scattered.push_back((i * 7) % 20);
    const std::string rows[] = {
        row(forward, ""),
        row(backward, ""),
        row(scattered, ""),
        row({19, 3, 11}, R"("m20":1,"m0":2,"m000":3,"M01":4,"m0\u0031":5,)"),
    };
    std::string text = "[";
    for (const std::string& r : rows) text += r + ",";
    text.back() = ']';
    const auto tree = ThroughTree<std::vector<TWideRecord>>(text);
    const auto pass = InOnePass<std::vector<TWideRecord>>(text, 4);
    ASSERT_TRUE(pass.value) << pass.error;
    EXPECT_EQ(tree.value, pass.value);
    EXPECT_EQ(pass.value->at(1).m19, 58);
    EXPECT_EQ(pass.value->at(3).m01, 5);
    EXPECT_EQ(pass.value->at(3).m00, 7);
}

// Damaged copies of a row (each byte dropped, doubled or changed) are read
// alike: the same rows, or a refusal by both when the text is malformed. Kind
// faults may name another member (the pass stops at the first in the text).
TEST(JsonCodecTest, OnePassAgreesWithTheTreeOnDamagedText) {
    const std::string row =
        R"([{"u8":7,"i32":-5,"d":2.5e1,"flag":false,"name":"a\u00e9\ud83d\ude00\n)" "\xc3\xa9" R"(","ids":[1,2],)"
        R"("inner":{"x":3,"label":"in"},"skip":[{"q":[null,true]},"t"],"inners":[{"x":1}]} , {}])";
    const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0', '9', '-', 'e', '.', ' ', 'u', '\x80'};
    auto check = [](const std::string& text) {
        const auto tree = ThroughTree<std::vector<TOuter>>(text);
        const auto pass = InOnePass<std::vector<TOuter>>(text);
        const bool treeUnreadable = tree.error.find("cannot be read") != std::string::npos;
        const bool passUnreadable = pass.error.find("cannot be read") != std::string::npos;
        if (passUnreadable) {
            EXPECT_TRUE(treeUnreadable) << text << "\n" << tree.error << "\n" << pass.error;
        }
        if (treeUnreadable) {
            EXPECT_FALSE(pass.error.empty()) << text;
        }
        if (tree.value && pass.value) {
            EXPECT_EQ(tree.value, pass.value) << text;
        }
    };
    check(row);
    for (std::size_t i = 0; i < row.size(); ++i) {
        check(row.substr(0, i) + row.substr(i + 1));
        check(row.substr(0, i + 1) + row.substr(i));
        for (char c : replacements) {
            std::string changed = row;
            changed[i] = c;
            check(changed);
        }
    }
}

// Rows are made zero before they are read, also where a member has no
// initializer and the rows take memory that held other values.
TEST(JsonCodecTest, OnePassRowsStartAtZero) {
    constexpr std::size_t kBareRows = 16;
    std::string text = "[";
    for (std::size_t i = 0; i < kBareRows; ++i) text += R"({"label":"a"},)";
    text.back() = ']';
    for (int round = 0; round < 3; ++round) {
        {
            std::vector<TBareMember> dirty(kBareRows);
            for (TBareMember& row : dirty) row.count = 0x5A5A5A5A;
        }
        const auto pass = InOnePass<std::vector<TBareMember>>(text, kBareRows);
        ASSERT_TRUE(pass.value) << pass.error;
        ASSERT_EQ(pass.value->size(), kBareRows);
        for (const TBareMember& row : *pass.value) {
            EXPECT_EQ(row.count, 0);
            EXPECT_EQ(row.label, "a");
        }
    }
}

TEST(JsonCodecTest, OnePassReadsASingleRecordAndPlainValues) {
    EXPECT_EQ(InOnePass<TInner>(R"({"label":"one","x":7})").value, (TInner{7, "one"}));
    EXPECT_EQ(InOnePass<std::vector<int>>("[3,4]").value, (std::vector<int>{3, 4}));
    EXPECT_EQ(InOnePass<std::string>(R"("t")").value, std::string("t"));
    EXPECT_EQ(InOnePass<int>("[1]").error, "JSON value is an array, expected an integer");
    EXPECT_EQ(InOnePass<std::vector<std::uint8_t>>("[300]").error, "JSON number out of range for its field");
    // Text longer than the parser's buffers arrives in parts.
    const std::string longText(100000, 'q');
    EXPECT_EQ(InOnePass<TInner>(R"({"label":")" + longText + R"(\u0041"})").value->label, longText + "A");
}

}  // namespace
