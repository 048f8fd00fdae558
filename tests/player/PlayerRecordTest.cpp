// The player record: defaults and the reset column, the status tables, the
// experience threshold, the listed ids and the messages it reads itself.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "net/CPacketCodec.h"
#include "player/CModule28Data.h"
#include "player/CModule35View.h"
#include "player/CPlayerInfo.h"
#include "services/CGameFormula.h"

namespace {

// Messages are handed straight to the handlers as byte strings: module, command, then the fields.
class PlayerRecordTest : public CoreFixture {};

TEST_F(PlayerRecordTest, ResetRestoresTheResetColumnAndKeepsTheRest) {
    CPlayerInfo p(1);
    EXPECT_EQ(p.GetLevel(), 1);
    EXPECT_EQ(p.GetStat2(), 1);
    EXPECT_EQ(p.GetStanding(), 10000);
    p.playerId = 9;
    p.SetName("Ann");
    p.SetLevel(30);
    p.SetStat1(5);
    p.SetStat2(9);
    p.SetReserveMax(4);
    p.SetIntValue3(7);
    p.SetCaption("hi");
    p.AddListedId(3);
    // Status byte 6 is read back below as position 41; StatusPositions shows the mapping.
    p.SetStatusByteA(6, 7);
    p.SetMarkValueA(11);
    p.SetMarkValueB(12);
    // Not in the reset column: kept.
    p.SetModule21Flag(2);
    p.SetModule37Tier(3);
    p.SetGrade(4);
    p.SetModule48Count(5);
    p.SetLevelCap(40);
    p.Reset();
    EXPECT_EQ(p.playerId, 0);
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetLevel(), 1);
    EXPECT_EQ(p.GetStat1(), 0);
    EXPECT_EQ(p.GetStat2(), 1);
    // Reset does not mean zero throughout: level, stat 2, the reserve maximum and int value 3 go
    // back to 1.
    EXPECT_EQ(p.GetReserveMax(), 1);
    EXPECT_EQ(p.GetIntValue3(), 1);
    EXPECT_EQ(p.GetCaptionText(), "");
    EXPECT_EQ(p.GetListedIdCount(), 0);
    EXPECT_EQ(p.GetStatusA(41), 0);
    EXPECT_EQ(p.GetMarkValueA(), 0);
    // Mark B outlives the reset although mark A is cleared, so the two must not be treated as a
    // pair here.
    EXPECT_EQ(p.GetMarkValueB(), 12);
    EXPECT_EQ(p.GetModule21Flag(), 2);
    EXPECT_EQ(p.GetModule37Tier(), 3);
    EXPECT_EQ(p.GetGrade(), 4);
    EXPECT_EQ(p.GetModule48Count(), 5);
    EXPECT_EQ(p.GetLevelCap(), 40);
}

// Positions 1 to 40 are single bits of bytes 1 to 5, lowest bit first: 9 is bit 0 of byte 2, and
// 0x81 in byte 5 sets 33 and 40. From 41 on, a position is a whole byte, position minus 35, so 41
// reads byte 6 and 70 reads byte 35. Outside 1 to 70 the answer is 255.
TEST_F(PlayerRecordTest, StatusPositions) {
    CPlayerInfo p(1);
    p.SetStatusByteA(5, 0x81);
    p.SetStatusByteA(2, 0x01);
    p.SetStatusByteA(6, 7);
    p.SetStatusByteA(35, 9);
    p.SetStatusByteA(36, 5);  // outside: nothing
    const struct {
        std::int32_t position;
        std::uint8_t value;
    } cases[] = {{0, 255}, {1, 0}, {9, 1}, {10, 0}, {32, 0}, {33, 1}, {40, 1}, {41, 7}, {70, 9}, {71, 255}, {-1, 255}};
    for (const auto& c : cases) EXPECT_EQ(p.GetStatusA(c.position), c.value) << c.position;
    // Table B has its own bytes: position 33 is set in table A only.
    EXPECT_EQ(p.GetStatusB(33), 0);
}

TEST_F(PlayerRecordTest, ExperienceThresholds) {
    // Level 149 already reaches the sum of 150 steps and higher levels stay there. Taking the sum
    // from the formula keeps this cap in line with it, while the low levels are pinned as plain
    // numbers.
    const std::int32_t top = CGameFormula::SumStepCosts(150);
    const struct {
        std::int32_t level;
        std::uint32_t threshold;
    } cases[] = {{0, 0}, {1, 11}, {2, 27}, {3, 51}, {149, static_cast<std::uint32_t>(top)},
                 {150, static_cast<std::uint32_t>(top)}, {255, static_cast<std::uint32_t>(top)}};
    for (const auto& c : cases) EXPECT_EQ(CPlayerInfo::ComputeExpThreshold(c.level), c.threshold) << c.level;
}

TEST_F(PlayerRecordTest, OtherPlayersAreFilledWithoutRefreshes) {
    CPlayerInfo other(0);
    // A summary with player id 0 is ignored, so even the name stays empty.
    other.FillFromSummary({.playerId = 0, .module21Value = 0, .standing = 0, .name = "x", .level = 0, .experience = 0, .caption = ""});
    EXPECT_EQ(other.GetName(), "");
    other.FillFromSummary({.playerId = 4, .module21Value = 2, .standing = 0, .name = "Bo", .level = 2, .experience = 8, .caption = ""});
    EXPECT_EQ(other.GetName(), "Bo");
    // 27 is the whole threshold of level 2; the 8 experience already earned is not taken off.
    EXPECT_EQ(other.GetExpToNextLevel(), 27u);
    CPlayerInfo copy(0);
    copy.CopyFrom(&other);
    EXPECT_EQ(copy.playerId, 4);
    EXPECT_EQ(copy.GetStandingValue(), 10000);  // 0 is copied as 10000
    // A null source leaves the earlier copy as it was.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.playerId, 4);
}

