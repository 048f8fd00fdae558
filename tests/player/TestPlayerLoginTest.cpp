// The stand-in server's test player: its player information and bag arrive
// after the key exchange and fill the local record, the bag and the mark lists.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/CIdleMonitor.h"
#include "core/CManagerHub.h"
#include "player/CItemMarkLists.h"
#include "support/TestEventMessages.h"
#include "support/TestPlayerMessages.h"

namespace {

// Plays a login against the scripted server: player information, bag, mark lists and an empty
// unlock list are queued before Connect, and frames are pumped until the unlock list is noted.
// That message is the last one queued, so by then the earlier ones have been handled and the
// session, inventory and hub can be compared with the test player.
class TestPlayerLoginTest : public PlayerFixture {};

TEST_F(TestPlayerLoginTest, TheRecordTheBagAndTheMarkListsFillAfterTheKeyExchange) {
    CManagerHub* hub = MakeHub();
    testing_support::TTestPlayer player;
    player.name = "Ada";
    player.level = 3;
    // Zeros and repeats are not counted: 7, 0, 7, 9 gives the count of 2 expected below.
    player.listedIds = {7, 0, 7, 9};
    player.bag = {{.uniqueId = 4, .itemId = 101, .count = 5}, {.uniqueId = 12, .itemId = 102, .level = 8}};
    server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    player.markLists.lists[1][2] = 12;
    server.SetMessagesAfterKeyBoard({testing_support::PlayerInfoMessage(player),
                                     testing_support::FullSlotListMessage(player.bag),
                                     testing_support::MarkListsMessage(player.markLists),
                                     testing_support::UnlockListMessage({})});
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    ASSERT_TRUE(FramesUntil([&] { return monitor->HasActivity(CIdleMonitor::kChannelUnlockTree); }));
    const CPlayerInfo& p = Session();
    EXPECT_EQ(p.GetName(), "Ada");
    EXPECT_EQ(p.playerId, player.playerId);
    EXPECT_EQ(p.GetLevel(), 3);
    EXPECT_EQ(p.GetExpToNextLevel(), 51u);
    EXPECT_EQ(p.GetCurrency1(), player.currency1);
    EXPECT_EQ(p.GetStanding(), player.standing);
    EXPECT_EQ(p.GetListedIdCount(), 2);
    EXPECT_EQ(p.GetStatusA(1), 1);
    EXPECT_EQ(inventory->GetStoredSlot(4).Name, "Potion");
    EXPECT_EQ(inventory->CountItem(101), 5);
    EXPECT_EQ(inventory->GetStoredSlot(12).Level, 8);
    // The test fills lists[1][2], counted from 0; GetEntry counts list and place from 1, so 12 is
    // found at (2, 3).
    EXPECT_EQ(hub->GetItemMarkLists()->GetEntry(2, 3), 12);
    // The item with unique id 12 stands in the second list, which shows as bit 1: 1 << 1 = 2.
    EXPECT_EQ(inventory->GetStoredSlot(12).MarkBits, 2);
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelPlayerInfo));
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelInventory));
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelMarkLists));
    EXPECT_TRUE(monitor->AllowsMainPlay());
}

}  // namespace
