// The item table: rows by id, exclusion lists, parents and the checks its
// users make; broken texts never crash and never leave a half-made index.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/tables/CItemTable.h"

namespace {

class ItemTableTest : public DataFixture {
protected:
    CItemTable* Load(const std::string& text) {
        if (!registry) registry = MakeRegistry();
        DeliverBundle(registry, "items_bundle", {{"items", text}});
        CItemTable* table = registry->ItemTable();
        table->Load();
        registry->BundleTextStore()->Remove("items_bundle");
        return table;
    }
    CTableRegistry* registry = nullptr;
};

TEST_F(ItemTableTest, RowsIndexesAndParents) {
    CItemTable* t = Load(R"(5
[{"id":1,"name":"a","group":4,"itemClass":2,"excludedGroups":" 3,abc,0,3,+7,70000"},
 {"id":2,"name":"b","group":3,"parentId":1,"parentStatus":1,"itemClass":2,"flags":6},
 {"id":3,"name":"c","group":0,"parentId":1,"parentStatus":1,"excludedGroups":"-"},
 {"id":2,"name":"b2","group":3,"parentId":9,"parentStatus":1},
 {"id":4,"name":"d","group":7,"excludedGroups":"4","itemClass":11}])");
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->RowCount(), 5u);
    EXPECT_EQ(t->ExclusionList(1), (std::vector<std::uint16_t>{3, 7}));
    EXPECT_TRUE(t->ExclusionList(3).empty());
    // A later row of the same id wins the index; the parent map keeps the first parent.
    EXPECT_EQ(t->GetRow(2)->Data().name, "b2");
    EXPECT_EQ(t->FindChild(1), 2);
    EXPECT_EQ(t->FindChild(9), 0);
    EXPECT_EQ(t->GetRow(99), nullptr);
    EXPECT_EQ(t->HasFlags(99, -1), 0);

    EXPECT_FALSE(t->HasActiveParent(2));  // row "b2" points at 9, which has no row
    EXPECT_TRUE(t->HasActiveParent(3));
    EXPECT_TRUE(t->IsChildOf(3, 1));
    EXPECT_FALSE(t->IsChildOf(1, 3));
    EXPECT_TRUE(t->InSameGroup(2, 2));
    EXPECT_FALSE(t->InSameGroup(1, 2));

    EXPECT_FALSE(t->IsCompatible(99, 1));  // unknown a
    EXPECT_TRUE(t->IsCompatible(1, 99));   // unknown b
    EXPECT_FALSE(t->IsCompatible(1, 2));   // b's group 3 is excluded by a
    EXPECT_TRUE(t->IsCompatible(2, 4));
    EXPECT_FALSE(t->IsCompatible(2, 1));   // b's list holds a's group 3
    EXPECT_TRUE(t->IsCompatible(3, 3));    // both groups 0

    // Class 1 to 10: (15 x class + 5) AND 255; any other class is reached by every code.
    EXPECT_FALSE(t->IsClassCodeReached(34, 1));
    EXPECT_TRUE(t->IsClassCodeReached(35, 1));
    EXPECT_TRUE(t->IsClassCodeReached(0, 4));
    EXPECT_TRUE(t->IsClassCodeReached(0, 3));
}

TEST_F(ItemTableTest, TextShapes) {
    struct Case {
        const char* text;
        bool loaded;
        std::size_t rows;
        std::uint16_t presentId;
    };
    const Case cases[] = {
        {"1\n{\"id\":8}", true, 1, 8},
        {"0\n[]", true, 0, 0},
        {"1\n[{\"id\":8}]", true, 1, 0},       // a count of 1 needs a single object: no row 8
        {"2\n[{\"id\":8}]", true, 2, 8},       // fewer rows than counted: the rest stay empty
        {"1\n[{\"id\":8},{\"id\":9}]", true, 1, 0},
        {"2\n[{\"id\":8},{\"id\":9},{\"id\":10}]", false, 2, 9},  // more than counted: fails, built rows stay
        {"2\n[{\"id\":\"8\"}]", false, 0, 0},
        {"x\n[{\"id\":8}]", true, 0, 0},       // bad count reads as 0 and the body as an array: too many rows
        {"2000000000\n[]", false, 0, 0},       // a count the text cannot hold is refused before allocating
        {"-1\n[]", false, 0, 0},
    };
    for (const Case& c : cases) {
        registry = nullptr;
        world.reset();
        world = std::make_unique<engine::World>(clock);
        AppGlobals::Clear();
        CItemTable* t = Load(c.text);
        if (std::string(c.text).starts_with("x\n")) {
            EXPECT_FALSE(t->IsLoaded()) << c.text;
            continue;
        }
        EXPECT_EQ(t->IsLoaded(), c.loaded) << c.text;
        EXPECT_EQ(t->RowCount(), c.rows) << c.text;
        if (c.presentId) {
            EXPECT_NE(t->GetRow(c.presentId), nullptr) << c.text;
        }
        EXPECT_EQ(t->GetRow(10), nullptr) << c.text;
    }
}

TEST_F(ItemTableTest, EmptyTextKeepsEarlierRows) {
    CItemTable* t = Load("1\n{\"id\":5,\"name\":\"kept\"}");
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_FALSE(t->Load());  // the bundle is gone: no text
    EXPECT_FALSE(t->IsLoaded());
    ASSERT_NE(t->GetRow(5), nullptr);
    EXPECT_EQ(t->GetRow(5)->GetData().name, "kept");
}

TEST_F(ItemTableTest, RowAccessors) {
    TItemRow data;
    data.flags = 0x42;
    data.mode = 4;
    data.valueA = 3;
    data.valueAOverride = 9;
    CItemRow row(data);
    EXPECT_TRUE(row.HasFlag(0x02));
    EXPECT_FALSE(row.HasFlag(0x04));
    EXPECT_FALSE(row.IsModeNot4());
    EXPECT_EQ(row.GetEffectiveValueA(), 9);
    EXPECT_EQ(CItemRow().GetEffectiveValueA(), 0);
}

}  // namespace
