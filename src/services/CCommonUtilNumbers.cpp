// Real-time intervals, clock parts, safe number parsing, angles and code-page length cuts.

#include "services/CCommonUtil.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/lib/TextEncoding.h"
#include "engine/objects/Time.h"
#include "services/CCodePageConverter.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

bool CCommonUtil::IsTimeElapsed(float start, float interval) {
    return engine::Time::realtimeSinceStartup() >= start + interval;
}

// Restarts the interval from now, not from the time it was due. With stored 10, seconds 2 and now
// 12.5 it returns true and stores 12.5, so the next hit comes at 14.5. On false, stored is
// unchanged.
bool CCommonUtil::IntervalElapsed(float& stored, float seconds) {
    const float now = engine::Time::realtimeSinceStartup();
    if (now - stored < seconds) return false;
    stored = now;
    return true;
}

int CCommonUtil::Hours(float seconds) { return static_cast<int>(seconds / 3600.0f); }
// 3725 seconds make 62 whole minutes, and 62 % 60 leaves 2. Together with Hours (1) and
// SecondsPart (5) that reads 1:02:05.
int CCommonUtil::MinutesPart(float seconds) { return static_cast<int>(seconds / 60.0f) % 60; }
int CCommonUtil::SecondsPart(float seconds) { return static_cast<int>(seconds) % 60; }

// Failure and a real zero both return 0. Use TryParseDigits where the caller must tell text that
// is not a number.
std::int32_t CCommonUtil::ParseIntSafe(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    // Read as a magnitude so that the most negative value converts too.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The whole text must be consumed, so "12a" gives 0. A second sign, as in "+-5", fails too,
    // since an unsigned read takes no minus.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    constexpr std::uint32_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    if (negative) {
        // The negative range is one larger: magnitude 2147483648 passes here and becomes the
        // lowest int32, while the same digits without a minus give 0.
        if (magnitude > kMaxPositive + 1u) return 0;
        return static_cast<std::int32_t>(0u - magnitude);
    }
    return magnitude > kMaxPositive ? 0 : static_cast<std::int32_t>(magnitude);
}

// The result says only whether the text is all digits. "99999999999" overflows and returns true
// with value 0; signs and blanks return false.
bool CCommonUtil::TryParseDigits(std::string_view text, std::int32_t& value) noexcept {
    value = 0;
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    value = error == std::errc{} && end == text.data() + text.size() ? parsed : 0;
    return true;
}

float CCommonUtil::AngleDegrees(const engine::Vector2& a, const engine::Vector2& b) noexcept {
    constexpr float kDegrees = 57.29577951308232f;
    float angle = std::atan2(b.y - a.y, b.x - a.x) * kDegrees;
    // atan2 yields -180 to 180, moved here to 0 to 360. From (0,0) to (0,-1) it gives -90, which
    // becomes 270.
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// Moves the head of text into the returned line and leaves the rest in text. The suffix is not
// counted in maxBytes.
std::string CCommonUtil::TruncateToByteLength(std::string& text, int maxBytes) {
    std::size_t pos = 0;
    int bytes = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t code = engine::TextEncoding::NextCodePoint(text, next);
        const int width = CCodePageConverter::IsDoubleByteChar(code) ? 2 : 1;
        // Characters are never split: with maxBytes 5 and three double-byte characters, two fit (4
        // bytes) and the third would make 6. If not even the first fits, text stays unchanged, so
        // a caller looping until it is empty needs at least 2.
        if (bytes + width > maxBytes) break;
        bytes += width;
        pos = next;
    }
    std::string line = text.substr(0, pos);
    line += kLineSuffix;
    text.erase(0, pos);
    return line;
}
