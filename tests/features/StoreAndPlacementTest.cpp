// The module 49 store closes gaps as entries leave and sends one request at
// a time; the module 42 lists follow their messages; the module 12
// positions are requested, filled and emptied, and the candidates keep one
// bag slot per item.

#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "data/tables/CDataTable19.h"
#include "features/module12/CModule12Controller.h"
#include "features/module42/CModule42Controller.h"
#include "features/module49/CModule49Controller.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/module12/CModule12Window.h"

namespace store_and_placement_test {

// An entry takes 19 bytes: the id in two, four consecutive numbers of four bytes each, and a
// closing byte of 7. StoreEntry(4, 40) carries 40, 41, 42 and 43, so a test can tell which field a
// number ended up in.
std::string StoreEntry(std::int16_t id, std::int32_t v) {
    std::string m;
    CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(id));
    for (int i = 0; i < 4; ++i) CPacketCodec::AppendInt32(m, v + i);
    m += char(7);
    return m;
}

// Message 49/3: a four-byte count, then the entries. An entry does not carry its own number; its
// place in the list decides it, starting at 1. An id of 0 makes an empty entry.
std::string StoreList(const std::vector<std::int16_t>& ids) {
    std::string m{char(49), char(3)};
    CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(ids.size()));
    for (std::int16_t id : ids) m += StoreEntry(id, id * 10);
    return m;
}

// Message 49/2 names the entry to remove by its number in the store, not by its item id.
std::string Removed(std::uint16_t number) {
    std::string m{char(49), char(2)};
    CPacketCodec::AppendUInt16(m, number);
    return m;
}

class StoreAndPlacementTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The tests count tips by these words, so the texts are loaded before any request can be
        // refused.
        LoadTexts({{CModule49Controller::kTextStoreFull, "Store full"},
                   {CModule49Controller::kTextBagFull, "Bag full"},
                   {CModule49Controller::kTextStored, "Stored"},
                   {CModule12Controller::kTextCannotPlace, "Cannot place"},
                   {CModule12Controller::kTextNeedsTwo, "Needs two"}});
        bag = AddWindow<CBagWindow>();
        module49 = mc->GetModule49Controller();
        module42 = mc->GetModule42Controller();
        module12 = AppGlobals::GetModule12Controller();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(module49, nullptr);
        ASSERT_NE(module42, nullptr);
        ASSERT_NE(module12, nullptr);
    }
    // Store entries count from 1, the vector from 0: entry n lands in element n - 1.
    std::vector<std::int16_t> StoreIds() const {
        std::vector<std::int16_t> out;
        for (std::int32_t n = 1; n <= CModule49Controller::kMaxEntries; ++n) out.push_back(module49->GetEntry(n).Id);
        return out;
    }
    std::size_t TipCount(const std::string& text) const {
        const auto tips = Tips();
        return static_cast<std::size_t>(std::count(tips.begin(), tips.end(), text));
    }

    CBagWindow* bag = nullptr;
    CModule49Controller* module49 = nullptr;
    CModule42Controller* module42 = nullptr;
    CModule12Controller* module12 = nullptr;
};