TEST_F(PlayerRecordTest, MarkValuesCaptionAndModule48) {
    CPlayerInfo p(1);
    p.SetMarkValueA(5001);
    p.SetMarkFlagA(3);
    std::string marks{char(2), char(50)};
    // Each record is a 32-bit value and one byte, and their order picks the mark: A, B, then C.
    // The byte of the third record, 1, comes back as flag C.
    for (auto [value, position] : {std::pair{0, 0}, {77, 2}, {88, 1}}) {
        CPacketCodec::AppendInt32(marks, value);
        marks += char(position);
    }
    p.OnMarkValuesMessage(marks);
    EXPECT_EQ(p.GetMarkValueA(), 0);
    EXPECT_EQ(p.GetMarkFlagA(), 0);
    EXPECT_EQ(p.GetMarkValueB(), 77);
    EXPECT_EQ(p.GetPendingMarkFlagC(), 1);
    EXPECT_EQ(p.GetMarkFlagC(), 1);
    // Cut short: logged, the marks stay.
    p.OnMarkValuesMessage(marks.substr(0, 10));
    EXPECT_EQ(p.GetMarkValueB(), 77);

    // The third byte is the text's length; a length of 0 clears the caption.
    p.OnCaptionMessage(std::string{char(3), char(100), char(2), 'o', 'k'});
    EXPECT_EQ(p.GetCaption(), "ok");
    p.OnCaptionMessage(std::string{char(3), char(100), char(0)});
    EXPECT_EQ(p.GetCaptionText(), "");

    // Command 1 carries the count and then the state, command 2 the state alone.
    std::string update{char(48), char(1)};
    CPacketCodec::AppendInt32(update, 12);
    update += char(3);
    p.OnModule48Update(update);
    EXPECT_EQ(p.GetModule48Count(), 12);
    EXPECT_EQ(p.GetModule48State(), 3);
    p.OnModule48State(std::string{char(48), char(2), char(6)});
    EXPECT_EQ(p.GetModule48State(), 6);
    EXPECT_THROW(p.OnModule48State(std::string{char(48), char(2)}), std::exception);  // left to the dispatcher
}

// Id 0 is never stored, and adding 7 twice counts once.
TEST_F(PlayerRecordTest, ListedIdsDropZeroAndDuplicates) {
    CPlayerInfo p(1);
    p.AddListedId(0);
    p.AddListedId(7);
    p.AddListedId(7);
    EXPECT_EQ(p.GetListedIdCount(), 1);
    EXPECT_FALSE(p.IsListedId(0));
    EXPECT_TRUE(p.IsListedId(7));
}

TEST_F(PlayerRecordTest, Module28FlagsKindsAndBadIndexes) {
    CModule28Data d;
    // Each set is 125 bytes, eight ids to a byte from the lowest bit up. Id 1000 is therefore bit
    // 7 of the last byte, 0x80, and id 1 is bit 0 of the first.
    std::string all{char(28), char(1)};
    all += std::string(124, '\0') + char(0x80);  // first set: id 1000 only
    all += char(0x01) + std::string(124, '\0');  // second set: id 1
    d.OnModule28(all);
    EXPECT_TRUE(d.IsSet(1000));
    EXPECT_FALSE(d.IsSet(999));
    EXPECT_FALSE(d.IsSet(1001));
    EXPECT_FALSE(d.IsSet(0));
    EXPECT_TRUE(d.IsSetSecond(1));

    std::string one{char(28), char(2)};
    CPacketCodec::AppendUInt16(one, 0);
    one += char(0xFF);
    d.OnModule28(one);  // the unused byte: no answer changes
    EXPECT_FALSE(d.IsSet(1));
    // Byte indexes in these messages start at 1, so 125 is the last and 126, which would hold ids
    // 1001 to 1008, throws.
    std::string bad{char(28), char(3)};
    CPacketCodec::AppendUInt16(bad, 126);
    bad += char(0xFF);
    EXPECT_THROW(d.OnModule28(bad), std::exception);
    EXPECT_FALSE(d.IsSetSecond(1001));
    // A replacement cut short keeps the bytes written before the cut.
    EXPECT_THROW(d.OnModule28(std::string{char(28), char(1), char(0x03)}), std::exception);
    // 0x03 sets ids 1 and 2. Id 1000 from the first message is gone, so the old flags do not
    // survive a replacement that fails halfway.
    EXPECT_TRUE(d.IsSet(2));
    EXPECT_FALSE(d.IsSet(1000));

    // No kind list for kind 4: counts answer 0.
    EXPECT_EQ(d.GetListByKind(4), nullptr);
    EXPECT_EQ(d.CountByKind(4), 0);
    EXPECT_EQ(d.CountSetByKind(0), 0);
}

TEST_F(PlayerRecordTest, Module35OptionsAndEffectiveGrade) {
    // Option 10 and slot 4 belong together, while option 4 has no slot: the two numberings are not
    // interchangeable, and -1 means no counterpart.
    EXPECT_EQ(CModule35View::OptionToSlot(10), 4);
    EXPECT_EQ(CModule35View::OptionToSlot(4), -1);
    EXPECT_EQ(CModule35View::SlotToOption(4), 10);
    EXPECT_EQ(CModule35View::IndexToOption(4), -1);
    EXPECT_THROW(CModule35View::GetEffectiveGrade(), std::exception);  // no local record
}

}  // namespace
