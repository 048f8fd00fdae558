// The bag follows module 16: slot lists, capacity and lock states, with
// every slot number checked; its requests go out as the server expects them.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/CIdleMonitor.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"

namespace {

// The tip texts these tests count (a missing text shows no tip).
const std::initializer_list<std::pair<std::int32_t, std::string_view>> kTipTexts = {
    {CInventory::kTextAtMaximum, "At maximum"}, {CInventory::kTextLocked, "Locked"},
    {CInventory::kTextUnlocked, "Unlocked"},   {CInventory::kTextNothingChosen, "Nothing chosen"},
    {CInventory::kTextNotEnough, "Not enough"}};


class InventoryMessagesTest : public PlayerFixture {};

TEST_F(InventoryMessagesTest, AFullListStoresByUniqueIdAnnouncesInOrderAndMarksTheBagChannel) {
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    ASSERT_FALSE(monitor->HasActivity(CIdleMonitor::kChannelInventory));
    inventory->OnInventoryMessage(
        FullList({{.uniqueId = 5, .itemId = 102, .count = 2, .level = 7, .stat1 = -3, .orderKey2 = 9, .locked = true},
                  {.uniqueId = 7, .itemId = 101},
                  {.uniqueId = 9, .itemId = 105, .grade = 2}},
                 true));
    const TItemSlot five = inventory->GetStoredSlot(5);
    EXPECT_EQ(five.Name, "Blade");
    EXPECT_EQ(five.Origin, TItemSlot::kOriginInventory);
    EXPECT_EQ(five.UniqueId, 5);
    EXPECT_EQ(five.Count, 2);
    EXPECT_EQ(five.Level, 7);
    EXPECT_EQ(five.Stat1, -3);
    EXPECT_EQ(five.OrderKey2, 9u);
    EXPECT_TRUE(five.Locked);
    EXPECT_EQ(inventory->GetStoredSlot(7).Name, "Potion");
    EXPECT_EQ(inventory->GetStoredSlot(9).Grade, 2);
    EXPECT_EQ(inventory->CountUsedSlots(), 3);
    const auto tips = Tips();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_NE(tips[0].find("Blade"), std::string::npos);
    EXPECT_NE(tips[1].find("Potion"), std::string::npos);
    EXPECT_NE(tips[2].find("Ring"), std::string::npos);
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelInventory));
}

TEST_F(InventoryMessagesTest, WithoutAnnounceOrWithAnotherSubCommandNoTipShows) {
    inventory->OnInventoryMessage(FullList({{.uniqueId = 5, .itemId = 102}}, false));
    EXPECT_EQ(inventory->GetStoredSlot(5).ItemId, 102);
    inventory->OnInventoryMessage(FullList({{.uniqueId = 6, .itemId = 102}}, true, 1));
    EXPECT_TRUE(inventory->GetStoredSlot(6).IsEmpty());
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(mc->GetIdleMonitor()->HasActivity(CIdleMonitor::kChannelInventory));
}

TEST_F(InventoryMessagesTest, ACutOrMisnumberedRecordEndsTheListAndKeepsWhatCameBefore) {
    struct TCase {
        const char* what;
        std::string message;
    } cases[] = {
        {"cut short", FullList({{.uniqueId = 5, .itemId = 102}, {.uniqueId = 7, .itemId = 101}}, false).substr(0, 4 + 34 + 20)},
        {"slot 0", FullList({{.uniqueId = 5, .itemId = 102}, {.uniqueId = 0, .itemId = 101}}, false)},
        {"slot 201", FullList({{.uniqueId = 5, .itemId = 102}, {.uniqueId = 201, .itemId = 101}}, false)},
    };
    for (const TCase& c : cases) {
        inventory->Reset();
        mc->GetIdleMonitor()->Reset();
        if (CScreenLogger* logger = AppGlobals::GetLogger()) logger->ClearLines();
        inventory->OnInventoryMessage(c.message);
        EXPECT_EQ(inventory->GetStoredSlot(5).ItemId, 102) << c.what;
        EXPECT_EQ(inventory->CountUsedSlots(), 1) << c.what;
        EXPECT_FALSE(LinesWith("error").empty()) << c.what;
        EXPECT_TRUE(mc->GetIdleMonitor()->HasActivity(CIdleMonitor::kChannelInventory)) << c.what;
    }
}

