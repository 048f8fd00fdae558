#pragma once
// Wall-clock date and time: the current UTC instant and its text in a fixed
// offset from UTC (the servers' clocks keep one zone whatever the device's),
// the device's own local offset, and the reading back of a formatted text.
// Tests put a fixed instant and offset in place of the system's.

#include <chrono>
#include <cstdint>
#include <string>
#include <functional>
#include <string_view>

namespace engine {

class DateTime {
public:
    static std::int64_t UtcNowUnixSeconds();
    static std::int64_t UtcNowUnixMilliseconds();

    // Writes a Unix time (milliseconds) as seen at `utcOffset` east of UTC.
    // Pattern tokens: yyyy MM dd HH mm ss fff; other characters are copied,
    // and any other run of the letters y M d H m s f is a FormatError.
    static std::string Format(std::int64_t unixMilliseconds, std::chrono::minutes utcOffset,
                              std::string_view pattern);

    // The device's offset east of UTC now (its time zone's, daylight saving included).
    static std::chrono::minutes LocalUtcOffset();
    // The current local date and time written with the pattern.
    static std::string FormatLocalNow(std::string_view pattern);

    // Reads a text written with the same pattern back into milliseconds
    // since 1970-01-01 00:00 of the text's own clock (no offset applied), so
    // that two texts of one pattern compare by time. Fields the pattern
    // lacks count as their least value. A text that does not match the
    // pattern or names no real date or time is a FormatError.
    static std::int64_t ParseLocal(std::string_view text, std::string_view pattern);

    // Tests: the instant (Unix milliseconds) and the local offset the clock
    // reads instead of the system's; none gives the system's back.
    using NowSource = std::function<std::int64_t()>;
    static void SetNowSource(NowSource source);
    static void SetLocalOffsetOverride(std::function<std::chrono::minutes()> source);
};

}  // namespace engine
