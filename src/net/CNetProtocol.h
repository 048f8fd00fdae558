#pragma once
// The values of the wire protocol that the client and the game server share:
// the frame marks, the wire-mask constants and the key-board layout. The
// stand-in server in tools/devserver and the tests' scripted server read
// them from here, so both ends always agree.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct CNetProtocol {
    // Incoming frames start with these two bytes.
    static constexpr std::uint8_t kIncomingMark[2] = {0x36, 0x35};
    // Outgoing frames carry this prefix where incoming ones carry the mark.
    static constexpr std::string_view kOutgoingPrefix = "\x4B\x59";
    // Bytes before the payload in an outgoing frame.
    static constexpr std::size_t kOutgoingHeaderLength = kOutgoingPrefix.size() + 2;
    static constexpr std::size_t kIncomingHeaderLength = 4;
    // The length field keeps 16 bits; longer payloads cannot be framed.
    static constexpr std::size_t kMaxPayload = 0xFFFF;

    // mask = low byte of (wire key XOR kMaskConstant); a received stream
    // whose mask comes out 0 is unmasked with kDefaultMaskByte instead.
    static constexpr std::uint8_t kMaskConstant = 0xA7;
    static constexpr std::uint8_t kDefaultMaskByte = 0x5C;

    // Key board of module 2 command 52: 163 bytes after the board value.
    static constexpr int kBoardByteCount = 163;
    // Each stored board value is its byte XOR this mask.
    static constexpr std::int32_t kBoardValueMask = 0x3C5A;
    // b[kSelectorIndex] selects the key cell; b[kSkippedIndex] fills no cell.
    static constexpr int kSelectorIndex = 37;
    static constexpr int kSkippedIndex = 101;

    static constexpr std::uint8_t kModuleLogin = 2;
    static constexpr std::uint8_t kCommandKeyBoard = 52;
    static constexpr std::uint8_t kModuleHeartbeat = 36;
    static constexpr std::uint8_t kCommandHeartbeat = 2;

    // The mask a wire key gives (0: the frames go unmasked).
    static constexpr std::uint8_t MaskOf(std::int32_t key) {
        return static_cast<std::uint8_t>((static_cast<std::uint32_t>(key) ^ kMaskConstant) & 0xFF);
    }
    // The byte that received data is XORed with under a non-zero key.
    static constexpr std::uint8_t ReceiveMaskOf(std::int32_t key) {
        std::uint8_t mask = MaskOf(key);
        return mask != 0 ? mask : kDefaultMaskByte;
    }
};