TEST_F(StoreAndPlacementTest, ARemovedStoreEntryClosesTheGap) {
    struct TCase {
        const char* what;
        std::uint16_t removed;
        // The ids expected in entries 1 to 5; a 0 stands for an entry that has become empty.
        std::vector<std::int16_t> first;
        std::int32_t used;
    } cases[] = {
        {"entry 3 of 5", 3, {1, 2, 4, 5, 0}, 4},
        {"entry 0", 0, {1, 2, 3, 4, 5}, 5},
        {"entry 201", 201, {1, 2, 3, 4, 5}, 5},
        {"entry 200", 200, {1, 2, 3, 4, 5}, 5},
    };
    for (const TCase& c : cases) {
        // Each case starts from the same five entries. The list rewrites entry 5, which the first
        // case leaves empty.
        Deliver(StoreList({1, 2, 3, 4, 5}));
        // Set by hand, as no request was sent. The message has to clear it even when its number
        // removes nothing, as 0, 200 and 201 do here.
        module49->SetRequestPending(true);
        Deliver(Removed(c.removed));
        const auto ids = StoreIds();
        EXPECT_EQ(std::vector<std::int16_t>(ids.begin(), ids.begin() + 5), c.first) << c.what;
        // Moving the entries down must not bring anything into the last one.
        EXPECT_EQ(ids.back(), 0) << c.what;
        EXPECT_EQ(module49->GetUsedCount(), c.used) << c.what;
        EXPECT_FALSE(module49->IsRequestPending()) << c.what;
        // Entries 4 and 5 move to 3 and 4, and 5 becomes empty. StoreList gave id 4 the first
        // value 4 * 10 = 40, which must now be read from entry 3.
        if (c.removed == 3) {
            EXPECT_EQ(module49->GetEntry(3).Value1, 40) << "entry 4 moved down field by field";
        }
    }
}

TEST_F(StoreAndPlacementTest, AShorterListKeepsTheLaterEntriesAndAnEmptyOneTellsTheBag) {
    // A list overwrites only as many entries as it carries: 8 and 9 replace entries 1 and 2, while
    // 3, 4 and 5 stay, so five remain in use.
    Deliver({StoreList({1, 2, 3, 4, 5}), StoreList({8, 9})});
    EXPECT_EQ(module49->GetUsedCount(), 5);
    EXPECT_EQ(module49->GetEntry(1).Id, 8);
    EXPECT_EQ(module49->GetEntry(3).Id, 3);
    // A count of 0 writes no entry, so entry 1 still holds 8 afterwards.
    Deliver(StoreList({}));
    EXPECT_EQ(bag->GetButtonState(16), 1) << "the store is there: the storage button shows";
    EXPECT_EQ(module49->GetEntry(1).Id, 8);
}

TEST_F(StoreAndPlacementTest, PutAndTakeWaitForTheListAndGoOutOneAtATime) {
    // Both calls are dropped without a tip, and neither reaches the server: the count of sent
    // messages below starts at the first put after the list.
    module49->RequestPut(5);
    module49->RequestTake(1);
    EXPECT_TRUE(Tips().empty()) << "nothing before the list";
    Deliver(StoreList({101}));
    // The first put stays pending, so the second put and the take are dropped and a single message
    // goes out.
    module49->RequestPut(5);
    module49->RequestPut(6);
    module49->RequestTake(1);
    ASSERT_TRUE(SentCount(49, 1));
    // The entry or slot number goes out in two bytes, low byte first. The brace list keeps the
    // final 0, at which a plain C string would end.
    EXPECT_EQ(Sent(49)[0], (std::string{49, 1, 5, 0}));
    // Message 49/1 carries a four-byte entry number and then one entry: here entry 2 receives id
    // 102.
    std::string one{char(49), char(1)};
    CPacketCodec::AppendInt32(one, 2);
    one += StoreEntry(102, 1);
    // Selected before the message arrives, so the growth from 2 to 3 elements can come only from
    // the list being built again.
    bag->SelectTab(CBagWindow::kStoreTab);
    ASSERT_EQ(AppGlobals::GetInventory()->GetTabList().size(), 2u) << "the empty record and entry 1";
    Deliver(one);
    EXPECT_EQ(module49->GetEntry(2).Id, 102);
    EXPECT_EQ(module49->GetUsedCount(), 2);
    EXPECT_EQ(TipCount("Stored"), 1u);
    EXPECT_EQ(AppGlobals::GetInventory()->GetTabList().size(), 3u) << "tab 6 shown: selected again";
    // This one goes out because the 49/1 message above ended the pending put.
    module49->RequestTake(2);
    ASSERT_TRUE(SentCount(49, 2));
    EXPECT_EQ(Sent(49)[1], (std::string{49, 2, 2, 0}));
    // A bare 49/4 changes no entry but releases the pending take.
    Deliver(std::string{49, 4});
    EXPECT_FALSE(module49->IsRequestPending());

    // With all 200 entries in use a put is refused before anything is sent.
    std::vector<std::int16_t> full(200, 3);
    Deliver(StoreList(full));
    module49->RequestPut(5);
    EXPECT_EQ(TipCount("Store full"), 1u);
    std::vector<TWireSlot> slots;
    // 200 occupied slots, with unique ids 1 to 200, leave the bag no room for a take.
    for (std::uint16_t n = 1; n <= 200; ++n) slots.push_back({.uniqueId = n, .itemId = 101});
    inventory->OnInventoryMessage(FullList(slots, false));
    module49->RequestTake(1);
    EXPECT_EQ(TipCount("Bag full"), 1u);
    // Still the two messages from before: both refusals ended in a tip only.
    EXPECT_EQ(Sent(49).size(), 2u);
}

