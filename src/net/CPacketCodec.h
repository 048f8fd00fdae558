#pragma once
// Turns typed values into the byte strings every protocol message is built
// from and reads them back out of a received message. A message is a
// std::string with one byte per character: module, command, then the
// command's fields, little-endian. Reads are checked: a field that runs past
// the end of the message throws IndexOutOfRangeError and leaves the
// position where it was.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A field read by type code: empty for a code the reader does not know.
using TPacketField = std::variant<std::monostate, std::int32_t, std::uint16_t, std::uint32_t, std::uint8_t,
                                  bool, float, std::string, std::vector<std::uint8_t>, double>;

class CPacketCodec {
public:
    // Type codes of the typed reader.
    static constexpr int kInt32 = 0;
    static constexpr int kUInt16 = 1;
    static constexpr int kUInt32 = 2;
    static constexpr int kByte = 3;
    static constexpr int kBool = 4;
    static constexpr int kFloat = 5;
    static constexpr int kRawString = 6;
    static constexpr int kByteArray = 7;
    static constexpr int kDouble = 8;

    static std::string EncodeByte(std::uint8_t value);
    static std::string EncodeBool(bool value);
    // Values above 65535 throw OverflowError.
    static std::string EncodeUInt16(std::uint32_t value);
    static std::string EncodeInt32(std::int32_t value);
    static std::string EncodeUInt32(std::uint32_t value);
    // Travels as the 8-byte double of the value.
    static std::string EncodeFloat(float value);
    static std::string EncodeDouble(double value);
    // Appending forms for builders that reuse one string.
    static void AppendUInt16(std::string& out, std::uint16_t value);
    static void AppendInt32(std::string& out, std::int32_t value);
    static void AppendUInt32(std::string& out, std::uint32_t value);
    static void AppendDouble(std::string& out, double value);

    // A string of the wrong length decodes as 0 (false).
    static std::uint8_t DecodeByte(std::string_view bytes);
    static bool DecodeBool(std::string_view bytes);
    static std::uint16_t DecodeUInt16(std::string_view bytes);
    static std::int32_t DecodeInt32(std::string_view bytes);
    static std::uint32_t DecodeUInt32(std::string_view bytes);
    static float DecodeFloat(std::string_view bytes);
    static double DecodeDouble(std::string_view bytes);

    static char ByteToChar(std::uint8_t value) { return static_cast<char>(value); }
    static std::uint8_t CharToByte(char value) { return static_cast<std::uint8_t>(value); }

    // The field of `typeCode` at `position`, which then moves past it. Codes
    // outside 0-5 and 8 give an empty field and leave the position alone.
    static TPacketField ReadPacketField(std::string_view message, int typeCode, std::int32_t& position);
    // Code 6: the next n bytes as a byte string; code 7: as a byte array;
    // any other code goes to ReadPacketField. A negative n is out of range too.
    static TPacketField ReadPacketString(std::string_view message, int typeCode, std::int32_t& position,
                                         std::int32_t n);

    // Typed reads for handlers: the same checks, no boxing.
    static std::uint8_t ReadByte(std::string_view message, std::int32_t& position);
    static bool ReadBool(std::string_view message, std::int32_t& position);
    static std::uint16_t ReadUInt16(std::string_view message, std::int32_t& position);
    static std::int32_t ReadInt32(std::string_view message, std::int32_t& position);
    static std::uint32_t ReadUInt32(std::string_view message, std::int32_t& position);
    static float ReadFloat(std::string_view message, std::int32_t& position);
    static double ReadDouble(std::string_view message, std::int32_t& position);
    // The next n bytes, in place (valid as long as the message).
    static std::string_view ReadRaw(std::string_view message, std::int32_t& position, std::int32_t n);
    static std::span<const std::uint8_t> ReadBytes(std::string_view message, std::int32_t& position,
                                                   std::int32_t n);

    // The n bytes at position, after checking they are all there.
    static std::string_view Cut(std::string_view message, std::int32_t position, std::int32_t n);
    // Throws the out-of-range error of a read unless n bytes remain at
    // position; n is wide so that a count times a width cannot overflow.
    static void RequireBytes(std::string_view message, std::int32_t position, std::int64_t n);
};
