// The id tables of group B (1, 4, 9, 16, 19, 34), the grouped table 21, the
// value lists of table 33 and the progress points of table 40.

#include <gtest/gtest.h>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable40.h"
#include "engine/objects/Errors.h"
#include "player/CPlayerInfo.h"

namespace {

// Loads one design table after another from text and checks what its lookups answer on a hit, on a
// miss and after a reload. A text opens with a line holding the row count, followed by a JSON
// array, or by a bare object when there is one record. Sample texts cover normal lookups, while
// short inline texts force repeated ids, empty rows, overflowing keys and failed loads. The debug
// flag and the player record are shared state, so the tests that use them depend on the order in
// which they are set and cleared.
class DesignTablesA3Test : public DesignTablesFixture {};

TEST_F(DesignTablesA3Test, GroupBLookups) {
    auto* t01 = Load<CDataTable01>(1, SampleText("design01"));
    EXPECT_EQ(t01->GetUnitValue(10002), 1);
    EXPECT_EQ(t01->GetUnitValue(5), 0);
    EXPECT_EQ(t01->GetRow(30001)->Data().text2, "Entry");

    auto* t04 = Load<CDataTable04>(4, SampleText("design04"));
    EXPECT_EQ(t04->GetRow(1)->Data().words, (std::array<std::uint16_t, 3>{0, 40, 41}));
    EXPECT_EQ(t04->GetRow(1)->Data().int4, 500);

    auto* t09 = Load<CDataTable09>(9, SampleText("design09"));
    // The two keys have separate indexes: the row pair 1/101 and 2/102 is found from either side,
    // but 1 is a keyA value and so misses in the keyB index.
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

TEST_F(DesignTablesA3Test, Table16Growth) {
    auto* t = Load<CDataTable16>(16, SampleText("design16"));
    ASSERT_TRUE(t->IsLoaded());
    struct Case {
        std::int32_t id;
        std::uint32_t level;
        std::int32_t value;
    };
    // The growth is (level - 1)^exponent x base + (level - 1) x step, rounded to an integer. Level
    // 1 therefore gives 0, and level 0 gives 0 as well instead of wrapping below zero.
    const Case cases[] = {
        {1, 0, 0}, {1, 1, 0}, {1, 4, 99},  // round(9 x 10 + 3 x 3)
        {1, 2, 13},                        // 1 x 10 + 3
        {2, 2, 6},                         // 5 + 0.5 = 5.5 rounds to even 6
        {2, 4, 27},                        // 3^1.5 x 5 + 1.5 = 27.48
        {9, 4, 0},                         // no row
    };
    for (const Case& c : cases) EXPECT_EQ(CDataTable16::ComputeValue(t->GetRow(c.id), c.level), c.value) << c.id << " " << c.level;
    // AddValue adds the growth to its last argument: 99 + 1 = 100. At level 1 the growth is 0, and
    // without a row there is none, so both calls below hand the 7 back unchanged.
    EXPECT_EQ(t->AddValue(1, 4, 1), 100);
    EXPECT_EQ(t->AddValue(1, 1, 7), 7);
    EXPECT_EQ(t->AddValue(9, 4, 7), 7);
    // Base 1, exponent 2, step 0: 2.5 never appears, but 0.5 steps do.
    t = Load<CDataTable16>(16, "1\n{\"id\":3,\"base\":1,\"exponent\":1.0,\"step\":1.5}");
    // Ties go to the even neighbour. Rounding halves up would also turn 5.5 into 6 but would give
    // 3 here, so this case tells the two apart.
    EXPECT_EQ(CDataTable16::ComputeValue(t->GetRow(3), 2), 2);  // 1 + 1.5 = 2.5 -> 2
    EXPECT_EQ(t->FindRowIndex(70000), 0);
    EXPECT_TRUE(HasLine(std::string(CDataTable16::kIndexErrorText)));
}

TEST_F(DesignTablesA3Test, Table34KeysWithinTheCount) {
    bool ok = false;
    auto* t = Load<CDataTable34>(34, SampleText("design34"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->GetData(1).word3, 10);
    // The miss answers with zeroed data rather than a null pointer, so a caller can't tell it from
    // a row of zeros without the log line.
    EXPECT_EQ(t->GetData(9).word3, 0);  // outside the index: logged, nothing
    EXPECT_TRUE(HasLine(std::string(CDataTable34::kIndexErrorText)));
    Load<CDataTable34>(34, R"(2
[{"key":1},{"key":3}])", &ok);
    // Key 3 lies above the count of 2, which fails the whole load rather than dropping the row.
    EXPECT_FALSE(ok);
}

TEST_F(DesignTablesA3Test, Table21Groups) {
    auto* t = Load<CDataTable21>(21, SampleText("design21"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetGroupText(7), "Weapons");
    EXPECT_EQ(t->Lookup(7), 1);
    EXPECT_EQ(*t->GetGroupRows(7), (std::vector<std::int32_t>{1, 2}));
    // An unknown group is answered in three ways: 0 from Lookup, an empty text, and a null row
    // list that must be checked before use.
    EXPECT_EQ(t->Lookup(99), 0);
    EXPECT_EQ(t->GetGroupText(99), "");
    EXPECT_EQ(t->GetGroupRows(99), nullptr);
    const std::pair<std::int32_t, const char*> sprites[] = {{1, "icon_sword"}, {2, ""}, {3, ""}};
    for (auto [id, sprite] : sprites) EXPECT_EQ(t->FindRowByKey(id)->Data().spriteName, sprite) << id;
    EXPECT_EQ(t->FindRowBySecondKey(503)->Data().id, 3);
    EXPECT_EQ(t->FindRowBySecondKey(9), nullptr);
    // Row numbers run from 1 to 3, so both 0 and 4 fall outside.
    EXPECT_EQ(t->GetRowAt(0), nullptr);
    EXPECT_EQ(t->GetRowAt(4), nullptr);

    // Trailing empty rows: passed over by the enabled search, found by id 0.
    t = Load<CDataTable21>(21, R"(3
[{"id":4,"group":0}])");
    EXPECT_EQ(t->FindEnabledRowByKey(0)->Data().id, 4);
    // One record under a count of 3 fills row 1 and leaves rows 2 and 3 with id 0. The plain
    // search takes the first match, row 2.
    EXPECT_EQ(t->FindRowByKey(0), t->GetRowAt(2));
    EXPECT_EQ(t->FindEnabledRowByKey(5), nullptr);
}

TEST_F(DesignTablesA3Test, Table33ValueLists) {
    auto* t = Load<CDataTable33>(33, SampleText("design33"));
    ASSERT_TRUE(t->IsLoaded());
    ASSERT_TRUE(t->HasRows());
    const struct {
        // A list key is group x 1000 + list number: group 12, list 1 gives 12001. The map found
        // there leads from a row key to the values kept for that row.
        std::int32_t listKey;
        std::uint8_t rowKey;
        std::vector<std::uint8_t> values;
    } lists[] = {
        {12001, 9, {3, 5}},  // 6 is above the maximum 5
        {12002, 9, {2}},     // 2 once
        {12003, 9, {4}},     // no separator: one value
        {13003, 10, {1, 2}},
    };
    for (const auto& l : lists) {
        const CDataTable33::TValueMap* map = t->Lookup(l.listKey);
        ASSERT_NE(map, nullptr) << l.listKey;
        EXPECT_EQ(map->at(l.rowKey), l.values) << l.listKey;
    }
    EXPECT_EQ(t->Lookup(12004), nullptr);
    // A value that is too large or repeated is logged and left out, and the load still succeeds.
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kBadValueText) + "9, list 12001"));
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kRepeatedValueText) + "9, list 12002"));
    EXPECT_EQ(t->GetRowByKey(10)->Data().group, 13);
    EXPECT_EQ(t->GetRowByKey(11), nullptr);
    EXPECT_EQ(t->FindKeyByGroup(13), 10);
    EXPECT_EQ(t->FindKeyByGroup(99), 0);
    EXPECT_EQ(t->FindRowByByte(4)->Data().key, 9);
    EXPECT_FALSE(HasLine(std::string(CDataTable33::kSpareText)));  // the debug flag is off

    // A later load with more rows than the first has room for them; two rows
    // of key 9: the first wins.
    bool ok = false;
    t = Load<CDataTable33>(33, R"(3
[{"key":9,"maximum":2,"group":1,"list1":"1","list2":"2","list3":"1"},
 {"key":9,"maximum":2,"group":2,"list1":"1","list2":"2","list3":"1"},
 {"key":4,"maximum":2,"group":3,"list1":"1","list2":"","list3":"1"}])", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->GetRowByKey(9)->Data().group, 1);
    EXPECT_EQ(t->GetRowByKey(4)->Data().group, 3);
    // Group 3, list 2 makes key 3002. The empty list is logged as a bad value, yet the load has
    // passed.
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kBadValueText) + "4, list 3002"));  // an empty list

    // With the debug flag, a value of list 4 that no list of the row holds is reported.
    AppGlobals::DebugFlag = 1;
    t = Load<CDataTable33>(33, R"(1
{"key":5,"maximum":4,"group":1,"list1":"1","list2":"2","list3":"1,2","list4":"2,3"})", &ok);
    // The flag is cleared before the ASSERT, because a failing ASSERT leaves the test at once and
    // would skip the reset.
    AppGlobals::DebugFlag = 0;
    ASSERT_TRUE(ok);
    // List 4 holds 2 and 3. The 2 also stands in lists 2 and 3 and stays silent; the 3 is in none
    // of the others.
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kSpareText) + "5: 3"));
    EXPECT_FALSE(HasLine(std::string(CDataTable33::kSpareText) + "5: 2"));

    t = Load<CDataTable33>(33, "0\n", &ok);
    // A count of 0 is a valid empty table here, whereas table 40 fails on it.
    EXPECT_TRUE(ok);
    EXPECT_FALSE(t->HasRows());
    // A group whose list keys would not fit 32 bits fails the load.
    Load<CDataTable33>(33, R"(1
{"key":5,"maximum":4,"group":2147484,"list1":"1","list2":"2","list3":"3"})", &ok);
    // 2147484 x 1000 = 2147484000 exceeds 2147483647. Group 2147483 would still fit.
    EXPECT_FALSE(ok);
}

