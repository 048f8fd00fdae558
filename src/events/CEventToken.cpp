#include "events/CEventToken.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "net/CNetProtocol.h"
#include "player/CPlayerInfo.h"
#include "services/CCodePageConverter.h"

namespace {

std::int64_t ValueAt(const CNetProtocol& protocol, std::string_view name, std::size_t index, std::int64_t fallback) {
    const std::vector<std::int64_t>* values = protocol.Scramble(name);
    return values && values->size() > index ? (*values)[index] : fallback;
}

}  // namespace

std::uint32_t CEventToken::KeyFor(std::int32_t playerId, std::string_view name) {
    return KeyFor(playerId, name, CNetProtocol::Current());
}

std::uint32_t CEventToken::KeyFor(std::int32_t playerId, std::string_view name, const CNetProtocol& protocol) {
    auto key = static_cast<std::uint32_t>(ValueAt(protocol, kKeyScramble, 0, 0));
    const auto multiplier = static_cast<std::uint32_t>(ValueAt(protocol, kKeyScramble, 1, 1));
    auto mix = [&](std::string_view bytes) {
        for (char c : bytes) key = (key ^ static_cast<std::uint8_t>(c)) * multiplier;
    };
    mix(fmt::format("{}", playerId));
    mix(name);
    return key;
}

std::uint32_t CEventToken::LocalKey() {
    if (const CPlayerInfo* session = AppGlobals::GetSession()) return KeyFor(session->playerId, session->GetName());
    return KeyFor(0, {});
}

std::string CEventToken::Encode(std::int32_t eventId, std::uint32_t key) {
    const auto value = static_cast<std::int32_t>(Scramble(eventId, key));
    return CCodePageConverter::EncodeToPacket(fmt::format("{}", value));
}

std::int32_t CEventToken::Decode(std::string_view token, std::uint32_t key) {
    const std::string text = CCodePageConverter::DecodePacketString(token);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw engine::FormatError(fmt::format("event token is not a number: {:?}", text));
    return Unscramble(static_cast<std::uint32_t>(value), key);
}

std::string CEventToken::ScrambleField(std::string_view bytes, std::uint32_t key) {
    return ScrambleField(bytes, key, CNetProtocol::Current());
}

std::string CEventToken::ScrambleField(std::string_view bytes, std::uint32_t key, const CNetProtocol& protocol) {
    const auto mask = static_cast<std::uint8_t>(ValueAt(protocol, kFieldScramble, 0, 0));
    std::string out(bytes);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto keyByte = static_cast<std::uint8_t>(key >> (8 * (i % 4)));
        out[i] = static_cast<char>(static_cast<std::uint8_t>(out[i]) ^ keyByte ^ mask);
    }
    return out;
}
