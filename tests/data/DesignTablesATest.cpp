// The design tables of the unlock tree, the level lists, the object maps
// and the named rows, and what every one of these loaders does with a text
// whose count line disagrees with its rows.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "DesignTablesFixture.h"
#include "core/AppGlobals.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable40.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"

namespace {

class DesignTablesATest : public DesignTablesFixture {
protected:
    // Load through the base, as the registry's pass calls it; a loader that
    // lets its failure out (table 18) counts as failed.
    bool LoadAt(int position, const std::string& text) {
        CTableLoader* loader = Registry()->GetLoader<CTableLoader>(position);
        EXPECT_NE(loader, nullptr) << position;
        if (!loader) return false;
        const std::string bundle = "shape_" + std::to_string(++bundleCount);
        DeliverBundle(registry, bundle, {{loader->GetTableName(), text}});
        bool ok = false;
        try {
            ok = loader->Load();
        } catch (const std::exception&) {
            ok = false;
        }
        registry->BundleTextStore()->Remove(bundle);
        return ok;
    }
};

struct TShapeCase {
    int position;
    std::function<std::string(int)> record;
    bool shortLoads;  // a count line above the records
    bool extraLoads;  // more records than the count line
};

std::string Rows(const std::function<std::string(int)>& record, int count, int records) {
    std::string text = std::to_string(count) + "\n";
    if (count == 1 && records == 1) return text + record(1);
    text += "[";
    for (int k = 1; k <= records; ++k) text += (k > 1 ? "," : "") + record(k);
    return text + "]";
}

TEST_F(DesignTablesATest, CountLineAgainstRecords) {
    auto id = [](int k) { return fmt::format(R"({{"id":{}}})", k); };
    const TShapeCase cases[] = {
        {1, id, true, false},
        {4, id, true, false},
        // The count line bounds the loop of tables 6, 34 and 40.
        {6, [](int k) { return fmt::format(R"({{"id":{0},"name":"n{0}"}})", k); }, false, true},
        {7, [](int k) { return fmt::format(R"({{"id":{0},"key2":{0}}})", k); }, true, false},
        {9, [](int k) { return fmt::format(R"({{"keyA":{0},"keyB":{0}}})", k); }, true, false},
        {14, id, true, false},
        {16, id, true, false},
        {17, id, true, false},
        {18, id, true, false},
        {19, id, true, false},
        {21, [](int k) { return fmt::format(R"({{"id":{0},"group":{0}}})", k); }, true, false},
        // Table 22 logs the record that finds no row and goes on.
        {22, [](int k) { return fmt::format(R"({{"id":{0},"keyPart1":"k{0}"}})", k); }, true, true},
        {30, id, true, false},
        {31, id, true, false},
        {33,
         [](int k) {
             return fmt::format(R"({{"key":{0},"maximum":3,"group":{0},"list1":"1","list2":"2","list3":"3"}})", k);
         },
         true, false},
        {34, [](int k) { return fmt::format(R"({{"key":{}}})", k); }, false, true},
        {40, [](int k) { return fmt::format(R"({{"id":{0},"key":{0}}})", k); }, false, true},
        {42, id, true, false},
        {43, [](int k) { return fmt::format(R"({{"pairA":{},"kind":1}})", k); }, true, false},
    };
    Player();  // table 31 needs the local player's record
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(LoadAt(c.position, Rows(c.record, 2, 2)));
        EXPECT_TRUE(LoadAt(c.position, Rows(c.record, 1, 1)));
        EXPECT_EQ(LoadAt(c.position, Rows(c.record, 3, 2)), c.shortLoads);
        EXPECT_EQ(LoadAt(c.position, Rows(c.record, 2, 3)), c.extraLoads);
        // Broken texts fail without a crash: a count the text cannot hold,
        // a body that is not JSON, a value of the wrong kind.
        EXPECT_FALSE(LoadAt(c.position, "2000000000\n[]"));
        EXPECT_FALSE(LoadAt(c.position, "2\n[{"));
        EXPECT_FALSE(LoadAt(c.position, "2\n[{\"id\":\"x\",\"key\":\"x\",\"keyA\":\"x\",\"pairA\":\"x\"}]"));
    }
}

