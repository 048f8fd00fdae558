/*
 * Drives route changes through the loading controller and checks when they are accepted and what
 * they do to the scene. The fixture gives the scene an active route and a hidden one, and the hub
 * starts in state 2, where changes are refused. Marking three idle monitor channels and delivering
 * the player information moves the hub to main play, state 4, so each test does that before the
 * change it expects to work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CLoadingController.h"
#include "core/CIdleMonitor.h"
#include "core/CLoadingRoute.h"
#include "engine/platform/Screen.h"
#include "guide/CCursorLayers.h"
#include "CoreFixture.h"
#include "PlayerInfoFixture.h"

namespace {

class Loading : public CoreFixture {
protected:
    void SetUp() override {
        monitor = MakeMainController()->GetIdleMonitor();
        hub = MakeHub();
        controller = hub->GetLoadingController();
        ASSERT_NE(controller, nullptr);
        town = engine::GameObject::Create("town")->AddComponent<CLoadingRoute>();
        // The object is "area_7" but the route is named "field", so a lookup by object name would
        // miss it. It is also inactive, and must be found all the same.
        field = engine::GameObject::Create("area_7")->AddComponent<CLoadingRoute>();
        field->SetName("field");
        field->gameObject()->SetActive(false);
        controller->SetRoute(town);
    }
    CIdleMonitor* monitor = nullptr;
    CManagerHub* hub = nullptr;
    CLoadingController* controller = nullptr;
    CLoadingRoute* town = nullptr;
    CLoadingRoute* field = nullptr;
};

TEST_F(Loading, ARouteChangeHappensOnlyDuringMainPlay) {
    controller->GoToRoute("field", "", "");
    EXPECT_EQ(controller->GetRoute(), town);  // state 2: refused

    monitor->MarkActivity(CIdleMonitor::kChannelInventory);

    monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);

    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    // Comes last on purpose: the hub moves to state 4 once the last awaited channel has its data.
    player_info_fixture::Deliver();  // on to main play
    ASSERT_EQ(hub->GetGameState(), 4);
    std::vector<int> states;
    // Used as a probe: it returns false and so vetoes nothing, but it is asked at each
    // recomputation and records the state.
    hub->AddUIVeto(nullptr, [&] {
        states.push_back(hub->GetGameState());
        return false;
    });
    controller->GoToRoute("field", "", "");
    EXPECT_EQ(controller->GetRoute(), field);
    EXPECT_TRUE(field->GetObject()->activeSelf());
    EXPECT_FALSE(town->GetObject()->activeSelf());
    // The whole change happens inside the call: state 6 while it runs, then back to 4.
    EXPECT_EQ(states, (std::vector<int>{6, 4}));
    EXPECT_TRUE(controller->IsIdle());

    // Nothing for an empty name, the current route or an unknown one.
    states.clear();
    controller->GoTo("");
    controller->GoTo("field");
    controller->GoTo("nowhere");
    // No recomputation was recorded, so these three calls left the state alone.
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(controller->GetRoute(), field);
    EXPECT_TRUE(HasLine("warning: route 'nowhere' is not in the scene"));
    // No name was set on this route, and it answers with its object's.
    EXPECT_EQ(town->GetName(), "town");
}

TEST_F(Loading, ARouteChangeHidesTheGameCursorsAndBringsTheSystemCursorBack) {
    CCursorLayers* layers = hub->GetCursorLayers();
    ASSERT_NE(layers, nullptr);
    Frame();
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    layers->Register(hand);
    layers->Show("Hand");
    ASSERT_TRUE(hand->activeSelf());
    ASSERT_FALSE(engine::Screen::showCursor());
    monitor->MarkActivity(CIdleMonitor::kChannelInventory);
    monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    player_info_fixture::Deliver();
    ASSERT_EQ(hub->GetGameState(), 4);
    // Entering main play may have hidden the hand; it is shown again so that the route change has
    // something to hide.
    if (!hand->activeSelf()) layers->Show("Hand");
    ASSERT_TRUE(hand->activeSelf());
    controller->GoToRoute("field", "", "");
    ASSERT_EQ(controller->GetRoute(), field);
    EXPECT_FALSE(hand->activeSelf());
    // The request itself must be withdrawn, not just the object hidden.
    EXPECT_FALSE(CCursorLayers::FindLayer("Hand")->requested);
    EXPECT_TRUE(engine::Screen::showCursor());
}

}  // namespace
