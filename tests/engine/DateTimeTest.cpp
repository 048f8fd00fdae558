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

}  // namespace
}  // namespace engine