TEST_F(StoreAndPlacementTest, TheBagsTab6ListsTheStoreUpToItsFirstEmptyEntry) {
    // The empty entry 2 ends the listing, so id 102 in entry 3 does not appear although it is
    // stored.
    Deliver(StoreList({101, 0, 102}));
    inventory->SelectTab(6);
    const auto& list = inventory->GetTabList();
    // Element 0 is the list's placeholder.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Name, "Potion");
    EXPECT_EQ(list[1].UniqueId, 1);
    // StoreList gives id 101 the values 1010 to 1013; Stat2 takes the second of them.
    EXPECT_EQ(list[1].Stat2, 1011);
}

// The list window's rebuilds on these messages: tests/screens/ranking.
TEST_F(StoreAndPlacementTest, TheModule42ListsFollowTheirMessagesAndTheRequestIsOneByte) {
    // Message 42/3: a two-byte list id, a one-byte row count, then the rows. A row is two
    // four-byte numbers, a length byte with its text, a two-byte value and a four-byte one.
    std::string listA{char(42), char(3)};
    CPacketCodec::AppendUInt16(listA, 77);
    listA += char(2);
    for (std::uint16_t value3 : {0, 1}) {
        CPacketCodec::AppendInt32(listA, 1);
        CPacketCodec::AppendInt32(listA, 2);
        listA += char(3);
        listA += "Abe";
        CPacketCodec::AppendUInt16(listA, value3);
        CPacketCodec::AppendInt32(listA, 4);
    }
    Deliver(listA);
    EXPECT_EQ(module42->GetListId(), 77);
    ASSERT_EQ(module42->GetListA().size(), 2u);
    EXPECT_EQ(module42->GetListA()[0].GetText(), "Abe");
    // A 0 on the wire is read as 10000, while the 1 of the second row stays as sent.
    EXPECT_EQ(module42->GetListA()[0].GetValue3(), 10000);
    EXPECT_EQ(module42->GetListA()[1].GetValue3(), 1);

    // Message 42/4 has no list id: the count 1 follows at once, then 9 and 8, a text length of 0,
    // 5 in two bytes and 6 in four.
    const std::string listB{42, 4, 1, 9, 0, 0, 0, 8, 0, 0, 0, 0, 5, 0, 6, 0, 0, 0};
    Deliver(listB);
    EXPECT_EQ(module42->GetListB().size(), 1u);
    EXPECT_EQ(module42->GetListB()[0].GetText(), "");

    // The argument becomes the last byte, 1 or 0. Unlike the store's requests, the second does not
    // wait for an answer to the first.
    module42->SendRequest(true);
    module42->SendRequest(false);
    ASSERT_TRUE(SentCount(42, 2));
    EXPECT_EQ(Sent(42), (std::vector<std::string>{{42, 1, 1}, {42, 1, 0}}));
}

