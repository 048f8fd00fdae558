#include "support/Module19RunAnswer.h"

#include <cstdint>

#include "net/CPacketCodec.h"
#include "support/TestBattleMessages.h"

namespace testing_support {

namespace {

// Module, command and a uint32.
constexpr std::size_t kKeyedRequestSize = 6;
// The result popup's amount and value.
constexpr std::int32_t kResultAmount = 30;
constexpr std::int32_t kResultValue = 5;
constexpr std::uint8_t kComplete = 100;

bool IsKeyedRequest(std::string_view payload, std::uint8_t module, std::uint8_t command) {
    return payload.size() == kKeyedRequestSize && static_cast<std::uint8_t>(payload[0]) == module &&
           static_cast<std::uint8_t>(payload[1]) == command;
}

std::uint32_t KeyOf(std::string_view payload) {
    std::int32_t position = 2;
    return CPacketCodec::ReadUInt32(payload, position);
}

std::string Message(std::uint8_t module, std::uint8_t command) {
    return std::string{static_cast<char>(module), static_cast<char>(command)};
}

}  // namespace

std::optional<std::vector<std::string>> AnswerModule19Start(std::string_view payload) {
    if (!IsKeyedRequest(payload, 19, 3)) return std::nullopt;
    const auto entry = static_cast<std::int32_t>(KeyOf(payload));
    std::string complete = Message(19, 9);
    CPacketCodec::AppendInt32(complete, entry);
    complete += std::string{0, 0, static_cast<char>(kComplete)};
    std::string popup = Message(19, 22);
    CPacketCodec::AppendInt32(popup, kResultAmount);
    CPacketCodec::AppendInt32(popup, kResultValue);
    return std::vector<std::string>{complete, popup};
}

std::optional<std::vector<std::string>> AnswerMapFight(std::string_view payload, const std::string& battleText) {
    if (!IsKeyedRequest(payload, 10, 17)) return std::nullopt;
    std::string progress = Message(3, 111);
    CPacketCodec::AppendInt32(progress, static_cast<std::int32_t>(KeyOf(payload)));
    return std::vector<std::string>{BattleFromText(battleText), progress};
}

}  // namespace testing_support
