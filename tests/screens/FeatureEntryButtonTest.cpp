// The unlock goal button names the first goal of the goal list not yet
// unlocked, shows how many rows have become available, hides itself below
// the goal's level and runs nothing when its event cannot run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CIdleMonitor.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable07.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/TEventContent.h"
#include "feedback/CWaitIndicator.h"
#include "player/CUnlockTree.h"
#include "player/PlayerFixture.h"
#include "screens/main/CFeatureEntryButton.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace {

// Feeds a generated goal list to the table registry, builds the hub and checks which goal its
// button shows and when the button is visible. Goals writes the table text, SetUp installs the
// event that the goals point to, and Start loads the table, makes the hub and waits until the
// button is ready. The tests then change the session's unlock tree, level or events and read the
// button back. Start has to run before button is used, and a change to the installed events
// belongs before Start.
constexpr std::int32_t kGoalEvent = 900100;

// Goals 1 to 3 (serials of the goal list), each with its event and level.
std::string Goals(int count, int levelOfSecond = 1) {
    // The table text is a row count, a line break and a JSON array. Goal 2 of Goals(3, 8) gets id
    // 11 + 1 = 12, serial 2 and level 8, while goals 1 and 3 keep level 1.
    std::string text = std::to_string(count) + "\n[";
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(10 + i) + ",\"name\":\"Goal" +
                std::to_string(i) + "\",\"key2\":" + std::to_string(10 + i) + ",\"requiredLevel\":" +
                std::to_string(i == 2 ? levelOfSecond : 1) + ",\"key3\":" + std::to_string(i) +
                ",\"reverseFlag\":" + std::to_string(kGoalEvent) + "}";
    return text + "]";
}

class FeatureEntryButtonTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Session().SetLevel(5);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        TEventContent goal;
        goal.Id = kGoalEvent;
        // The count handed to InstallEvents matches the vector's size, with a default row after
        // the goal's event.
        std::vector<TEventContent> rows{goal, TEventContent{}};
        manager->InstallEvents(2, &rows);
    }

    void Start(const std::string& goals) {
        // The counter gives each Start call its own bundle name.
        const std::string bundle = "goals_" + std::to_string(++bundles);
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), bundle,
                                            {{std::string(CDataTable07::kTableName), goals}});
        // The table is loaded before the hub is made, so the button finds its goals when it comes
        // up with the hub.
        ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
        mc->GetTableRegistry()->BundleTextStore()->Remove(bundle);
        hub = MakeHub();
        Frame();
        button = hub->GetFeatureEntryButton();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetRoot(), nullptr);
        // Table loading can leave the wait indicator busy, so the game state is refreshed only
        // after it goes idle. A missing indicator counts as idle.
        ASSERT_TRUE(FramesUntil([] {
            const CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
            return !wait || !wait->IsBusy();
        }));
        hub->RefreshGameState();
    }

    std::string Label(const char* path) const {
        return button->GetRoot()->transform()->Find(path)->gameObject()->GetComponent<UILabel>()->text();
    }

    CUnlockTree& Tree() { return Session().GetUnlockTree(); }

    CEventManager* manager = nullptr;
    CManagerHub* hub = nullptr;
    CFeatureEntryButton* button = nullptr;
    int bundles = 0;
};

TEST_F(FeatureEntryButtonTest, TheButtonNamesTheFirstGoalNotUnlockedAndWalksToTheEnd) {
    Start(Goals(3));
    // The leading 0 fills index 0, so a goal's serial is also its index in this list.
    EXPECT_EQ(button->GetGoalIds(), (std::vector<std::uint32_t>{0, 11, 12, 13}));
    button->RefreshBadge();
    EXPECT_EQ(button->GetGoalIndex(), 1);
    EXPECT_EQ(Label("FullPage/GoalLabel"), "Goal1");
    EXPECT_TRUE(button->IsShown());

    Tree().SetUnlocked(11, true, false);
    // SetUnlocked only changes the tree here; OnChanged is the call after which the button is
    // expected to have moved on.
    Tree().OnChanged();
    EXPECT_EQ(button->GetGoalIndex(), 2);
    EXPECT_EQ(Label("FullPage/GoalLabel"), "Goal2");

    Tree().SetUnlocked(12, true, false);
    Tree().SetUnlocked(13, true, false);
    Tree().OnChanged();
    // Two unlocks followed by one OnChanged carry the index from 2 past goal 3 to 4, one beyond
    // the last serial, where there is no row to show.
    EXPECT_EQ(button->GetGoalIndex(), 4);
    EXPECT_EQ(button->GetCurrentRow(), nullptr);
    EXPECT_FALSE(button->IsShown());

    button->Reset();
    EXPECT_EQ(button->GetGoalIndex(), 1);
    EXPECT_EQ(button->GetCurrentRow(), nullptr);
}

TEST_F(FeatureEntryButtonTest, AGoalAboveThePlayersLevelKeepsTheButtonHiddenUntilItIsReached) {
    // The player is at level 5 from SetUp, so the second goal's level of 8 is out of reach until
    // SetLevel(8).
    Start(Goals(3, 8));
    Tree().SetUnlocked(11, true, false);
    Tree().OnChanged();
    ASSERT_EQ(button->GetGoalIndex(), 2);
    EXPECT_EQ(button->GetRequiredLevel(), 8);
    EXPECT_FALSE(button->IsShown());
    Session().SetLevel(8);
    button->UpdateVisibility();
    EXPECT_TRUE(button->IsShown());
}

TEST_F(FeatureEntryButtonTest, AGoalWhoseEventIsNotListedKeepsTheButtonHidden) {
    std::vector<TEventContent> none{TEventContent{}};
    // Installing only a default row before Start leaves kGoalEvent out of the list, although both
    // goals still name it.
    manager->InstallEvents(1, &none);
    Start(Goals(2));
    button->RefreshBadge();
    EXPECT_FALSE(button->IsGoalEventAvailable());
    EXPECT_FALSE(button->IsShown());
}

TEST_F(FeatureEntryButtonTest, BothCountLabelsShowTheAvailableRowsUpTo99) {
    // All 120 goals need level 1 and are available at level 5, so the count passes the limit and
    // both labels must stop at 99.
    Start(Goals(120));
    button->RefreshBadge();
    EXPECT_EQ(Label("FullPage/CountLabel"), "99");
    EXPECT_EQ(Label("CompactPage/CountLabel"), "99");
    button->ShowCompactPage();
    EXPECT_FALSE(button->GetRoot()->transform()->Find("FullPage")->gameObject()->activeSelf());
    EXPECT_TRUE(button->GetRoot()->transform()->Find("CompactPage")->gameObject()->activeSelf());
}

}  // namespace
