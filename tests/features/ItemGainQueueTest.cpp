// The item gain queue holds gains until the server confirms them, opens the
// gain popup behind the fade while it shows them and, once empty, runs its
// finish action directly (mode 0) or through the module 17 presenter; a
// reset runs the action once and leaves the queue idle.

#include <gtest/gtest.h>

#include "Module17Fixture.h"
#include "core/CIdleMonitor.h"
#include "core/PlayerInfoFixture.h"
#include "login/CDisconnectHandler.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "ui/CWindowRegistry.h"

namespace {

class ItemGainQueueTest : public Module17Fixture {
protected:
    std::function<void()> Counter() {
        return [this] { ++finished; };
    }
    int finished = 0;
};

TEST_F(ItemGainQueueTest, NextGivesTheHeadUntilTheServerConfirmsItAndRemoveTakesTheFirstMatch) {
    queue->Add(101, 2, 70);
    queue->Add(102, 1, 71);
    queue->Add(104, 5, 70);
    ASSERT_NE(queue->Next(), nullptr);
    EXPECT_EQ(queue->Next()->ItemId, 101);
    EXPECT_EQ(queue->Next()->Amount, 2);
    queue->RemoveGain(70);
    ASSERT_EQ(queue->GetGains().size(), 2u);
    EXPECT_EQ(queue->Next()->ItemId, 102);
    EXPECT_EQ(queue->GetGains().back().ItemId, 104);
    queue->RemoveGain(99);
    EXPECT_EQ(queue->GetGains().size(), 2u);

    CItemGain copy;
    copy.CopyFrom(queue->Next());
    copy.CopyFrom(nullptr);
    queue->AddCopy(&copy);
    queue->AddCopy(nullptr);
    EXPECT_EQ(queue->GetGains().size(), 3u);
    EXPECT_EQ(queue->GetGains().back().GainId, 71);
}

TEST_F(ItemGainQueueTest, BeginWithGainsOpensThePopupBehindTheFade) {
    queue->Add(101, 2, 70);
    queue->Begin(0);
    EXPECT_TRUE(queue->IsShowing());
    EXPECT_TRUE(FadeShown());
    EXPECT_TRUE(AppGlobals::GetWindowRegistry()->IsShown(CModule3SubListWindow::kWindowName));
    EXPECT_TRUE(context->IsBlocked());

    // Confirmed and asked again: empty, the queue finishes.
    queue->OnFinished = Counter();
    queue->RemoveGain(70);
    EXPECT_EQ(queue->Next(), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_FALSE(FadeShown());
    EXPECT_FALSE(context->IsBlocked());
}

TEST_F(ItemGainQueueTest, AnEmptyQueueFinishesAtOnceByItsMode) {
    // Mode 0: the action runs and a shown fade goes.
    hub->GetScreenEffects()->ShowFadeDefault(true);
    queue->OnFinished = Counter();
    queue->Begin(0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(FadeShown());

    // Another mode: through the presenter, which runs it once its own
    // presentation (here none) is over.
    queue->OnFinished = Counter();
    queue->Begin(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(queue->GetMode(), 0);
    EXPECT_EQ(queue->OnFinished, nullptr);

    // ... or after the controller's presentation of its records.
    GiveRecord(2, 102, 2);
    PlaceRevealWindow();
    queue->OnFinished = Counter();
    queue->Begin(1);
    EXPECT_TRUE(controller->GetActiveValue());
    EXPECT_EQ(finished, 2);
    controller->Finish();
    EXPECT_EQ(finished, 3);
}

TEST_F(ItemGainQueueTest, AResetRunsTheActionOnceAndLeavesTheQueueIdleEvenWhileShowing) {
    queue->Add(101, 2, 70);
    queue->OnFinished = Counter();
    queue->Begin(0);
    ASSERT_TRUE(queue->IsShowing());
    queue->Reset();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(queue->HasPending());
    // Not left showing: the player no longer counts as busy, so records go
    // to the controller again instead of waiting in the context.
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_FALSE(context->IsBlocked());
    GiveRecord(2, 102, 1);
    EXPECT_EQ(controller->GetState().GetEntryCount(), 2);
    queue->Reset();
    EXPECT_EQ(finished, 1);
}

TEST_F(ItemGainQueueTest, ALostConnectionResetsTheQueueAndClosesThePresentations) {
    queue->Add(101, 2, 70);
    queue->OnFinished = Counter();
    queue->Begin(0);
    GiveRecord(2, 102, 1);
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    monitor->MarkActivity(CIdleMonitor::kChannelInventory);
    monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    player_info_fixture::Deliver();
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    int presented = 0;
    presenter->Present(std::vector<std::uint16_t>{101}, [&] { ++presented; });
    Frame();  // the reveal window is up
    mc->GetDisconnectHandler()->ResetSessionUI();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(presenter->GetValue(), 0);
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_FALSE(queue->HasPending());
    EXPECT_EQ(controller->GetStatePhase(), 0);
}

}  // namespace