TEST_F(DesignTablesATest, SampleTextsThroughLoadAll) {
    Player();
    std::map<std::string, std::string> texts;
    for (const char* name : {"items", "design01", "design04", "design06", "design07", "design09", "design14",
                             "design16", "design17", "design18", "design19", "design21", "design22", "design30",
                             "design31", "design33", "design34", "design40", "design42", "design43"})
        texts[name] = SampleText(name);
    DeliverBundle(Registry(), "samples", texts);
    registry->SetLoadFlag(1, {}, true);
    registry->LoadAll();

    EXPECT_TRUE(CTableRegistry::GetTable01()->IsLoaded());
    EXPECT_EQ(CTableRegistry::GetTable01()->GetUnitValue(20002), 100);
    EXPECT_EQ(CTableRegistry::GetTable04()->GetRow(2)->Data().words[2], 51);
    EXPECT_EQ(CTableRegistry::GetTable06()->GetIdByName("field"), 101);
    EXPECT_EQ(CTableRegistry::GetTable07()->GetName(2), "Crafting");
    EXPECT_EQ(CTableRegistry::GetTable09()->GetRowByKeyB(102)->Data().text3, "second");
    EXPECT_EQ(CTableRegistry::GetTable14()->GetMaxLevel(), 3);
    EXPECT_EQ(CTableRegistry::GetTable16()->AddValue(1, 4, 1), 100);
    EXPECT_EQ(CTableRegistry::GetTable17()->GetRow(2)->Data().text6, "Leave");
    EXPECT_EQ(CTableRegistry::GetTable18()->GetRow(1)->numbers, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(CTableRegistry::GetTable19()->GetRow(7)->Data().firsts[4], 204);
    EXPECT_EQ(CTableRegistry::GetTable21()->GetGroupText(7), "Weapons");
    EXPECT_EQ(CTableRegistry::GetTable22()->GetTextByKey("bag_title"), "Bag");
    EXPECT_EQ(CTableRegistry::GetTable30()->GetRow(1)->Data().numbers, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(CTableRegistry::GetTable31()->GetLinkedItemMode(1), 1);
    EXPECT_EQ(CTableRegistry::GetTable31()->GetLinkedItemMode(3), 4);
    ASSERT_NE(CTableRegistry::GetTable33()->Lookup(12001), nullptr);
    EXPECT_EQ(CTableRegistry::GetTable34()->GetData(2).int4, 200);
    EXPECT_EQ(CTableRegistry::GetTable40()->GetRowByKeyB(2035)->Data().name, "Second chapter");
    EXPECT_EQ(CTableRegistry::GetTable42()->GetTriple(1, 3), (TDataTable42Triple{7, 8, 9}));
    EXPECT_EQ(CTableRegistry::GetTable43()->FindRow(11, 2)->Data().text, "Other kind");
    for (int position : {1, 4, 6, 7, 9, 14, 16, 17, 18, 19, 21, 22, 30, 31, 33, 34, 40, 42, 43})
        EXPECT_FALSE(HasLine(fmt::format("design{:02}", position))) << position;
}

TEST_F(DesignTablesATest, UnlockTree) {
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

TEST_F(DesignTablesATest, LevelLists) {
    auto* t = Load<CDataTable14>(14, SampleText("design14"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRowCount(), 4);
    EXPECT_EQ(t->GetMaxLevel(), 3);  // the disabled row counts
    EXPECT_TRUE(t->HasValue(100));
    EXPECT_FALSE(t->HasValue(400));
    EXPECT_EQ(*t->GetLevelList(1), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(t->GetLevelList(3), nullptr);
    EXPECT_EQ(*t->GetText(4), "Hidden");
    EXPECT_EQ(t->GetText(9), nullptr);
    EXPECT_EQ(t->FindIdByKey(9004), 4);
    EXPECT_EQ(t->GetEnabled(4), 0);
    EXPECT_EQ(t->GetEnabled(2), 1);
    EXPECT_EQ(t->FindKeyById(2), 9002);
    EXPECT_EQ(t->FindKeyById(3), 0);
    EXPECT_EQ(t->FindRowByKey(9002)->Data().id, 2);
    EXPECT_EQ(t->FindRowByKey(0), nullptr);  // row 3 has key 0
    std::vector<const CDataTable14Row*> level;
    t->CollectRowsOfLevel(3, level);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0]->Data().id, 4);
    t->CollectRowsOfLevel(9, level);
    EXPECT_TRUE(level.empty());

    // A reload keeps the maps' first entries and rebuilds the lists.
    t = Load<CDataTable14>(14, R"(1
{"id":1,"value":5,"text":"Changed","level":1,"enabled":1,"key":9009})");
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(*t->GetText(1), "Novice");
    EXPECT_EQ(t->FindIdByKey(9001), 1);
    EXPECT_EQ(t->FindIdByKey(9009), 1);
    EXPECT_EQ(t->FindKeyById(1), 9001);
    EXPECT_FALSE(t->HasValue(100));
    EXPECT_EQ(t->GetMaxLevel(), 1);
}

TEST_F(DesignTablesATest, ObjectMaps) {
    auto* t = Load<CDataTable18>(18, SampleText("design18"));
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetRows().size(), 2u);  // no placeholder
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

TEST_F(DesignTablesATest, NamedRows) {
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