TEST_F(DesignTablesA3Test, Table40ProgressPoints) {
    CPlayerInfo* player = Player();
    auto* t = Load<CDataTable40>(40, SampleText("design40"));
    ASSERT_TRUE(t->IsLoaded());
    // Key B is the progress point, major x 1000 + minor, so 2035 stands for major 2, minor 35.
    EXPECT_EQ(t->GetRowByKeyB(2035)->Data().id, 1);
    EXPECT_EQ(t->GetRowByKeyB(4001), nullptr);  // point flag 0
    EXPECT_EQ(t->GetRowByKeyA(803)->Data().id, 3);
    EXPECT_EQ(t->GetRowByKeyA(9), nullptr);
    // Three rows take four slots because slot 0 stays empty.
    EXPECT_EQ(t->GetRowSlotCount(), 4);
    EXPECT_EQ(t->GetRowAt(0), nullptr);
    EXPECT_EQ(t->GetRowAt(3)->Data().id, 3);
    EXPECT_EQ(t->GetRowAt(4), nullptr);

    const TDataTable40Row third = t->GetRow(2)->GetData();  // major 3, minor 7
    const struct {
        std::uint16_t point;
        bool reached;
    } cases[] = {{3007, true}, {3006, false}, {65535, true}};
    for (const auto& c : cases) {
        player->SetThresholdPoints(c.point);
        EXPECT_EQ(CDataTable40::IsReachedByPlayer(third), c.reached) << c.point;
    }
    TDataTable40Row none;
    none.major = 9;
    // A row with id 0 counts as no row: its key is 0 whatever its major, so it is reached even
    // with 0 points.
    EXPECT_EQ(CDataTable40::MakeKey(none), 0);
    player->SetThresholdPoints(0);
    EXPECT_TRUE(CDataTable40::IsReachedByPlayer(none));
    TDataTable40Row wrapped;
    wrapped.id = 1;
    wrapped.major = 66;
    // The key is cut to 16 bits, so 66000 becomes 464. The highest point that fits is major 65,
    // minor 535.
    EXPECT_EQ(CDataTable40::MakeKey(wrapped), 66000 - 65536);

    bool ok = true;
    Load<CDataTable40>(40, R"(2
[{"id":1,"key":5},{"id":2,"key":5}])", &ok);
    // The ids differ, but key must be unique too.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(HasLine("table 40 key 5 is already present"));
    Load<CDataTable40>(40, R"(2
[{"id":1,"key":1,"pointFlag":1,"major":1},{"id":2,"key":2,"pointFlag":1,"major":1}])", &ok);
    // Here the keys differ, but both flagged rows have major 1 and no minor, so they collide on
    // the same progress point.
    EXPECT_FALSE(ok);
    Load<CDataTable40>(40, "0\n[]", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(DesignTablesA3Test, Table40NeedsTheRegistryAndPlayer) {
    TDataTable40Row row;
    // This check must run before Player() sets up the state. The default row would need no points,
    // but the player is still required.
    EXPECT_THROW(CDataTable40::IsReachedByPlayer(row), engine::NullReferenceError);
    Player();
    EXPECT_TRUE(CDataTable40::IsReachedByPlayer(row));
    RemovePlayer();
    EXPECT_THROW(CDataTable40::IsReachedByPlayer(row), engine::NullReferenceError);
}

}  // namespace
