// Where a module 19 run hands over to its neighbours, against the hub and a
// scripted server: the check before a further run and the map's fight check
// pass a short line-up value to the refill window; the refill window's item
// answers continue an automatic run that waits for them; the battle's
// line-up panel hides the window's detail when it accepts and brings the
// window back when it declines.

#include <gtest/gtest.h>

#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "Module19FamilyFixture.h"
#include "data/tables/CItemTable.h"
#include "player/CInventory.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module10/CModule10Window.h"
#include "support/TestPlayerMessages.h"

namespace {

using W = CModule19Window;

class Module19HandOverTest : public Module19FamilyFixture {
protected:
    // The small tonic restores 20 of the third value.
    std::string Table01Text() const override {
        std::string text = kTable01;
        const std::string from = R"("int10":20)";
        text.replace(text.find(from), from.size(), R"("int10":20,"unitValue":20)");
        return text;
    }
    static std::string ItemAnswer(std::uint16_t itemId) {
        std::string m = Msg({3, 104});
        U16(m, itemId);
        m += Msg({3});
        U16(m, 1);
        return m + U32Bytes(0);
    }
    // The automatic mode with its recovery switches on.
    static void AutoRecovery() {
        CAccountSettings* settings = AppGlobals::GetAccountSettings();
        settings->SetAutoMode(true, false);
        settings->SetFlagB(true);
        settings->SetSwitchA(true);
        settings->SetSwitchB(true);
        settings->SetSwitchC(true);
    }
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        LoadTable(CItemTable::kTableName, R"(3
[{"id":501,"name":"Crystal","valueA":31,"valueB":32,"slotValue":28},
 {"id":502,"name":"Pearl","valueA":31,"valueB":32,"slotValue":28},
 {"id":503,"name":"Amber","valueA":31,"valueB":32,"slotValue":28}])");
        ASSERT_TRUE(mc->GetTableRegistry()->ItemTable()->Load());
        LoadTexts({{W::kTextNoSlots, "No line-up"}});
        LoadGroupAndShow(7, {{701, 40}, {702, 0}, {703, 0}});
        window->SelectEntry(TModule19Entry{701, 0, 0, 40});
        // Enough of the first value for the entry's cost.
        Session().SetStat1(30);
        slots = hub->GetSlotListWindow();
        ASSERT_NE(slots, nullptr);
        // The account settings start (and reset) on the frame after they are made.
        ASSERT_NE(AppGlobals::GetAccountSettings(), nullptr);
        Frame();
    }

    // One item, or three, in front; the line-up's cheapest value comes back.
    std::int32_t GiveLineUp(int count = 1) {
        std::vector<testing_support::TTestSlot> items;
        for (int i = 0; i < count; ++i)
            items.push_back({.uniqueId = static_cast<std::uint16_t>(3 + i), .itemId = static_cast<std::uint16_t>(501 + i)});
        AppGlobals::GetInventory()->OnInventoryMessage(testing_support::FullSlotListMessage(items));
        for (int i = 0; i < count; ++i) slots->SetPositionEntry(0, 1 + i, static_cast<std::uint16_t>(3 + i));
        std::int32_t cheapest = 0;
        EXPECT_NE(slots->SumSlotValues(cheapest), 0);
        EXPECT_GT(cheapest, 0);
        return cheapest;
    }
    // With three in front (84 in all), 34 of the third value counts them all
    // and lacks 50: three small tonics or one full tonic.
    static constexpr std::int32_t kShortOfThree = 34;
    static constexpr std::int32_t kThreeTotal = 84;
    std::size_t Continues() {
        Flush();
        return Sent(19, 7).size();
    }

    CSlotListWindow* slots = nullptr;
};

