// Design-table answers that depend on the local player's record: limits,
// linked items, progress points, reload requests and the level limits the
// server sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable37.h"
#include "data/tables/CDataTable40.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CModule28Data.h"
#include "player/CPlayerInfo.h"

namespace {

// Checks the limit and lookup answers of design tables 29, 30, 31, 37 and 40 and of the level
// limits sent by the server. A test loads a table from a sample or inline text, sets status bytes,
// threshold points, mode or level on the player record, and compares answers that can be worked
// out by hand. The limit checks read the player when they are called, so a changed player value
// shows without a reload. Loading a table number again refills the same table, and a failed load
// is reported through the ok flag and the log.
class PlayerLimitsTest : public DesignTablesFixture {};
TEST_F(PlayerLimitsTest, Table30NumbersAndLimits) {
    CPlayerInfo* player = Player();
    ASSERT_NE(player, nullptr);
    auto* t = Load<CDataTable30>(30, SampleText("design30"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRow(1)->Data().numbers, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(t->GetRow(0), nullptr);
    EXPECT_EQ(t->GetRow(9), nullptr);
    // An id that does not fit 16 bits throws instead of being cut to 0, while an id in range that
    // has no row yields null.
    EXPECT_THROW(t->GetRow(65536), engine::IndexOutOfRangeError);

    // Row 1: limit 3, state slot 41 (the first value byte of the player's table).
    player->SetStatusByteA(6, 2);
    ASSERT_EQ(player->GetValueAt(41), 2);
    struct Case {
        std::int32_t id, v;
        bool below, within;
    };
    // The two checks part at v = 3: IsBelowLimit accepts it, although the sum of 5 is over the
    // limit, and refuses from 4, while IsWithinLimit judges v plus the player's count of 2. An id
    // without a row is refused by both, unlike table 37, where it passes.
    const Case cases[] = {
        {1, 3, true, false},   // 3 + 2 = 5 > 3
        {1, 1, true, true},    // 1 + 2 = 3
        {1, 4, false, false},
        {1, 298, false, false},  // 300 compares as 255
        {2, 1000, true, true},   // limit 0 passes both
        {9, 0, false, false},    // no row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t->IsBelowLimit(c.id, c.v), c.below) << c.id << " " << c.v;
        EXPECT_EQ(t->IsWithinLimit(c.id, c.v), c.within) << c.id << " " << c.v;
    }
    // A sum cut to 16 bits: 65534 + 2 wraps to 0, within any limit.
    EXPECT_TRUE(t->IsWithinLimit(1, 65534));

    // Step 1 is worth 10 and each later step n adds n, so step 5 gives 10 + 2 + 3 + 4 + 5 = 24.
    // Step 0 stays at 0.
    const std::pair<int, int> steps[] = {{0, 0}, {1, 10}, {2, 12}, {3, 15}, {4, 19}, {5, 24}};
    for (auto [n, v] : steps) EXPECT_EQ(TDataTable30Row::StepValue(n), v) << n;
    CDataTable30Row row;
    row.Data().numbers.push_back(4);
    row.Data().limit = 9;
    // The row is filled beforehand, so a reset that left either the list or the limit alone would
    // show.
    row.ResetValue();
    EXPECT_EQ(row.Data().limit, 0);
    EXPECT_TRUE(row.Data().numbers.empty());
}

TEST_F(PlayerLimitsTest, Table31LinksModesAndFailedReload) {
    // The record has to exist before table 31 is loaded, because the load fails without one. Later
    // calls to Player() return this same record, which is how the lists filled by the load can be
    // read back from it.
    Player();
    DeliverBundle(Registry(), "items_bundle", {{"items", SampleText("items")}});
    // Items are loaded ahead of table 31, whose ids are sorted by the mode of their linked item.
    registry->ItemTable()->Load();
    auto* t = Load<CDataTable31>(31, SampleText("design31"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->FindIdByLinkedItem(1001), 1);  // two rows link item 1001: the first wins
    EXPECT_EQ(t->FindIdByLinkedItem(9), 0);
    EXPECT_TRUE(t->HasLinkedItem(3));
    EXPECT_FALSE(t->HasLinkedItem(9));
    EXPECT_EQ(t->GetLinkedItemMode(2), 1);
    // Mode 4 can be looked up but lies outside the modes 1 to 3 that have a list, so such a row is
    // never sorted into one.
    EXPECT_EQ(t->GetLinkedItemMode(3), 4);

    // The mode lists the module 28 state rebuilds after each load: ids 1 to
    // 900 only, by their linked item's mode 1 to 3.
    bool ok = false;
    t = Load<CDataTable31>(31, R"(4
[{"id":5,"linkedItemId":1001},{"id":900,"linkedItemId":1002},{"id":901,"linkedItemId":1001},
 {"id":7,"linkedItemId":2001}])", &ok);
    ASSERT_TRUE(ok);
    // The stale 99 and 98 prove that FillModeLists empties the lists before filling them. Id 901
    // links the same item as id 5 and is dropped for its id alone, while id 7 is in range and is
    // dropped for its item.
    CDataTable31::TModeLists lists{{{99}, {98}, {}}};
    t->FillModeLists(lists);
    EXPECT_EQ(lists[0], (std::vector<std::uint16_t>{5, 900}));
    EXPECT_TRUE(lists[1].empty());
    EXPECT_TRUE(lists[2].empty());
    // The fill sorted the local player's module 28 kind lists the same way.
    EXPECT_EQ(Player()->GetModule28Data().GetKind1List(), lists[0]);

    // A reload that finds no text keeps every lookup of the last load.
    t = Load<CDataTable31>(31, "", &ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(t->GetRow(5), nullptr);
    EXPECT_EQ(t->FindIdByLinkedItem(1002), 900);

    // The count line agrees with the two rows, so the repeated id is what fails the load. Table 29
    // differs: it accepts a repeated id and lets the later row answer.
    t = Load<CDataTable31>(31, R"(2
[{"id":1},{"id":1}])", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("table 31 id 1 is already present"));
}

TEST_F(PlayerLimitsTest, Table31NeedsThePlayerRecord) {
    RemovePlayer();
    ASSERT_EQ(AppGlobals::GetSession(), nullptr);
    // Starts as true so that the false below has to come from the load itself.
    bool ok = true;
    Load<CDataTable31>(31, SampleText("design31"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("no local player record"));
}

TEST_F(PlayerLimitsTest, Table37IdListsAndLimits) {
    auto* t = Load<CDataTable37>(37);
    EXPECT_EQ(t->GetRowOrDefault(1).Data().idList, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(t->GetRowOrDefault(3).Data().idList, (std::vector<std::int32_t>{12, 15}));
    EXPECT_TRUE(t->GetRowOrDefault(2).Data().idList.empty());
    // Id 0 and an id without a row both yield a row whose id is 0, so a caller can read Data()
    // without a null check and has to test the id to tell a miss from a hit.
    EXPECT_EQ(t->GetRowOrDefault(0).Data().id, 0);
    EXPECT_EQ(t->GetRowOrDefault(77).Data().id, 0);
    EXPECT_THROW(t->GetRowOrDefault(65536), engine::IndexOutOfRangeError);

    CPlayerInfo* player = Player();
    player->SetStatusByteA(6, 2);  // kind 41 counts 2
    // The extra is added to the player's count for the row's kind: row 1 passes at 2 + 1 = 3 and
    // fails at 2 + 2 = 4. Row 3 passes even with 300 on top of its 255.
    struct TCase {
        std::int32_t id;
        std::int32_t extra;
        bool within;
    };
    // Row 1: limit 3 on kind 41; row 2: no limit; row 3: limit 255 on kind 0 (255).
    for (const TCase& c : std::vector<TCase>{{1, 0, true}, {1, 1, true}, {1, 2, false}, {2, 1000, true},
                                             {77, 5, true}, {3, 0, true}, {3, 300, true}})
        EXPECT_EQ(t->IsWithinLimit(c.id, c.extra), c.within) << c.id << " + " << c.extra;
    // The earlier pointer t stays in use because the reload refills the same table. Limit 254 is
    // one under the 255 that kind 0 counts, so the check fails with nothing added.
    Load<CDataTable37>(37, "1\n{\"id\":4,\"limit\":254,\"kind\":0}");
    EXPECT_FALSE(t->IsWithinLimit(4, 0));  // kind 0 counts 255
}

TEST_F(PlayerLimitsTest, Table29RowsListsAndLimits) {
    auto* t = Load<CDataTable29>(29);
    // Row 1 is repeated: the later row answers, its id is listed twice.
    EXPECT_EQ(t->GetRowOrDefault(1).Data().baseValue, 75);
    EXPECT_EQ(t->GetRows()[1].Data().values, (std::vector<std::int32_t>{3, 9}));
    // Repeats are kept, so the length of this list is not the number of distinct ids. Row 2
    // exists, as the checks below show, but is not listed.
    EXPECT_EQ(t->GetListedIds(), (std::vector<std::uint16_t>{1, 3, 1}));
    EXPECT_TRUE(t->ContainsSecondId(40));
    EXPECT_TRUE(t->ContainsSecondId(41));
    EXPECT_FALSE(t->ContainsSecondId(0));
    EXPECT_THROW(t->GetRowOrDefault(65536), engine::IndexOutOfRangeError);

    EXPECT_TRUE(t->IsAllowed(2, 1));   // restricted, but a is below 2
    EXPECT_FALSE(t->IsAllowed(2, 2));
    EXPECT_TRUE(t->IsAllowed(3, 5));

    CPlayerInfo* player = Player();
    player->SetStatusByteA(6, 7);  // position 41
    player->SetStatusByteA(7, 2);  // position 42
    // Row 2 turns at its limit: 7 + 3 = 10 passes and 7 + 4 = 11 does not. Row 3 still passes when
    // the sum goes from 253 + 2 = 255 to 254 + 2 = 256, so a limit of 255 does not stop it.
    struct TCase {
        std::int32_t id;
        std::uint16_t a;
        bool within;
    };
    // Row 2: limit 10 on position 41 (7); row 3: limit 255 on position 42 (2).
    for (const TCase& c : std::vector<TCase>{{1, 60000, true}, {2, 3, true}, {2, 4, false}, {2, 300, false},
                                             {3, 65535, true}, {3, 253, true}, {3, 254, true}})
        EXPECT_EQ(t->IsWithinLimit(c.id, c.a), c.within) << c.id << " + " << c.a;

    EXPECT_EQ(TDataTable29Row::LevelValue(0), 0);
    EXPECT_EQ(TDataTable29Row::LevelValue(5), 24);
    struct TValue {
        std::uint16_t id;
        std::int32_t base;
        std::uint8_t global;
        std::optional<std::uint8_t> entry;
        std::uint8_t playerByte;
        std::int32_t value;
    };
    // A non-zero global or entry value is a percentage of the base: 250 at 40 gives 100, and 3 at
    // 50 gives 1.5, which becomes 2. An entry of 0 counts like no entry and leaves the base whole.
    // Id 10001 takes its value from the player byte instead, 4 giving 24, the same as
    // LevelValue(5), unless a percentage is set: then 50 percent of base 0 gives 0.
    for (const TValue& c : std::vector<TValue>{{7, 250, 40, {}, 0, 100},
                                              {7, 250, 0, 40, 0, 100},
                                              {7, 250, 0, {}, 0, 250},
                                              {7, 250, 0, 0, 0, 250},
                                              {10001, 0, 0, {}, 4, 24},
                                              {10001, 0, 0, 50, 4, 0},
                                              {7, 3, 50, {}, 0, 2}})
        EXPECT_EQ(CDataTable29Row::ComputeCurrentValue(c.id, c.base, c.global, c.entry, c.playerByte), c.value)
            << c.id << " " << c.base;
    // No hub with the module 29 window: the base value.
    EXPECT_EQ(t->GetRowOrDefault(2).GetCurrentValue(), 100);
}

TEST_F(PlayerLimitsTest, Table29AsksForAReloadAtMostOnceAMinute) {
    auto* t = Load<CDataTable29>(29);
    EXPECT_FALSE(t->IsLoadRequested());
    // No request in the first minute after start-up.
    EXPECT_EQ(t->GetRowOrDefault(500).Data().id, 0);
    EXPECT_FALSE(t->IsLoadRequested());
    Seconds(61);
    t->GetRowOrDefault(0);  // below 1: no request
    EXPECT_FALSE(t->IsLoadRequested());
    t->GetRowOrDefault(500);
    EXPECT_TRUE(t->IsLoadRequested());
    const float first = t->GetLastReloadRequest();
    EXPECT_GT(first, 60.0f);

    // Cleared by hand, so that a raised flag further down can only come from a new request.
    t->SetLoadRequested(false);
    Seconds(30);
    t->GetRowOrDefault(500);
    // Both a missing row and a differing row count can ask for a reload, and they share one timer:
    // 30 seconds after the last request neither gets through, and the stored time stays as it was.
    t->CheckRowCount(99);
    EXPECT_FALSE(t->IsLoadRequested());
    EXPECT_EQ(t->GetLastReloadRequest(), first);
    Seconds(31);
    // By now 30 + 31 = 61 seconds have passed, so time no longer blocks a request. The agreeing
    // count has to be tried before the differing one, which raises the flag.
    t->CheckRowCount(static_cast<std::int32_t>(t->GetRows().size()));  // the count agrees
    EXPECT_FALSE(t->IsLoadRequested());
    t->CheckRowCount(99);
    EXPECT_TRUE(t->IsLoadRequested());

    // The registry's pass loads the flagged table again and clears the flag.
    DeliverBundle(registry, "reload_bundle", {{t->GetTableName(), SampleText(t->GetTableName())}});
    registry->LoadAll();
    EXPECT_FALSE(t->IsLoadRequested());
    EXPECT_TRUE(t->IsLoaded());
}

TEST_F(PlayerLimitsTest, Table40ProgressPoints) {
    CPlayerInfo* player = Player();
    auto* t = Load<CDataTable40>(40, SampleText("design40"));
    ASSERT_TRUE(t->IsLoaded());
    // This lookup goes by major * 1000 + minor, and only rows with their point flag set can be
    // found by it.
    EXPECT_EQ(t->GetRowByKeyB(2035)->Data().id, 1);
    EXPECT_EQ(t->GetRowByKeyB(4001), nullptr);  // point flag 0
    EXPECT_EQ(t->GetRowByKeyA(803)->Data().id, 3);
    EXPECT_EQ(t->GetRowByKeyA(9), nullptr);
    EXPECT_EQ(t->GetRowSlotCount(), 8);
    EXPECT_EQ(t->GetRowAt(0), nullptr);
    EXPECT_EQ(t->GetRowAt(3)->Data().id, 3);
    // Slots run from 0 to 7, and an index past the end gives null instead of throwing.
    EXPECT_EQ(t->GetRowAt(8), nullptr);

    const TDataTable40Row third = t->GetRow(2)->GetData();  // major 3, minor 7
    const struct {
        std::uint16_t point;
        bool reached;
    } cases[] = {{3007, true}, {3006, false}, {65535, true}};
    // The row's key is 3 * 1000 + 7 = 3007, and the player reaches it with at least that many
    // points.
    for (const auto& c : cases) {
        player->SetThresholdPoints(c.point);
        EXPECT_EQ(CDataTable40::IsReachedByPlayer(third), c.reached) << c.point;
    }
    TDataTable40Row none;
    // The id is still 0, so the key is 0 whatever the major says, and a player with no points has
    // reached it.
    none.major = 9;
    EXPECT_EQ(CDataTable40::MakeKey(none), 0);
    player->SetThresholdPoints(0);
    EXPECT_TRUE(CDataTable40::IsReachedByPlayer(none));
    TDataTable40Row wrapped;
    wrapped.id = 1;
    wrapped.major = 66;
    // Keys are 16 bits wide, so major 66 yields 464 and compares like a very low row.
    EXPECT_EQ(CDataTable40::MakeKey(wrapped), 66000 - 65536);

    bool ok = true;
    Load<CDataTable40>(40, R"(2
[{"id":1,"key":5},{"id":2,"key":5}])", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("table 40 key 5 is already present"));
    // The keys 1 and 2 differ, but both flagged rows come to the same point key, 1 * 1000 + 0, and
    // that clash alone fails the load.
    Load<CDataTable40>(40, R"(2
[{"id":1,"key":1,"pointFlag":1,"major":1},{"id":2,"key":2,"pointFlag":1,"major":1}])", &ok);
    EXPECT_FALSE(ok);
    // A table with no rows counts as a failed load, even though its count line is right.
    Load<CDataTable40>(40, "0\n[]", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(PlayerLimitsTest, Table40NeedsTheRegistryAndPlayer) {
    TDataTable40Row row;
    EXPECT_THROW(CDataTable40::IsReachedByPlayer(row), engine::NullReferenceError);
    // The same call moves from throwing to answering and back, which shows that the player is
    // looked up on each call and not kept from an earlier one.
    Player();
    EXPECT_TRUE(CDataTable40::IsReachedByPlayer(row));
    RemovePlayer();
    EXPECT_THROW(CDataTable40::IsReachedByPlayer(row), engine::NullReferenceError);
}

TEST_F(PlayerLimitsTest, LevelLimitsFromTheServer) {
    Registry();
    CLevelLimitTable* limits = CLevelLimitTable::Get();
    ASSERT_NE(limits, nullptr);
    // Builds a 16-bit count followed by an id of two bytes and a limit of one byte per pair. The
    // four bytes of "tail" belong to no pair and show whether the reader stops where it should.
    auto message = [](std::uint16_t count, std::vector<std::pair<std::uint16_t, std::uint8_t>> pairs) {
        std::string m = CPacketCodec::EncodeUInt16(count);
        for (auto [id, limit] : pairs) m += CPacketCodec::EncodeUInt16(id) + CPacketCodec::EncodeByte(limit);
        return m + "tail";
    };
    const std::string first = message(3, {{7, 30}, {7, 40}, {0, 50}});
    CPacketReader in(first, 0);
    limits->ReadPairs(in);
    // All three pairs are consumed, 2 + 3 * 3 = 11 bytes, though just one is stored: the first
    // limit for id 7 wins over the second, and id 0 is skipped.
    EXPECT_EQ(in.GetPosition(), static_cast<std::int32_t>(first.size()) - 4);
    EXPECT_EQ(limits->Count(), 1u);
    EXPECT_EQ(limits->Find(7)->GetLimit(), 30);

    CPlayerInfo* player = Player();
    player->SetExtraValue(5);
    player->SetLevel(29);
    struct TCase {
        std::int32_t mode;
        std::int32_t level;
        std::uint16_t id;
        bool below;
    };
    // The level must be strictly under the limit, 29 against 30, and modes 5 and 6 pass where 4
    // does not. An id without a limit is answered with false, not treated as unlimited.
    for (const TCase& c : std::vector<TCase>{{5, 29, 7, true}, {6, 29, 7, true}, {5, 30, 7, false},
                                             {4, 29, 7, false}, {5, 29, 8, false}, {5, 29, 0, false}}) {
        player->SetExtraValue(c.mode);
        player->SetLevel(c.level);
        EXPECT_EQ(limits->IsBelowLimit(c.id), c.below) << c.mode << " " << c.level << " " << c.id;
    }
    player->SetExtraValue(5);
    player->SetLevel(29);

    // A cut-short message changes nothing; the next one replaces everything.
    const std::string cut = message(5, {{9, 10}});
    CPacketReader cutIn(cut, 0);
    // A count of 5 needs 2 + 5 * 3 = 17 bytes and the message has 9, tail included. The reader is
    // left at its start and the old limits stay in force.
    EXPECT_THROW(limits->ReadPairs(cutIn), engine::IndexOutOfRangeError);
    EXPECT_EQ(cutIn.GetPosition(), 0);
    EXPECT_TRUE(limits->IsBelowLimit(7));
    const std::string next = message(1, {{9, 40}});
    CPacketReader nextIn(next, 0);
    limits->ReadPairs(nextIn);
    EXPECT_FALSE(limits->IsBelowLimit(7));
    EXPECT_TRUE(limits->IsBelowLimit(9));
    // Add skips id 0 just as reading a message does.
    limits->Add(0, 50);
    EXPECT_EQ(limits->Count(), 1u);
}

}  // namespace
