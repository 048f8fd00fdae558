#include "support/Module12PlacementAnswer.h"

#include <cstdint>

namespace testing_support {

namespace {
constexpr std::uint8_t kModule = 12;
constexpr std::uint8_t kPlaceCommand = 2;
// Module, command, the uint16 position, the entry and the count.
constexpr std::size_t kPlacementSize = 6;
}  // namespace

std::optional<std::vector<std::string>> AnswerModule12Placement(std::string_view payload) {
    if (payload.size() != kPlacementSize || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != kPlaceCommand)
        return std::nullopt;
    return std::vector<std::string>{std::string(payload)};
}

}  // namespace testing_support
