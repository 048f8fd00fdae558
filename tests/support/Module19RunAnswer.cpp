#include "support/Module19RunAnswer.h"

#include "net/CPacketCodec.h"
#include "support/TestBattleMessages.h"

namespace testing_support {

namespace {

// Module, command and a uint32.
constexpr std::size_t kKeyedRequestSize = 6;
constexpr std::uint8_t kComplete = 100;
// The character model of the met player: item row 10000 (0 names it too).
constexpr std::uint16_t kEncounterUnit = 10000;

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

void AppendText(std::string& out, std::string_view text) {
    out += static_cast<char>(text.size());
    out += text;
}

// 19/5: unused int32, player id, name, byte, unit id, byte, three int32,
// byte, second text (empty: the window shows its own), byte, int32, uint32.
std::string EncounterMessage() {
    std::string m = Message(19, 5);
    CPacketCodec::AppendInt32(m, 0);
    CPacketCodec::AppendInt32(m, Module19RunAnswer::kEncounterPlayerId);
    AppendText(m, Module19RunAnswer::kEncounterName);
    m += '\0';
    CPacketCodec::AppendUInt16(m, kEncounterUnit);
    m += '\0';
    for (int i = 0; i < 3; ++i) CPacketCodec::AppendInt32(m, 0);
    m += '\0';
    AppendText(m, "");
    m += '\0';
    CPacketCodec::AppendInt32(m, 0);
    CPacketCodec::AppendUInt32(m, 0);
    return m;
}

}  // namespace

Module19RunAnswer::Module19RunAnswer(Module19GroupAnswer& groups, const std::string& battleText)
    : groups_(groups), battle_(BattleFromText(battleText)) {}

std::optional<std::vector<std::string>> Module19RunAnswer::Answer(std::string_view payload) {
    if (IsKeyedRequest(payload, 19, 3)) return Start(static_cast<std::int32_t>(KeyOf(payload)));
    if (payload == Message(19, 32)) return Start(kAutoRound);
    if (payload == Message(19, 15)) {
        std::string refresh = Message(19, 15);
        CPacketCodec::AppendUInt16(refresh, 0);
        std::vector<std::string> answers{refresh};
        if (const std::int32_t group = groups_.Complete(lastRound_); group != 0)
            answers.push_back(groups_.GroupMessage(group));
        return answers;
    }
    if (IsKeyedRequest(payload, 10, 17)) {
        std::string progress = Message(3, 111);
        CPacketCodec::AppendInt32(progress, static_cast<std::int32_t>(KeyOf(payload)));
        return std::vector<std::string>{battle_, progress};
    }
    return std::nullopt;
}

std::vector<std::string> Module19RunAnswer::Start(std::int32_t round) {
    lastRound_ = round;
    std::vector<std::string> answers{battle_};
    if (!encounterSent_) {
        answers.push_back(EncounterMessage());
        encounterSent_ = true;
    }
    std::string popup = Message(19, 22);
    CPacketCodec::AppendInt32(popup, kResultAmount);
    CPacketCodec::AppendInt32(popup, kResultValue);
    // No reward row, slot 0, nothing counted.
    std::string result = Message(19, 4);
    CPacketCodec::AppendUInt16(result, 0);
    result += '\0';
    for (int i = 0; i < 3; ++i) CPacketCodec::AppendInt32(result, 0);
    std::string complete = Message(19, 9);
    CPacketCodec::AppendInt32(complete, round);
    complete += std::string{0, 0, static_cast<char>(kComplete)};
    answers.insert(answers.end(), {popup, result, complete});
    groups_.Complete(round);
    return answers;
}

}  // namespace testing_support
