#include "engine/lib/DateTime.h"

#include <ctime>
#include <iterator>

#include <fmt/format.h>

#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"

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

// The length of the pattern letter's run at i: four for the year, three for
// the milliseconds, two for the others; any other length is refused.
std::size_t TokenRun(std::string_view pattern, std::size_t i, std::string_view operation) {
    const char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c)
        ++run;
    const std::size_t expected = c == 'y' ? 4 : c == 'f' ? 3 : 2;
    if (run != expected)
        throw FormatError(fmt::format("DateTime.{}: unsupported token '{}' in \"{}\"", operation,
                                      std::string(run, c), pattern));
    return run;
}

DateTime::NowSource& NowOverride() {
    static DateTime::NowSource source;
    return source;
}
// Whether a test's instant stands in place of the system's: a plain flag, so
// the usual read looks at one byte, not at the source and its guard.
bool g_nowOverridden = false;

std::function<std::chrono::minutes()>& OffsetOverride() {
    static std::function<std::chrono::minutes()> source;
    return source;
}

// The digits of one field at `at`, exactly `width` of them.
int ReadDigits(std::string_view text, std::size_t& at, std::size_t width, std::string_view pattern) {
    if (at + width > text.size())
        throw FormatError(fmt::format("DateTime.ParseLocal: \"{}\" is shorter than \"{}\"", text, pattern));
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const char c = text[at + k];
        if (c < '0' || c > '9')
            throw FormatError(fmt::format("DateTime.ParseLocal: \"{}\" does not match \"{}\"", text, pattern));
        value = value * 10 + (c - '0');
    }
    at += width;
    return value;
}

}  // namespace

ENGINE_RESET_HOOK("wall clock", [] {
    NowOverride() = nullptr;
    g_nowOverridden = false;
    OffsetOverride() = nullptr;
})

// The whole seconds of the system clock's reading: at or after 1970 they are
// the floor of its milliseconds over 1000, so no division is needed.
std::int64_t DateTime::UtcNowUnixSeconds() {
    if (!g_nowOverridden) {
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec >= 0) return now.tv_sec;
    }
    return FloorDiv(UtcNowUnixMilliseconds(), 1000);
}

std::int64_t DateTime::UtcNowUnixMilliseconds() {
    using namespace std::chrono;
    if (g_nowOverridden) return NowOverride()();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void DateTime::SetNowSource(NowSource source) {
    NowOverride() = std::move(source);
    g_nowOverridden = static_cast<bool>(NowOverride());
}

void DateTime::SetLocalOffsetOverride(std::function<std::chrono::minutes()> source) {
    OffsetOverride() = std::move(source);
}

std::chrono::minutes DateTime::LocalUtcOffset() {
    if (const auto& source = OffsetOverride()) return source();
    const std::time_t now = static_cast<std::time_t>(UtcNowUnixSeconds());
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::chrono::minutes(0);
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

std::string DateTime::FormatLocalNow(std::string_view pattern) {
    return Format(UtcNowUnixMilliseconds(), LocalUtcOffset(), pattern);
}

std::int64_t DateTime::ParseLocal(std::string_view text, std::string_view pattern) {
    using namespace std::chrono;
    int y = 1970, mo = 1, d = 1, h = 0, mi = 0, s = 0, f = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (!IsPatternLetter(c)) {
            if (at >= text.size() || text[at] != c)
                throw FormatError(fmt::format("DateTime.ParseLocal: \"{}\" does not match \"{}\"", text, pattern));
            ++at;
            ++i;
            continue;
        }
        const std::size_t run = TokenRun(pattern, i, "ParseLocal");
        const int value = ReadDigits(text, at, run, pattern);
        switch (c) {
        case 'y': y = value; break;
        case 'M': mo = value; break;
        case 'd': d = value; break;
        case 'H': h = value; break;
        case 'm': mi = value; break;
        case 's': s = value; break;
        case 'f': f = value; break;
        }
        i += run;
    }
    if (at != text.size())
        throw FormatError(fmt::format("DateTime.ParseLocal: \"{}\" runs past \"{}\"", text, pattern));
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59)
        throw FormatError(fmt::format("DateTime.ParseLocal: \"{}\" is no real date and time", text));
    const std::int64_t dayNumber = sys_days{date}.time_since_epoch().count();
    return dayNumber * kMsPerDay + ((h * 60 + mi) * 60 + s) * std::int64_t{1000} + f;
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
        const std::size_t run = TokenRun(pattern, i, "Format");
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
