/*
 * Converts between readable event values and message bytes, with binary integers low byte first.
 * Requests and decisions both depend on a key made from player id, name and protocol, so all three
 * must match the client's for an id to survive the trip. Reports and unlock lists use no key.
 */
#include "support/TestEventMessages.h"

#include <map>

#include "events/CEventToken.h"

namespace testing_support {

namespace {

void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::optional<std::int32_t> DecodeEventRequest(std::string_view payload, std::int32_t playerId, std::string_view name,
                                               const CNetProtocol& protocol) {
    if (payload.size() != 5 || static_cast<std::uint8_t>(payload[0]) != 6) return std::nullopt;
    std::uint32_t value = 0;
    // Each byte goes through uint8_t first, since a negative char would sign-extend and set the
    // higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(payload[1 + i])) << (8 * i);
    return CEventToken::Unscramble(value, CEventToken::KeyFor(playerId, name, protocol));
}

std::string EventDecisionMessage(std::int32_t eventId, std::uint8_t branch, std::int32_t playerId,
                                 std::string_view name, const CNetProtocol& protocol) {
    const std::uint32_t key = CEventToken::KeyFor(playerId, name, protocol);
    // The scrambled id travels as signed decimal text, so a value with the top bit set gets a
    // minus sign; the text is then scrambled under the same key.
    const std::string text = std::to_string(static_cast<std::int32_t>(CEventToken::Scramble(eventId, key)));
    const std::string field = CEventToken::ScrambleField(text, key, protocol);
    std::string out{'\x06', '\x01'};
    out.push_back(static_cast<char>(field.size()));
    out += field;
    out.push_back(static_cast<char>(branch));
    return out;
}

std::string Module31ReportMessage(std::int32_t value) {
    std::string out{'\x1F', '\x01'};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
    return out;
}

std::string UnlockListMessage(const std::vector<std::int32_t>& heldSerials) {
    std::map<std::int32_t, std::uint8_t> groups;
    for (std::int32_t serial : heldSerials) {
        if (serial < 1) continue;
        // Eight serials share a group, counted from 1: serial 10 gives group 2, bit 1 (value 2).
        // Repeats set the same bit, and the map yields groups in ascending order.
        groups[(serial - 1) / 8 + 1] |= static_cast<std::uint8_t>(1u << ((serial - 1) % 8));
    }
    std::string out{'\x07', '\x02'};
    PutU16(out, static_cast<std::uint16_t>(groups.size()));
    for (auto [group, bits] : groups) {
        PutU16(out, static_cast<std::uint16_t>(group));
        out.push_back(static_cast<char>(bits));
    }
    out.push_back('\0');  // no values
    PutU16(out, 0);       // no marks
    return out;
}

}  // namespace testing_support
