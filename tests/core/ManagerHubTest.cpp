/*
 * Checks the manager hub's game state machine, its decision whether the interface is shown, the
 * suffix drawn from its counter, and how it makes windows and runs creation rows. The fixture
 * builds a main controller, takes the idle monitor from it and then makes a hub. Tests that need
 * another starting state call Reach, which replaces the hub and walks the new one there. The
 * monitor outlives each replaced hub, so what it has recorded must be reset between walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CIdleMonitor.h"
#include "core/CLoadingController.h"
#include "CoreFixture.h"
#include "PlayerInfoFixture.h"

namespace {

class GameState : public CoreFixture {
protected:
    void SetUp() override {
        // The controller comes first because the idle monitor is taken from it.
        mc = MakeMainController();
        monitor = mc->GetIdleMonitor();
        ASSERT_NE(monitor, nullptr);
        // The hub waits in state 2 for the player information.
        hub = MakeHub();
    }


    // Walks a fresh hub to `state` through requests the machine accepts; the
    // player information arrives once the hub is in state 3.
    void Reach(int state) {
        // No frame runs between the two hubs, so the old one has to go at once rather than at the
        // end of a frame.
        if (hub) engine::Object::DestroyImmediate(hub->gameObject());
        // Channels marked on an earlier walk would otherwise still count for the new hub.
        monitor->Reset();
        hub = MakeHub();
        ASSERT_EQ(hub->GetGameState(), 2);
        if (state == 2) return;
        hub->SetGameState(3);
        // After a monitor reset a request for 4 ends in 2, so the channels are marked before any
        // walk that passes through 4.
        monitor->MarkActivity(CIdleMonitor::kChannelInventory);
        monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
        monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
        player_info_fixture::Deliver();
        // Indexed by the wanted state, each row lists the requests still to make from state 3. For
        // 6 the row is {4, 6}, so the whole walk is 2, 3, 4, 6; the row for 3 is empty because the
        // hub is already there.
        static const std::vector<std::vector<int>> fromIdle = {
            {}, {1}, {2}, {}, {4}, {4, 5}, {4, 6}, {7},
        };
        for (int s : fromIdle.at(static_cast<std::size_t>(state))) hub->SetGameState(s);
        ASSERT_EQ(hub->GetGameState(), state);
    }

    CMainController* mc = nullptr;
    CIdleMonitor* monitor = nullptr;
    CManagerHub* hub = nullptr;
};

// One row of a transition table: the state Reach sets up, the state then requested, and the state
// the hub must report afterwards.
struct TCase {
    int from;
    int request;
    int expected;
};

TEST_F(GameState, RequestsFollowTheRules) {
    const TCase cases[] = {
        // The current state and values outside 1..7 are ignored.
        {2, 2, 2}, {4, 4, 4}, {2, 0, 2}, {4, 8, 4}, {4, -1, 4},
        // From 2 only 3 or 7.
        {2, 1, 2}, {2, 4, 2}, {2, 5, 2}, {2, 6, 2}, {2, 3, 3}, {2, 7, 7},
        // Elsewhere any state.
        {3, 4, 4}, {3, 2, 2}, {3, 1, 1}, {4, 5, 5}, {4, 6, 6}, {4, 7, 7}, {4, 2, 2},
        {5, 4, 4}, {5, 7, 7}, {6, 4, 4}, {7, 4, 4}, {7, 2, 2}, {1, 4, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
        // A fresh hub for each row keeps one row's result from becoming the next row's start.
        Reach(c.from);
        hub->SetGameState(c.request);
        EXPECT_EQ(hub->GetGameState(), c.expected);
    }
}

TEST_F(GameState, MainPlayFallsBackToInitialWhileTheIdleMonitorRefuses) {
    // Only requests for 4 depend on the monitor: the last row, 7 to 5, still succeeds after the
    // reset.
    const TCase cases[] = {{3, 4, 2}, {5, 4, 2}, {6, 4, 2}, {7, 4, 2}, {1, 4, 2}, {2, 4, 2}, {7, 5, 5}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
        Reach(c.from);
        monitor->Reset();  // a reset: the next list has not come yet
        hub->SetGameState(c.request);
        EXPECT_EQ(hub->GetGameState(), c.expected);
    }
}

TEST_F(GameState, TheInterfaceDecisionIsRecomputedAfterEveryChange) {
    bool windowInFront = false;
    std::vector<int> seen;
    auto* owner = engine::GameObject::Create("window");
    hub->AddUIVeto(owner, [&] {
        // Noting the state inside the veto shows when it is asked: an entry of 3 means the hub had
        // already changed state by then.
        seen.push_back(hub->GetGameState());
        return windowInFront;
    });
    windowInFront = true;
    hub->SetGameState(3);
    EXPECT_FALSE(hub->IsUIShown());
    windowInFront = false;
    monitor->MarkActivity(CIdleMonitor::kChannelInventory);
    monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    player_info_fixture::Deliver();
    hub->SetGameState(4);
    EXPECT_TRUE(hub->IsUIShown());
    hub->SetGameState(4);  // ignored: nothing recomputed
    // No 2 is listed, so adding the veto did not ask it, and neither did reading IsUIShown.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));

    // A destroyed owner's veto no longer counts.
    windowInFront = true;
    engine::Object::DestroyImmediate(owner);
    // The state stays 4 here, so the decision is recomputed by an explicit refresh. The flag is
    // true again, and a veto still counted would hide the interface.
    hub->RefreshGameState();
    EXPECT_TRUE(hub->IsUIShown());
}

TEST_F(GameState, EventRecordsAreNotShownWhileWaitingOrChangingRoute) {
    Reach(5);
    EXPECT_FALSE(hub->ComputeUIShownFor(nullptr));
    hub->SetGameState(6);
    EXPECT_FALSE(hub->ComputeUIShownFor(nullptr));
}

TEST_F(GameState, FirstEntryIntoMainPlayIsCountedAgainAfterAReset) {
    EXPECT_FALSE(hub->HasEnteredMainPlay());
    Reach(4);
    EXPECT_TRUE(hub->HasEnteredMainPlay());
    // Leaving 4 for 7 clears the mark, so the next entry into 4 counts as a first one.
    hub->SetGameState(7);
    EXPECT_FALSE(hub->HasEnteredMainPlay());
}

TEST_F(GameState, HubIsFoundKeptAcrossLoadsAndNoneOnceDestroyed) {
    EXPECT_EQ(AppGlobals::GetHub(), hub);
    world->UnloadSceneObjects();
    EXPECT_EQ(AppGlobals::GetHub(), hub);
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(AppGlobals::GetHub(), nullptr);
}

struct TSuffixCase {
    std::uint16_t code;
    const char* suffix;
};

TEST_F(GameState, CounterAndKeySuffix) {
    // The suffix comes from the hundreds by integer division: 99 gives 0 and "_s0", 65535 gives
    // 655 and "_s655". Hundreds of exactly 1, codes 100 to 199, give an empty suffix.
    const TSuffixCase cases[] = {{0, "_s0"}, {99, "_s0"}, {100, ""}, {150, ""}, {199, ""}, {200, "_s2"}, {65535, "_s655"}};
    for (const auto& c : cases) {
        hub->SetCounter(c.code);
        EXPECT_EQ(hub->GetKeySuffix(), c.suffix) << c.code;
        EXPECT_EQ(hub->GetCounterHundreds(), c.code / 100);
    }
}

class CSampleWindow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSampleWindow, engine::MonoBehaviour)
};
ENGINE_REGISTER(CSampleWindow);

TEST_F(GameState, CreateManagerObjectMakesOneWindowUnderTheHub) {
    auto* stray = engine::GameObject::Create("stray")->AddComponent<CSampleWindow>();
    // The reference turns false once its object is destroyed, so it can be tested after the stray
    // is gone, where the raw pointer could not.
    engine::Ref<CSampleWindow> strayRef(stray);
    CSampleWindow* window = CManagerHub::CreateManagerObject<CSampleWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject()->name(), "Manager_CSampleWindow");
    EXPECT_EQ(window->transform()->parent(), hub->transform());
    EXPECT_EQ(CManagerHub::CreateManagerObject<CSampleWindow>(), window);
    Frame();
    EXPECT_FALSE(strayRef);  // the one outside the hub is gone

    // With no hub there is no parent for a window, and the call returns null instead of making
    // one.
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_EQ(CManagerHub::CreateManagerObject<CSampleWindow>(), nullptr);
}

// The row lambdas capture nothing, so they report through this list, which the test clears before
// running them.
std::vector<std::string> g_rowsRan;

TEST_F(GameState, TheHubMakesItsRowsInNumberOrderAndAFailingRowIsLoggedAndTheNextRuns) {
    const auto rows = CManagerHub::CreationRows();
    // The search stops at a pair that is equal or falling, so reaching the end proves strictly
    // rising numbers; 1, 2, 2 would fail.
    EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                    return a.number >= b.number;
                }) == rows.end());
    MakeMainController();  // the logger
    CManagerHub* hub = MakeHub();
    ASSERT_NE(hub->GetLoadingController(), nullptr);
    EXPECT_EQ(hub->GetLoadingController()->gameObject(), hub->gameObject());

    g_rowsRan.clear();
    const CManagerHub::TCreationRow custom[] = {{1, "first", [](CManagerHub&) { g_rowsRan.push_back("first"); }},
                                                {2, "broken",
                                                 [](CManagerHub&) {
                                                     // Recorded before the throw, so the list shows that
                                                     // the row was started, and "last" after it shows
                                                     // that the exception did not end the run.
                                                     g_rowsRan.push_back("broken");
                                                     throw engine::NullReferenceError("no prefab");
                                                 }},
                                                {3, "last", [](CManagerHub&) { g_rowsRan.push_back("last"); }}};
    hub->RunCreationRows(custom);
    EXPECT_EQ(g_rowsRan, (std::vector<std::string>{"first", "broken", "last"}));
    EXPECT_TRUE(HasLine("no prefab"));
}

}  // namespace
