// Design tables looked up by key, group, name or pair, and what they do
// with repeated keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DamagedTables.h"
#include "DesignTablesFixture.h"
#include "core/AppGlobals.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable10.h"
#include "data/tables/CDataTable13.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable38.h"
#include "data/tables/CDataTable39.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"

namespace {

class KeyedLookupsTest : public DesignTablesFixture {};
TEST_F(KeyedLookupsTest, KeyedAndListedTables) {
    auto* t05 = Load<CDataTable05>(5, std::string(damaged_tables::kTable05));
    EXPECT_EQ(t05->FindRowIndex(7), 1);
    EXPECT_EQ(t05->FindRowIndex(3), 2);
    EXPECT_EQ(t05->FindRowIndex(9), 3);
    EXPECT_EQ(t05->GetRow(7)->Data().text, "seven");  // the first key-7 row
    EXPECT_EQ(t05->GetRow(8), nullptr);
    EXPECT_TRUE(HasLine(std::string(CDataTable05::kRepeatedKeyText) + "7"));

    auto* t13 = Load<CDataTable13>(13, std::string(damaged_tables::kTable13));
    ASSERT_NE(t13->GetRowsByKey(), nullptr);
    const auto& rows = *t13->GetRowsByKey();
    ASSERT_EQ(rows.size(), 2u);                 // the blank name is dropped
    EXPECT_EQ(rows.at(1).name, "grid_main");    // trimmed, and the first of key 1 kept
    EXPECT_EQ(rows.at(3).position, "6,-2");
    EXPECT_TRUE(HasConsole("Table 13 repeats a key at row 2"));
    t13->Reload();  // the bundle is gone: the rows stay
    EXPECT_EQ(t13->GetRowsByKey()->size(), 2u);

    auto* t39 = Load<CDataTable39>(39);
    EXPECT_EQ(t39->GetValue("alpha"), 1);
    EXPECT_EQ(t39->GetValue("beta"), 2);
    EXPECT_EQ(t39->GetValue("gamma"), 0);

    auto* t10 = Load<CDataTable10>(10);
    EXPECT_EQ(t10->GetIdCount(1), 4);
    EXPECT_EQ(t10->GetIdCount(2), 3);
    EXPECT_EQ(t10->GetIdCount(3), 0);
    EXPECT_EQ(t10->GetIdAt(1, 1), 4);
    EXPECT_EQ(t10->GetIdAt(1, 2), 6);
    EXPECT_EQ(t10->GetIdAt(1, 5), 0);
    EXPECT_EQ(t10->GetIdAt(3, 1), 0);
    EXPECT_THROW(t10->GetIdAt(1, 0), engine::IndexOutOfRangeError);
    EXPECT_EQ(t10->FindRowByKey(4)->Data().name, "Alpha");  // the first of two
    EXPECT_EQ(t10->FindRowByKey(5)->Data().duration, 10000000000.0);
    EXPECT_EQ(t10->FindRowByKey(99), nullptr);
    // A reload lists the ids of its own rows only.
    Load<CDataTable10>(10, "1\n{\"id\":8,\"type\":1}");
    EXPECT_EQ(t10->GetIdCount(1), 1);
    EXPECT_EQ(t10->GetIdAt(1, 1), 8);
    EXPECT_EQ(t10->GetIdCount(2), 0);
}

TEST_F(KeyedLookupsTest, Table38NumberMaps) {
    Registry();
    AppGlobals::SetDebugFlag(1);
    auto* t = Load<CDataTable38>(38, std::string(damaged_tables::kTable38));
    AppGlobals::SetDebugFlag(0);
    EXPECT_EQ(t->LookupA(5), 9);   // the first of two kind-0 rows
    EXPECT_EQ(t->LookupB(9), 5);   // the first of two kind-1 rows
    EXPECT_EQ(t->LookupA(6), -1);  // kind 2 changes nothing
    EXPECT_EQ(t->LookupA(7), -1);
    EXPECT_EQ(t->LookupB(1), -1);
    EXPECT_TRUE(HasLine(std::string(CDataTable38::kRepeatedAText) + "5"));
    EXPECT_TRUE(HasLine(std::string(CDataTable38::kRepeatedBText) + "9"));
    EXPECT_TRUE(t->IsLoaded());
}

TEST_F(KeyedLookupsTest, Table22KeysAndRepeats) {
    struct Case {
        bool debug;
        bool warned;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        AppGlobals::SetDebugFlag(c.debug ? 1 : 0);
        auto* t = Load<CDataTable22>(22, std::string(damaged_tables::kTable22));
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
    AppGlobals::SetDebugFlag(0);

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

TEST_F(KeyedLookupsTest, Table21Groups) {
    auto* t = Load<CDataTable21>(21, SampleText("design21"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetGroupText(7), "Weapons");
    EXPECT_EQ(t->Lookup(7), 1);
    EXPECT_EQ(*t->GetGroupRows(7), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(t->Lookup(99), 0);
    EXPECT_EQ(t->GetGroupText(99), "");
    EXPECT_EQ(t->GetGroupRows(99), nullptr);
    const std::pair<std::int32_t, const char*> sprites[] = {{1, "icon_sword"}, {2, ""}, {3, ""}};
    for (auto [id, sprite] : sprites) EXPECT_EQ(t->FindRowByKey(id)->Data().spriteName, sprite) << id;
    EXPECT_EQ(t->FindRowBySecondKey(503)->Data().id, 3);
    EXPECT_EQ(t->FindRowBySecondKey(9), nullptr);
    EXPECT_EQ(t->GetRowAt(0), nullptr);
    EXPECT_EQ(t->GetRowAt(19), nullptr);  // past the sample's eighteen rows

    // Trailing empty rows: passed over by the enabled search, found by id 0.
    t = Load<CDataTable21>(21, R"(3
[{"id":4,"group":0}])");
    EXPECT_EQ(t->FindEnabledRowByKey(0)->Data().id, 4);
    EXPECT_EQ(t->FindRowByKey(0), t->GetRowAt(2));
    EXPECT_EQ(t->FindEnabledRowByKey(5), nullptr);
    EXPECT_EQ(t->FindRowByKey(1), nullptr) << "a new load forgets the rows of the last";

    // An id given twice is found at its first row; no row is left empty.
    t = Load<CDataTable21>(21, R"(3
[{"id":5,"group":2,"text8":"first"},{"id":6,"group":2},{"id":5,"group":2,"text8":"second"}])");
    EXPECT_EQ(t->FindRowByKey(5)->Data().text8, "first");
    EXPECT_EQ(t->FindRowByKey(6), t->GetRowAt(2));
    EXPECT_EQ(t->FindRowByKey(0), nullptr);
    EXPECT_EQ(*t->GetGroupRows(2), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(KeyedLookupsTest, Table33ValueLists) {
    auto* t = Load<CDataTable33>(33, std::string(damaged_tables::kTable33));
    ASSERT_TRUE(t->IsLoaded());
    ASSERT_TRUE(t->HasRows());
    const struct {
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
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kBadValueText) + "4, list 3002"));  // an empty list

    // With the debug flag, a value of list 4 that no list of the row holds is reported.
    AppGlobals::SetDebugFlag(1);
    t = Load<CDataTable33>(33, R"(1
{"key":5,"maximum":4,"group":1,"list1":"1","list2":"2","list3":"1,2","list4":"2,3"})", &ok);
    AppGlobals::SetDebugFlag(0);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(HasLine(std::string(CDataTable33::kSpareText) + "5: 3"));
    EXPECT_FALSE(HasLine(std::string(CDataTable33::kSpareText) + "5: 2"));

    t = Load<CDataTable33>(33, "0\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(t->HasRows());
    // A group whose list keys would not fit 32 bits fails the load.
    Load<CDataTable33>(33, R"(1
{"key":5,"maximum":4,"group":2147484,"list1":"1","list2":"2","list3":"3"})", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(KeyedLookupsTest, Table42Triples) {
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

TEST_F(KeyedLookupsTest, Table43PairsAndCollectors) {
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

TEST_F(KeyedLookupsTest, LevelLists) {
    auto* t = Load<CDataTable14>(14, SampleText("design14"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRowCount(), 6);
    EXPECT_EQ(t->GetMaxLevel(), 3);  // the disabled row counts
    EXPECT_TRUE(t->HasValue(140));
    EXPECT_FALSE(t->HasValue(400));
    EXPECT_EQ(*t->GetLevelList(1), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(*t->GetLevelList(2), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(t->GetLevelList(3), nullptr);
    EXPECT_EQ(*t->GetText(7), "Hidden");
    EXPECT_EQ(t->GetText(9), nullptr);
    EXPECT_EQ(t->FindIdByKey(14103), 5);
    EXPECT_EQ(t->GetEnabled(7), 0);
    EXPECT_EQ(t->GetEnabled(2), 3);
    EXPECT_EQ(t->FindKeyById(2), 14102);
    EXPECT_EQ(t->FindKeyById(3), 0);
    EXPECT_EQ(t->FindRowByKey(14102)->Data().id, 2);
    EXPECT_EQ(t->FindRowByKey(0), nullptr);  // row 3 has key 0
    std::vector<const CDataTable14Row*> level;
    t->CollectRowsOfLevel(3, level);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->Data().id, 7);
    t->CollectRowsOfLevel(9, level);
    EXPECT_TRUE(level.empty());

    // A reload keeps the maps' first entries and rebuilds the lists.
    t = Load<CDataTable14>(14, R"(1
{"id":1,"value":5,"text":"Changed","level":1,"enabled":1,"key":9009})");
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(*t->GetText(1), "Lantern");
    EXPECT_EQ(t->FindIdByKey(14101), 1);
    EXPECT_EQ(t->FindIdByKey(9009), 1);
    EXPECT_EQ(t->FindKeyById(1), 14101);
    EXPECT_FALSE(t->HasValue(140));
    EXPECT_EQ(t->GetMaxLevel(), 1);
}

TEST_F(KeyedLookupsTest, ObjectMaps) {
    auto* t = Load<CDataTable18>(18, SampleText("design18"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRows().size(), 4u);  // no placeholder
    EXPECT_EQ(t->GetRow(1)->numbers, (std::vector<std::int32_t>{3, 5}));
    EXPECT_TRUE(t->GetRow(2)->numbers.empty());
    EXPECT_EQ(t->GetRow(3), nullptr);

    // A repeated id fails the load after the first row went in, reported
    // like every other table's failure, and so does the registry's pass.
    DeliverBundle(Registry(), "dup18", {{"design18", R"(2
[{"id":4},{"id":4}])"}});
    EXPECT_FALSE(t->Load());
    EXPECT_NE(t->GetRow(4), nullptr);
    EXPECT_FALSE(t->IsLoaded());
    EXPECT_TRUE(HasLine("table 18 id 4 is already present"));
    registry->SetLoadFlag(0, "design18", true);
    registry->LoadAll();
    EXPECT_TRUE(HasLine("table 18 id 4 is already present"));
    registry->BundleTextStore()->Remove("dup18");

    // Caller-filled maps.
    EXPECT_EQ(t->GetByteEntryText(3), CDataTable18::kMissingByteEntryText);
    EXPECT_TRUE(HasConsole(std::string(CDataTable18::kMissingByteEntryText)));
    TDataTable18Row entry;
    entry.text = "entry";
    t->AddByteEntry(3, entry);
    EXPECT_EQ(t->GetByteEntryText(3), "entry");
    EXPECT_THROW(t->AddByteEntry(3, entry), engine::ArgumentError);
    EXPECT_EQ(t->GetByteEntry(9).text, "");

    engine::GameObject* live = engine::GameObject::Create("live");
    engine::GameObject* other = engine::GameObject::Create("other");
    engine::GameObject* dead = engine::GameObject::Create("dead");
    engine::Ref<engine::Object> deadRef(dead);
    engine::Object::DestroyImmediate(dead);
    t->AddPosition(live, 1, 2, 3);
    t->AddPosition(deadRef, 4, 5, 6);
    EXPECT_EQ(t->GetPositions().size(), 1u);
    EXPECT_THROW(t->AddPosition(live, 1, 2, 3), engine::ArgumentError);
    t->AddPartner(live, other);
    EXPECT_EQ(t->GetPartners().size(), 1u);
    t->AddObjectValue(live, 2.5f);
    EXPECT_FLOAT_EQ(t->GetObjectValue(live), 2.5f);
    EXPECT_FLOAT_EQ(t->GetObjectValue(deadRef), 9999.0f);
    EXPECT_TRUE(HasConsole(std::string(CDataTable18::kDeadObjectText)));
    EXPECT_THROW(t->GetObjectValue(other), engine::ArgumentError);
    t->ClearObjectValues();
    t->ClearPositions();
    EXPECT_TRUE(t->GetPositions().empty());
}

TEST_F(KeyedLookupsTest, NamedRows) {
    auto* t = Load<CDataTable06>(6, SampleText("design06"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetIdByName("town"), 100);
    EXPECT_EQ(t->FindRowByName("field"), 2);
    // The second "town" is dropped: its row number stays empty.
    EXPECT_EQ(t->FindRowById(102), 0);
    EXPECT_EQ(t->GetRowDataById(102).name, "");
    EXPECT_EQ(*t->GetText3(101), "scenes/field");
    EXPECT_EQ(t->GetName(999), nullptr);
    EXPECT_EQ(t->GetIdByName("nowhere"), 0);
    EXPECT_EQ(t->GetInt1(101), 2);
    EXPECT_EQ(t->GetInt2(999), 0);
    const TDataTable06Row town = t->GetRowDataByName("town");
    const std::pair<int, int> values[] = {{0, 0}, {1, 1}, {10, 10}, {11, 0}, {-1, 0}};
    for (auto [k, v] : values) EXPECT_EQ(town.GetValue(k), v) << k;

    bool ok = true;
    t = Load<CDataTable06>(6, "0\n[]", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(t->GetIdByName("town"), 100);  // the earlier rows stay
    t = Load<CDataTable06>(6, R"(2
[{"id":1,"name":"a"},{"id":1,"name":"b"}])", &ok);
    EXPECT_FALSE(ok);  // a repeated id fails the load
    EXPECT_TRUE(t->Reload() == false);  // no text any more: false

    t->Clear();
    EXPECT_EQ(t->FindRowByName("a"), 0);
    EXPECT_EQ(t->GetRowDataById(1).id, 0);
    t = Load<CDataTable06>(6, SampleText("design06"), &ok);
    EXPECT_FALSE(ok);  // the maps are gone until the next wake-up
}

}  // namespace
