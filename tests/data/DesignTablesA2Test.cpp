// Tables 30 and 31 with what they push after a load, and tables 17, 22, 42
// and 43.

#include <gtest/gtest.h>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "player/CPlayerInfo.h"

namespace {

class DesignTablesA2Test : public DesignTablesFixture {};

TEST_F(DesignTablesA2Test, Table30NumbersAndLimits) {
    CPlayerInfo* player = Player();
    ASSERT_NE(player, nullptr);
    auto* t = Load<CDataTable30>(30, SampleText("design30"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRow(1)->Data().numbers, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(t->GetRow(0), nullptr);
    EXPECT_EQ(t->GetRow(9), nullptr);
    EXPECT_THROW(t->GetRow(65536), engine::IndexOutOfRangeError);

    // Row 1: limit 3, state slot 41 (the first value byte of the player's table).
    player->SetStatusByteA(6, 2);
    ASSERT_EQ(player->GetValueAt(41), 2);
    struct Case {
        std::int32_t id, v;
        bool below, within;
    };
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

    const std::pair<int, int> steps[] = {{0, 0}, {1, 10}, {2, 12}, {3, 15}, {4, 19}, {5, 24}};
    for (auto [n, v] : steps) EXPECT_EQ(TDataTable30Row::StepValue(n), v) << n;
    CDataTable30Row row;
    row.Data().numbers.push_back(4);
    row.Data().limit = 9;
    row.ResetValue();
    EXPECT_EQ(row.Data().limit, 0);
    EXPECT_TRUE(row.Data().numbers.empty());
}

TEST_F(DesignTablesA2Test, Table31LinksModesAndFailedReload) {
    Player();
    DeliverBundle(Registry(), "items_bundle", {{"items", SampleText("items")}});
    registry->ItemTable()->Load();
    auto* t = Load<CDataTable31>(31, SampleText("design31"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->FindIdByLinkedItem(1001), 1);  // two rows link item 1001: the first wins
    EXPECT_EQ(t->FindIdByLinkedItem(9), 0);
    EXPECT_TRUE(t->HasLinkedItem(3));
    EXPECT_FALSE(t->HasLinkedItem(9));
    EXPECT_EQ(t->GetLinkedItemMode(2), 1);
    EXPECT_EQ(t->GetLinkedItemMode(3), 4);

    // The mode lists the module 28 state rebuilds after each load: ids 1 to
    // 900 only, by their linked item's mode 1 to 3.
    bool ok = false;
    t = Load<CDataTable31>(31, R"(4
[{"id":5,"linkedItemId":1001},{"id":900,"linkedItemId":1002},{"id":901,"linkedItemId":1001},
 {"id":7,"linkedItemId":2001}])", &ok);
    ASSERT_TRUE(ok);
    CDataTable31::TModeLists lists{{{99}, {98}, {}}};
    t->FillModeLists(lists);
    EXPECT_EQ(lists[0], (std::vector<std::uint16_t>{5, 900}));
    EXPECT_TRUE(lists[1].empty());
    EXPECT_TRUE(lists[2].empty());

    // A reload that finds no text keeps every lookup of the last load.
    t = Load<CDataTable31>(31, "", &ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(t->GetRow(5), nullptr);
    EXPECT_EQ(t->FindIdByLinkedItem(1002), 900);

    t = Load<CDataTable31>(31, R"(2
[{"id":1},{"id":1}])", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("table 31 id 1 is already present"));
}

TEST_F(DesignTablesA2Test, Table31NeedsThePlayerRecord) {
    RemovePlayer();
    ASSERT_EQ(AppGlobals::GetSession(), nullptr);
    bool ok = true;
    Load<CDataTable31>(31, SampleText("design31"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("no local player record"));
}

TEST_F(DesignTablesA2Test, Table17) {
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

TEST_F(DesignTablesA2Test, Table22KeysAndRepeats) {
    struct Case {
        bool debug;
        bool warned;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        AppGlobals::DebugFlag = c.debug ? 1 : 0;
        auto* t = Load<CDataTable22>(22, SampleText("design22"));
        ASSERT_TRUE(t->IsLoaded());
        // "shop" + "_title" and "shop_" + "title" join to one key: the second
        // is skipped and "bag_title" takes its row number.
        EXPECT_EQ(t->GetTextByKey("shop_title"), "Shop");
        EXPECT_EQ(t->FindRowIndexByKey("bag_title"), 2);
        EXPECT_EQ(t->GetText(3), "Bag");
        EXPECT_EQ(t->GetText(2), "");
        EXPECT_EQ(t->GetTextByKey("nowhere"), "");
        EXPECT_EQ(HasLine("skips a repeated key: shop_title"), c.warned);
        EXPECT_THROW(t->GetRow(65536), engine::IndexOutOfRangeError);
    }
    AppGlobals::DebugFlag = 0;

    // A bad record is logged and the load goes on; a count of 0 fails.
    bool ok = false;
    auto* t = Load<CDataTable22>(22, R"(3
[{"id":70000,"keyPart1":"a"},{"id":5,"keyPart1":"b","text":"B"}])", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(HasLine(std::string(CDataTable22::kRecordErrorText) + "0"));
    EXPECT_EQ(t->FindRowIndex(5), 1);
    Load<CDataTable22>(22, "0\n[]", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(DesignTablesA2Test, Table42Triples) {
    auto* t = Load<CDataTable42>(42, SampleText("design42"));
    ASSERT_TRUE(t->IsLoaded());
    struct Case {
        std::int32_t id, k;
        TDataTable42Triple triple;
    };
    const Case cases[] = {
        {1, 0, {}}, {1, 1, {1, 2, 3}}, {1, 2, {4, 5, 6}}, {1, 3, {7, 8, 9}}, {2, 1, {10, 20, 30}}, {9, 2, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(t->GetTriple(c.id, c.k), c.triple) << c.id << " " << c.k;
    EXPECT_THROW(t->GetTriple(1, 4), engine::IndexOutOfRangeError);
    EXPECT_THROW(t->GetTriple(1, -1), engine::IndexOutOfRangeError);
    EXPECT_EQ(t->GetRow(2)->Data().text, "Second goals");
    bool ok = true;
    Load<CDataTable42>(42, R"(2
[{"id":1},{"id":1}])", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(DesignTablesA2Test, Table43PairsAndCollectors) {
    auto* t = Load<CDataTable43>(43, SampleText("design43"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->FindRow(11, 1)->Data().text, "Free goal");
    EXPECT_EQ(t->FindRow(12, 2), nullptr);
    std::vector<std::uint16_t> list{77};
    t->CollectKindOne(list);
    EXPECT_EQ(list, (std::vector<std::uint16_t>{11, 12}));
    list = {77};
    t->CollectUnlockedKindOne(list);
    EXPECT_EQ(list, (std::vector<std::uint16_t>{77, 11}));  // keeps what the list held
    bool ok = true;
    Load<CDataTable43>(43, R"(2
[{"pairA":1,"kind":1},{"pairA":1,"kind":1}])", &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
