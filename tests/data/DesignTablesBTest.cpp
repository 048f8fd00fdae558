// The design tables with logic of their own: lookups by id, key and text,
// duplicate policies, count lines that disagree with their rows, the
// player-dependent answers and the level limits the server sends.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable08.h"
#include "data/tables/CDataTable10.h"
#include "data/tables/CDataTable11.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable13.h"
#include "data/tables/CDataTable20.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable35.h"
#include "data/tables/CDataTable36.h"
#include "data/tables/CDataTable37.h"
#include "data/tables/CDataTable38.h"
#include "data/tables/CDataTable39.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "player/TItemSlot.h"

namespace {

class DesignTablesBTest : public DesignTablesFixture {
protected:
    // Loads one of this group's tables by position from a text.
    bool LoadAt(int position, const std::string& text) {
        bool result = false;
        switch (position) {
            case 2: Load<CDataTable02>(2, text, &result); break;
            case 3: Load<CDataTable03>(3, text, &result); break;
            case 5: Load<CDataTable05>(5, text, &result); break;
            case 8: Load<CDataTable08>(8, text, &result); break;
            case 10: Load<CDataTable10>(10, text, &result); break;
            case 11: Load<CDataTable11>(11, text, &result); break;
            case 12: Load<CDataTable12>(12, text, &result); break;
            case 13: Load<CDataTable13>(13, text, &result); break;
            case 20: Load<CDataTable20>(20, text, &result); break;
            case 29: Load<CDataTable29>(29, text, &result); break;
            case 35: Load<CDataTable35>(35, text, &result); break;
            case 36: Load<CDataTable36>(36, text, &result); break;
            case 37: Load<CDataTable37>(37, text, &result); break;
            case 38: Load<CDataTable38>(38, text, &result); break;
            case 39: Load<CDataTable39>(39, text, &result); break;
            default: ADD_FAILURE() << "not a table of this group: " << position;
        }
        return result;
    }
};

constexpr std::array<int, 15> kPositions{2, 3, 5, 8, 10, 11, 12, 13, 20, 29, 35, 36, 37, 38, 39};

TEST_F(DesignTablesBTest, EveryTableTakesItsPlaceAndLoadsItsSample) {
    for (int position : kPositions) {
        auto* loader = Registry()->GetLoader<CTableLoader>(position);
        ASSERT_NE(loader, nullptr) << position;
        const std::string name = loader->GetTableName();
        EXPECT_FALSE(SampleText(name).empty()) << name;
        EXPECT_TRUE(LoadAt(position, SampleText(name))) << name;
    }
    EXPECT_NE(CTableRegistry::GetTable29(), nullptr);
    EXPECT_NE(CLevelLimitTable::Get(), nullptr);
    EXPECT_FALSE(HasLine("Exception")) << (Lines().empty() ? "" : Lines().back());
}

TEST_F(DesignTablesBTest, CountLinesThatDisagreeWithTheRows) {
    struct TCase {
        int position;
        std::string text;
        bool loads;
    };
    const std::vector<TCase> cases{
        {2, "3\n[{\"id\":1},{\"id\":2}]", true},           // a missing third row stays empty
        {2, "1\n{\"id\":4,\"name\":\"one\"}", true},       // a count of 1 reads one object
        {2, "0\n[{\"id\":1}]", false},                     // more records than rows
        {3, "1\n[{\"id\":1},{\"id\":2}]", false},          // an array where one object is due
        {8, "1\n[{\"id\":1},{\"id\":2}]", false},
        {12, "1\n[{\"id\":1},{\"id\":2}]", false},
        {36, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {29, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {37, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {10, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {11, "2\n[{\"word1\":1},{\"word1\":2},{\"word1\":3}]", false},
        {5, "2\n[{\"key\":1},{\"key\":1},{\"key\":2}]", true},  // a skipped repeat takes no row
        {5, "2\n[{\"key\":1},{\"key\":2},{\"key\":3}]", false},
        {13, "3\n[{\"key\":1,\"int2\":1,\"int4\":1,\"name\":\"a\"},{\"key\":2}]", false},  // fewer rows than the count
        {20, "2\n[{\"seq\":3,\"id\":1,\"groupValue1\":1},{\"seq\":1,\"id\":2}]", false},    // seq beyond the count
        {20, "2\n[{\"seq\":1,\"id\":70000},{\"seq\":2,\"id\":2}]", false},                 // id beyond 16 bits
        {20, "2\n[{\"seq\":1,\"id\":-1},{\"seq\":2,\"id\":2}]", false},
        {35, "3\n[{\"id\":5,\"text\":\"x\"},{\"id\":1},{\"id\":2}]", false},               // id beyond the count
        {38, "1\n[{\"a\":1},{\"a\":2}]", false},
        {39, "1\n[{\"key\":\"a\"},{\"key\":\"b\"}]", false},
        {2, "70000\n[{\"id\":1}]", false},                 // a count the text cannot hold
        {2, "-4\n[{\"id\":1}]", false},
        {2, "2\nnot json", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(LoadAt(c.position, c.text), c.loads) << c.position << ": " << c.text;
}

TEST_F(DesignTablesBTest, AFailedOrMissingTextKeepsTheEarlierRows) {
    auto* t02 = Load<CDataTable02>(2);
    ASSERT_NE(t02->GetRow(7), nullptr);
    EXPECT_FALSE(t02->Load());  // the bundle is gone: no text
    EXPECT_FALSE(t02->IsLoaded());
    EXPECT_EQ(t02->GetRow(7)->Data().text5, "peak");

    // More rows than the count: rows read before the failure stay.
    bool result = true;
    Load<CDataTable02>(2, "1\n{\"id\":3}", &result);
    ASSERT_TRUE(result);
    Load<CDataTable02>(2, "2\n[{\"id\":8},{\"id\":9},{\"id\":10}]", &result);
    EXPECT_FALSE(result);
    EXPECT_NE(t02->GetRow(8), nullptr);
    EXPECT_NE(t02->GetRow(9), nullptr);
    EXPECT_EQ(t02->GetRow(3), nullptr);
    EXPECT_TRUE(HasLine("more rows than its count line"));
}

TEST_F(DesignTablesBTest, PlainTablesById) {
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

TEST_F(DesignTablesBTest, Table08EntryLists) {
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

TEST_F(DesignTablesBTest, Table03SelectedEntriesAndItemLists) {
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

TEST_F(DesignTablesBTest, Table03SlotMatch) {
    auto* t = Load<CDataTable03>(3);
    Load<CItemTable>(CTableRegistry::kItemTablePosition, SampleText("items"));
    CPlayerInfo* player = Player();
    ASSERT_NE(player, nullptr);
    player->SetStat4(6);
    struct TCase {
        std::uint16_t row;
        TItemSlot slot;
        std::int32_t start;
        std::int32_t result;
    };
    const std::vector<TCase> cases{
        {101, {.RefId = 0, .ItemId = 1001}, 9, 0},   // list C names the item
        {101, {.RefId = 2, .ItemId = 1002}, 9, 0},   // same group as a list C item: 0 even after adding 3
        {101, {.RefId = 1, .ItemId = 2001}, 9, 12},  // no match: only the 3 for a slot value of 1 or more
        {101, {.RefId = 0, .ItemId = 3001}, 9, 9},
        {102, {.RefId = 1, .ItemId = 2001}, 9, 7},   // list D: the fourth statistic + 1 replaces the 3 as well
        {101, {.RefId = 1, .ItemId = 4444}, 9, 9},   // no item row: nothing changes
        {101, {.RefId = 1, .ItemId = 0}, 9, 9},      // an empty slot
        {999, {.RefId = 1, .ItemId = 1001}, 9, 9},   // no table row
    };
    for (const TCase& c : cases) {
        std::int32_t value = c.start;
        t->MatchSlotItem(c.row, c.slot, value);
        EXPECT_EQ(value, c.result) << c.row << " / " << c.slot.ItemId;
    }
    // Row 102's list D starts with 5, which names no item: reported and passed over.
    EXPECT_TRUE(HasLine(std::string(CDataTable03Row::kMissingItemTextD) + "1"));
}

TEST_F(DesignTablesBTest, Table12PairsNamesAndParts) {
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

TEST_F(DesignTablesBTest, Table36GroupsAndModeTest) {
    auto* t = Load<CDataTable36>(36);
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

TEST_F(DesignTablesBTest, KeyedAndListedTables) {
    auto* t05 = Load<CDataTable05>(5);
    EXPECT_EQ(t05->FindRowIndex(7), 1);
    EXPECT_EQ(t05->FindRowIndex(3), 2);
    EXPECT_EQ(t05->FindRowIndex(9), 3);
    EXPECT_EQ(t05->GetRow(7)->Data().text, "seven");  // the first key-7 row
    EXPECT_EQ(t05->GetRow(8), nullptr);
    EXPECT_TRUE(HasLine(std::string(CDataTable05::kRepeatedKeyText) + "7"));

    auto* t13 = Load<CDataTable13>(13);
    ASSERT_NE(t13->GetRowsByKey(), nullptr);
    const auto& rows = *t13->GetRowsByKey();
    ASSERT_EQ(rows.size(), 2u);                 // the blank name is dropped
    EXPECT_EQ(rows.at(1).name, "grid_main");    // trimmed, and the first of key 1 kept
    EXPECT_EQ(rows.at(3).value6, 6);
    EXPECT_TRUE(HasConsole("Table 13 repeats a key at row 2"));
    t13->Reload();  // the bundle is gone: the rows stay
    EXPECT_EQ(t13->GetRowsByKey()->size(), 2u);

    auto* t39 = Load<CDataTable39>(39);
    EXPECT_EQ(t39->GetValue("alpha"), 1);
    EXPECT_EQ(t39->GetValue("beta"), 2);
    EXPECT_EQ(t39->GetValue("gamma"), 0);

    auto* t10 = Load<CDataTable10>(10);
    EXPECT_EQ(t10->GetIdCount(1), 2);
    EXPECT_EQ(t10->GetIdCount(2), 1);
    EXPECT_EQ(t10->GetIdCount(3), 0);
    EXPECT_EQ(t10->GetIdAt(1, 1), 4);
    EXPECT_EQ(t10->GetIdAt(1, 2), 6);
    EXPECT_EQ(t10->GetIdAt(1, 5), 0);
    EXPECT_EQ(t10->GetIdAt(3, 1), 0);
    EXPECT_THROW(t10->GetIdAt(1, 0), engine::IndexOutOfRangeError);
    EXPECT_EQ(t10->FindRowByKey(4)->Data().name, "Alpha");  // the first of two
    EXPECT_EQ(t10->FindRowByKey(5)->Data().value8, 10000000000);
    EXPECT_EQ(t10->FindRowByKey(99), nullptr);
    // A reload lists the ids of its own rows only.
    Load<CDataTable10>(10, "1\n{\"id\":8,\"type\":1}");
    EXPECT_EQ(t10->GetIdCount(1), 1);
    EXPECT_EQ(t10->GetIdAt(1, 1), 8);
    EXPECT_EQ(t10->GetIdCount(2), 0);
}

TEST_F(DesignTablesBTest, Table37IdListsAndLimits) {
    auto* t = Load<CDataTable37>(37);
    EXPECT_EQ(t->GetRowOrDefault(1).Data().idList, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(t->GetRowOrDefault(3).Data().idList, (std::vector<std::int32_t>{12, 15}));
    EXPECT_TRUE(t->GetRowOrDefault(2).Data().idList.empty());
    EXPECT_EQ(t->GetRowOrDefault(0).Data().id, 0);
    EXPECT_EQ(t->GetRowOrDefault(77).Data().id, 0);
    EXPECT_THROW(t->GetRowOrDefault(65536), engine::IndexOutOfRangeError);

    CPlayerInfo* player = Player();
    player->SetStatusByteA(6, 2);  // kind 41 counts 2
    struct TCase {
        std::int32_t id;
        std::int32_t extra;
        bool within;
    };
    // Row 1: limit 3 on kind 41; row 2: no limit; row 3: limit 255 on kind 0 (255).
    for (const TCase& c : std::vector<TCase>{{1, 0, true}, {1, 1, true}, {1, 2, false}, {2, 1000, true},
                                             {77, 5, true}, {3, 0, true}, {3, 300, true}})
        EXPECT_EQ(t->IsWithinLimit(c.id, c.extra), c.within) << c.id << " + " << c.extra;
    Load<CDataTable37>(37, "1\n{\"id\":4,\"limit\":254,\"kind\":0}");
    EXPECT_FALSE(t->IsWithinLimit(4, 0));  // kind 0 counts 255
}

TEST_F(DesignTablesBTest, Table38NumberMaps) {
    Registry();
    AppGlobals::DebugFlag = 1;
    auto* t = Load<CDataTable38>(38);
    AppGlobals::DebugFlag = 0;
    EXPECT_EQ(t->LookupA(5), 9);   // the first of two kind-0 rows
    EXPECT_EQ(t->LookupB(9), 5);   // the first of two kind-1 rows
    EXPECT_EQ(t->LookupA(6), -1);  // kind 2 changes nothing
    EXPECT_EQ(t->LookupA(7), -1);
    EXPECT_EQ(t->LookupB(1), -1);
    EXPECT_TRUE(HasLine(std::string(CDataTable38::kRepeatedAText) + "5"));
    EXPECT_TRUE(HasLine(std::string(CDataTable38::kRepeatedBText) + "9"));
    EXPECT_TRUE(t->IsLoaded());
}

TEST_F(DesignTablesBTest, Table29RowsListsAndLimits) {
    auto* t = Load<CDataTable29>(29);
    // Row 1 is repeated: the later row answers, its id is listed twice.
    EXPECT_EQ(t->GetRowOrDefault(1).Data().baseValue, 75);
    EXPECT_EQ(t->GetRows()[1].Data().values, (std::vector<std::int32_t>{3, 9}));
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

TEST_F(DesignTablesBTest, Table29AsksForAReloadAtMostOnceAMinute) {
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

    t->SetLoadRequested(false);
    Seconds(30);
    t->GetRowOrDefault(500);
    t->CheckRowCount(99);
    EXPECT_FALSE(t->IsLoadRequested());
    EXPECT_EQ(t->GetLastReloadRequest(), first);
    Seconds(31);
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

TEST_F(DesignTablesBTest, LevelLimitsFromTheServer) {
    Registry();
    CLevelLimitTable* limits = CLevelLimitTable::Get();
    ASSERT_NE(limits, nullptr);
    auto message = [](std::uint16_t count, std::vector<std::pair<std::uint16_t, std::uint8_t>> pairs) {
        std::string m = CPacketCodec::EncodeUInt16(count);
        for (auto [id, limit] : pairs) m += CPacketCodec::EncodeUInt16(id) + CPacketCodec::EncodeByte(limit);
        return m + "tail";
    };
    std::int32_t pos = 0;
    const std::string first = message(3, {{7, 30}, {7, 40}, {0, 50}});
    limits->ReadPairs(first, pos);
    EXPECT_EQ(pos, static_cast<std::int32_t>(first.size()) - 4);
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
    for (const TCase& c : std::vector<TCase>{{5, 29, 7, true}, {6, 29, 7, true}, {5, 30, 7, false},
                                             {4, 29, 7, false}, {5, 29, 8, false}, {5, 29, 0, false}}) {
        player->SetExtraValue(c.mode);
        player->SetLevel(c.level);
        EXPECT_EQ(limits->IsBelowLimit(c.id), c.below) << c.mode << " " << c.level << " " << c.id;
    }
    player->SetExtraValue(5);
    player->SetLevel(29);

    // A cut-short message changes nothing; the next one replaces everything.
    pos = 0;
    const std::string cut = message(5, {{9, 10}});
    EXPECT_THROW(limits->ReadPairs(cut, pos), engine::IndexOutOfRangeError);
    EXPECT_TRUE(limits->IsBelowLimit(7));
    pos = 0;
    limits->ReadPairs(message(1, {{9, 40}}), pos);
    EXPECT_FALSE(limits->IsBelowLimit(7));
    EXPECT_TRUE(limits->IsBelowLimit(9));
    limits->Add(0, 50);
    EXPECT_EQ(limits->Count(), 1u);
}

}  // namespace
