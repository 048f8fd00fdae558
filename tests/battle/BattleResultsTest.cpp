/*
 * Tests how the controller reads round headers, results and value updates, and what it keeps of
 * them for later. Messages are built as whole records, and some are followed by the first two
 * bytes of another record to show where reading stops. Bad slots, surplus entries and cut messages
 * must neither shift the reader nor stop the battle from going on. What was kept is then checked
 * through round starts, slot states, the phase and the guide.
 */
#include <gtest/gtest.h>

#include "BattlePlayFixture.h"
#include "guide/CDialogState.h"
#include "guide/CGuideController.h"

namespace {

using namespace battle_play_test;

class BattleResultsTest : public BattlePlayFixture {
protected:
    // A message of command `cmd` records: module and command bytes, then fields.
    static std::string Record(std::uint8_t cmd, const std::string& fields) {
        // Module 10 is the same for all records here; the command picks the parser: 4 for actions,
        // 6 for round headers, 7 for results and 9 for value updates. The parse methods get
        // readers that still stand at these two bytes.
        return TBytes().U8(10).U8(cmd).Raw(fields).out;
    }
};

TEST_F(BattleResultsTest, ARoundHeaderIsKeptByItsRoundAndLeavesTheReaderAtTheNextRecord) {
    struct TCase {
        const char* what;
        std::uint8_t round;
        bool stored;
    } cases[] = {{"round 100 is kept", 100, true}, {"round 101 is read past", 101, false}, {"round 255", 255, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TRoundHeaderSpec h;
        h.round = c.round;
        h.progress = 7;
        h.states = {{1, 0x20}};
        h.lives = {{2, 90, 80}};
        // The two extra bytes look like the start of another record. The record itself is 39
        // bytes: 2 for module and command, 23 for an empty header, 5 for the state and 9 for the
        // life entry. The reader must stop at 39 of 41.
        const std::string message = Record(6, RoundHeader(h)) + "\x0a\x09";
        CPacketReader reader(message);
        // The cases share one controller. Round 100 is kept first, so the two rounds that are read
        // past must leave the last round at 100.
        const std::int32_t before = battle->GetLastRound();
        EXPECT_TRUE(battle->ParseRoundHeader(reader));
        EXPECT_EQ(reader.GetPosition(), static_cast<std::int32_t>(message.size()) - 2) << "the whole record is read";
        EXPECT_EQ(battle->GetLastRound(), c.stored ? c.round : before);
    }
}

TEST_F(BattleResultsTest, ARoundHeaderOfAKeptRoundChangesNothing) {
    TRoundHeaderSpec first;
    first.round = 3;
    first.statuses = {{6, 0x40}};
    const std::string a = Record(6, RoundHeader(first));
    CPacketReader ra(a);
    ASSERT_TRUE(battle->ParseRoundHeader(ra));

    TRoundHeaderSpec again = first;
    // The repeated round 3 carries other statuses and another progress, so taking over any of its
    // statuses would show in the check below. It is still read to its end and reported as parsed,
    // with a line in the log.
    again.statuses = {{6, 0x80}, {7, 0x1}};
    again.progress = 99;
    const std::string b = Record(6, RoundHeader(again));
    CPacketReader rb(b);
    EXPECT_TRUE(battle->ParseRoundHeader(rb));
    EXPECT_EQ(rb.GetPosition(), static_cast<std::int32_t>(b.size()));
    EXPECT_TRUE(Logged(CBattleController::kDuplicateRoundText));

    // Round 3's statuses are the first header's when the round starts.
    CBattleUnitView* view = Place(6, 50);
    battle->ApplyRoundStart(3);
    EXPECT_EQ(view->GetStatusBits(), 0x40u);
}

TEST_F(BattleResultsTest, ACutRoundHeaderFails) {
    TRoundHeaderSpec h;
    h.round = 2;
    h.changes = {{1, -5}, {2, -6}};
    std::string message = Record(6, RoundHeader(h));
    // The last three bytes are the zero counts for lives and the two unit lists. Cutting six
    // therefore also removes three of the four bytes of the second change's value, and reading
    // fails inside that entry.
    message.resize(message.size() - 6);
    CPacketReader reader(message);
    EXPECT_FALSE(battle->ParseRoundHeader(reader));
    // The last round stays at 1: a header that fails part way is not stored as round 2.
    EXPECT_EQ(battle->GetLastRound(), 1);
}

TEST_F(BattleResultsTest, ARoundStartSkipsEntriesThatNameNoSlotAndStillStartsTheRound) {
    CBattleUnitView* left = Place(2, 60);
    CBattleUnitView* right = Place(9, 60);
    TRoundHeaderSpec h;
    h.round = 4;
    // The valid entry stands between bad ones, so the loop has to pass over slots 0 and 11 to
    // reach slot 2, and slot 200 after it must do no harm.
    h.states = {{0, 0x1000}, {11, 0x1000}, {2, 0x1000}, {200, 0x1000}};
    h.statuses = {{11, 0x2}, {9, 0x40}, {0, 0x2}};
    // Slot 9 goes from 60 to 50. A change is added to the current life, while the life entry for
    // slot 2 sets both values outright, to 55 of 120.
    h.changes = {{11, -5}, {9, -10}};
    h.lives = {{12, 10, 10}, {2, 120, 55}};
    const std::string message = Record(6, RoundHeader(h));
    CPacketReader reader(message);
    ASSERT_TRUE(battle->ParseRoundHeader(reader));

    battle->ApplyRoundStart(4);
    EXPECT_EQ(battle->GetCurrentRound(), 4);
    EXPECT_EQ(left->GetStateFlags(), 0x1000u);
    EXPECT_TRUE(PartShown(left, CBattleUnitView::kSecondBadgeName));
    EXPECT_EQ(right->GetStatusBits(), 0x40u);
    EXPECT_EQ(right->GetHp(), 50);
    EXPECT_EQ(left->GetMaxHp(), 120);
    EXPECT_EQ(left->GetHp(), 55);
    EXPECT_TRUE(Logged(CBattleController::kBadRoundSlotText));
}

class BattleResultSectionsTest : public BattleResultsTest {
protected:
    // A result from readable sections; each may be given as raw bytes.
    struct TResult {
        std::uint8_t outcome = 1;
        // A final value entry is two 4-byte numbers, so the count of 2 is followed by four of
        // them.
        std::string finals = TBytes().U8(2).U32(10).U32(20).U32(30).U32(40).out;
        std::string states = TBytes().U8(0).out;
        std::string level = TBytes().U8(5).U32(0).I32(0).out;
        // A count and its list of items, here empty, then one byte and two ids that are present
        // even when the list is empty.
        std::string items = TBytes().U8(0).U8(0).U16(0).U16(0).out;
        std::string rewards = TBytes().U8(0).out;
    };
    static std::string Result(const TResult& r) {
        // The section order is fixed, and no section carries its length. A section that read too
        // little or too much would shift all those after it, which is what the position checks
        // below catch.
        return Record(7, TBytes().U8(r.outcome).Raw(r.finals).Raw(r.states).Raw(r.level).Raw(r.items).Raw(r.rewards).out);
    }
};

TEST_F(BattleResultSectionsTest, EverySectionTakesItsWholeRecordWhateverItKeeps) {
    struct TCase {
        const char* what;
        TResult result;
    };
    std::vector<TCase> cases;
    {
        TResult r;
        r.finals = TBytes().U8(3).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).out;
        cases.push_back({"three final value entries", r});
    }
    {
        TResult r;
        // Unlike actors and targets in an action, a final state has both values for any slot.
        // Slots 0 and 11 must be read as 9 bytes each to reach the entry for slot 2.
        r.states = TBytes().U8(3).U8(0).I32(1).I32(2).U8(11).I32(3).I32(4).U8(2).I32(70).I32(8).out;
        cases.push_back({"final states with slots 0 and 11", r});
    }
    {
        TResult r;
        TBytes items;
        items.U8(9);
        for (int i = 0; i < 9; ++i) items.U16(static_cast<std::uint16_t>(500 + i)).U8(1);
        items.U8(2).U16(900).U16(0);
        r.items = items.out;
        cases.push_back({"nine reward items", r});
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = Result(c.result) + "\x0a\x02";
        CPacketReader reader(message);
        EXPECT_TRUE(battle->ParseResult(reader));
        EXPECT_EQ(reader.GetPosition(), static_cast<std::int32_t>(message.size()) - 2);
        // With no actions queued, a result moves the battle to phase 5 at once.
        EXPECT_EQ(battle->GetPhase(), 5);
    }
}

TEST_F(BattleResultSectionsTest, FinalValuesAndStatesKeepWhatTheirEntriesSay) {
    TResult r;
    r.states = TBytes().U8(3).U8(0).I32(1).I32(2).U8(3).I32(70).I32(8).U8(11).I32(9).I32(9).out;
    TBytes items;
    items.U8(9);
    for (int i = 0; i < 9; ++i) items.U16(static_cast<std::uint16_t>(500 + i)).U8(1);
    items.U8(2).U16(900).U16(0);
    r.items = items.out;
    const std::string message = Result(r);
    CPacketReader reader(message);
    ASSERT_TRUE(battle->ParseResult(reader));
    EXPECT_EQ(battle->GetSlotAfterState(2).first, 70);
    EXPECT_EQ(battle->GetSlotAfterState(2).second, 8);
    // Slot 3 is kept at index 2. Indexes 0 and 9 are the ends of the array, where the values sent
    // for slots 0 and 11 would land if those slots were moved into range.
    for (int i : {0, 1, 9}) EXPECT_EQ(battle->GetSlotAfterState(i).first, 0) << i;
    // Nine items are sent, 500 to 508, but only the first seven are kept. The 900 from the fields
    // after the list takes the eighth place, and the 0 after it adds nothing.
    const std::vector<std::uint16_t> expected = {500, 501, 502, 503, 504, 505, 506, 900};
    EXPECT_EQ(battle->GetResultItems(), expected);
}

TEST_F(BattleResultSectionsTest, TheLastQueuedActionCorrectsTheKeptStatesAndSkipsABadSlot) {
    TActionSpec a;
    a.actors = {{.slot = 1, .actionId = 1}};
    // The second target names slot 0 and so is a single byte on the wire. It must be skipped both
    // when the action is read and when the result is corrected by it.
    a.targets = {{.slot = 6, .amount = -30, .gauge = 4}, {.slot = 0}};
    Place(1, 100);
    Place(6, 100);
    const std::string actions = Record(4, ActionList({a}));
    CPacketReader ar(actions);
    ASSERT_TRUE(battle->ParseActions(ar));
    ASSERT_EQ(battle->GetActionQueue().size(), 1u);

    TResult r;
    r.states = TBytes().U8(1).U8(6).I32(20).I32(9).out;
    const std::string message = Result(r);
    CPacketReader reader(message);
    ASSERT_TRUE(battle->ParseResult(reader));
    // The result gives slot 6 a final life of 20, and the queued action still has a change of -30
    // to play. The kept life is the one before that change, 20 - (-30) = 50, and the kept gauge is
    // the action's 4 instead of the result's 9.
    EXPECT_EQ(battle->GetSlotAfterState(5).first, 50) << "final life + 30";
    EXPECT_EQ(battle->GetSlotAfterState(5).second, 4);
    EXPECT_NE(battle->GetPhase(), 5) << "actions still wait";
}

// Lives and amounts at the ends of their range: each correction is taken in
// 64 bits and kept clamped to 32.
TEST_F(BattleResultSectionsTest, TheLastActionsCorrectionOfExtremeLivesIsClamped) {
    // The smallest value is written as -kMax - 1 because the literal 2147483648 does not fit an
    // int.
    constexpr std::int32_t kMax = 2147483647, kMin = -kMax - 1;
    struct TCase {
        const char* what;
        // What is kept is finalLife - amount, clamped. 2147483647 + 50 stays at the largest value,
        // and 0 minus the smallest value would be 2147483648, one too many, so it also ends at the
        // largest.
        std::int32_t amount, finalLife, kept;
    };
    const TCase cases[] = {{"a gain of 50 taken back from the largest life", -50, kMax, kMax},
                           {"a loss taken back from the smallest life", 50, kMin, kMin},
                           {"the smallest amount taken back", kMin, 0, kMax},
                           {"an ordinary loss", -30, 20, 50}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one controller, so each one begins with an ended battle and places its
        // units again.
        battle->EndBattle();
        TActionSpec a;
        a.actors = {{.slot = 1, .actionId = 1}};
        a.targets = {{.slot = 6, .amount = c.amount, .gauge = 4}};
        Place(1, 100);
        Place(6, 100);
        const std::string actions = Record(4, ActionList({a}));
        CPacketReader ar(actions);
        ASSERT_TRUE(battle->ParseActions(ar));
        TResult r;
        r.states = TBytes().U8(1).U8(6).I32(c.finalLife).I32(9).out;
        const std::string message = Result(r);
        CPacketReader reader(message);
        ASSERT_TRUE(battle->ParseResult(reader));
        EXPECT_EQ(battle->GetSlotAfterState(5).first, c.kept);
    }
}

TEST_F(BattleResultsTest, LifeChangesAtTheEndsOfTheRangeStayInIt) {
    constexpr std::int32_t kMax = 2147483647, kMin = -kMax - 1;
    CBattleUnitView* view = Place(6, kMax, kMax);
    // Index 5 is slot 6. Adding the largest value to itself must stay at the largest instead of
    // wrapping to a negative life. The loss that follows gives -1, which is shown as 0.
    battle->ApplyLifeChange(5, kMax, "gain");
    EXPECT_EQ(view->GetHp(), kMax);
    battle->ApplyLifeChange(5, kMin, "loss");
    EXPECT_EQ(view->GetHp(), 0) << "a defeated unit shows 0";
    // The step from the smallest to the largest life is 4294967295, more than 32 signed bits hold,
    // so a difference taken in 32 bits would go wrong here.
    view->SetHp(kMin);
    battle->SetUnitLife(5, kMax);
    EXPECT_EQ(view->GetHp(), kMax);
}

TEST_F(BattleResultSectionsTest, ACutResultStillEndsTheBattle) {
    TResult r;
    std::string message = Result(r);
    // Cuts the reward count and the last two-byte id of the item section. Parsing reports failure,
    // yet the battle must still reach phase 5 so that it does not stay open.
    message.resize(message.size() - 3);
    CPacketReader reader(message);
    EXPECT_FALSE(battle->ParseResult(reader));
    EXPECT_EQ(battle->GetPhase(), 5);
}

TEST_F(BattleResultSectionsTest, ALostBattleCompletesTheFirstDialogLessonsConditionsAndTheGuideStartsIt) {
    CGuideController* guide = hub->GetGuideController();
    ASSERT_NE(guide, nullptr);
    CDialogState* dialog = guide->GetDialogState();
    ASSERT_NE(dialog, nullptr);
    // Outcome 1 has to come first: it expects an inactive guide, and outcome 2 leaves the guide
    // running.
    for (const std::uint8_t outcome : {std::uint8_t{1}, std::uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // Lesson 4 waits only for the battle's condition.
        dialog->SetBlocked4(false);
        dialog->SetCondA(true);
        TResult r;
        r.outcome = outcome;
        const std::string message = Result(r);
        CPacketReader reader(message);
        EXPECT_TRUE(battle->ParseResult(reader));
        EXPECT_EQ(guide->IsActive(), outcome != 1);
        if (outcome != 1) {
            EXPECT_EQ(guide->GetMode(), 4);
        }
    }
}

TEST_F(BattleResultsTest, ValueUpdatesSetCounterProgressAndTheirFirstRoundKeys) {
    // The pair of side and kind picks the value that is set. Kind 3 is the progress for side 1 and
    // value C for side 2; kind 5 is the progress maximum for side 1 and value C's start for side
    // 2.
    auto update = [&](std::uint8_t side, std::uint8_t kind, std::uint32_t value) {
        const std::string message = Record(9, TBytes().U8(side).U8(kind).U32(value).out);
        CPacketReader reader(message);
        EXPECT_TRUE(battle->ParseValueUpdate(reader));
    };
    update(1, 5, 200);
    EXPECT_EQ(battle->GetProgressMax(), 200);
    update(1, 3, 40);
    update(1, 3, 60);
    EXPECT_EQ(battle->GetProgressValue(), 60);
    update(2, 3, 9);
    EXPECT_EQ(battle->GetValueC(), 9);
    update(2, 5, 11);
    EXPECT_EQ(battle->GetValueCStart(), 11);
    update(1, 1, 3);
    EXPECT_EQ(battle->GetCounterValue(), 3);

    // Round 1's progress is the first value; the second is shown.
    Place(1, 10);
    // No round header was parsed in this test, so round 1 starts from what the updates left. The
    // progress goes back from 60 to 40, the first value received.
    battle->ApplyRoundStart(1);
    EXPECT_EQ(battle->GetProgressValue(), 40);
}

}  // namespace
