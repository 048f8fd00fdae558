/*
 * Builds and takes apart the little-endian fields of protocol messages. Multi-byte encoders append
 * through AppendLittleEndian, and multi-byte decoders reassemble through Combine. The typed reads
 * take one path: Cut checks the range with RequireBytes and returns a view, a decoder turns that
 * view into a value, and only then does the caller's position advance. The class keeps no state
 * here, so the position passed by reference is all that links one read to the next, and fields
 * must be read in the order they were written.
 */
#include "net/CPacketCodec.h"

#include <cstring>
#include <string>

#include "engine/objects/Errors.h"
#include "services/ServerArithmetic.h"

namespace {

// Walks from the last byte to the first, so the first byte ends up lowest: the bytes 34 12 (hex)
// give 0x12, then 0x1234. Nothing limits the length here; the decoders check for 2, 4 or 8 bytes
// before they call.
std::uint64_t Combine(std::string_view bytes) {
    std::uint64_t value = 0;
    // The index is unsigned, so it is tested before it is decremented; a test for k >= 0 would
    // never end the loop.
    for (std::size_t k = bytes.size(); k-- > 0;)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[k]);
    return value;
}

// Emits the lowest byte first by shifting, so the result does not depend on the byte order of the
// host. With width 2, 0x1234 becomes 34 12; bits above the width are dropped.
template <class T>
void AppendLittleEndian(std::string& out, T value, int width) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int k = 0; k < width; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
}

}  // namespace

std::string CPacketCodec::EncodeByte(std::uint8_t value) { return std::string(1, ByteToChar(value)); }

std::string CPacketCodec::EncodeBool(bool value) { return EncodeByte(value ? 1 : 0); }

std::string CPacketCodec::EncodeUInt16(std::uint32_t value) {
    // The parameter is wider than the field so that an oversized value can be seen here. After the
    // cast below, 65536 would go out as 0.
    if (value > 0xFFFF) throw engine::OverflowError("EncodeUInt16: value above 65535");
    std::string out;
    AppendUInt16(out, static_cast<std::uint16_t>(value));
    return out;
}

std::string CPacketCodec::EncodeInt32(std::int32_t value) {
    std::string out;
    AppendInt32(out, value);
    return out;
}

std::string CPacketCodec::EncodeUInt32(std::uint32_t value) {
    std::string out;
    AppendUInt32(out, value);
    return out;
}

// Widening to double loses nothing, and ReadFloat expects these eight bytes; a four-byte float
// would shift every field after it.
std::string CPacketCodec::EncodeFloat(float value) { return EncodeDouble(static_cast<double>(value)); }

std::string CPacketCodec::EncodeDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

void CPacketCodec::AppendUInt16(std::string& out, std::uint16_t value) { AppendLittleEndian(out, value, 2); }
// Goes through the unsigned type to keep the two's-complement pattern: -2 is 0xFFFFFFFE and is
// written as FE FF FF FF.
void CPacketCodec::AppendInt32(std::string& out, std::int32_t value) {
    AppendLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}
void CPacketCodec::AppendUInt32(std::string& out, std::uint32_t value) { AppendLittleEndian(out, value, 4); }
void CPacketCodec::AppendDouble(std::string& out, double value) {
    std::uint64_t bits;
    // Copies the bit pattern; a cast would convert the number and lose its fraction.
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(out, bits, 8);
}

std::uint8_t CPacketCodec::DecodeByte(std::string_view bytes) {
    return bytes.size() == 1 ? CharToByte(bytes[0]) : 0;
}

// Only the byte 1 is true; 0, 2 and 255 all decode as false.
bool CPacketCodec::DecodeBool(std::string_view bytes) { return bytes.size() == 1 && CharToByte(bytes[0]) == 1; }

std::uint16_t CPacketCodec::DecodeUInt16(std::string_view bytes) {
    return bytes.size() == 2 ? static_cast<std::uint16_t>(Combine(bytes)) : 0;
}

// Narrows to 32 unsigned bits first, then reinterprets the sign, so FF FF FF FF comes back as -1.
std::int32_t CPacketCodec::DecodeInt32(std::string_view bytes) {
    return bytes.size() == 4 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(Combine(bytes))) : 0;
}

std::uint32_t CPacketCodec::DecodeUInt32(std::string_view bytes) {
    return bytes.size() == 4 ? static_cast<std::uint32_t>(Combine(bytes)) : 0;
}

