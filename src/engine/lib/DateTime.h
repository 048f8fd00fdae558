#pragma once
// Wall-clock date and time: the current UTC instant and its text in a fixed
// offset from UTC (the servers' clocks keep one zone whatever the device's).

#include <chrono>
#include <cstdint>
#include <string>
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
};

}  // namespace engine
