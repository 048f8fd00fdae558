/*
 * Exercises the reader that walks a message field by field, keeping its own position. Reading
 * starts behind the two head bytes, and each successful read moves on by the size of its field. A
 * read that does not fit throws and leaves the position where it was, and counts are checked
 * against the remaining bytes before a caller loops over them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"

namespace {

using C = CPacketCodec;

// The two bytes in front of the fields; the reader starts at position 2, so their values do not
// matter to these tests.
std::string Head() { return C::EncodeByte(3) + C::EncodeByte(9); }

TEST(PacketReader, TypedReadsFollowEachOtherFromTheFields) {
    const std::string m = Head() + C::EncodeByte(200) + C::EncodeBool(true) + C::EncodeUInt16(0x1234) +
                          C::EncodeInt32(-7) + C::EncodeUInt32(4000000000u) + C::EncodeFloat(1.5f) +
                          C::EncodeDouble(-0.25) + "xyz";
    CPacketReader in(m);
    EXPECT_EQ(in.GetPosition(), 2);
    EXPECT_EQ(in.ReadByte(), 200);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadUInt16(), 0x1234);
    EXPECT_EQ(in.ReadInt32(), -7);
    EXPECT_EQ(in.ReadUInt32(), 4000000000u);
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadDouble(), -0.25);
    // Raw reads carry no count: two of the three trailing bytes are taken here, which leaves 1 for
    // ReadBytes.
    EXPECT_EQ(in.ReadRaw(2), "xy");
    EXPECT_EQ(in.Remaining(), 1);
    EXPECT_EQ(in.ReadBytes(1)[0], 'z');
    EXPECT_EQ(in.Remaining(), 0);
}

TEST(PacketReader, TextsCarryTheirCountAndAShortOneMovesNothing) {
    const std::string m = Head() + C::EncodeByte(4) + "Hero" + C::EncodeInt32(2) + "ok" + C::EncodeByte(0);
    CPacketReader in(m);
    // ReadText expects a one-byte count and ReadLongText a 32-bit one. A count of 0 is a valid
    // empty text that still consumes its count byte.
    EXPECT_EQ(in.ReadText(), "Hero");
    EXPECT_EQ(in.ReadLongText(), "ok");
    EXPECT_EQ(in.ReadText(), "");
    EXPECT_EQ(in.Remaining(), 0);

    struct Case {
        const char* what;
        std::string message;
        std::function<void(CPacketReader&)> read;
    } cases[] = {
        {"byte count past the end", Head() + C::EncodeByte(5) + "abc", [](CPacketReader& r) { r.ReadText(); }},
        {"no count at all", Head(), [](CPacketReader& r) { r.ReadText(); }},
        {"long count past the end", Head() + C::EncodeInt32(9) + "abc", [](CPacketReader& r) { r.ReadLongText(); }},
        {"negative long count", Head() + C::EncodeInt32(-1) + "abc", [](CPacketReader& r) { r.ReadLongText(); }},
        {"32-bit field cut", Head() + "abc", [](CPacketReader& r) { r.ReadInt32(); }},
        {"raw bytes cut", Head() + "abc", [](CPacketReader& r) { r.ReadRaw(4); }},
    };
    for (const auto& c : cases) {
        CPacketReader r(c.message);
        EXPECT_THROW(c.read(r), engine::IndexOutOfRangeError) << c.what;
        // In the cases with a count, the count itself was readable, yet the position is back at 2
        // and not behind it, so a failed text read has no partial effect.
        EXPECT_EQ(r.GetPosition(), 2) << c.what;
    }
}

TEST(PacketReader, ACountIsCheckedAgainstTheBytesThatRemain) {
    // A count fits when count times width is at most the bytes behind it: 3 items of 2 bytes need
    // 6, so "abcdef" is enough and "abcde" is one short. A count of 0 fits with nothing behind it.
    struct Case {
        std::string fields;
        std::int64_t width;
        bool fits;
    } cases[] = {
        {C::EncodeByte(3) + "abcdef", 2, true},
        {C::EncodeByte(3) + "abcde", 2, false},
        {C::EncodeByte(0), 4, true},
        {C::EncodeByte(255) + std::string(254, 'x'), 1, false},
    };
    for (const auto& c : cases) {
        const std::string message = Head() + c.fields;
        CPacketReader r(message);
        if (c.fits) {
            EXPECT_EQ(r.ReadByteCount(c.width), C::CharToByte(c.fields[0]));
            // Only the count byte is consumed; the items are still there for the caller to read.
            EXPECT_EQ(r.GetPosition(), 3);
        } else {
            EXPECT_THROW(r.ReadByteCount(c.width), engine::IndexOutOfRangeError);
            EXPECT_EQ(r.GetPosition(), 2);
        }
    }
    // A 16-bit count of 3-byte pairs: 65535 pairs would be 196,605 bytes.
    const std::string tooMany = Head() + C::EncodeUInt16(65535) + "abc";
    CPacketReader pairs(tooMany);
    EXPECT_THROW(pairs.ReadUInt16Count(3), engine::IndexOutOfRangeError);
    EXPECT_EQ(pairs.GetPosition(), 2);
    const std::string onePair = Head() + C::EncodeUInt16(1) + "abc";
    CPacketReader one(onePair);
    EXPECT_EQ(one.ReadUInt16Count(3), 1);
    // The count has been read, so 3 bytes remain: room for one pair of 3 bytes but not for two.
    EXPECT_NO_THROW(one.RequireRemaining(1, 3));
    EXPECT_THROW(one.RequireRemaining(2, 3), engine::IndexOutOfRangeError);
    // A count times a width far beyond 32 bits is refused, not wrapped.
    EXPECT_THROW(one.RequireRemaining(0x7FFFFFFF, 0x7FFFFFFF), engine::IndexOutOfRangeError);
}

TEST(PacketReader, FailsWithTheCodecsError) {
    const std::string m = Head() + "a";
    std::int32_t pos = 2;
    std::string codecText;
    try {
        // The codec fails on the same message and offset first, and its text becomes the expected
        // one.
        C::ReadUInt16(m, pos);
    } catch (const engine::IndexOutOfRangeError& e) {
        codecText = e.what();
    }
    CPacketReader in(m);
    try {
        in.ReadUInt16();
        FAIL() << "no error";
    } catch (const engine::IndexOutOfRangeError& e) {
        EXPECT_EQ(std::string(e.what()), codecText);
    }
    // Two empty texts would also compare equal, so the codec's error must have said something.
    EXPECT_FALSE(codecText.empty());
}

}  // namespace
