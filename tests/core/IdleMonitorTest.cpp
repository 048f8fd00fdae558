#include <gtest/gtest.h>

#include <vector>

#include "core/CIdleMonitor.h"
#include "CoreFixture.h"
#include "PlayerInfoFixture.h"

namespace {

class IdleMonitor : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        monitor = mc->GetIdleMonitor();
        ASSERT_NE(monitor, nullptr);
    }
    // The states the hub passes through, recorded at each recomputation.
    // The start-up's table download never completes here, and its open wait
    // would veto the interface before this watcher is asked: that veto goes.
    void Watch(CManagerHub* hub) {
        hub->RemoveUIVetoes(hub);
        hub->AddUIVeto(nullptr, [this, hub] {
            states.push_back(hub->GetGameState());
            return false;
        });
    }

    // The bag's list, the item mark lists and the unlock list, which main
    // play waits for beside the player information.
    void MarkBagList() {
        monitor->MarkActivity(CIdleMonitor::kChannelInventory);
        monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
        monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    }

    CMainController* mc = nullptr;
    CIdleMonitor* monitor = nullptr;
    std::vector<int> states;
};

TEST_F(IdleMonitor, MainPlayBeginsWhenTheLastInitialDataArrives) {
    monitor->RequireChannel(CIdleMonitor::kChannelPlayerInfo);
    monitor->RequireChannel(CIdleMonitor::kChannelInventory);
    CManagerHub* hub = MakeHub();
    Watch(hub);
    MarkBagList();
    EXPECT_EQ(hub->GetGameState(), 2);
    clock.Advance(2.5);
    Frame();
    monitor->MarkActivity(false);  // the player information message
    EXPECT_EQ(hub->GetGameState(), 4);
    EXPECT_EQ(states, (std::vector<int>{3, 4}));
    EXPECT_NEAR(monitor->GetLastActivityTime(), AppGlobals::GetGameClock(), 1e-6);
    EXPECT_GT(monitor->GetLastActivityTime(), 2.0f);
}

TEST_F(IdleMonitor, MainPlayWaitsForThePlayerInformation) {
    EXPECT_TRUE(monitor->IsRequired(CIdleMonitor::kChannelPlayerInfo));
    CManagerHub* hub = MakeHub();
    Watch(hub);
    hub->SetGameState(4);
    monitor->TryAdvance();
    Frames(3);
    EXPECT_EQ(hub->GetGameState(), 2);
    MarkBagList();
    EXPECT_EQ(hub->GetGameState(), 2);
    player_info_fixture::Deliver();
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelPlayerInfo));
    EXPECT_EQ(hub->GetGameState(), 4);
    // The table download's wait, begun in those frames, recomputed in state 2.
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4}));
}

TEST_F(IdleMonitor, DataThatArrivedBeforeTheGameSceneOpensMainPlayThere) {
    monitor->RequireChannel(CIdleMonitor::kChannelMarkLists);
    MarkBagList();
    monitor->MarkActivity(true);
    EXPECT_TRUE(monitor->HasActivity(CIdleMonitor::kChannelMarkLists));
    player_info_fixture::Deliver();
    CManagerHub* hub = MakeHub();
    EXPECT_EQ(hub->GetGameState(), 4);
}

TEST_F(IdleMonitor, TriggerOnceMovesOnWhateverHasArrivedAndOnlyOnce) {
    monitor->RequireChannel(CIdleMonitor::kChannelUnlockTree);
    MarkBagList();
    CManagerHub* hub = MakeHub();
    Watch(hub);
    monitor->TriggerOnce();
    EXPECT_EQ(hub->GetGameState(), 4);
    EXPECT_EQ(states, (std::vector<int>{3, 4}));

    // After a reset the monitor waits for the data again; a second trigger does nothing.
    hub->SetGameState(7);
    monitor->Reset();
    monitor->TriggerOnce();
    hub->SetGameState(4);
    EXPECT_EQ(hub->GetGameState(), 2);
    MarkBagList();
    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    EXPECT_EQ(hub->GetGameState(), 2) << "the player information has not come again";
    player_info_fixture::Deliver();
    EXPECT_EQ(hub->GetGameState(), 4);
}

TEST_F(IdleMonitor, UnknownChannelsAreIgnored) {
    monitor->RequireChannel(CIdleMonitor::kChannelInventory);
    monitor->MarkActivity(-1);
    monitor->MarkActivity(CIdleMonitor::kChannelCount);
    EXPECT_FALSE(monitor->AllowsMainPlay());
    EXPECT_FALSE(monitor->HasActivity(-1));
}

TEST_F(IdleMonitor, ResetGameWaitsForFreshDataAndSaysWhatItCouldNotDo) {
    monitor->RequireChannel(CIdleMonitor::kChannelInventory);
    MarkBagList();
    player_info_fixture::Deliver();
    CManagerHub* hub = MakeHub();
    ASSERT_EQ(hub->GetGameState(), 4);
    mc->ResetGame(3);
    EXPECT_FALSE(monitor->HasActivity(CIdleMonitor::kChannelInventory));
    // The front end's ending: game state 7, and no error line.
    EXPECT_EQ(hub->GetGameState(), 7);
    EXPECT_FALSE(HasLine("no front-end panel controller"));
}

}  // namespace
