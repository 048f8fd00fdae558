/*
 * Tests the battle's result panel: the order in which its parts come up, the look a reset gives
 * them, the numbers a result message puts into them and the rows made for rewards. The fixture
 * builds a panel by hand, hands its parts to the controller and feeds it whole result messages
 * through ParseResult. The reveal is then driven by frames, since its steps wait for short tweens.
 * Tests of the side life and the automatic close use the same fixture.
 */
#include <gtest/gtest.h>

#include "BattlePlayFixture.h"
#include "services/CGameFormula.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISlider.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

using namespace battle_play_test;

// The result panel's parts with one tween each where the reveal waits on one.
class BattleResultPanelTest : public BattlePlayFixture {
protected:
    // Parts are built and placed first, then hidden, and handed to the controller last. The places
    // given here matter later: the tests expect group B to move to the list's height and to return
    // to its own.
    BattleResultPanelTest() {
        panel = engine::GameObject::Create("ResultPanel");
        parts.groupA = Node(panel, "GroupA");
        // The order in the array counts: index 1 carries the tween the reveal waits for, and index
        // 2 is the label that receives the shown value. Group B below is built the same way.
        parts.groupAParts = {Sprite(parts.groupA, "A1"), Tweened(parts.groupA, "A2"), Label(parts.groupA, "A3")};
        parts.groupB = Node(panel, "GroupB");
        // The height 77 differs from the list's -40, so a test can tell whether group B was moved,
        // and the x of 5 shows that a move leaves x alone.
        parts.groupB->transform()->set_localPosition(engine::Vector3(5.0f, 77.0f, 0.0f));
        parts.groupBParts = {Sprite(parts.groupB, "B1"), Tweened(parts.groupB, "B2"), Label(parts.groupB, "B3")};
        engine::GameObject* list = Node(panel, "ListView");
        list->transform()->set_localPosition(engine::Vector3(0.0f, -40.0f, 0.0f));
        parts.listView = list->AddComponent<UISprite>();
        parts.statsRoot = Node(panel, "Stats");
        parts.statsBar = Node(parts.statsRoot, "Bar")->AddComponent<UISlider>();
        // Indexes 0 to 3 are sprites and 4 to 7 are labels, while the object names count from 1,
        // so stats[4] is "Stats5". The tests read the gained experience from index 4, the shown
        // level from 5 and 6 and the level before the gain from 7.
        for (int i = 0; i < 4; ++i) parts.stats[i] = Sprite(parts.statsRoot, "Stats" + std::to_string(i + 1));
        for (int i = 4; i < 8; ++i) parts.stats[i] = Label(parts.statsRoot, "Stats" + std::to_string(i + 1));
        Tween(parts.stats[4]);
        Tween(parts.stats[6]);
        parts.bonusRoot = Node(panel, "Bonus");
        parts.bonus1 = Sprite(parts.bonusRoot, "Bonus1");
        parts.bonus2 = Sprite(parts.bonusRoot, "Bonus2");
        Tween(parts.bonus2);
        parts.extra = Node(panel, "Extra");
        parts.replayButton = Node(panel, "Replay")->AddComponent<CImageButton>();
        parts.closeButton = Node(panel, "Close")->AddComponent<CImageButton>();
        // Everything starts hidden, so an active part later on means that the reveal turned it on.
        // The two buttons are switched through their components instead, which is why the tests
        // ask them for enabled().
        for (engine::GameObject* hidden : {parts.groupA, parts.groupB, parts.statsRoot, parts.bonusRoot, parts.extra})
            hidden->SetActive(false);
        CCommonUtil::SetComponentActive(parts.replayButton, false);
        CCommonUtil::SetComponentActive(parts.closeButton, false);
        battle->SetResultPanelParts(parts);
    }

