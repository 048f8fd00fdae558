#include "engine/lib/DateTime.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/objects/Errors.h"

namespace engine {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's' || c == 'f';
}

}  // namespace

std::int64_t DateTime::UtcNowUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t DateTime::UtcNowUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string DateTime::Format(std::int64_t unixMilliseconds, std::chrono::minutes utcOffset,
                             std::string_view pattern) {
    using namespace std::chrono;
    const std::int64_t local = unixMilliseconds + utcOffset.count() * 60'000;
    const std::int64_t dayNumber = FloorDiv(local, kMsPerDay);
    const std::int64_t msOfDay = local - dayNumber * kMsPerDay;
    const year_month_day date{sys_days{days{dayNumber}}};

    std::string out;
    out.reserve(pattern.size() + 8);
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (!IsPatternLetter(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const std::size_t expected = c == 'y' ? 4 : c == 'f' ? 3 : 2;
        if (run != expected)
            throw FormatError(fmt::format("DateTime.Format: unsupported token '{}' in \"{}\"",
                                          std::string(run, c), pattern));
        switch (c) {
        case 'y': fmt::format_to(std::back_inserter(out), "{:04}", static_cast<int>(date.year())); break;
        case 'M': fmt::format_to(std::back_inserter(out), "{:02}", static_cast<unsigned>(date.month())); break;
        case 'd': fmt::format_to(std::back_inserter(out), "{:02}", static_cast<unsigned>(date.day())); break;
        case 'H': fmt::format_to(std::back_inserter(out), "{:02}", msOfDay / 3'600'000); break;
        case 'm': fmt::format_to(std::back_inserter(out), "{:02}", msOfDay / 60'000 % 60); break;
        case 's': fmt::format_to(std::back_inserter(out), "{:02}", msOfDay / 1000 % 60); break;
        case 'f': fmt::format_to(std::back_inserter(out), "{:03}", msOfDay % 1000); break;
        }
        i += run;
    }
    return out;
}

}  // namespace engine
