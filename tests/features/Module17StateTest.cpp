// The module 17 state collects record messages (slot, value, finish) and
// compact lists into a numbered list whose element 0 is a placeholder,
// merges a repeated unique id after completion and clears itself, running
// its link once, when the screens step past the last record.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "Module17Fixture.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17State.h"
#include "net/CPacketReader.h"

namespace {

// Each test feeds a state of its own with messages built byte by byte and reads the result back
// through the getters, so a test depends on the fixture's tables and bag but not on an earlier
// test.
class Module17StateTest : public Module17Fixture {
protected:
    static void Read(CModule17State& state, const std::string& body) {
        // The body as it stands in a 17/1 message, from position 2.
        const std::string message = Message(1, body);
        CPacketReader in(message);
        state.ReadRecord(in);
    }
    // Builds a whole 3/26 message: two header bytes, a 16-bit record count, then six bytes a
    // record (item id in two, count in one, unique id in two, extra in one). Two records give 4 +
    // 2 * 6 = 16 bytes. Counts and extras must fit in one byte, since the casts drop the rest.
    static std::string Compact(const std::vector<std::array<int, 4>>& records) {
        std::string m{char(3), char(26)};
        CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(records.size()));
        for (const auto& [itemId, count, uniqueId, extra] : records) {
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(itemId));
            m += char(count);
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(uniqueId));
            m += char(extra);
        }
        return m;
    }
};

struct TRecordCase {
    const char* name;
    std::vector<std::string> bodies;
    std::int32_t count;  // placeholder included
    std::int32_t phase;
    // Element i describes record i + 1, because number 0 belongs to the placeholder. A case
    // without records checks the count and the phase alone.
    std::vector<std::pair<std::uint16_t, std::int32_t>> records;  // unique id, value of records 1...
};

TEST_F(Module17StateTest, RecordMessagesBuildTheNumberedList) {
    using F = Module17Fixture;
    // The phases follow the messages: 0 while no slot or finish has arrived, 1 while a record is
    // still open, 3 after a finish. In the merging case 5 + 4 gives 9. In the capped case 258 plus
    // the largest 32-bit value would overflow, so the sum has to stay at that largest value.
    const TRecordCase cases[] = {
        {"slot, value, finish", {F::SlotRecord(4, 101), F::ValueRecord(5), F::FinishRecord()}, 2, 3, {{4, 5}}},
        {"the same unique id twice keeps one current record",
         {F::SlotRecord(4, 101), F::SlotRecord(4, 102), F::FinishRecord()}, 2, 3, {{4, 0}}},
        {"another unique id pushes the current record in before any finish",
         {F::SlotRecord(4, 101), F::ValueRecord(2), F::SlotRecord(6, 102)}, 2, 1, {{4, 2}}},
        {"after completion a listed unique id adds its value",
         {F::SlotRecord(4, 101), F::ValueRecord(5), F::FinishRecord(), F::SlotRecord(4, 101), F::ValueRecord(4),
          F::FinishRecord()},
         2, 3, {{4, 9}}},
        {"after completion a new unique id is appended",
         {F::SlotRecord(4, 101), F::FinishRecord(), F::SlotRecord(6, 102), F::ValueRecord(1), F::FinishRecord()}, 3,
         3, {{4, 0}, {6, 1}}},
        {"a merged value stops at the top",
         {F::SlotRecord(2, 101), F::ValueRecord(258), F::SlotRecord(3, 102), F::FinishRecord(), F::SlotRecord(2, 101),
          F::ValueRecord(std::numeric_limits<std::int32_t>::max()), F::FinishRecord()},
         3, 3, {{2, std::numeric_limits<std::int32_t>::max()}, {3, 0}}},
        {"a finish without a current record appends nothing", {F::FinishRecord()}, 1, 3, {}},
        {"a value without a current record reads nothing", {F::ValueRecord(7)}, 1, 0, {}},
        {"an unknown kind is ignored", {std::string{char(9)}}, 1, 0, {}},
    };
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case, because a finished list changes how the next slot record is
        // treated.
        CModule17State state;
        for (const std::string& body : c.bodies) Read(state, body);
        EXPECT_EQ(state.GetEntryCount(), c.count);
        EXPECT_EQ(state.GetPhase(), c.phase);
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i + 1);
            EXPECT_EQ(state.GetRecordUid(n), c.records[i].first) << n;
            EXPECT_EQ(state.GetRecordValue(n), c.records[i].second) << n;
        }
        // The placeholder and numbers outside the list name no record.
        EXPECT_EQ(state.GetRecordValue(0), 0);
        // The count includes the placeholder, so the last valid number is count - 1. With one
        // record the count is 2, and number 2 is already outside the list.
        EXPECT_EQ(state.GetRecordUid(c.count), 0);
        EXPECT_TRUE(state.GetRecordSlot(-1).IsEmpty());
    }
}