// The wire carries every float as a double; it is narrowed the one checked way.
float CPacketCodec::DecodeFloat(std::string_view bytes) { return server_math::NarrowToFloat(DecodeDouble(bytes)); }

double CPacketCodec::DecodeDouble(std::string_view bytes) {
    if (bytes.size() != 8) return 0.0;
    std::uint64_t bits = Combine(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CPacketCodec::RequireBytes(std::string_view message, std::int32_t position, std::int64_t n) {
    // The order of the tests matters. Negative values are refused before the casts, which would
    // turn them into huge unsigned numbers, and the position is compared with the size before the
    // subtraction, which would otherwise wrap. In a 10-byte message, position 8 leaves 2 bytes, so
    // n = 4 throws; position 10 with n = 0 passes.
    if (n < 0 || position < 0 || static_cast<std::size_t>(position) > message.size() ||
        static_cast<std::uint64_t>(message.size() - static_cast<std::size_t>(position)) < static_cast<std::uint64_t>(n))
        throw engine::IndexOutOfRangeError("packet read of " + std::to_string(n) + " bytes at position " +
                                           std::to_string(position) + " runs past the end of a " +
                                           std::to_string(message.size()) + "-byte message");
}

// Returns a view into the message without copying, so it lives no longer than the message's bytes.
std::string_view CPacketCodec::Cut(std::string_view message, std::int32_t position, std::int32_t n) {
    RequireBytes(message, position, n);
    return message.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(n));
}

namespace {

// The value decoded from the n bytes at position; position moves past them.
template <auto Decode>
auto ReadAndAdvance(std::string_view message, std::int32_t& position, std::int32_t n) {
    auto v = Decode(CPacketCodec::Cut(message, position, n));
    // Comes after the decode, so a throw from Cut or from the decoder leaves the position on the
    // unread field.
    position += n;
    return v;
}

}  // namespace

std::uint8_t CPacketCodec::ReadByte(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeByte>(message, position, 1);
}

bool CPacketCodec::ReadBool(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeBool>(message, position, 1);
}

std::uint16_t CPacketCodec::ReadUInt16(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeUInt16>(message, position, 2);
}

std::int32_t CPacketCodec::ReadInt32(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeInt32>(message, position, 4);
}

std::uint32_t CPacketCodec::ReadUInt32(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeUInt32>(message, position, 4);
}

// A float travels in the same eight bytes as a double.
float CPacketCodec::ReadFloat(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeFloat>(message, position, 8);
}

double CPacketCodec::ReadDouble(std::string_view message, std::int32_t& position) {
    return ReadAndAdvance<&DecodeDouble>(message, position, 8);
}

std::string_view CPacketCodec::ReadRaw(std::string_view message, std::int32_t& position, std::int32_t n) {
    std::string_view v = Cut(message, position, n);
    position += n;
    return v;
}

std::span<const std::uint8_t> CPacketCodec::ReadBytes(std::string_view message, std::int32_t& position,
                                                      std::int32_t n) {
    std::string_view v = ReadRaw(message, position, n);
    // Views the same characters as unsigned bytes; nothing is copied, so the span depends on the
    // message's storage.
    return {reinterpret_cast<const std::uint8_t*>(v.data()), v.size()};
}

// The type each read returns picks the variant's alternative, so a caller can tell a uint16 from
// an int32 of the same value.
TPacketField CPacketCodec::ReadPacketField(std::string_view message, int typeCode, std::int32_t& position) {
    switch (typeCode) {
        case kInt32: return ReadInt32(message, position);
        case kUInt16: return ReadUInt16(message, position);
        case kUInt32: return ReadUInt32(message, position);
        case kByte: return ReadByte(message, position);
        case kBool: return ReadBool(message, position);
        case kFloat: return ReadFloat(message, position);
        case kDouble: return ReadDouble(message, position);
        // Nothing is consumed, because the width of an unknown field cannot be known.
        default: return std::monostate{};
    }
}

TPacketField CPacketCodec::ReadPacketString(std::string_view message, int typeCode, std::int32_t& position,
                                            std::int32_t n) {
    // Copies the bytes, unlike ReadRaw, so the returned field outlives the message.
    if (typeCode == kRawString) return std::string(ReadRaw(message, position, n));
    if (typeCode == kByteArray) {
        auto bytes = ReadBytes(message, position, n);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    // The length n is ignored from here on, since these types have fixed widths.
    return ReadPacketField(message, typeCode, position);
}
