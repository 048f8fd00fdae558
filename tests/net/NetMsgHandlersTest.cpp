/*
 * Calls the message handlers directly, with plain arguments or hand-built messages, and reads the
 * outcome back from the local session record. No server traffic is involved. Calls within a test
 * build on one another, so a check may depend on a value that an earlier call stored.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NetFixture.h"
#include "net/CPacketCodec.h"

namespace {

using C = CPacketCodec;

class NetMsgHandlersTest : public NetFixture {
protected:
    void SetUp() override { MakeConnection(); }
};

TEST_F(NetMsgHandlersTest, NumberedUpdatesStoreTheKindsWidth) {
    // Each kind cuts the value to its field's width: a byte keeps 300 - 256 = 44, 16 bits keep
    // 70000 - 65536 = 4464, and kind 24 keeps all of 0x12345.
    struct Case {
        std::uint8_t kind;
        std::uint32_t value;
        std::function<std::int64_t(CPlayerInfo&)> read;
        std::int64_t expected;
    } cases[] = {
        {12, 300, [](CPlayerInfo& p) { return p.GetExp(); }, 44},
        {9, 70000, [](CPlayerInfo& p) { return p.GetCurrency1(); }, 4464},
        {3, 0x12345, [](CPlayerInfo& p) { return p.GetStat1(); }, 0x2345},
        {24, 0x12345, [](CPlayerInfo& p) { return p.GetModule19Value(); }, 0x12345},
        {11, 0x105, [](CPlayerInfo& p) { return p.GetLevel(); }, 5},
    };
    for (const auto& c : cases) {
        handlers->OnNumberedUpdate(0, c.kind, c.value, false);
        EXPECT_EQ(c.read(Session()), c.expected) << "kind " << int(c.kind);
    }
    // With a first argument of 1 the local record stays as the loop left it.
    handlers->OnNumberedUpdate(1, 3, 999, false);
    EXPECT_EQ(Session().GetStat1(), 0x2345);

    Session().SetModule21Mode(7);
    // Value 1 leaves the mode at 7, while value 5 resets it to 0.
    handlers->OnNumberedUpdate(0, 14, 1, false);
    EXPECT_EQ(Session().GetModule21Mode(), 7);
    handlers->OnNumberedUpdate(0, 14, 5, false);
    EXPECT_EQ(Session().GetModule21Mode(), 0);
}

TEST_F(NetMsgHandlersTest, AmountTipsNameTheDirectionAndDifference) {
    LoadTexts({{400011, "gold"}, {400012, "gems"}, {400014, "Gained"}, {400015, "Spent"}, {100155, "tokens"}});
    EXPECT_EQ(CNetMsgHandlers::BuildAmountChangeText(1, 500, 200), "Spent 300 gold");
    EXPECT_EQ(CNetMsgHandlers::BuildAmountChangeText(2, 200, 500), "Gained 300 gems");
    EXPECT_EQ(CNetMsgHandlers::BuildAmountChangeText(4, 0, 7), "Gained 7 tokens");
    // Equal amounts give an empty text, and so does kind 3 although its amount changes.
    EXPECT_EQ(CNetMsgHandlers::BuildAmountChangeText(1, 5, 5), "");
    EXPECT_EQ(CNetMsgHandlers::BuildAmountChangeText(3, 1, 5), "");
}

TEST_F(NetMsgHandlersTest, StatusPositionsAndRename) {
    handlers->OnPositionA(C::EncodeByte(3) + C::EncodeByte(108) + C::EncodeByte(40) + C::EncodeByte(9));
    handlers->OnPositionA(C::EncodeByte(3) + C::EncodeByte(108) + C::EncodeByte(6) + C::EncodeByte(7));
    EXPECT_EQ(Session().GetStatusA(41), 7);
    // Byte 5 holds statuses 33 to 40 as single bits, so 0x81 sets the two outer ones. Status 71
    // reads 255.
    Session().SetStatusByteA(5, 0x81);
    EXPECT_EQ(Session().GetStatusA(33), 1);
    EXPECT_EQ(Session().GetStatusA(40), 1);
    EXPECT_EQ(Session().GetStatusA(71), 255);
    handlers->OnRename(C::EncodeByte(2) + C::EncodeByte(37) + C::EncodeInt32(0));
    EXPECT_EQ(Session().GetName(), "");
}

}  // namespace
