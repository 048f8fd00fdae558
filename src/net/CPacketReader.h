#pragma once
// Reads one received message field by field: the message and a position that
// every read moves on. Reads are the codec's, with its checks: a field that
// runs past the end throws IndexOutOfRangeError and leaves the position where
// it was. Lists are checked against the bytes that remain before anything is
// made for them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CPacketReader {
public:
    // Just past the module and command bytes.
    static constexpr std::int32_t kFieldsStart = 2;

    explicit CPacketReader(std::string_view message, std::int32_t position = kFieldsStart) noexcept
        : message_(message), position_(position) {}
    // The reader keeps a view: a temporary message would be gone before the reads.
    CPacketReader(std::string&&, std::int32_t = kFieldsStart) = delete;

    std::string_view GetMessage() const noexcept { return message_; }
    std::int32_t GetPosition() const noexcept { return position_; }
    void SetPosition(std::int32_t position) noexcept { position_ = position; }
    // Bytes left after the position (0 past the end).
    std::int64_t Remaining() const noexcept;

    std::uint8_t ReadByte();
    bool ReadBool();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadFloat();
    double ReadDouble();
    // The next n bytes, in place (valid as long as the message).
    std::string_view ReadRaw(std::int32_t n);
    std::span<const std::uint8_t> ReadBytes(std::int32_t n);

    // A byte count and that many code-page bytes, as text; the long form has
    // a signed 32-bit count. A text cut short moves nothing, not even past
    // its count.
    std::string ReadText();
    std::string ReadLongText();

    // Throws the read's out-of-range error unless `count` items of `width`
    // bytes remain after the position.
    void RequireRemaining(std::int64_t count, std::int64_t width) const;
    // A count of a list whose items are `width` bytes each, checked against
    // what remains; a count the message cannot hold moves nothing.
    std::uint8_t ReadByteCount(std::int64_t width);
    std::uint16_t ReadUInt16Count(std::int64_t width);

private:
    std::string ReadTextOf(std::int32_t n);

    std::string_view message_;
    std::int32_t position_;
};