TEST_F(InventoryMessagesTest, TheClientTagSurvivesUpdatesAndGoesWithAnEmptyRecord) {
    inventory->OnInventoryMessage(FullList({{.uniqueId = 5, .itemId = 102}}, false));
    inventory->SetSlotTag(5, 4);
    inventory->OnInventoryMessage(FullList({{.uniqueId = 5, .itemId = 105}}, false));
    EXPECT_EQ(inventory->GetSlotTag(5), 4);
    EXPECT_EQ(inventory->GetStoredSlot(5).Name, "Ring");
    inventory->OnInventoryMessage(FullList({{.uniqueId = 5, .itemId = 0}}, false));
    const TItemSlot emptied = inventory->GetStoredSlot(5);
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_EQ(emptied.Name, "");
    EXPECT_EQ(emptied.UniqueId, 0);
    EXPECT_EQ(emptied.ClientTag, 0);
}

TEST_F(InventoryMessagesTest, LockStatesAndCapacity) {
    LoadTexts(kTipTexts);  // an empty text shows no tip
    inventory->OnInventoryMessage(FullList({{.uniqueId = 5, .itemId = 102}, {.uniqueId = 6, .itemId = 101, .locked = true}}, false));
    std::string lock{char(16), char(6)};
    for (auto [slot, locked] : {std::pair{5, true}, {6, false}, {8, true}, {6, false}}) {
        CPacketCodec::AppendUInt16(lock, static_cast<std::uint16_t>(slot));
        lock += char(locked);
    }
    inventory->OnInventoryMessage(lock);
    EXPECT_TRUE(inventory->GetStoredSlot(5).Locked);
    EXPECT_FALSE(inventory->GetStoredSlot(6).Locked);
    EXPECT_TRUE(inventory->GetStoredSlot(8).IsEmpty());  // a pair for an empty slot changes nothing
    EXPECT_EQ(Tips().size(), 1u);  // one tip after the last pair

    // A slot number outside 1 to 200 ends the message; the pairs before it stay.
    std::string bad{char(16), char(6)};
    CPacketCodec::AppendUInt16(bad, 6);
    bad += char(1);
    CPacketCodec::AppendUInt16(bad, 999);
    bad += char(0);
    inventory->OnInventoryMessage(bad);
    EXPECT_TRUE(inventory->GetStoredSlot(6).Locked);
    EXPECT_FALSE(LinesWith("999").empty());

    std::string capacity{char(16), char(2)};
    CPacketCodec::AppendUInt16(capacity, 20);
    capacity += char(0);
    inventory->OnInventoryMessage(capacity);
    EXPECT_EQ(inventory->GetCapacity(), 70);
}

TEST_F(InventoryMessagesTest, UsingAnItemSendsItsUniqueIdOnlyForUsableKinds) {
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    inventory->OnInventoryMessage(FullList({{.uniqueId = 131, .itemId = 101}, {.uniqueId = 9, .itemId = 102}}, false));
    inventory->SelectTab(1);
    const std::int32_t blade = inventory->FindTabIndex(9);
    const std::int32_t potion = inventory->FindTabIndex(131);
    ASSERT_GT(blade, 0);
    ASSERT_GT(potion, 0);
    EXPECT_EQ(inventory->UseItem(blade), 0);  // kind 1 is not usable
    EXPECT_EQ(inventory->UseItem(99), 0);
    EXPECT_EQ(inventory->UseItem(potion), 1);
    EXPECT_EQ(inventory->GetPendingUsePosition(), 0);
    ASSERT_TRUE(FramesUntil([&] { return !server.Received().empty(); }));
    ASSERT_TRUE(server.WaitForMessages(1));
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].payload, std::string({char(16), char(5), char(0x83), char(0x00)}));
}

