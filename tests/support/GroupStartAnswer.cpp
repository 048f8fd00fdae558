/*
 * Checks a payload for the group start and answers it with one message built from the given battle
 * text.
 */
#include "support/GroupStartAnswer.h"

#include <cstdint>

#include "support/TestBattleMessages.h"

namespace testing_support {

std::optional<std::vector<std::string>> AnswerGroupStart(std::string_view payload, const std::string& battleText) {
    constexpr std::uint8_t kModule = 25;
    constexpr std::uint8_t kStartCommand = 2;
    // Bytes after the command are not looked at.
    if (payload.size() < 2 || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != kStartCommand)
        return std::nullopt;
    return std::vector<std::string>{BattleFromText(battleText)};
}

}  // namespace testing_support