TEST_F(Module17StateTest, TheSlotRecordCarriesItsTenFields) {
    CModule17State state;
    // The arguments are the unique id, item id, count and second stat. Level 2 and experience 40
    // are not passed here; they are what the fixture's record carries by default.
    Read(state, SlotRecord(12, 102, 3, 77));
    // Without the finish the record would still be the open one and number 1 would not be in the
    // list yet.
    Read(state, FinishRecord());
    const TItemSlot slot = state.GetRecordSlot(1);
    EXPECT_EQ(slot.UniqueId, 12);
    EXPECT_EQ(slot.ItemId, 102);
    EXPECT_EQ(slot.Count, 3);
    EXPECT_EQ(slot.Level, 2);
    EXPECT_EQ(slot.Experience, 40u);
    EXPECT_EQ(slot.Stat2, 77);

    // A slot cut short fails in the reader; what was stored stays.
    std::string cut = Message(1, SlotRecord(13, 103));
    // Three bytes off the end leave the header and the start of the slot readable, so the failure
    // comes in the middle of the record and not at its beginning.
    cut.resize(cut.size() - 3);
    CPacketReader in(cut);
    EXPECT_THROW(state.ReadRecord(in), std::exception);
    // Still the placeholder and record 12: the half-read record 13 must not reach the list.
    EXPECT_EQ(state.GetEntryCount(), 2);
    EXPECT_EQ(state.GetRecordUid(1), 12);
}

TEST_F(Module17StateTest, CompactListsAppendAndCompleteTheList) {
    CModule17State state;
    const std::string empty = Compact({});
    CPacketReader none(empty);
    state.ReadCompactList(none, false);
    // A list of no records still creates the placeholder and counts as complete, hence phase 3
    // with a count of 1.
    EXPECT_EQ(state.GetEntryCount(), 1);
    EXPECT_EQ(state.GetPhase(), 3);

    const std::string two = Compact({{101, 2, 7, 1}, {102, 0, 8, 9}});
    CPacketReader in(two);
    state.ReadCompactList(in, false);
    EXPECT_EQ(state.GetEntryCount(), 3);
    EXPECT_EQ(state.GetRecord(2)->extra, 9);
    EXPECT_EQ(state.GetRecordSlot(1).Count, 2);
    // Counts 2 and 0: the first item twice, the second once.
    EXPECT_EQ(state.GetItemIds(), (std::vector<std::uint16_t>{101, 101, 102}));

    CPacketReader again(two);
    // Compact lists do not merge as slot records do. Unique ids 7 and 8 are both listed already,
    // yet the second reading appends them again: 1 + 2 + 2 = 5.
    state.ReadCompactList(again, false);
    EXPECT_EQ(state.GetEntryCount(), 5);
    CPacketReader fresh(two);
    // The fresh variant drops what was there before it reads, so the count is back at 1 + 2 = 3.
    state.ReadCompactListFresh(fresh);
    EXPECT_EQ(state.GetEntryCount(), 3);

    // A count larger than the bytes behind it is refused before anything is read.
    std::string lying = Compact({{101, 1, 7, 0}});
    // Position 2 is the low byte of the record count, right after the two header bytes. The
    // message now claims 200 records with only the six bytes of one behind it.
    lying[2] = char(200);
    CPacketReader bad(lying);
    EXPECT_THROW(state.ReadCompactList(bad, true), std::exception);
}

TEST_F(Module17StateTest, SteppingPastTheLastRecordClearsTheStateAndRunsTheLinkOnce) {
    const std::string list = Compact({{101, 1, 7, 0}, {9999, 1, 8, 0}});
    CModule17State state;
    CPacketReader in(list);
    state.ReadCompactList(in, false);
    int links = 0;
    // The link is handed over with the first step. The later steps pass nullptr, which must not
    // replace the stored link, as the count of 1 after the third step shows.
    EXPECT_EQ(state.AdvanceAndGetSlot([&] { ++links; }).ItemId, 101);
    // Record 2's item has no row: an empty slot, the state goes on.
    EXPECT_TRUE(state.AdvanceAndGetSlot(nullptr).IsEmpty());
    EXPECT_EQ(state.GetProgress(), 2);
    EXPECT_EQ(links, 0);
    // Progress stands at 2, the last record, so this third step goes past the end. It clears the
    // list, phase and progress and runs the link.
    EXPECT_TRUE(state.AdvanceAndGetSlot(nullptr).IsEmpty());
    EXPECT_EQ(links, 1);
    EXPECT_EQ(state.GetRecords(), nullptr);
    EXPECT_EQ(state.GetPhase(), 0);
    EXPECT_EQ(state.GetProgress(), 0);
    // The link was used up when the state cleared itself, so neither another step nor an explicit
    // clear may run it a second time.
    state.Advance();
    state.Clear();
    EXPECT_EQ(links, 1);
}

TEST_F(Module17StateTest, TheProgressInventorySlotIsTheBagsSlotOfTheRecordsUniqueId) {
    // The bag holds 4 of unique id 7 while the record below says 1. The different counts tell
    // which source a returned slot came from.
    inventory->OnInventoryMessage(FullList({{.uniqueId = 7, .itemId = 101, .count = 4}}, false));
    const std::string list = Compact({{101, 1, 7, 0}});
    CModule17State state;
    CPacketReader in(list);
    state.ReadCompactList(in, false);
    // The link is accepted while a complete list is present; after the reset at the end of the
    // test the same call answers false.
    EXPECT_TRUE(state.SetLinkWhenComplete(nullptr));
    state.SetProgress(1);
    EXPECT_EQ(state.GetProgressInventorySlot().Count, 4);
    EXPECT_EQ(state.GetProgressSlot().Count, 1);
    EXPECT_EQ(state.GetCompleteCount(), 2);

    // A list without records resets the state.
    CModule17State::TRecordList placeholderOnly(1);
    state.SetRecords(&placeholderOnly);
    EXPECT_EQ(state.GetRecords(), nullptr);
    EXPECT_FALSE(state.SetLinkWhenComplete([] {}));
}

}  // namespace
