/*
 * Recognises the requests by command and sub-command and builds each reply around the four key
 * bytes copied from the request.
 */
#include "support/EntryKeyAnswer.h"

#include <cstdint>

namespace testing_support {

namespace {
constexpr std::uint8_t kModule = 3;
constexpr std::uint8_t kTakeCommand = 63;
constexpr std::uint8_t kClaimSub = 1;
constexpr std::uint8_t kTakeSub = 2;
constexpr std::uint8_t kActionCommand = 66;
constexpr std::uint8_t kActionSub = 2;
// Module, command, sub-command, then the key.
constexpr std::size_t kKeyAt = 3;
constexpr std::size_t kKeySize = 4;
}  // namespace

std::optional<std::vector<std::string>> AnswerEntryKey(std::string_view payload) {
    // At least seven bytes are needed before the fixed offsets below can be read; bytes after the
    // key are ignored.
    if (payload.size() < kKeyAt + kKeySize || static_cast<std::uint8_t>(payload[0]) != kModule) return std::nullopt;
    const auto command = static_cast<std::uint8_t>(payload[1]);
    const auto sub = static_cast<std::uint8_t>(payload[2]);
    const std::string key(payload.substr(kKeyAt, kKeySize));
    if (command == kTakeCommand && (sub == kClaimSub || sub == kTakeSub)) {
        const char view = sub == kClaimSub ? 1 : 0;
        // The reply drops the sub-command and puts the view byte last: 3 63 1 A B C D becomes 3 63
        // A B C D 1.
        return std::vector<std::string>{std::string{char(kModule), char(kTakeCommand)} + key + view};
    }
    if (command == kActionCommand && sub == kActionSub)
        return std::vector<std::string>{std::string{char(kModule), char(kActionCommand)} + key};
    return std::nullopt;
}

}  // namespace testing_support