    static engine::GameObject* Node(engine::GameObject* parent, std::string name) {
        auto* go = engine::GameObject::Create(std::move(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static engine::GameObject* Sprite(engine::GameObject* parent, std::string name) {
        engine::GameObject* go = Node(parent, std::move(name));
        go->AddComponent<UISprite>();
        return go;
    }
    static engine::GameObject* Label(engine::GameObject* parent, std::string name) {
        engine::GameObject* go = Node(parent, std::move(name));
        go->AddComponent<UILabel>();
        return go;
    }
    static void Tween(engine::GameObject* go) {
        auto* tween = go->AddComponent<TweenPosition>();
        // A quarter of a second spans more than two of the 0.1 s frames used below, so a step that
        // waits for a tween shows up in a later frame than the step before it.
        tween->duration = 0.25f;
        tween->to = engine::Vector3(0.0f, 10.0f, 0.0f);
        // Left disabled so that the tween does not run before the reveal starts it.
        tween->set_enabled(false);
    }
    static engine::GameObject* Tweened(engine::GameObject* parent, std::string name) {
        engine::GameObject* go = Sprite(parent, std::move(name));
        Tween(go);
        return go;
    }

    // The level section of a result: level, gained experience, shown value.
    void Level(std::uint8_t level, std::uint32_t gained) {
        // A complete result message: module 10, command 7 and outcome 1, then no final values and
        // no final states, the level section, an empty item section and no rewards. The header
        // bytes are included because ParseResult gets a reader at the start of the record.
        const std::string message = TBytes()
                                        .U8(10).U8(7).U8(1)
                                        .U8(0)
                                        .U8(0)
                                        .U8(level).U32(gained).I32(42)
                                        .U8(0).U8(0).U16(0).U16(0)
                                        .U8(0)
                                        .out;
        CPacketReader reader(message);
        ASSERT_TRUE(battle->ParseResult(reader));
    }
    std::string Text(engine::GameObject* go) const { return go->GetComponent<UILabel>()->text(); }

    // Frames of 0.1 s until `done`, at most 5 s; the order parts came up in.
    std::vector<std::string> RunUntilButtons() {
        // Names are collected in the order they are first seen active. Parts that come up within
        // the same frame are listed in the order of the note calls, so such a tie looks like
        // groups, stats, bonus whichever was first.
        std::vector<std::string> order;
        auto note = [&](engine::GameObject* go, const char* name) {
            if (go->activeSelf() && std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        };
        // Fifty frames of 0.1 s make the 5 s limit. If the reveal never finishes, "buttons" is
        // missing from the list and the caller's comparison fails instead of the test hanging.
        for (int i = 0; i < 50 && !battle->IsResultShown(); ++i) {
            Frame(0.1);
            note(parts.groupA, "groups");
            note(parts.statsRoot, "stats");
            note(parts.bonusRoot, "bonus");
        }
        if (battle->IsResultShown()) order.push_back("buttons");
        return order;
    }

    engine::GameObject* panel = nullptr;
    CBattleController::TResultPanelParts parts;
};

TEST_F(BattleResultPanelTest, WithoutALevelGainedTheStatsLeadToTheButtons) {
    Level(3, 0);
    // Group A is up as soon as this call returns, before any frame has passed. The stats are not,
    // because they follow the tween.
    battle->RevealResultGroups(nullptr);
    EXPECT_TRUE(parts.groupA->activeSelf());
    EXPECT_FALSE(parts.statsRoot->activeSelf()) << "the stats wait for the group's tween";
    EXPECT_EQ(RunUntilButtons(), (std::vector<std::string>{"groups", "stats", "buttons"}));
    EXPECT_TRUE(parts.extra->activeSelf());
    EXPECT_TRUE(parts.closeButton->enabled());
    EXPECT_FALSE(parts.stats[6]->activeSelf()) << "no new level shown";
    EXPECT_FALSE(battle->IsAutoClose());
}

TEST_F(BattleResultPanelTest, WithALevelGainedTheBonusComesBeforeTheButtons) {
    // The gain is far more than level 3 needs, so at least one level is gained and the bonus step
    // is part of the reveal.
    Level(3, 1000000);
    battle->RevealResultGroups(nullptr);
    EXPECT_EQ(RunUntilButtons(), (std::vector<std::string>{"groups", "stats", "bonus", "buttons"}));
    EXPECT_TRUE(parts.stats[6]->activeSelf());
    EXPECT_TRUE(parts.replayButton->enabled());
}

TEST_F(BattleResultPanelTest, GroupBWithoutRewardRowsStandsAtTheListsHeight) {
    // No result is parsed in this test, so there are no reward rows and group B takes the height
    // of the list.
    battle->SetShowResultGroupB(1);
    battle->RevealResultGroups(nullptr);
    EXPECT_TRUE(parts.groupB->activeSelf());
    EXPECT_FLOAT_EQ(parts.groupB->transform()->localPosition().y, -40.0f);
    EXPECT_FLOAT_EQ(parts.groupB->transform()->localPosition().x, 5.0f);
    battle->ResetResultPanel();
    EXPECT_FALSE(parts.groupB->activeSelf());
    EXPECT_FLOAT_EQ(parts.groupB->transform()->localPosition().y, 77.0f) << "back at its start height";
}

TEST_F(BattleResultPanelTest, AResetHidesEveryPartAtItsStartLook) {
    Level(3, 1000000);
    battle->RevealResultGroups(nullptr);
    // The reveal runs to its end first, so the reset has moved, scaled and faded parts to put
    // back. The order returned here is not checked.
    RunUntilButtons();
    battle->ResetResultPanel();
    for (engine::GameObject* go : {parts.groupA, parts.groupB, parts.statsRoot, parts.bonusRoot})
        EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_EQ(parts.groupAParts[1]->transform()->localPosition(), engine::Vector3(0.0f, 160.0f, 0.0f));
    EXPECT_EQ(parts.stats[0]->transform()->localPosition(), engine::Vector3(-293.0f, -272.0f, 0.0f));
    EXPECT_EQ(parts.stats[5]->transform()->localScale(), engine::Vector3(62.0f, 62.0f, 1.0f));
    EXPECT_EQ(parts.bonus1->transform()->localScale(), engine::Vector3(915.0f, 442.0f, 1.0f));
    EXPECT_FLOAT_EQ(parts.stats[4]->GetComponent<UILabel>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(parts.bonus2->GetComponent<UISprite>()->alpha(), 0.0f);
    EXPECT_EQ(parts.groupBParts[1]->transform()->localPosition(), engine::Vector3(0.0f, 105.0f, 0.0f));
}

TEST_F(BattleResultPanelTest, TheLevelSectionCountsGainedLevelsAndStopsAtTheTop) {
    // The experience needed to leave a level is the step sum for the level after it. Using the
    // same formula as the expected values keeps the cases valid when the step costs change.
    const auto need = [](int level) { return static_cast<std::uint32_t>(CGameFormula::SumStepCosts(level + 1)); };
    struct TCase {
        const char* what;
        std::uint8_t level;
        std::uint32_t gained;
        std::string shownLevel;
        // The expected slider value, or a negative number when the slider is not checked. With
        // need(3) + 2 gained at level 3, need(3) is used up by the step to level 4 and the
        // remaining 2 count against need(4).
        float bar;
    } cases[] = {
        {"short of the next level", 3, need(3) - 1, "3", static_cast<float>(need(3) - 1) / static_cast<float>(need(3))},
        {"one level up", 3, need(3) + 2, "4", 2.0f / static_cast<float>(need(4))},
        {"the top level shows no gain", 255, 4000000000u, "255", -1.0f},
        // Above the last step every level needs the same; the count ends at the top level.
        {"a huge gain high up ends at the top", 200, 4000000000u, "255", -1.0f},
    };
    // The cases share one controller and one panel, so each message must replace the texts the
    // previous case left behind.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.level, c.gained);
        EXPECT_EQ(Text(parts.groupAParts[2]), "42");
        // The gain is shown as an unsigned number. 4000000000 does not fit a signed 32-bit
        // integer, so a signed conversion on the way would show up here as a negative text.
        EXPECT_EQ(Text(parts.stats[4]), std::to_string(c.gained));
        EXPECT_EQ(Text(parts.stats[7]), std::to_string(c.level));
        EXPECT_EQ(Text(parts.stats[5]), c.shownLevel);
        EXPECT_EQ(Text(parts.stats[6]), c.shownLevel);
        if (c.bar >= 0.0f) {
            EXPECT_FLOAT_EQ(parts.statsBar->sliderValue(), c.bar);
        }
    }
}

TEST_F(BattleResultPanelTest, ZeroingASideTakesEveryUnitThereToNoLife) {
    CBattleUnitView* left = Place(2, 40);
    CBattleUnitView* right = Place(7, 40);
    // Side 3 matches neither unit's side, and the left unit keeps its life. Side 2 then reaches
    // slot 7 but not slot 2.
    battle->ZeroSideLife(3);
    EXPECT_EQ(left->GetHp(), 40);
    battle->ZeroSideLife(2);
    EXPECT_EQ(right->GetHp(), 0);
    EXPECT_EQ(left->GetHp(), 40);
}

}  // namespace

namespace {

TEST_F(BattleResultPanelTest, TheAutomaticCloseComesOneSecondLater) {
    battle->SetAutoClose(true);
    EXPECT_TRUE(battle->IsAutoClose());
    EXPECT_TRUE(battle->IsInvoking(CBattleController::kAutoCloseMethod));
    // The two waits bracket the one-second delay: after 0.9 s the call is still pending, after 1.1
    // s it is gone.
    Seconds(0.9);
    EXPECT_TRUE(battle->IsInvoking(CBattleController::kAutoCloseMethod));
    Seconds(0.2);
    EXPECT_FALSE(battle->IsInvoking(CBattleController::kAutoCloseMethod));
    EXPECT_FALSE(Logged(std::string(CBattleController::kAutoCloseMethod))) << "the method is found by its name";
}

}  // namespace

namespace {

// Adds a reward row to the panel. The base constructor has already handed over the parts without
// one, so they are handed over a second time once listItemObject is set. The children carry the
// names from the controller's constants.
class BattleRewardRowsTest : public BattleResultPanelTest {
protected:
    BattleRewardRowsTest() {
        row = Node(panel, "RewardRow");
        row->transform()->set_localPosition(engine::Vector3(10.0f, 200.0f, 0.0f));
        auto* rowPanel = Node(row, std::string(CBattleController::kRewardPanelName));
        rowPanel->AddComponent<UIPanel>();
        auto* placeholder = Sprite(rowPanel, std::string(CBattleController::kRewardPlaceholderName));
        Tween(placeholder);
        Label(row, std::string(CBattleController::kRewardAmountName));
        parts.listItemObject = row;
        battle->SetResultPanelParts(parts);
    }
    void Rewards(const std::vector<std::tuple<std::uint8_t, std::uint16_t, std::uint8_t>>& entries) {
        // An entry is 4 bytes: kind, a two-byte id and the amount. The entry count is one byte, so
        // at most 255 entries can be described.
        TBytes list;
        list.U8(static_cast<std::uint8_t>(entries.size()));
        for (const auto& [kind, id, amount] : entries) list.U8(kind).U16(id).U8(amount);
        const std::string message = TBytes()
                                        .U8(10).U8(7).U8(1).U8(0).U8(0)
                                        .U8(1).U32(0).I32(0)
                                        .U8(0).U8(0).U16(0).U16(0)
                                        .Raw(list.out)
                                        .out;
        CPacketReader reader(message);
        ASSERT_TRUE(battle->ParseResult(reader));
    }
    engine::GameObject* row = nullptr;
};

TEST_F(BattleRewardRowsTest, KindOneEntriesGetRowsEach125Lower) {
    Rewards({{1, 301, 2}, {2, 302, 1}, {1, 303, 4}, {1, 304, 9}});
    ASSERT_EQ(battle->GetRewardEntries().size(), 4u) << "every entry is kept";
    // This local name hides the fixture's array of item rows. The reference is not used after the
    // second result below, which rebuilds the list; the rows are fetched again there.
    const auto& rows = battle->GetRewardRows();
    ASSERT_EQ(rows.size(), 3u) << "only kind 1 entries get a row";
    EXPECT_EQ(rows[0].get(), row);
    // Each row stands 125 below the one before: 200, 75, -50. The step counts rows and not
    // entries, so the kind 2 entry in second place leaves no gap.
    const float heights[] = {200.0f, 75.0f, -50.0f};
    const char* amounts[] = {"2", "4", "9"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::Vector3 p = rows[i]->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.y, heights[i]) << i;
        EXPECT_FLOAT_EQ(p.x, 10.0f) << i;
        auto* label = CCommonUtil::FindChildComponent<UILabel>(rows[i].get(), CBattleController::kRewardAmountName);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), amounts[i]);
    }
    EXPECT_EQ(rows[1]->GetComponent<UIPanel>(), nullptr);

    // The next result drops the copies and starts from the first row again.
    Rewards({{1, 305, 1}});
    ASSERT_EQ(battle->GetRewardRows().size(), 1u);
    EXPECT_EQ(battle->GetRewardRows()[0].get(), row);
}

}  // namespace
