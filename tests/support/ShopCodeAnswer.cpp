/*
 * Answers one payload at a time without keeping state: other messages fall through as nullopt, and
 * every code request gets exactly one reply.
 */
#include "support/ShopCodeAnswer.h"

#include <cstdint>

namespace testing_support {

namespace {
constexpr std::uint8_t kModule = 43;
constexpr std::uint8_t kCodeCommand = 1;
constexpr std::uint8_t kRefusedCommand = 4;
constexpr std::uint8_t kNoticeModule = 4;
constexpr std::uint8_t kNoticeCommand = 2;
constexpr std::uint8_t kTakenNotice = 10;
}  // namespace

std::optional<std::vector<std::string>> AnswerShopCode(std::string_view payload) {
    if (payload.size() < 3 || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != kCodeCommand)
        return std::nullopt;
    const std::size_t length = static_cast<std::uint8_t>(payload[2]);
    const std::string_view code = payload.substr(3);
    // The length byte must equal the number of bytes that follow, so 8 with "GIFT2024" is taken,
    // while 7 or a trailing byte is refused.
    if (code.size() == length && code == kShopFixtureCode)
        return std::vector<std::string>{std::string{char(kNoticeModule), char(kNoticeCommand), char(kTakenNotice)}};
    return std::vector<std::string>{std::string{char(kModule), char(kRefusedCommand)}};
}

}  // namespace testing_support
