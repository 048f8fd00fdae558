#include <gtest/gtest.h>

#include <chrono>

#include "engine/lib/DateTime.h"
#include "engine/objects/Errors.h"

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

TEST(DateTime, FormatsInAFixedOffset) {
    const struct {
        std::int64_t unixMs;
        minutes offset;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, hours(0), "yyyy-MM-dd HH:mm:ss", "1970-01-01 00:00:00"},
        {0, hours(8), "yyyyMMddHHmmss", "19700101080000"},
        // 2024-02-29 23:59:59.123 UTC, a leap day, is already March at +8.
        {1709251199123, hours(0), "yyyy-MM-dd HH:mm:ss.fff", "2024-02-29 23:59:59.123"},
        {1709251199123, hours(8), "yyyy-MM-dd HH:mm:ss.fff", "2024-03-01 07:59:59.123"},
        {1709251199123, hours(-5), "dd/MM/yyyy HH:mm", "29/02/2024 18:59"},
        {1709251199123, minutes(330), "HHmm", "0529"},
        // Before 1970 the day still starts at midnight.
        {-1, hours(0), "yyyy-MM-dd HH:mm:ss.fff", "1969-12-31 23:59:59.999"},
        {0, hours(0), "", ""},
        {0, hours(0), "at T", "at T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::Format(c.unixMs, c.offset, c.pattern), c.text);
    }
}

TEST(DateTime, RejectsTokensItDoesNotKnow) {
    for (const char* pattern : {"yy", "M", "yyyyy", "ddd", "ff", "HH:m"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(DateTime::Format(0, hours(0), pattern), FormatError);
    }
}

TEST(DateTime, NowIsUnixTime) {
    std::int64_t seconds = DateTime::UtcNowUnixSeconds();
    std::int64_t ms = DateTime::UtcNowUnixMilliseconds();
    EXPECT_GT(seconds, 1'600'000'000);  // after 2020
    EXPECT_LE(seconds * 1000, ms);
    EXPECT_LT(ms - seconds * 1000, 60'000);
}

TEST(DateTime, ReadsBackWhatItWrote) {
    const struct {
        std::int64_t unixMs;
        minutes offset;
        const char* pattern;
        std::int64_t read;  // the text's own clock, no offset applied
    } cases[] = {
        {1709251199123, hours(0), "yyyy-MM-dd HH:mm:ss.fff", 1709251199123},
        {1709251199123, hours(8), "yyyy-MM-dd HH:mm:ss.fff", 1709251199123 + 8 * 3600000},
        // A date-only pattern reads as the day's midnight.
        {1709251199123, hours(0), "yyyy-MM-dd", 1709164800000},
        {-1, hours(0), "yyyy-MM-dd", -86400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DateTime::ParseLocal(DateTime::Format(c.unixMs, c.offset, c.pattern), c.pattern), c.read);
    }
}

TEST(DateTime, RefusesTextsThatDoNotMatchOrNameNoRealDate) {
    for (const char* text : {"", "2024-02-3", "2024-02-30", "2023-02-29", "2024/02/01", "2024-02-01 ", "2024-13-01",
                             "20x4-02-01"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DateTime::ParseLocal(text, "yyyy-MM-dd"), FormatError);
    }
    EXPECT_THROW(DateTime::ParseLocal("24:00", "HH:mm"), FormatError);
    EXPECT_EQ(DateTime::ParseLocal("2024-02-29", "yyyy-MM-dd"), 1709164800000);
}

TEST(DateTime, TheClockAndTheLocalOffsetCanBeSetForTests) {
    DateTime::SetNowSource([] { return std::int64_t{1709251199123}; });
    DateTime::SetLocalOffsetOverride([] { return hours(8); });
    EXPECT_EQ(DateTime::UtcNowUnixSeconds(), 1709251199);
    EXPECT_EQ(DateTime::FormatLocalNow("yyyy-MM-dd HH:mm"), "2024-03-01 07:59");
    DateTime::SetNowSource(nullptr);
    DateTime::SetLocalOffsetOverride(nullptr);
    EXPECT_GT(DateTime::UtcNowUnixSeconds(), 1'709'251'199);
}

}  // namespace
}  // namespace engine
