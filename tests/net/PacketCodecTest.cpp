/*
 * Checks the codec's byte layout in both directions, without a connection. Encoders return strings
 * that can be joined into a message. Whole-string decoders fall back to zero or false on input
 * they do not accept, whereas the positional readers take an offset by reference, advance it on
 * success and throw when the bytes run out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"
#include "support/WireDoubleCases.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(PacketCodec, EncodesLittleEndian) {
    struct Case {
        std::string encoded;
        std::string expected;
    } cases[] = {
        {CPacketCodec::EncodeUInt16(0x1234), Bytes({0x34, 0x12})},
        {CPacketCodec::EncodeInt32(-1), Bytes({255, 255, 255, 255})},
        {CPacketCodec::EncodeUInt32(0x01020304), Bytes({4, 3, 2, 1})},
        {CPacketCodec::EncodeBool(true), Bytes({1})},
        {CPacketCodec::EncodeByte(200), Bytes({200})},
        {CPacketCodec::EncodeFloat(1.5f), CPacketCodec::EncodeDouble(1.5)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected);
    // A float travels as an 8-byte double, so its encoding equals that of the same value as a
    // double.
    EXPECT_EQ(CPacketCodec::EncodeFloat(1.5f).size(), 8u);
    // 65535 is the largest value that fits; 65536 throws instead of wrapping to 0.
    EXPECT_THROW(CPacketCodec::EncodeUInt16(65536), engine::OverflowError);
}

TEST(PacketCodec, DecodesExactLengthsOnly) {
    EXPECT_EQ(CPacketCodec::DecodeUInt16(Bytes({0x34, 0x12})), 0x1234);
    EXPECT_EQ(CPacketCodec::DecodeInt32(Bytes({255, 255, 255, 255})), -1);
    EXPECT_EQ(CPacketCodec::DecodeUInt32(Bytes({255, 255, 255, 255})), 4294967295u);
    // Three bytes are one short of a 32-bit value, so the result is 0, not a partial number.
    EXPECT_EQ(CPacketCodec::DecodeInt32(Bytes({1, 2, 3})), 0);
    // Only the byte 1 counts as true here; 2 is nonzero and still reads false.
    EXPECT_FALSE(CPacketCodec::DecodeBool(Bytes({2})));
    EXPECT_TRUE(CPacketCodec::DecodeBool(Bytes({1})));
    EXPECT_EQ(CPacketCodec::DecodeByte(""), 0);
}

TEST(PacketCodec, AFloatBeyondItsRangeOrNotANumberReadsFinite) {
    for (const auto& c : testing_support::kWireDoubleCases) {
        SCOPED_TRACE(c.wire);
        const std::string message = CPacketCodec::EncodeDouble(c.wire);
        std::int32_t pos = 0;
        EXPECT_EQ(CPacketCodec::ReadFloat(message, pos), c.kept);
        // The first read moved the offset, so it goes back to 0 for the typed reader, which must
        // keep the same value.
        pos = 0;
        EXPECT_EQ(std::get<float>(CPacketCodec::ReadPacketField(message, CPacketCodec::kFloat, pos)), c.kept);
    }
}

TEST(PacketCodec, TypedReaderAdvancesOrThrowsInPlace) {
    std::string message = Bytes({5, 2, 7});
    std::int32_t pos = 2;
    // From offset 2 one byte is left and the field needs two. The offset must stay put after the
    // throw.
    EXPECT_THROW(CPacketCodec::ReadPacketField(message, CPacketCodec::kUInt16, pos), engine::IndexOutOfRangeError);
    EXPECT_EQ(pos, 2);

    // A byte array has no length of its own, so this reader returns the empty alternative and
    // consumes nothing; ReadPacketString takes the length as an argument.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        CPacketCodec::ReadPacketField(message, CPacketCodec::kByteArray, pos)));
    EXPECT_EQ(pos, 2);

    std::string withArray = Bytes({1, 1, 9, 8, 7, 6});
    pos = 2;
    auto array = CPacketCodec::ReadPacketString(withArray, CPacketCodec::kByteArray, pos, 3);
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(array), (std::vector<std::uint8_t>{9, 8, 7}));
    EXPECT_EQ(pos, 5);
    auto empty = CPacketCodec::ReadPacketString(withArray, CPacketCodec::kRawString, pos, 0);
    EXPECT_EQ(std::get<std::string>(empty), "");
    EXPECT_EQ(pos, 5);
    // A negative length is refused, while the length 0 above is a valid empty read.
    EXPECT_THROW(CPacketCodec::ReadPacketString(withArray, CPacketCodec::kRawString, pos, -1),
                 engine::IndexOutOfRangeError);

    std::string withFloat = Bytes({1, 1}) + CPacketCodec::EncodeFloat(1.5f);
    pos = 2;
    EXPECT_EQ(std::get<float>(CPacketCodec::ReadPacketField(withFloat, CPacketCodec::kFloat, pos)), 1.5f);
    // Offset 2 plus the 8 bytes of the widened float.
    EXPECT_EQ(pos, 10);
}

}  // namespace
