/*
 * Matches a binding request by exact length and its two leading bytes, then compares the code
 * bytes to the fixture code.
 */
#include "support/BindingCodeAnswer.h"

#include <cstdint>

namespace testing_support {

namespace {
constexpr std::uint8_t kModule = 3;
constexpr std::uint8_t kCommand = 105;
constexpr std::size_t kCodeLength = 7;
constexpr char kAccepted = 3;
constexpr char kRejected = 4;
}  // namespace

std::optional<std::vector<std::string>> AnswerBindingCode(std::string_view payload) {
    // The length test runs first, so reading bytes 0 and 1 is valid even for an empty payload.
    if (payload.size() != 2 + kCodeLength || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != kCommand)
        return std::nullopt;
    const char sub = payload.substr(2) == kBindingFixtureCode ? kAccepted : kRejected;
    return std::vector<std::string>{std::string{char(kModule), char(kCommand), sub}};
}

}  // namespace testing_support
