// The start-up gate reports the opening event once, when the last of its
// three flags arrives, whatever their order; a flag set again does nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "../net/NetFixture.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CStateRefresher.h"
#include "net/CNetClient.h"
#include "player/CUnlockTree.h"
#include "support/TestEventMessages.h"

namespace {

// Joins a connected client, the hub and an event manager, so that the three flags can come in by
// their own routes: the installed event list, the bindings setter and a dispatched unlock list.
class StartupGateTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        hub = MakeHub();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        refresher = hub->GetStateRefresher();
        ASSERT_NE(refresher, nullptr);
        connection->ProcessNetMessages();  // the first call only starts the clock
        Frames(2);
    }

    // The message as the dispatcher hands it out.
    void Dispatch(const std::string& message) {
        // The framed message goes straight into the client's received data, with no trip through a
        // server, and the next line handles it before returning. A test can therefore check the
        // gate right after Dispatch.
        connection->GetClient()->AcceptReceived(testing_support::ScriptedGameServer::Frame(message));
        connection->ProcessNetMessages();
    }

    // Counts matches in the runner's queue instead of asking whether there is one, so a second
    // report would show as 2.
    std::size_t OpeningReports() const {
        const auto& queue = manager->GetRunner()->GetReportedEvents();
        return static_cast<std::size_t>(std::count(queue.begin(), queue.end(), CStateRefresher::kOpeningEvent));
    }

    // Installing the list also raises the events-loaded flag, which is why the permutation test
    // clears that flag after its early install.
    void InstallOpeningEvent() {
        TEventContent opening;
        opening.Id = CStateRefresher::kOpeningEvent;
        std::vector<TEventContent> rows{opening, TEventContent{}};
        manager->InstallEvents(2, &rows);
    }

    CManagerHub* hub = nullptr;
    CEventManager* manager = nullptr;
    CStateRefresher* refresher = nullptr;
};

// Runs all six orders of the three flags. next_permutation visits them all because the array
// starts sorted, and it returns false after {2, 1, 0}.
TEST_F(StartupGateTest, TheOpeningEventIsReportedOnceAfterTheLastFlagInAnyOrder) {
    std::array<int, 3> order{0, 1, 2};
    do {
        // Each round must start from an empty queue and three lowered flags, since the manager and
        // refresher live on across the rounds.
        manager->ResetRunner();
        refresher->SetEventsLoaded(false);
        refresher->SetBindingsLoaded(false);
        refresher->ClearUnlocksReceived();
        ASSERT_EQ(OpeningReports(), 0u);
        // The index is what the order array holds: {2, 0, 1} means unlock list, event list,
        // bindings, so the report is due after SetBindingsLoaded.
        const std::array<std::function<void()>, 3> arrive{
            [&] { InstallOpeningEvent(); },
            [&] { refresher->SetBindingsLoaded(true); },
            [&] { Dispatch(testing_support::UnlockListMessage({1, 8})); },
        };
        // Only an event the list holds can be queued, so the list is in place
        // beforehand with its flag cleared; the flag arrives in the order's turn.
        InstallOpeningEvent();
        refresher->SetEventsLoaded(false);
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(OpeningReports(), 0u) << "before flag " << i;
            arrive[static_cast<std::size_t>(order[i])]();
        }
        EXPECT_TRUE(refresher->IsReady());
        EXPECT_EQ(OpeningReports(), 1u) << order[0] << order[1] << order[2];
        // Setting a flag again, or reinstalling the event list, repeats nothing.
        refresher->SetBindingsLoaded(true);
        InstallOpeningEvent();
        // An empty unlock list still counts as an arrival, so this raises the third flag again.
        Dispatch(testing_support::UnlockListMessage({}));
        EXPECT_EQ(OpeningReports(), 1u);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(StartupGateTest, AHubResetClearsOnlyTheUnlockFlagAndTheListMessageSetsItAgain) {
    InstallOpeningEvent();
    refresher->SetBindingsLoaded(true);
    Dispatch(testing_support::UnlockListMessage({3}));
    ASSERT_EQ(OpeningReports(), 1u);
    // Empties the queue of the first report, so that the count of 1 at the end can come from
    // nothing but the second arrival.
    manager->ResetRunner();
    hub->SetGameState(CManagerHub::kStateReset);
    EXPECT_FALSE(refresher->IsUnlocksReceived());
    EXPECT_TRUE(refresher->IsEventsLoaded());
    EXPECT_TRUE(refresher->IsBindingsLoaded());
    EXPECT_EQ(OpeningReports(), 0u);
    Dispatch(testing_support::UnlockListMessage({}));
    EXPECT_EQ(OpeningReports(), 1u);
}

// Hands the shortened message directly to the unlock tree: it must neither throw nor raise the
// flag, so a list that can't be read in full does not open the gate.
TEST_F(StartupGateTest, AShortUnlockListIsLoggedAndLeavesTheGateWaiting) {
    std::string cut = testing_support::UnlockListMessage({1, 2, 3});
    cut.resize(cut.size() - 4);
    EXPECT_NO_THROW(Session().GetUnlockTree().OnModule7(cut));
    EXPECT_FALSE(refresher->IsUnlocksReceived());
}

TEST_F(StartupGateTest, WithoutTheTableRowTheOpeningAsksTheClipStoreForTheDefaultSound) {
    EXPECT_EQ(CStateRefresher::OpeningSound(), CStateRefresher::kDefaultOpeningSound);
    CSoundManager* sound = mc->GetSoundManager();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->GetClipStore(), nullptr);
    InstallOpeningEvent();
    refresher->SetBindingsLoaded(true);
    Dispatch(testing_support::UnlockListMessage({}));
    ASSERT_EQ(OpeningReports(), 1u);
    // The store's numbered bundle name is the prefix followed by the sound number, so this shows
    // that the report led to a request for the default sound.
    EXPECT_EQ(sound->GetClipStore()->GetNumberedBundle(),
              std::string(CAudioClipStore::kNumberedPrefix) + std::to_string(CStateRefresher::kDefaultOpeningSound));
}

}  // namespace
