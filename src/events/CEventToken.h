#pragma once
// Event tokens: the decimal text of an event id scrambled with a key of the
// logged-in player, as a code-page packet string. A token is valid only while
// the same player is logged in. The scramble's values come from the protocol
// settings, which the stand-in server shares to read the module 6 requests.

#include <cstdint>
#include <string>
#include <string_view>

class CNetProtocol;

class CEventToken {
public:
    // The protocol settings' value lists: {seed, multiplier} of the key
    // derivation and {mask} of the module 6 id-text bytes.
    static constexpr std::string_view kKeyScramble = "eventTokenKey";
    static constexpr std::string_view kFieldScramble = "eventFieldKey";

    // The key of the player with that id and name: a multiplicative hash of
    // the id's decimal text and the name's bytes, seeded from the settings.
    static std::uint32_t KeyFor(std::int32_t playerId, std::string_view name);
    static std::uint32_t KeyFor(std::int32_t playerId, std::string_view name, const CNetProtocol& protocol);
    // The local player's key; the key of id 0 and no name without a session.
    static std::uint32_t LocalKey();

    static std::uint32_t Scramble(std::int32_t eventId, std::uint32_t key) noexcept {
        return static_cast<std::uint32_t>(eventId) ^ key;
    }
    static std::int32_t Unscramble(std::uint32_t value, std::uint32_t key) noexcept {
        return static_cast<std::int32_t>(value ^ key);
    }

    // The token of an id under a key, and the local player's.
    static std::string Encode(std::int32_t eventId, std::uint32_t key);
    static std::string Make(std::int32_t eventId) { return Encode(eventId, LocalKey()); }
    // The id a token stands for; throws FormatError when the token is not a
    // 32-bit decimal number.
    static std::int32_t Decode(std::string_view token, std::uint32_t key);
    static std::int32_t Read(std::string_view token) { return Decode(token, LocalKey()); }

    // The module 6 id text's byte scramble: byte i is XORed with byte (i mod 4)
    // of the key and the settings' mask; applying it twice gives the bytes back.
    static std::string ScrambleField(std::string_view bytes, std::uint32_t key);
    static std::string ScrambleField(std::string_view bytes, std::uint32_t key, const CNetProtocol& protocol);
};
