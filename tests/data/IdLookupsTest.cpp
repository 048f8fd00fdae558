// Design tables looked up by id through their flat index: plain rows,
// entry and group lists, pairs, indexes sized by the count and the ids
// beyond an index.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DamagedTables.h"
#include "DesignTablesFixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable08.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable11.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable20.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable35.h"
#include "data/tables/CDataTable36.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "player/CPlayerInfo.h"
#include "data/TItemSlot.h"

namespace {

class IdLookupsTest : public DesignTablesFixture {};
TEST_F(IdLookupsTest, PlainTablesById) {
    auto* t02 = Load<CDataTable02>(2);
    EXPECT_EQ(t02->GetRow(2)->Data().int4, 250);
    EXPECT_EQ(t02->GetRow(3), nullptr);
    EXPECT_EQ(t02->GetRow(0), nullptr);

    auto* t11 = Load<CDataTable11>(11);
    EXPECT_EQ(t11->GetRowCount(), 2);
    ASSERT_EQ(t11->GetRows().size(), 3u);
    EXPECT_EQ(t11->GetRows()[2].Data().text4, "second");

    auto* t20 = Load<CDataTable20>(20);
    EXPECT_EQ(t20->GetRow(0), nullptr);
    EXPECT_EQ(t20->GetRow(1)->Data().id, 500);
    EXPECT_FALSE(t20->GetRow(1)->IsEmpty());
    EXPECT_TRUE(t20->GetRow(2)->IsEmpty());     // all four group values 0
    EXPECT_FALSE(t20->GetRow(3)->IsEmpty());    // the fourth group has a value
    EXPECT_EQ(t20->GetRowById(60000)->Data().seq, 3);
    EXPECT_EQ(t20->GetRowById(70000), nullptr);
    EXPECT_TRUE(HasLine(std::string(CDataTable20::kIndexErrorText)));
    EXPECT_EQ(t20->GetRow(4), nullptr);

    auto* t35 = Load<CDataTable35>(35);
    EXPECT_EQ(t35->GetRow(3)->Data().text, "South");
    EXPECT_EQ(t35->GetRow(200), nullptr);  // reported, not thrown
    EXPECT_TRUE(HasLine("table 35 id"));
}

TEST_F(IdLookupsTest, GroupBLookups) {
    auto* t01 = Load<CDataTable01>(1, SampleText("design01"));
    EXPECT_EQ(t01->GetUnitValue(10002), 1);
    EXPECT_EQ(t01->GetUnitValue(5), 0);
    EXPECT_EQ(t01->GetRow(30001)->Data().text2, "Entry");

    auto* t04 = Load<CDataTable04>(4, SampleText("design04"));
    EXPECT_EQ(t04->GetRow(1)->Data().words, (std::array<std::uint16_t, 3>{0, 40, 41}));
    EXPECT_EQ(t04->GetRow(1)->Data().int4, 500);

    auto* t09 = Load<CDataTable09>(9, SampleText("design09"));
    EXPECT_EQ(t09->GetRowByKeyA(2)->Data().keyB, 102);
    EXPECT_EQ(t09->GetRowByKeyB(101)->Data().keyA, 1);
    EXPECT_EQ(t09->GetRowByKeyB(1), nullptr);

    // Rows with id 0 take no row number.
    auto* t19 = Load<CDataTable19>(19, SampleText("design19"));
    EXPECT_EQ(t19->FindRowIndex(5), 1);
    EXPECT_EQ(t19->FindRowIndex(7), 2);
    EXPECT_EQ(t19->GetRow(0), nullptr);
    EXPECT_EQ(t19->GetRow(5)->Data().seconds, (std::array<std::uint8_t, 5>{0, 1, 2, 0, 0}));

    // A later row of an id wins; a row keyed 0 is found like any other.
    auto* again = Load<CDataTable01>(1, R"(2
[{"id":0,"name":"zero"},{"id":0,"name":"zero again"}])");
    EXPECT_EQ(again->GetRow(0)->Data().name, "zero again");
}

TEST_F(IdLookupsTest, Table17) {
    auto* t = Load<CDataTable17>(17, SampleText("design17"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRow(1)->Data().text4, "Start");
    EXPECT_EQ(t->GetRow(3), nullptr);
    // An id outside the index is logged and answers nothing.
    EXPECT_EQ(t->FindRowIndex(70000), 0);
    EXPECT_EQ(t->GetRow(-1), nullptr);
    EXPECT_TRUE(HasLine("table 17 index"));
    t = Load<CDataTable17>(17, R"(2
[{"id":4,"text1":"a"},{"id":4,"text1":"b"}])");
    EXPECT_EQ(t->GetRow(4)->Data().text1, "b");  // the later row wins
}

TEST_F(IdLookupsTest, Table16Growth) {
    auto* t = Load<CDataTable16>(16, SampleText("design16"));
    ASSERT_TRUE(t->IsLoaded());
    struct Case {
        std::int32_t id;
        std::uint32_t level;
        std::int32_t value;
    };
    const Case cases[] = {
        {1, 0, 0}, {1, 1, 0}, {1, 4, 99},  // round(9 x 10 + 3 x 3)
        {1, 2, 13},                        // 1 x 10 + 3
        {2, 2, 6},                         // 5 + 0.5 = 5.5 rounds to even 6
        {2, 4, 27},                        // 3^1.5 x 5 + 1.5 = 27.48
        {9, 4, 0},                         // no row
    };
    for (const Case& c : cases) EXPECT_EQ(CDataTable16::ComputeValue(t->GetRow(c.id), c.level), c.value) << c.id << " " << c.level;
    EXPECT_EQ(t->AddValue(1, 4, 1), 100);
    EXPECT_EQ(t->AddValue(1, 1, 7), 7);
    EXPECT_EQ(t->AddValue(9, 4, 7), 7);
    // Base 1, exponent 2, step 0: 2.5 never appears, but 0.5 steps do.
    t = Load<CDataTable16>(16, "1\n{\"id\":3,\"base\":1,\"exponent\":1.0,\"step\":1.5}");
    EXPECT_EQ(CDataTable16::ComputeValue(t->GetRow(3), 2), 2);  // 1 + 1.5 = 2.5 -> 2
    EXPECT_EQ(t->FindRowIndex(70000), 0);
    EXPECT_TRUE(HasLine(std::string(CDataTable16::kIndexErrorText)));
}

TEST_F(IdLookupsTest, Table34KeysWithinTheCount) {
    bool ok = false;
    auto* t = Load<CDataTable34>(34, SampleText("design34"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->GetData(1).word3, 10);
    EXPECT_EQ(t->GetData(9).word3, 0);  // outside the index: logged, nothing
    EXPECT_TRUE(HasLine(std::string(CDataTable34::kIndexErrorText)));
    Load<CDataTable34>(34, R"(2
[{"key":1},{"key":3}])", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(IdLookupsTest, Table08EntryLists) {
    auto* t = Load<CDataTable08>(8);
    const CDataTable08Row& row = *t->GetRow(1);
    struct TCase {
        std::int32_t k;
        std::uint16_t idA;
        std::uint8_t flagA;
        std::uint16_t idB;
    };
    for (const TCase& c : std::vector<TCase>{{0, 0, 0, 0}, {1, 5, 1, 9}, {2, 6, 0, 0}, {4, 8, 2, 0}, {5, 0, 0, 10}, {6, 0, 0, 0}}) {
        EXPECT_EQ(CDataTable08::GetEntryIdA(row, c.k), c.idA) << c.k;
        EXPECT_EQ(CDataTable08::GetEntryFlagA(row, c.k), c.flagA) << c.k;
        EXPECT_EQ(CDataTable08::GetEntryIdB(row, c.k), c.idB) << c.k;
    }
    EXPECT_THROW(CDataTable08::GetEntryIdA(row, -1), engine::IndexOutOfRangeError);
    // (6, flag 0) and (0, flag 1) are not counted.
    EXPECT_EQ(CDataTable08::CountEntriesA(row), 2);
    EXPECT_EQ(CDataTable08::CountEntriesB(row), 2);
    EXPECT_EQ(CDataTable08::CountEntriesB(*t->GetRow(2)), 5);
    // A repeated id answers the later row.
    Load<CDataTable08>(8, "2\n[{\"id\":3,\"int2\":1},{\"id\":3,\"int2\":2}]");
    EXPECT_EQ(t->GetRow(3)->Data().int2, 2);
}

TEST_F(IdLookupsTest, Table03SelectedEntriesAndItemLists) {
    auto* t = Load<CDataTable03>(3);
    TDataTable03Row row = t->GetRow(101)->GetData();
    struct TCase {
        std::int32_t selector;
        std::uint16_t entry;
    };
    for (const TCase& c : std::vector<TCase>{{0, 0}, {-3, 0}, {3, 30}, {5, 50}, {6, 60}, {7, 70}, {12, 70}, {15, 100}}) {
        row.selector = c.selector;
        EXPECT_EQ(row.GetSelectedEntry(), c.entry) << c.selector;
    }
    row = t->GetRow(102)->GetData();
    row.selector = 5;
    EXPECT_EQ(row.GetSelectedEntry(), 4464);  // 70,000's low 16 bits

    std::array<std::int32_t, 11> slots{};
    CDataTable03::ReadItemList("5,x,7", slots);
    EXPECT_EQ(slots, (std::array<std::int32_t, 11>{0, 5, 0, 7}));
    CDataTable03::ReadItemList("1,2,3,4,5,6,7,8,9,10,11,12", slots);
    EXPECT_EQ(slots[10], 10);
    CDataTable03::ReadItemList(" -4 ,,+6", slots);
    EXPECT_EQ(slots, (std::array<std::int32_t, 11>{0, -4, 0, 6}));

    EXPECT_TRUE(t->HasItems(101));
    EXPECT_TRUE(t->HasItems(102));
    EXPECT_FALSE(t->HasItems(103));
    EXPECT_FALSE(t->HasItems(999));
    EXPECT_EQ(t->GetRow(102)->Data().int21, 4);
    EXPECT_EQ(t->GetRow(101)->Data().unused9, 0);  // text field 17 is not read
}

TEST_F(IdLookupsTest, Table03SlotMatch) {
    auto* t = Load<CDataTable03>(3);
    Load<CItemTable>(CTableRegistry::kItemTablePosition, SampleText("items"));
    CPlayerInfo* player = Player();
    ASSERT_NE(player, nullptr);
    player->SetStat4(6);
    struct TCase {
        std::uint16_t row;
        struct {
            std::int32_t refId;
            std::uint16_t itemId;
        } slot;
        std::int32_t start;
        std::int32_t result;
    };
    const std::vector<TCase> cases{
        {101, {0, 1001}, 9, 0},   // list C names the item
        {101, {2, 1002}, 9, 0},   // same group as a list C item: 0 even after adding 3
        {101, {1, 2001}, 9, 12},  // no match: only the 3 for a slot value of 1 or more
        {101, {0, 3001}, 9, 9},
        {102, {1, 2001}, 9, 7},   // list D: the fourth statistic + 1 replaces the 3 as well
        {101, {1, 4444}, 9, 9},   // no item row: nothing changes
        {101, {1, 0}, 9, 9},      // an empty slot
        {999, {1, 1001}, 9, 9},   // no table row
    };
    for (const TCase& c : cases) {
        TItemSlot slot;
        slot.RefId = c.slot.refId;
        slot.ItemId = c.slot.itemId;
        std::int32_t value = c.start;
        t->MatchSlotItem(c.row, slot, value);
        EXPECT_EQ(value, c.result) << c.row << " / " << c.slot.itemId;
    }
    // Row 102's list D starts with 5, which names no item: reported and passed over.
    EXPECT_TRUE(HasLine(std::string(CDataTable03Row::kMissingItemTextD) + "1"));
}

TEST_F(IdLookupsTest, Table12PairsNamesAndParts) {
    struct TPair {
        std::string text;
        std::uint16_t first;
        std::uint16_t second;
    };
    for (const TPair& c : std::vector<TPair>{{"12|7", 12, 7}, {"12", 12, 0}, {"x|3", 0, 3}, {"1|2|3", 1, 2},
                                            {" 4 | 5 ", 4, 5}, {"", 0, 0}, {"70000|1", 0, 1}}) {
        std::uint16_t a = 99, b = 99;
        CDataTable12::ParsePair(c.text, a, b);
        EXPECT_EQ(a, c.first) << c.text;
        EXPECT_EQ(b, c.second) << c.text;
    }
    auto* t = Load<CDataTable12>(12);
    EXPECT_EQ(t->GetName(1), "Twin Blades");
    EXPECT_EQ(t->GetCaption(2), "One part");
    EXPECT_EQ(t->GetName(5), "");
    EXPECT_EQ(t->GetCaption(5), "");
    EXPECT_EQ(t->GetExtraValue(1), 44);
    EXPECT_EQ(t->GetExtraValue(5), 0);
    EXPECT_EQ(t->GetPairFirst(1, 2), 13);
    EXPECT_EQ(t->GetPairFirst(1, 0), 0);
    EXPECT_EQ(t->GetPairFirst(1, 6), 0);
    EXPECT_EQ(t->FindFirstForSecond(1, 9), 13);
    EXPECT_EQ(t->FindFirstForSecond(1, 77), 0);
    EXPECT_EQ(t->FindFirstForSecond(9, 4), 0);
    EXPECT_NE(t->HasRow(2), 0);

    struct TParts {
        std::vector<std::int32_t> ids;
        std::uint16_t row;
    };
    for (const TParts& c : std::vector<TParts>{{{4, 9}, 1}, {{9, 4}, 1}, {{3}, 2}, {{4}, 0}, {{}, 0}, {{0}, 0}, {{4, 0}, 0}}) {
        EXPECT_EQ(t->FindRowByParts(c.ids), c.row) << c.ids.size();
    }
    // Matches are counted, not distinct ids: second values 4 and 4 cover (4, 9).
    Load<CDataTable12>(12, "1\n{\"id\":6,\"partCount\":2,\"pair1\":\"1|4\",\"pair2\":\"2|4\"}");
    const std::vector<std::int32_t> ids{4, 9};
    EXPECT_EQ(t->FindRowByParts(ids), 6);
}

TEST_F(IdLookupsTest, Table36GroupsAndModeTest) {
    auto* t = Load<CDataTable36>(36, std::string(damaged_tables::kTable36));
    // Groups 1 and 2 complete, group 3 without b, group 4 complete: 0 to 2 kept.
    EXPECT_EQ(t->GetRow(1)->Data().groups.size(), 3u);
    EXPECT_EQ(t->GetRow(1)->Data().groups[2].c, 1);
    // A first group without a: only the empty element 0, with the error line.
    EXPECT_EQ(t->GetRow(2)->Data().groups.size(), 1u);
    EXPECT_TRUE(HasLine(std::string(CDataTable36::kNoGroupTextBefore) + "2"));
    struct TCase {
        std::int32_t id;
        bool satisfied;
    };
    // 1: mode 1, kinds 2 and 3 kept (the kind-1 groups came after the gap);
    // 2: mode 1 with no group; 3: mode 2 whatever the kinds; 4: mode 1 with
    // a kind-1 group; 5: mode 0; 9: no row.
    for (const TCase& c : std::vector<TCase>{{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {9, false}})
        EXPECT_EQ(t->IsModeSatisfied(c.id), c.satisfied) << c.id;
    Load<CDataTable36>(36, "1\n{\"id\":8,\"mode\":3,\"a1\":1,\"b1\":1}");
    EXPECT_FALSE(t->IsModeSatisfied(8));
    EXPECT_EQ(t->FindRowIndex(70000), 0);
    EXPECT_TRUE(HasLine("table 36 id"));
}

TEST_F(IdLookupsTest, UnlockTree) {
    auto* t = Load<CDataTable07>(7, SampleText("design07"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetName(99), "");
    EXPECT_EQ(t->GetRowByKey2(13)->Data().name, "Trading");
    EXPECT_EQ(t->GetRowByKey3(4)->Data().id, 4);
    EXPECT_EQ(t->GetRowByKey3(0), nullptr);  // row 3 has key3 0 and is not in the third index
    EXPECT_EQ(t->GetRowByPair({500, 2})->Data().id, 2);
    EXPECT_EQ(t->GetRowByPair({500, 9}), nullptr);
    EXPECT_TRUE(t->IsOpen(1));
    EXPECT_FALSE(t->IsOpen(3));
    EXPECT_FALSE(t->IsOpen(99));
    EXPECT_EQ(t->GetPrerequisites(4), (std::array<std::uint16_t, 4>{0, 2, 3, 1}));  // 65537 cut to 16 bits
    EXPECT_FALSE(t->GetPrerequisites(99).has_value());
    EXPECT_EQ(t->GetRequiredLevel(3), 20);
    EXPECT_EQ(t->GetRequiredLevel(99), 0);
    EXPECT_EQ(t->FindIdByReverseKey(7002), 2);  // the first row of a reverse key wins
    EXPECT_EQ(t->FindIdByReverseKey(7003), 0);  // row 3's flag is 0
    EXPECT_THROW(t->GetRow(65536), engine::IndexOutOfRangeError);
    EXPECT_THROW(t->GetRow(-1), engine::IndexOutOfRangeError);

    // A row with id 0 is never found by id; a later row of an id wins.
    t = Load<CDataTable07>(7, R"(3
[{"id":0,"name":"zero","key2":1},{"id":5,"name":"a","key2":2},{"id":5,"name":"b","key2":2}])");
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRow(0), nullptr);
    EXPECT_EQ(t->GetName(5), "b");
    EXPECT_EQ(t->GetRowByKey2(2)->Data().name, "b");
    // The reverse map keeps what earlier loads added.
    EXPECT_EQ(t->FindIdByReverseKey(7001), 1);

    bool ok = true;
    t = Load<CDataTable07>(7, R"(2
[{"id":1,"pairKeyA":3,"pairKeyB":4},{"id":2,"pairKeyA":3,"pairKeyB":4}])", &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(t->IsLoaded());
    EXPECT_TRUE(HasLine("pair key"));
    EXPECT_EQ(t->GetRow(1)->Data().pairKeyA, 3);  // built before the failure, still reachable

    const std::pair<int, int> caps[] = {{0, 0}, {20, 20}, {21, 20}, {22, 21}, {100, 60}, {600, 54}};
    // 600 caps to 310, kept to 8 bits.
    for (auto [n, capped] : caps) EXPECT_EQ(CDataTable07::CapLevel(n), capped) << n;
}

}  // namespace
