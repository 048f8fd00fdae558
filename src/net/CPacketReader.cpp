/*
 * Walks a received message by handing its stored view and position to CPacketCodec, which checks
 * each field and moves the position. Reads made of two steps, a count and then its contents, add
 * their own protection: the text reads restore the starting position on failure, and the count
 * reads work on a copy of the position until the check has passed.
 */
#include "net/CPacketReader.h"

#include "net/CPacketCodec.h"
#include "services/CCodePageConverter.h"

std::int64_t CPacketReader::Remaining() const noexcept {
    const auto size = static_cast<std::int64_t>(message_.size());
    // The constructor and SetPosition accept any position, so one outside the message counts as
    // having nothing left.
    return position_ < 0 || position_ > size ? 0 : size - position_;
}

std::uint8_t CPacketReader::ReadByte() { return CPacketCodec::ReadByte(message_, position_); }
bool CPacketReader::ReadBool() { return CPacketCodec::ReadBool(message_, position_); }
std::uint16_t CPacketReader::ReadUInt16() { return CPacketCodec::ReadUInt16(message_, position_); }
std::int32_t CPacketReader::ReadInt32() { return CPacketCodec::ReadInt32(message_, position_); }
std::uint32_t CPacketReader::ReadUInt32() { return CPacketCodec::ReadUInt32(message_, position_); }
float CPacketReader::ReadFloat() { return CPacketCodec::ReadFloat(message_, position_); }
double CPacketReader::ReadDouble() { return CPacketCodec::ReadDouble(message_, position_); }

std::string_view CPacketReader::ReadRaw(std::int32_t n) { return CPacketCodec::ReadRaw(message_, position_, n); }

std::span<const std::uint8_t> CPacketReader::ReadBytes(std::int32_t n) {
    return CPacketCodec::ReadBytes(message_, position_, n);
}

std::string CPacketReader::ReadTextOf(std::int32_t n) {
    return CCodePageConverter::DecodeBytes(ReadBytes(n));
}

std::string CPacketReader::ReadText() {
    const std::int32_t start = position_;
    try {
        // The count byte has already been consumed when the text turns out too short. With a count
        // of 5 at position 2 and only 3 bytes after it, the position is 3 when the read throws,
        // and the handler puts it back to 2.
        return ReadTextOf(ReadByte());
    } catch (...) {
        position_ = start;
        throw;
    }
}

std::string CPacketReader::ReadLongText() {
    const std::int32_t start = position_;
    try {
        // The count is signed; a negative one is refused by the codec's range check and ends in
        // the same rollback.
        return ReadTextOf(ReadInt32());
    } catch (...) {
        position_ = start;
        throw;
    }
}

void CPacketReader::RequireRemaining(std::int64_t count, std::int64_t width) const {
    CPacketCodec::RequireBytes(message_, position_, count * width);
}

std::uint8_t CPacketReader::ReadByteCount(std::int64_t width) {
    // Works on a copy, so a throw from either check leaves position_ before the count. A count of
    // 10 with width 4 needs 40 bytes after the count byte.
    std::int32_t after = position_;
    const std::uint8_t count = CPacketCodec::ReadByte(message_, after);
    CPacketCodec::RequireBytes(message_, after, count * width);
    position_ = after;
    return count;
}

std::uint16_t CPacketReader::ReadUInt16Count(std::int64_t width) {
    std::int32_t after = position_;
    const std::uint16_t count = CPacketCodec::ReadUInt16(message_, after);
    CPacketCodec::RequireBytes(message_, after, count * width);
    position_ = after;
    return count;
}
