/*
 * Turns a client's chat line into the line the server would send back: the bounds of both counted
 * fields are checked first, then the answer is put together from the sender's name and the text,
 * without the target.
 */
#include "support/ChatEcho.h"

#include <cstdint>

namespace testing_support {

namespace {

constexpr std::uint8_t kChatModule = 22;
constexpr std::uint8_t kPublicLine = 2;
constexpr std::uint8_t kPrivateLine = 4;

void PutCounted(std::string& out, std::string_view bytes) {
    // The count is one byte, so callers must pass at most 255 bytes.
    out.push_back(static_cast<char>(bytes.size()));
    out.append(bytes);
}

}  // namespace

std::optional<std::string> ChatEchoAnswer(std::string_view payload, std::string_view senderName) {
    if (payload.size() < 4 || static_cast<std::uint8_t>(payload[0]) != kChatModule) return std::nullopt;
    const auto command = static_cast<std::uint8_t>(payload[1]);
    if (command != kPublicLine && command != kPrivateLine) return std::nullopt;
    // module, command, target length, target, text length, text
    const std::size_t targetLength = static_cast<std::uint8_t>(payload[2]);
    const std::size_t textAt = 3 + targetLength;
    if (textAt >= payload.size()) return std::nullopt;
    const std::size_t textLength = static_cast<std::uint8_t>(payload[textAt]);
    // The text must end exactly at the payload's end: 22 2 0 2 'h' 'i' has textAt 3 and 3 + 1 + 2
    // = 6 bytes.
    if (textAt + 1 + textLength != payload.size() || senderName.size() > 255) return std::nullopt;
    std::string answer;
    answer.push_back(static_cast<char>(kChatModule));
    answer.push_back(static_cast<char>(command));
    answer.append(4, '\0');
    PutCounted(answer, senderName);
    PutCounted(answer, payload.substr(textAt + 1, textLength));
    return answer;
}

}  // namespace testing_support