TEST_F(InventoryMessagesTest, AGuardedSaleAsksTwiceAndLockRequestsCountOnlyHeldSlots) {
    LoadTexts(kTipTexts);  // an empty text shows no tip
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    inventory->OnInventoryMessage(FullList({{.uniqueId = 3, .itemId = 102}, {.uniqueId = 4, .itemId = 103}}, false));
    inventory->SelectSlot(3);
    inventory->SelectSlot(4);  // item 103 is guarded
    inventory->ConfirmSellPlain();
    EXPECT_TRUE(inventory->GetGuardedPending());
    inventory->SellSelected();  // the second confirmation only
    Frames(3);
    EXPECT_TRUE(server.Received().empty());
    inventory->SellSelected();
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 1; }));
    EXPECT_EQ(server.Received()[0].payload, std::string({16, 4, 2, 0, 3, 0, 4, 0}));
    EXPECT_TRUE(inventory->GetSelectedList().empty());
    EXPECT_EQ(inventory->GetSelectedValue(), 0);

    inventory->LockSelected();  // nothing chosen: a tip, no request
    EXPECT_EQ(Tips().size(), 1u);
    inventory->AddLockCandidate(3);
    inventory->AddLockCandidate(5);  // empty slot
    inventory->AddLockCandidate(3);
    inventory->LockSelected();
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 2; }));
    EXPECT_EQ(server.Received()[1].payload, std::string({16, 6, 1, 0, 3, 0, 1}));
    EXPECT_TRUE(inventory->GetLockList().empty());
}

}  // namespace

namespace {

TEST_F(InventoryMessagesTest, ASaleIsConfirmedInTheMessageBoxAndAGuardedOneInTheConfirmDialog) {
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    CConfirmDialog* dialog = MakeHub()->GetConfirmDialog();
    CMessageBox* box = mc->GetMessageBox();
    ASSERT_TRUE(dialog && box);
    inventory->OnInventoryMessage(FullList({{.uniqueId = 3, .itemId = 102}, {.uniqueId = 4, .itemId = 103}}, false));
    inventory->SelectSlot(3);
    inventory->ConfirmSell();
    ASSERT_TRUE(box->IsShown());
    box->OnOk();
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 1; }));
    EXPECT_EQ(server.Received()[0].payload, std::string({16, 4, 1, 0, 3, 0}));

    inventory->SelectSlot(4);  // item 103 is guarded
    inventory->ConfirmSell();
    ASSERT_TRUE(dialog->IsShown());
    dialog->OnOk();  // the guarded sale asks once more, in the message box
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(server.Received().size(), 1u);
    box->OnOk();
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 2; }));
    EXPECT_EQ(server.Received()[1].payload, std::string({16, 4, 1, 0, 4, 0}));
}

// With keep selection on, the box offers both buttons: the first sells the
// selected slots, the second closes the box and sends nothing.
TEST_F(InventoryMessagesTest, AKeptSelectionSaleAsksWithBothButtonsAndSellsOnlyOnTheFirst) {
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    ASSERT_NE(MakeHub()->GetConfirmDialog(), nullptr);
    CMessageBox* box = mc->GetMessageBox();
    ASSERT_NE(box, nullptr);
    inventory->OnInventoryMessage(FullList({{.uniqueId = 3, .itemId = 102}}, false));
    inventory->SetKeepSelection(true);
    inventory->SelectSlot(3);
    inventory->ConfirmSell();
    ASSERT_TRUE(box->IsShown());
    EXPECT_TRUE(box->GetCancelButton()->gameObject()->activeSelf());
    box->OnCancel();
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(inventory->GetSelectedList().size(), 1u) << "the selection is kept";

    inventory->ConfirmSell();
    ASSERT_TRUE(box->IsShown());
    box->OnOk();
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 1; }));
    EXPECT_EQ(server.Received()[0].payload, std::string({16, 4, 1, 0, 3, 0}));
}

}  // namespace
