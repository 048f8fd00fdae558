/*
 * Builds the long player information message by hand and checks what it leaves in the local
 * session record. It reaches the handler by three routes: over the loopback socket, as a frame put
 * straight into the client's receive path, or by a direct call. Fields are stored as they are
 * read, so a cut message leaves its earlier fields in place and logs an error, while the steps
 * after the last field run only for a complete message.
 */
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "data/tables/CLevelLimitTable.h"
#include "net/CPacketCodec.h"
#include "services/CGameFormula.h"

namespace {

using testing_support::ScriptedGameServer;
using C = CPacketCodec;

// The count is a single byte, so a text must not exceed 255 bytes; the cast would wrap a longer
// size.
std::string Text(std::string_view s) { return C::EncodeByte(static_cast<std::uint8_t>(s.size())) + std::string(s); }

// A module 2 command 9 message; `level` and the lists vary by test.
std::string PlayerInfo(std::uint8_t level, std::string ids, std::string positionsA, std::string limits) {
    // The fields carry no tags, so their order and widths here must match the handler's reads
    // exactly. One wrong width shifts every later field.
    std::string m = C::EncodeByte(2) + C::EncodeByte(9);
    m += C::EncodeUInt16(1234) + Text("Hero") + Text("acct-7") + C::EncodeInt32(99001);
    m += C::EncodeByte(level) + C::EncodeUInt32(5000) + C::EncodeUInt32(70);
    // The five stats are 10, 20, 30, 40 and 50, distinct so that a shifted read shows up.
    for (int s = 1; s <= 5; ++s) m += C::EncodeUInt16(static_cast<std::uint32_t>(10 * s));
    m += C::EncodeInt32(3) + C::EncodeByte(1) + C::EncodeByte(2) + C::EncodeUInt16(17) + C::EncodeInt32(-4);
    m += C::EncodeUInt16(40) + C::EncodeInt32(6) + C::EncodeUInt16(50) + C::EncodeUInt32(777);
    m += C::EncodeUInt16(1) + C::EncodeUInt16(2) + C::EncodeUInt16(3);
    m += C::EncodeByte(1) + C::EncodeByte(3);                                     // notice flag, guide value
    for (int b = 1; b <= 5; ++b) m += C::EncodeByte(static_cast<std::uint8_t>(b));  // grade .. module 24 flag B
    m += C::EncodeByte(6) + C::EncodeUInt16(2005) + C::EncodeByte(8);           // tier, points, module 10 option
    m += ids + positionsA + C::EncodeByte(9) + C::EncodeInt32(12) + C::EncodeByte(0) + C::EncodeByte(4);
    m += limits;
    return m;
}

// The count covers the ids as sent, duplicates included.
std::string Ids(std::initializer_list<std::int32_t> ids) {
    std::string s = C::EncodeByte(static_cast<std::uint8_t>(ids.size()));
    for (auto id : ids) s += C::EncodeInt32(id);
    return s;
}

class PlayerInfoMessageTest : public NetFixture {
protected:
    void SetUp() override { MakeConnection(); }
};

TEST_F(PlayerInfoMessageTest, AFramedMessageFillsTheLocalRecord) {
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    ASSERT_TRUE(server.WaitForClient());
    // A count of 40 followed by the values 1 to 40, so each value names its own position.
    std::string positions = C::EncodeByte(40);
    for (int i = 1; i <= 40; ++i) positions += C::EncodeByte(static_cast<std::uint8_t>(i));
    // The ids repeat 5, so three sent ids leave two listed. The limits are a 16-bit count and then
    // pairs of a 16-bit key and a limit byte.
    server.Send(PlayerInfo(3, Ids({5, 5, 8}), positions, C::EncodeUInt16(2) + C::EncodeUInt16(0) + C::EncodeByte(1) +
                                                              C::EncodeUInt16(4) + C::EncodeByte(2)));
    // The player id is one of the early fields, but the condition is tested after a whole frame,
    // when the handler has finished with the message.
    ASSERT_TRUE(FramesUntil([&] { return Session().playerId == 99001; }));
    CPlayerInfo& p = Session();
    EXPECT_EQ(p.GetName(), "Hero");
    EXPECT_EQ(p.accountId, "acct-7");
    EXPECT_EQ(p.GetLevel(), 3);
    EXPECT_EQ(p.GetCurrency1(), 5000u);
    EXPECT_EQ(p.GetCurrency2(), 70u);
    EXPECT_EQ(p.GetStat5(), 50);
    EXPECT_EQ(p.GetModule21Value(), 3);
    EXPECT_EQ(p.GetModule21Mode(), 2);
    EXPECT_EQ(p.GetIntValue1(), -4);
    EXPECT_EQ(p.GetExp(), 777u);
    EXPECT_EQ(p.GetExpToNextLevel(), 51u);
    EXPECT_EQ(p.GetNoticeFlag(), 1);
    EXPECT_EQ(p.GetGrade(), 1);
    EXPECT_EQ(p.GetModule24FlagB(), 5);
    EXPECT_EQ(p.GetModule37Tier(), 6);
    EXPECT_EQ(p.GetThresholdPoints(), 2005);
    EXPECT_EQ(p.GetModule10Option(), 8);
    EXPECT_EQ(p.GetListedIdCount(), 2);
    EXPECT_EQ(p.GetStatusTableA().values[30], 35);  // position 35; values 36-40 dropped
    EXPECT_EQ(p.GetModule19Flag(), 9);
    EXPECT_EQ(p.GetModule19Value(), 12);
    EXPECT_EQ(p.GetExtraValue(), 4);
    EXPECT_FALSE(HasLine("error")) << testing::PrintToString(Lines());
}

TEST_F(PlayerInfoMessageTest, ATruncatedMessageKeepsWhatWasReadAndLogs) {
    std::string full = PlayerInfo(2, Ids({}), C::EncodeByte(0), C::EncodeUInt16(0));
    // The terms are the head, the first 16-bit field, the two texts with their count bytes, the
    // player id, the level, both currencies and two of the five stats: 33 bytes in all.
    std::string cut = full.substr(0, 2 + 2 + 5 + 7 + 4 + 1 + 8 + 4);  // ends inside the stat block
    connection->ProcessNetMessages();  // the first call only starts the clock
    Frame();
    // Hands the framed bytes to the client without a socket, so this test needs neither a
    // connection nor a wait.
    connection->GetClient()->AcceptReceived(ScriptedGameServer::Frame(cut));
    connection->ProcessNetMessages();
    CPlayerInfo& p = Session();
    EXPECT_EQ(p.GetName(), "Hero");
    EXPECT_EQ(p.playerId, 99001);
    EXPECT_EQ(p.GetCurrency2(), 70u);
    // The third stat is the first one missing, so it keeps its default.
    EXPECT_EQ(p.GetStat3(), 0);
    EXPECT_TRUE(HasLine("IndexOutOfRangeError"));
}

TEST_F(PlayerInfoMessageTest, AMessageCutInItsLastLevelLimitSkipsTheFollowUpSteps) {
    CManagerHub* hub = MakeHub();
    CLevelLimitTable* limits = CLevelLimitTable::Get();
    ASSERT_NE(limits, nullptr);
    // This entry serves as a marker: it disappears only if the message's limits replace the table.
    limits->Add(9, 40);
    const std::string pairs = C::EncodeUInt16(2) + C::EncodeUInt16(4) + C::EncodeByte(2) + C::EncodeUInt16(5) +
                              C::EncodeByte(3);
    std::string full = PlayerInfo(2, Ids({}), C::EncodeByte(0), pairs);
    handlers->OnPlayerInfo(full.substr(0, full.size() - 1));  // the last limit byte is missing
    EXPECT_TRUE(HasLine("IndexOutOfRangeError"));
    EXPECT_EQ(Session().GetExtraValue(), 4);  // the field before the limits was stored
    // The counter takes the message's first field, 1234, only in the follow-up steps, so 0 shows
    // that they were skipped.
    EXPECT_EQ(hub->GetCounter(), 0);
    EXPECT_NE(limits->Find(9), nullptr);
    // The pair for 4 arrived whole, yet it is not in the table, because the limits are applied
    // only once all of them have been read.
    EXPECT_EQ(limits->Find(4), nullptr);

    handlers->OnPlayerInfo(full);
    EXPECT_EQ(hub->GetCounter(), 1234);
    // The complete message replaces the table instead of adding to it, so the old entry is gone.
    EXPECT_EQ(limits->Find(9), nullptr);
    ASSERT_NE(limits->Find(5), nullptr);
    EXPECT_EQ(limits->Find(5)->GetLimit(), 3);
}

TEST_F(PlayerInfoMessageTest, AListCountTheMessageCannotHoldIsRefused) {
    // 200 ids would need 800 bytes and only 12 follow the count. The one id that is present is not
    // stored either.
    std::string message = PlayerInfo(2, C::EncodeByte(200) + C::EncodeInt32(1), C::EncodeByte(0), "");
    handlers->OnPlayerInfo(message);
    EXPECT_EQ(Session().GetListedIdCount(), 0);
    EXPECT_TRUE(HasLine("IndexOutOfRangeError"));
}

TEST_F(PlayerInfoMessageTest, ExperienceThresholdByLevel) {
    EXPECT_EQ(CPlayerInfo::ComputeExpThreshold(0), 0u);
    EXPECT_EQ(CPlayerInfo::ComputeExpThreshold(1), static_cast<std::uint32_t>(CGameFormula::StepCost(2)));
    // The threshold stops growing at level 149.
    EXPECT_EQ(CPlayerInfo::ComputeExpThreshold(150), CPlayerInfo::ComputeExpThreshold(149));
}

}  // namespace
