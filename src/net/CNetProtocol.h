#pragma once
// The values of the wire protocol that the client and the game server share:
// the frame marks, the wire-mask constants, the key-board layout, the game
// server's port and the scrambles' values. They come from the protocol
// settings file (content/protocol.json) read at start; members the file
// leaves out keep the values below. The stand-in server reads the same file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CNetProtocol {
public:
    static constexpr std::string_view kFileName = "protocol.json";
    // A settings file is small; a larger one is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;
    // The longest outgoing prefix a file may give.
    static constexpr std::size_t kMaxPrefixLength = 16;

    static constexpr std::size_t kIncomingHeaderLength = 4;
    // The length field keeps 16 bits; longer payloads cannot be framed.
    static constexpr std::size_t kMaxPayload = 0xFFFF;
    // Key board of module 2 command 52: 163 bytes after the board value.
    static constexpr int kBoardByteCount = 163;

    static constexpr std::uint8_t kModuleLogin = 2;
    static constexpr std::uint8_t kCommandKeyBoard = 52;
    static constexpr std::uint8_t kModuleHeartbeat = 36;
    static constexpr std::uint8_t kCommandHeartbeat = 2;

    // Incoming frames start with these two bytes.
    std::array<std::uint8_t, 2> incomingMark{0x36, 0x35};
    // Outgoing frames carry this prefix where incoming ones carry the mark.
    std::string outgoingPrefix = "\x4B\x59";
    // mask = low byte of (wire key XOR maskConstant); a received stream whose
    // mask comes out 0 is unmasked with defaultMaskByte (never 0) instead.
    std::uint8_t maskConstant = 0xA7;
    std::uint8_t defaultMaskByte = 0x5C;
    // Each stored board value is its byte XOR this 16-bit mask.
    std::uint16_t boardValueMask = 0x3C5A;
    // b[selectorIndex] (1 to 163) selects the key cell; the value at walk
    // index skippedIndex (0 to 162) fills no cell.
    int selectorIndex = 37;
    int skippedIndex = 101;
    // Where the stand-in game server listens unless told otherwise.
    std::uint16_t gameServerPort = 7000;
    // The login's ports: the first host of a server entry is tried on the
    // primary port, the fallback passes use the secondary one.
    std::uint16_t loginPrimaryPort = 9396;
    std::uint16_t loginSecondaryPort = 9393;
    // Named value lists of the scrambles that share their values with the
    // server; a scramble's owner reads its own list.
    std::map<std::string, std::vector<std::int64_t>, std::less<>> scrambles{
        {"soundBundleKey", {40503, 131}}, {"eventTokenKey", {91138233, 16777619}}, {"eventFieldKey", {0x6B}}};

    // Bytes before the payload in an outgoing frame.
    std::size_t OutgoingHeaderLength() const noexcept { return outgoingPrefix.size() + 2; }
    // The mask a wire key gives (0: the frames go unmasked).
    std::uint8_t MaskOf(std::int32_t key) const noexcept {
        return static_cast<std::uint8_t>((static_cast<std::uint32_t>(key) ^ maskConstant) & 0xFF);
    }
    // The byte that received data is XORed with under a non-zero key.
    std::uint8_t ReceiveMaskOf(std::int32_t key) const noexcept {
        const std::uint8_t mask = MaskOf(key);
        return mask != 0 ? mask : defaultMaskByte;
    }
    // The named scramble's values; none when the file gives none.
    const std::vector<std::int64_t>* Scramble(std::string_view name) const;

    // Throws IOError when the file cannot be read, is not a regular file or is larger than
    // kMaxFileBytes, and FormatError naming the file and the member that is
    // not a valid value, or the line and column where the text stops being JSON.
    static CNetProtocol Load(const std::filesystem::path& file);
    static CNetProtocol Parse(std::string_view jsonText);

    // The values in force for the process: the defaults until SetCurrent.
    static const CNetProtocol& Current();
    static void SetCurrent(CNetProtocol protocol);

    bool operator==(const CNetProtocol&) const = default;
};