TEST_F(StoreAndPlacementTest, ASlotRequestTakesTheFirstFreePositionAndRefusesFlaggedItems) {
    // Only the Shield carries the flag 16, which bars it from being placed; the other two items
    // can be.
    LoadItems(R"(3
[{"id":101,"name":"Potion","slotNumber":55},
 {"id":103,"name":"Shield","flags":16},
 {"id":104,"name":"Helm"}])");
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 101, .count = 4},
                                            {.uniqueId = 2, .itemId = 103},
                                            {.uniqueId = 3, .itemId = 104, .count = 2}},
                                           false));
    auto* window = AddWindow<CModule12Window>();
    Deliver(std::string{12, 2, 1, 0, 1, 3});  // slot 1 placed in position 1 with 3
    EXPECT_EQ(module12->GetPosition(1)->ItemId, 101);
    // The count comes from the message, not from the slot, which holds 4.
    EXPECT_EQ(module12->GetPosition(1)->Count, 3);
    EXPECT_EQ(module12->GetPosition(1)->Source, 1);
    EXPECT_EQ(AppGlobals::GetInventory()->GetCurrentTab(), 1) << "the bag's tab built again";

    EXPECT_FALSE(module12->SendSlotRequest(0, 1)) << "already placed";
    EXPECT_FALSE(module12->SendSlotRequest(0, 2));
    EXPECT_EQ(TipCount("Cannot place"), 1u);
    EXPECT_FALSE(module12->SendSlotRequest(0, 9)) << "an empty slot";
    // Position 0 leaves the choice to the controller. Position 1 is taken, so it picks 2 and sends
    // the slot's whole count, 2.
    EXPECT_TRUE(module12->SendSlotRequest(0, 3));
    ASSERT_TRUE(SentCount(12, 1));
    EXPECT_EQ(Sent(12)[0], (std::string{12, 2, 3, 0, 2, 2})) << "position 2, the slot's count";

    // 12/3 with 0 and 3: position 1 empties, position 2 counts 3.
    Deliver(std::string{12, 2, 3, 0, 2, 2});
    Deliver(std::string{12, 3, 0, 3, 9});
    EXPECT_EQ(module12->GetPosition(1)->ItemId, 0);
    EXPECT_EQ(module12->GetPosition(2)->Count, 3);
    // Only position 2 is filled now, so the request ends in a tip and nothing is sent.
    module12->RequestCombine();
    EXPECT_EQ(TipCount("Needs two"), 1u);
    // A bare 12/4 empties the positions and sets the window's cost back to 0.
    Deliver(std::string{12, 4});
    EXPECT_EQ(module12->GetPosition(2)->ItemId, 0);
    EXPECT_EQ(window->GetCost(), 0);
    module12->ReturnPlacedItems();
    // Frames run so that a message sent late would still be counted.
    Frames(3, 0);
    EXPECT_EQ(Sent(12).size(), 1u) << "nothing placed: nothing to return";
}

TEST_F(StoreAndPlacementTest, TheCandidatesKeepOneSlotPerItem) {
    LoadItems(R"(2
[{"id":7,"name":"Seven","listValue":1},{"id":8,"name":"Eight","listValue":1,"flags":2}])");
    LoadTable<CDataTable19>(19, R"(1
{"id":1})");
    // Three slots hold item 7. Slot 3, with the lowest level among them and a grade no other
    // undercuts, is the one kept. Item 8, with flags 2, gives no candidate.
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 7, .level = 5, .grade = 2},
                                            {.uniqueId = 2, .itemId = 7, .level = 4, .grade = 1},
                                            {.uniqueId = 3, .itemId = 7, .level = 3, .grade = 1},
                                            {.uniqueId = 4, .itemId = 8}},
                                           false));
    module12->RebuildList();
    ASSERT_EQ(module12->GetCandidates().size(), 1u);
    EXPECT_EQ(module12->GetCandidate(0).UniqueId, 3);
    // An index past the end gives an empty record, not an error.
    EXPECT_TRUE(module12->GetCandidate(1).IsEmpty());
}

}  // namespace store_and_placement_test