TEST_F(Module19HandOverTest, TheCheckBeforeAFurtherRunContinuesOrHandsTheCheapestValueToTheRefillWindow) {
    const std::int32_t cheapest = GiveLineUp();
    struct TCase {
        const char* what;
        std::int32_t current;
        bool autoMode;
        bool refillReady;
        std::int32_t outcome;
        bool continued;
        bool refillOpened;
        bool stopped;
    } cases[] = {
        {"the third value covers the cheapest", cheapest, false, true, 2, true, false, false},
        {"short, the refill window ready", cheapest - 1, false, true, 1, false, true, false},
        {"short, no refill possible", cheapest - 1, false, false, 2, true, false, false},
        {"short in the automatic mode", cheapest - 1, true, true, 0, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Session().SetStat3(c.current);
        Session().SetStat4(cheapest + 10);
        AppGlobals::GetAccountSettings()->SetAutoMode(c.autoMode, false);
        refill->SetFlag(c.refillReady ? 1 : 0);
        const std::size_t continues = Continues();
        Flush();
        const std::size_t stops = Sent(19, 12).size();
        std::int32_t outcome = -1;
        EXPECT_EQ(window->ValidateStart(outcome), c.outcome == 2);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(Continues(), continues + (c.continued ? 1 : 0));
        EXPECT_EQ(Sent(19, 12).size(), stops + 1 + (c.stopped ? 1 : 0)) << "the stop and the flush marker";
        EXPECT_EQ(refill->GetRoot() != nullptr, c.refillOpened);
        if (c.refillOpened) {
            EXPECT_EQ(refill->GetMode(), 2);
            EXPECT_EQ(refill->GetRequired(), cheapest);
            refill->Close();
        }
        controller->ClearSessionMode();
    }
}

TEST_F(Module19HandOverTest, TheMapsFightCheckHandsAShortLineUpValueToTheRefillWindow) {
    const std::int32_t cheapest = GiveLineUp();
    Session().SetModule10Option(2);
    struct TCase {
        const char* what;
        std::int32_t current;
        bool refillReady;
        bool canStart;
    } cases[] = {
        {"covered", cheapest, true, true},
        {"short, the refill window ready: it opens instead", cheapest - 1, true, false},
        {"short, no refill possible: the fight goes on", cheapest - 1, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Session().SetStat3(c.current);
        refill->SetFlag(c.refillReady ? 1 : 0);
        const std::size_t tips = Tips().size();
        EXPECT_EQ(CModule10Window::CanStart(), c.canStart);
        EXPECT_EQ(Tips().size(), tips) << "no tip on this path";
        EXPECT_EQ(refill->GetRoot() != nullptr, !c.canStart);
        if (!c.canStart) {
            EXPECT_EQ(refill->GetMode(), 2);
            EXPECT_EQ(refill->GetRequired(), cheapest);
            refill->Close();
        }
    }
}

TEST_F(Module19HandOverTest, ItemAnswersContinueTheAutomaticRunThatWaitsForThemOnce) {
    GiveLineUp(3);
    struct TCase {
        const char* what;
        std::vector<TModule3Cmd69Entry> held;
        std::uint16_t answered;
        int continuesAfter;
    } cases[] = {
        {"a full tonic: its first answer", {{1, 10002, 1, 0}}, 10002, 1},
        {"three small tonics: the third answer", {{2, 20002, 5, 0}}, 20002, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Continues();
        AutoRecovery();
        Session().SetStat3(kShortOfThree);
        Session().SetStat4(kThreeTotal + 10);
        slots->RecomputeTotals();
        ASSERT_EQ(slots->GetCappedCost(), kThreeTotal);
        Hold(c.held);
        std::int32_t outcome = -1;
        ASSERT_TRUE(window->ValidateStart(outcome));
        EXPECT_EQ(outcome, 0) << "the run waits for the answers";
        EXPECT_EQ(Continues(), before);
        for (int answer = 1; answer <= 4; ++answer) {
            refill->OnCmd104(ItemAnswer(c.answered));
            EXPECT_EQ(Continues(), before + (answer >= c.continuesAfter ? 1 : 0)) << "answer " << answer;
        }
        EXPECT_FALSE(window->GetRecoveryPending());
        EXPECT_EQ(window->GetRecoveryCountdown(), -1);
        controller->ClearSessionMode();
        window->SetDetailPanelActive(true);
    }
}

TEST_F(Module19HandOverTest, TheLineUpPanelHidesTheDetailWhenItAcceptsAndBringsTheWindowBackWhenItDeclines) {
    CBattleController* battle = hub->GetBattleController();
    CLineupPanel* panel = battle ? battle->GetLineupPanel() : nullptr;
    ASSERT_NE(panel, nullptr);
    GiveLineUp(3);
    const std::string offer = Msg({10, 12}) + std::string("\x07\x00\x02", 3) + U32Bytes(0x01020304) +
                              U32Bytes(5) + U32Bytes(9) + U32Bytes(600);
    const std::string accept = Msg({10, 13}) + U32Bytes(0x01020304);

    // The run's start hides the detail; the accept keeps it hidden.
    controller->StartSession();
    ASSERT_FALSE(window->IsDetailPanelActive());
    window->SetDetailPanelActive(true);
    panel->OnOfferMessage(offer, 2);
    Session().SetStat3(kThreeTotal);
    ASSERT_TRUE(panel->TryAccept());
    ASSERT_TRUE(SentUntil(10, 13, 1));
    EXPECT_EQ(Sent(10, 13).back(), accept);
    EXPECT_FALSE(window->IsDetailPanelActive());

    // A decline shows the detail again and closes the run's view.
    ASSERT_EQ(controller->GetSessionMode(), 1);
    panel->Decline();
    ASSERT_TRUE(SentUntil(10, 14, 1));
    EXPECT_TRUE(window->IsDetailPanelActive());
    EXPECT_EQ(controller->GetSessionMode(), 0);

    // In the automatic mode the accept may wait for a full tonic's answer.
    AutoRecovery();
    Session().SetStat3(kShortOfThree);
    Session().SetStat4(kThreeTotal + 10);
    Hold({{1, 10002, 1, 0}});
    panel->OnOfferMessage(offer, 2);
    ASSERT_TRUE(panel->TryAccept());
    Flush();
    EXPECT_EQ(Sent(10, 13).size(), 1u) << "nothing until the answer";
    refill->OnCmd104(ItemAnswer(10002));
    ASSERT_TRUE(SentUntil(10, 13, 2));
    refill->OnCmd104(ItemAnswer(10002));
    Flush();
    EXPECT_EQ(Sent(10, 13).size(), 2u) << "one accept";
}

}  // namespace
