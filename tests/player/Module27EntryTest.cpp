// Module 27 entries reset in place, and the rules the module 27 searches use
// answer for empty entries, missing lists and table rows as the feature needs.

#include <gtest/gtest.h>

#include <stdexcept>

#include "PlayerFixture.h"
#include "data/tables/CDataTable30.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module27/CModule27Controller.h"
#include "player/TModule27Entry.h"
#include "support/TableBundles.h"
#include "widgets/CItemSlot.h"

namespace {

using C = CModule27Controller;

// Rules are called directly on hand-made entries, so no search or message takes part; only the row
// group rule needs table 30, loaded per test.
class Module27EntryTest : public PlayerFixture {
protected:
    // Passes the text through a real bundle under the table's own name. It must return void,
    // because a failed ASSERT returns from this helper only and the calling test goes on.
    void LoadTable30(const std::string& text) {
        CDataTable30* table = mc->GetTableRegistry()->GetLoader<CDataTable30>(30);
        ASSERT_NE(table, nullptr);
        CBundleTextStore* store = mc->GetTableRegistry()->BundleTextStore();
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "design30",
                                            {{std::string(CDataTable30::kTableName), text}});
        ASSERT_TRUE(table->Load());
        store->Remove("design30");
    }

    static TModule27Entry Entry(std::uint16_t id) {
        TModule27Entry e;
        e.Id = id;
        return e;
    }
};

TEST_F(Module27EntryTest, ResetEmptiesEveryField) {
    // No field starts at its empty value, so one that Reset skipped would show below.
    TModule27Entry e{7, "Daily", 10, 3, 2, true, -1};
    e.Reset();
    EXPECT_EQ(e.Id, 0);
    EXPECT_TRUE(e.Text.empty());
    EXPECT_EQ(e.Value, 0);
    EXPECT_EQ(e.LockedLevel, 0);
    EXPECT_EQ(e.Grade, 0);
    EXPECT_FALSE(e.Flag);
    EXPECT_EQ(e.Remaining, 0);
}

TEST_F(Module27EntryTest, IdRulesNeverMatchAnEmptyEntry) {
    // Id 0 marks an empty entry, so asking for 0 fails even on an entry with id 0. The wide rule
    // compares before any narrowing: cut to 16 bits, -1 would become 65535 and 65541 would become
    // 5, and both would match wrongly.
    struct TCase {
        C::TEntryRule rule;
        std::uint16_t id;
        bool expected;
    } const cases[] = {
        {C::MatchEntryId(0), 0, false},      {C::MatchEntryId(5), 5, true},       {C::MatchEntryId(5), 6, false},
        {C::MatchEntryIdWide(0), 0, false},  {C::MatchEntryIdWide(7), 7, true},   {C::MatchEntryIdWide(-1), 65535, false},
        {C::MatchEntryIdWide(65541), 5, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].rule(Entry(cases[i].id)), cases[i].expected) << i;
}

TEST_F(Module27EntryTest, IndexRulesCompareWithTheCapturedListAndFailOutsideIt) {
    const std::vector<TModule27Entry> entries{Entry(4), Entry(9)};
    EXPECT_TRUE(C::MatchEntryAtIndex(&entries, 1)(Entry(9)));
    EXPECT_FALSE(C::MatchEntryAtIndex(&entries, 0)(Entry(9)));
    // Two entries make index 2 the first one outside. A bad index or a null list throws rather
    // than answering false.
    EXPECT_THROW(C::MatchEntryAtIndex(&entries, 2)(Entry(9)), engine::IndexOutOfRangeError);
    EXPECT_THROW(C::MatchEntryAtIndex(nullptr, 0)(Entry(9)), engine::NullReferenceError);

    auto* controller = engine::GameObject::Create("Module27")->AddComponent<CModule27Controller>();
    std::vector<std::uint16_t>& seen = controller->GetDoneIds();
    EXPECT_EQ(&controller->GetDoneIds(), &seen);
    EXPECT_THROW(C::MatchDoneIdAtIndex(controller, 0)(Entry(3)), engine::IndexOutOfRangeError);
    // Assigns through the reference, so the controller's own list becomes 3, 8 and index 1 now
    // holds 8.
    seen = {3, 8};
    EXPECT_TRUE(C::MatchDoneIdAtIndex(controller, 1)(Entry(8)));
    EXPECT_FALSE(C::MatchDoneIdAtIndex(controller, 0)(Entry(8)));
    EXPECT_THROW(C::MatchDoneIdAtIndex(nullptr, 0)(Entry(3)), engine::NullReferenceError);
}

TEST_F(Module27EntryTest, SlotRuleNeedsAWidgetWithTheItem) {
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<CItemSlot>();
    slot->SetItemId(102);
    EXPECT_TRUE(C::MatchSlotItemId(102)(slot));
    EXPECT_FALSE(C::MatchSlotItemId(101)(slot));
    // Id 0 with no widget is still no match, so an empty id never finds a missing slot.
    EXPECT_FALSE(C::MatchSlotItemId(0)(nullptr));
}

TEST_F(Module27EntryTest, RowGroupRuleReadsTheRowsProgressPosition) {
    // Row 3's position 297 is 256 + 41: narrowed to a byte it would equal 41, and the case {41, 3}
    // would match. Row 2 shows that position 0 does not match value 0.
    LoadTable30(R"(3
[{"id":1,"numbers":"5","text":"Daily","stateSlot":41},
 {"id":2,"numbers":"","text":"Open","stateSlot":0},
 {"id":3,"numbers":"","text":"Wide","stateSlot":297}])");
    struct TCase {
        std::uint8_t value;
        std::uint16_t id;
        bool expected;
    } const cases[] = {{41, 1, true}, {40, 1, false}, {0, 2, false}, {41, 3, false}, {41, 9, false}, {0, 9, false}};
    // The cast prints the byte as a number; a uint8_t would be streamed as a character.
    for (const TCase& c : cases) EXPECT_EQ(C::MatchRowGroup(c.value)(Entry(c.id)), c.expected) << c.id << "/" << int(c.value);
}

}  // namespace
