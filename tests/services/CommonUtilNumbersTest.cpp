/*
 * Checks the time, parsing, angle and text-cutting helpers of CCommonUtil. The time test moves the
 * fixture's clock with Frame; the others are plain calls, mostly driven by tables whose input is
 * named in the failure trace.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"

namespace {

class CommonUtilNumbersTest : public testing_support::WorldFixture {};

TEST_F(CommonUtilNumbersTest, TimeHelpersReadRealTimeSinceStartUp) {
    Frame(1.0);
    Frame(1.0);  // real time 2 s
    // The limit itself counts: 1.0 + 1.0 = 2.0 is reached at 2 s, while 1.5 + 1.0 = 2.5 is not.
    EXPECT_TRUE(CCommonUtil::IsTimeElapsed(1.0f, 1.0f));
    EXPECT_FALSE(CCommonUtil::IsTimeElapsed(1.5f, 1.0f));

    float stored = 1.5f;
    // A failed check must leave the stored time alone, or the interval would start over with each
    // poll.
    EXPECT_FALSE(CCommonUtil::IntervalElapsed(stored, 1.0f));
    EXPECT_EQ(stored, 1.5f);
    Frame(0.5);
    // At 2.5 s the interval is just complete, and the stored time moves from 1.5 to 2.5 for the
    // next round.
    EXPECT_TRUE(CCommonUtil::IntervalElapsed(stored, 1.0f));
    EXPECT_EQ(stored, 2.5f);

    // 7200 + 300 + 9.75 = 7509.75 s, which splits into 2 h, 5 min and 9 s; the fraction is
    // dropped.
    const float t = 2.0f * 3600 + 5 * 60 + 9.75f;
    EXPECT_EQ(CCommonUtil::Hours(t), 2);
    EXPECT_EQ(CCommonUtil::MinutesPart(t), 5);
    EXPECT_EQ(CCommonUtil::SecondsPart(t), 9);
    // One second short of an hour: 3599 = 59 * 60 + 59, and nothing is rounded up.
    EXPECT_EQ(CCommonUtil::Hours(3599.0f), 0);
    EXPECT_EQ(CCommonUtil::MinutesPart(3599.0f), 59);
}

TEST(CommonUtil, ParseIntSafeGivesZeroForWhatDoesNotConvert) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // One leading sign and outer spaces are accepted. Signs or spaces further in, letters and
    // values outside 32 bits give 0, not a clamped limit, so a caller cannot tell a failure from a
    // real zero.
    const Case cases[] = {
        {"", 0}, {"+", 0}, {"-", 0}, {"42", 42}, {"-12", -12}, {"+7", 7}, {" 15 ", 15},
        {"1-2", 0}, {"1 2", 0}, {"abc", 0}, {"12a", 0}, {"--1", 0},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCommonUtil::ParseIntSafe(c.text), c.value);
    }
}

TEST(CommonUtil, TryParseDigitsAcceptsDigitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The result says whether the text is all digits, not whether it fitted: 2147483648 is one
    // above the maximum and yields true with 0.
    const Case cases[] = {
        {"0", true, 0}, {"17", true, 17}, {"007", true, 7}, {"2147483647", true, 2147483647},
        {"2147483648", true, 0},  // all digits, but too large: 0
        {"", false, 0}, {"-1", false, 0}, {"+1", false, 0}, {"1 ", false, 0}, {"x1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A value no case expects, which proves that the output is written even when the call
        // returns false.
        std::int32_t value = -99;
        EXPECT_EQ(CCommonUtil::TryParseDigits(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CommonUtil, AngleDegreesRunsFromZeroTo360) {
    using engine::Vector2;
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(0, 1)), 90.0f);
    // From (1, 1) to (0, 1) the direction is (-1, 0), so the angle is taken from the difference of
    // the points, not from the second point alone.
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(1, 1), Vector2(0, 1)), 180.0f);
    // Straight down is -90 degrees, reported as 360 - 90 = 270 so that results never turn
    // negative.
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(0, -1)), 270.0f);
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(1, -1)), 315.0f);
}

TEST(CommonUtil, TruncateToByteLengthCutsWholeCharacters) {
    struct Case {
        const char* text;
        int maxBytes;
        const char* line;
        const char* rest;
    };
    // A Chinese character counts as 2 and an ASCII letter as 1. The added newline is not counted
    // against the limit and comes even for empty text.
    const Case cases[] = {
        {"hello", 24, "hello\n", ""},
        {"abcdef", 4, "abcd\n", "ef"},
        {"中文字", 4, "中文\n", "字"},
        {"a中文", 4, "a中\n", "文"},  // 1 + 2, the next would make 5
        {"中", 1, "\n", "中"},        // never split: nothing fits
        {"", 10, "\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A mutable copy, because the call removes the returned part from its argument and leaves
        // the rest there.
        std::string text = c.text;
        EXPECT_EQ(CCommonUtil::TruncateToByteLength(text, c.maxBytes), c.line);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(CommonUtil, TruncateToByteLengthSplitsALongChatLineInto24ByteLines) {
    std::string text = "今天的活动十点开始大家准时到公会集合OK";  // 18 double-byte + 2
    // The loop ends because each call takes at least one character; with a limit of 1 a
    // double-byte character would stay in the text forever.
    std::vector<std::string> lines;
    while (!text.empty()) lines.push_back(CCommonUtil::TruncateToByteLength(text, 24));
    // The text counts 18 * 2 + 2 = 38: twelve characters fill the first 24, and 6 * 2 + 2 = 14
    // remain.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "今天的活动十点开始大家准\n");
    EXPECT_EQ(lines[1], "时到公会集合OK\n");
}

}  // namespace
