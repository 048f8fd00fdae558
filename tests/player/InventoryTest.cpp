// The bag's capacity rule, counts, expansion offer, tab lists, sort modes
// and slot values.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/CInventory.h"

namespace {

// The tip texts these tests count (a missing text shows no tip).
const std::initializer_list<std::pair<std::int32_t, std::string_view>> kTipTexts = {
    {CInventory::kTextAtMaximum, "At maximum"}, {CInventory::kTextLocked, "Locked"},
    {CInventory::kTextUnlocked, "Unlocked"},   {CInventory::kTextNothingChosen, "Nothing chosen"},
    {CInventory::kTextNotEnough, "Not enough"}};


// Tests feed the bag through the same message handler the server's list uses, then read the state
// back through the public getters.
class InventoryTest : public PlayerFixture {
protected:
    // Slots are named by uniqueId, which is the bag position from 1, so a test can leave gaps or
    // fill positions beyond the present capacity.
    void Fill(std::vector<TWireSlot> slots) { inventory->OnInventoryMessage(FullList(slots, false)); }
    std::vector<std::uint16_t> TabIds() const {
        std::vector<std::uint16_t> ids;
        // Starts at 1 because entry 0 of the tab list is a placeholder: a bag with nothing to show
        // still has a list of size 1.
        for (std::size_t i = 1; i < inventory->GetTabList().size(); ++i) ids.push_back(inventory->GetTabList()[i].ItemId);
        return ids;
    }
};

TEST_F(InventoryTest, ExpansionCostFollowsTheBoughtSlots) {
    // Capacity is 50 plus the extra slots. The next step costs 30 for each ten already bought,
    // plus 30: extra 19 counts as one full ten, so 30 x (1 + 1) = 60, and extra 140 gives 30 x 15
    // = 450. From extra 150 on nothing is for sale and the cost is the largest 16-bit value, while
    // the capacity itself is not cut at 200.
    const struct {
        std::int32_t extra;
        std::uint16_t capacity;
        std::uint16_t cost;
    } cases[] = {{0, 50, 30}, {10, 60, 60}, {19, 69, 60}, {140, 190, 450}, {150, 200, 65535}, {170, 220, 65535}};
    for (const auto& c : cases) {
        inventory->SetExtraCapacity(c.extra);
        EXPECT_EQ(inventory->GetCapacity(), c.capacity) << c.extra;
        EXPECT_EQ(inventory->GetExpansionCost(), c.cost) << c.extra;
    }
}

TEST_F(InventoryTest, CountsCoverTheUsableSlotsOnly) {
    // Positions 1 and 50 are the two ends of the default capacity, and 120 lies outside it. Its
    // nine pieces must stay out of every count, which leaves 3 + 2 = 5 pieces and 50 - 2 = 48 free
    // slots.
    Fill({{.uniqueId = 1, .itemId = 101, .count = 3}, {.uniqueId = 50, .itemId = 101, .count = 2},
          {.uniqueId = 120, .itemId = 101, .count = 9}});
    EXPECT_EQ(inventory->CountFreeSlots(), 48);
    EXPECT_EQ(inventory->CountUsedSlots(), 2);
    EXPECT_EQ(inventory->CountItem(101), 5);
    EXPECT_EQ(inventory->FormatSlotUsage(), "2/50");
    EXPECT_EQ(inventory->GetSlot(120).ItemId, 101);  // look-ups do not consult the capacity
    EXPECT_FALSE(inventory->IsValidSlot(120));
    // Numbers just outside 1 to 200 answer with an empty slot instead of failing.
    EXPECT_TRUE(inventory->GetSlot(0).IsEmpty());
    EXPECT_TRUE(inventory->GetSlot(201).IsEmpty());
}

TEST_F(InventoryTest, TooFewFreeSlotsStopTheCallerEvenWhenNoMoreCanBeBought) {
    LoadTexts(kTipTexts);  // an empty text shows no tip
    std::vector<TWireSlot> full;
    // Positions 199 and 200 stay empty, so the free count depends on the capacity alone: none at
    // 190, two at 200.
    for (std::uint16_t n = 1; n <= 198; ++n) full.push_back({.uniqueId = n, .itemId = 101});
    Fill(full);
    inventory->SetExtraCapacity(140);  // capacity 190, none free
    // A result of 1 tells the caller to stop, 0 that there is room. At extra 140 one more step can
    // still be bought, so the stop comes with a purchase offer.
    EXPECT_EQ(inventory->EnsureFreeSlots(1), 1);
    EXPECT_EQ(LinesWith("purchase:").size(), 1u);
    inventory->SetExtraCapacity(150);  // capacity 200, two free
    EXPECT_EQ(inventory->EnsureFreeSlots(2), 0);
    EXPECT_EQ(inventory->ShowNotice(false, nullptr), 0);
    // Three wanted, two free, nothing left to buy: still a stop, with the at-maximum tip.
    EXPECT_EQ(inventory->EnsureFreeSlots(3), 1);
    EXPECT_EQ(LinesWith("purchase:").size(), 1u);
    EXPECT_EQ(Tips().size(), 1u);
}

TEST_F(InventoryTest, TabsFilterByKindInTheirOrderAndSaleModeHidesProtectedItems) {
    Fill({{.uniqueId = 1, .itemId = 104}, {.uniqueId = 2, .itemId = 103}, {.uniqueId = 3, .itemId = 102},
          {.uniqueId = 4, .itemId = 999}, {.uniqueId = 5, .itemId = 106, .level = 1},
          {.uniqueId = 6, .itemId = 106, .level = 2}});
    // Mode 0 leaves the tab's own order by kind visible; a sort key would mix the kinds.
    inventory->SetSortModeValue(0);
    inventory->SelectTab(2);
    EXPECT_EQ(TabIds(), (std::vector<std::uint16_t>{102, 103, 104, 106, 106}));  // kinds 1, 3, 2
    inventory->SelectTab(1);
    EXPECT_EQ(TabIds().size(), 5u);  // item 999 has no row
    inventory->SetSellMode(true);
    inventory->SelectTab(3);
    // Kind 2: the class 3 helm at level 1 and the class 4 charm at level 1 stay; the charm at level 2 goes.
    EXPECT_EQ(TabIds(), (std::vector<std::uint16_t>{104, 106}));
    EXPECT_TRUE(inventory->GetTabSlot(0).IsEmpty());
    // The list now holds the placeholder and two items, so index 3 is the first one past its end
    // and gives an empty slot.
    EXPECT_TRUE(inventory->GetTabSlot(3).IsEmpty());
}

TEST_F(InventoryTest, SortModesOrderByTheirKeyAndKeepItemIdOrderForTies) {
    // The bag order 105, 101, 103, 102 differs from item id order, so a tie settled by position
    // would show. In mode 1, 105 lies before 103 in the bag, yet 103 comes first.
    Fill({{.uniqueId = 1, .itemId = 105, .level = 2, .stat1 = 5, .stat2 = -1, .orderKey = 1, .orderKey2 = 5},
          {.uniqueId = 2, .itemId = 101, .level = 9, .stat1 = 7, .stat2 = 3, .orderKey = 1, .orderKey2 = 7},
          {.uniqueId = 3, .itemId = 103, .level = 2, .stat1 = -2, .stat2 = 8, .orderKey = 2, .orderKey2 = 0},
          {.uniqueId = 4, .itemId = 102, .level = 4, .stat1 = 5, .stat2 = 3, .orderKey = 0, .orderKey2 = 99}});
    const struct {
        std::int32_t mode;
        std::vector<std::uint16_t> ids;
    } cases[] = {
        {1, {103, 105, 102, 101}},  // class 5, 5, 2, 1
        {2, {101, 102, 103, 105}},  // level 9, 4, 2, 2
        {3, {102, 105, 103, 101}},  // power 30, 30, 20, 5
        {4, {103, 101, 105, 102}},  // order keys (2,0), (1,7), (1,5), (0,99)
        {5, {103, 101, 102, 105}},  // stat 2: 8, 3, 3, -1
        {6, {101, 102, 105, 103}},  // stat 1: 7, 5, 5, -2
    };
    inventory->SelectTab(1);
    for (const auto& c : cases) {
        // Setting the mode re-sorts the open tab at once; the list is read without selecting the
        // tab again.
        inventory->SetSortMode(c.mode);
        EXPECT_EQ(TabIds(), c.ids) << "mode " << c.mode;
        EXPECT_EQ(inventory->GetSortMode(), c.mode);
    }
    inventory->SetSortMode(7);  // ignored
    EXPECT_EQ(inventory->GetSortMode(), 6);
}

TEST_F(InventoryTest, SelectionKeepsItsValueAndNeverGoesBelowZero) {
    Fill({{.uniqueId = 1, .itemId = 11019, .level = 2}, {.uniqueId = 2, .itemId = 102, .level = 3}});
    EXPECT_EQ(inventory->GetSlotValue(inventory->GetSlot(1)), 120);  // (2 x 5 + 1 x 20) x 4
    inventory->SelectSlot(1);
    // Selecting a slot twice must neither list it twice nor add its 120 a second time.
    inventory->SelectSlot(1);
    inventory->SelectSlot(2);
    EXPECT_EQ(inventory->GetSelectedList(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(inventory->GetSelectedValue(), 120 + 55);
    // The selected value is a running total, not a fresh sum. Forced down to 10, it would become
    // 10 - 120 = -110 on the next deselect, so it stops at 0 even though slot 2 is still selected.
    inventory->SetSelectedValue(10);
    EXPECT_EQ(inventory->DeselectSlot(1), 1);
    EXPECT_EQ(inventory->GetSelectedValue(), 0);
    // Slot 1 is no longer in the list, so the result is 0 and nothing is subtracted.
    EXPECT_EQ(inventory->DeselectSlot(1), 0);
}

TEST_F(InventoryTest, ResetEmptiesTheBagAndItsLists) {
    Fill({{.uniqueId = 1, .itemId = 101}});
    // Each setting is first moved away from its start value, otherwise the checks after Reset
    // would pass without it doing anything.
    inventory->SetExtraCapacity(20);
    inventory->SelectSlot(1);
    inventory->SetSortMode(2);
    inventory->SetHideProtected(false);
    inventory->AddUnlockCandidate(1);
    inventory->Reset();
    EXPECT_TRUE(inventory->GetStoredSlot(1).IsEmpty());
    EXPECT_EQ(inventory->GetCapacity(), 50);
    EXPECT_EQ(inventory->GetSortMode(), 4);
    EXPECT_TRUE(inventory->GetHideProtected());
    EXPECT_TRUE(inventory->GetSelectedList().empty());
    EXPECT_TRUE(inventory->GetUnlockList().empty());
    EXPECT_EQ(inventory->GetTabList().size(), 1u);
}

}  // namespace
