// The module 42 list window on its prefab: rows per tab from the
// controller's lists, the row pool, the per-tab scroll memory, the notice,
// the 42/1 open and close, the gauges, and what a tapped row leads to.

#include <gtest/gtest.h>

#include "RankingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "features/module42/CModule42Controller.h"
#include "player/CPlayerInfo.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "ui/CImageButton.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace module42_list_window_test {

using W = CModule42ListWindow;

// Drives the list window by messages and direct calls. Lists delivers both of the controller's
// lists, OpenList opens the window through the registry and runs a frame, and the tests then call
// the window's tab, row and button handlers and read back rows, pool, panel position and sent
// messages. The window object comes from the hub and outlives its root: after a close the root is
// null, while pool and scroll memory can still be read. Part and PanelY look below the root, so
// they need an open window. Lists may arrive before or after the opening.
class Module42ListWindowTest : public RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        window = hub->GetModule42ListWindow();
        ASSERT_NE(window, nullptr);
        module42 = mc->GetModule42Controller();
    }
    void OpenList() {
        Open(W::kClassName);
        ASSERT_NE(window->GetRoot(), nullptr) << testing::PrintToString(Lines());
    }
    // Sends both lists, so a call with one argument also empties the second one. Each delivery
    // replaces what was there: 30 entries after 35 leave tab 2 with no rows.
    void Lists(const std::vector<TEntry>& first, const std::vector<TEntry>& second = {}) {
        Deliver({ListMessage(3, first), ListMessage(4, second)});
    }
    engine::GameObject* Part(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    // Counts clones by their own active flag, so an inactive parent does not change the result.
    std::size_t ActivePool() const {
        std::size_t n = 0;
        for (const auto& go : window->GetPool()) n += ActiveSelf(go.get()) ? 1 : 0;
        return n;
    }
    float PanelY() const { return window->GetScrollPanel()->transform()->localPosition().y; }

    W* window = nullptr;
    CModule42Controller* module42 = nullptr;
};

TEST_F(Module42ListWindowTest, EachTabShowsItsShareOfTheListsWithoutRank0Entries) {
    struct TCase {
        int first;      // entries of the first list, ranked 1 on
        int second;     // entries of the second list
        int tab;
        std::size_t rows;
        int firstRank;  // of the first row shown
    };
    // Tab 1 takes the first list's ranks 1 to 30 and tab 2 those from 31 on, so 35 entries give
    // tab 2 five rows that start at rank 31. Tab 3 shows the second list from its rank 1.
    const TCase cases[] = {
        {31, 0, 1, 30, 1}, {30, 0, 1, 30, 1}, {35, 0, 2, 5, 31}, {30, 0, 2, 0, 0},
        {5, 4, 3, 4, 1},   {0, 0, 3, 0, 0},
    };
    // The window stays open over all cases, so each case must also clear the rows of the one
    // before.
    OpenList();
    for (const TCase& c : cases) {
        Lists(Ranked(c.first), Ranked(c.second));
        window->OnTabSelected(c.tab);
        // The first two cases both use tab 1. The explicit rebuild keeps the check independent of
        // what selecting the tab already shown does.
        window->RebuildList(c.tab);
        const auto& rows = window->GetRows();
        ASSERT_EQ(rows.size(), c.rows) << c.first << " on tab " << c.tab;
        EXPECT_EQ(ActiveSelf(window->GetTemplateRow()), c.rows > 0);
        // The template row shows the first entry and clones show the rest: 30 rows need 29 clones.
        // Zero rows are handled apart because 0 - 1 would wrap in std::size_t.
        EXPECT_EQ(ActivePool(), c.rows > 0 ? c.rows - 1 : 0);
        if (c.rows == 0) continue;
        EXPECT_EQ(rows[0]->GetRank(), c.firstRank);
        EXPECT_EQ(rows[0]->GetView(), window->GetTemplateRow());
        if (c.rows > 1) {
            EXPECT_EQ(rows[1]->GetView(), window->GetPool()[0].get());
        }
    }
    // Rank 0 marks an empty entry; an icon of 0 shows item 10000.
    std::vector<TEntry> gaps = Ranked(4);
    gaps[1].rank = 0;
    gaps[2].icon = 0;
    Lists(gaps);
    window->OnTabSelected(1);
    // Of the ranks 1, 0, 3, 4 the second is dropped, so rows[1] is the entry with rank 3, the same
    // one whose icon was set to 0.
    ASSERT_EQ(window->GetRows().size(), 3u);
    EXPECT_EQ(window->GetRows()[1]->GetRank(), 3);
    EXPECT_EQ(window->GetRows()[1]->GetIconId(), W::kNoIconItem);
    // The number in the name is the row's place, 2, and not its rank, 3.
    EXPECT_EQ(window->GetRows()[1]->GetView()->name(), "Row002_pooled");
    // The pool only grows: 29 clones made above, never one more.
    EXPECT_EQ(window->GetPool().size(), 29u);
}

TEST_F(Module42ListWindowTest, EveryOpeningSaysSoAndStartsOnTab1AtTheTopBehindAScreenCollider) {
    // Delivered while the window is closed; the opening has to pick the lists up from the
    // controller.
    Lists(Ranked(35));
    OpenList();
    EXPECT_EQ(window->GetTab(), 1);
    EXPECT_FLOAT_EQ(PanelY(), W::kTopY);
    const auto* blocker = window->GetRoot()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->size(), engine::Vector3(static_cast<float>(engine::Screen::width()),
                                               static_cast<float>(engine::Screen::height()), 1.0f));
    // Tab 2 holds ranks 31 to 35. Leaving it selected at the close makes the return to tab 1, from
    // 5 rows to 30, visible after the next opening.
    window->OnTabSelected(2);
    EXPECT_EQ(window->GetRows().size(), 5u);

    window->RequestClose();
    EXPECT_EQ(window->GetRoot(), nullptr);
    // The pool waits under the UI anchor, inactive.
    ASSERT_FALSE(window->GetPool().empty());
    // Looks the sprite up anew at each call, because the same clone is checked while parked and
    // again under the new root.
    const auto rowSprite = [&] {
        return CCommonUtil::FindChildComponent<UISprite>(window->GetPool()[0].get(), CModule42ListRow::kSpriteName);
    };
    for (const auto& go : window->GetPool()) {
        EXPECT_EQ(go->transform()->parent(), anchor->transform());
        EXPECT_FALSE(go->activeSelf());
    }
    EXPECT_EQ(rowSprite()->atlas(), nullptr);  // parked without an atlas
    Frame();
    OpenList();
    // ... and re-skinned with the new root's.
    const UISprite* module19 = CCommonUtil::FindChildComponent<UISprite>(window->GetRoot(), W::kModule19ButtonName);
    // Without this check the comparison below would also hold for two null atlases, and null is
    // just what a parked clone has.
    ASSERT_NE(module19->atlas(), nullptr);
    EXPECT_EQ(rowSprite()->atlas(), module19->atlas());
    EXPECT_EQ(window->GetTab(), 1);
    EXPECT_EQ(window->GetRows().size(), 30u);
    EXPECT_FLOAT_EQ(PanelY(), W::kTopY);
    EXPECT_EQ(window->GetPool()[0]->transform()->parent(), window->GetListGrid()->transform());
    ASSERT_TRUE(SentCount(42, 3));
    // The last byte is 1 for an opening and 0 for a close. The tab change in between sends no
    // module 42 message.
    EXPECT_EQ(Sent(42), (std::vector<std::string>{{42, 1, 1}, {42, 1, 0}, {42, 1, 1}}));
}

TEST_F(Module42ListWindowTest, EachTabKeepsItsScrollAndANewTabStartsAtTheTop) {
    Lists(Ranked(35), Ranked(3));
    OpenList();
    UIPanel* panel = window->GetScrollPanel();
    // Stands in for a drag: only y changes, x and z stay as the prefab has them.
    const auto scrollTo = [&](float y) {
        engine::Vector3 p = panel->transform()->localPosition();
        p.y = y;
        panel->transform()->set_localPosition(p);
    };
    scrollTo(260.0f);
    window->OnTabSelected(2);
    EXPECT_FLOAT_EQ(PanelY(), W::kTopY);  // never shown before
    // Leaving a tab stores the panel's y as the first member of that tab's memory.
    EXPECT_FLOAT_EQ(window->GetScrollMemory(1).first, 260.0f);
    scrollTo(150.0f);
    window->OnTabSelected(1);
    EXPECT_FLOAT_EQ(PanelY(), 260.0f);
    window->OnTabSelected(3);
    EXPECT_FLOAT_EQ(PanelY(), W::kTopY);
    window->OnTabSelected(2);
    EXPECT_FLOAT_EQ(PanelY(), 150.0f);
    // The controller's rebuild of tab 2 stores the shown state in the
    // previous tab's memory and restores tab 2's.
    scrollTo(170.0f);
    // Tab 2 was reached from tab 3, so the 170 goes into tab 3's memory and the panel returns to
    // tab 2's stored 150. The 36 entries leave ranks 31 to 36, six rows, with no call to
    // RebuildList from the test.
    Deliver(ListMessage(3, Ranked(36)));
    EXPECT_EQ(window->GetRows().size(), 6u);
    EXPECT_FLOAT_EQ(window->GetScrollMemory(3).first, 170.0f);
    EXPECT_FLOAT_EQ(PanelY(), 150.0f);
}

TEST_F(Module42ListWindowTest, TheNoticeShowsOnTab3WhileTheOwnPlayerHasNoRank) {
    Lists(Ranked(3), Ranked(2));
    module42->SetValueA(0);
    OpenList();
    EXPECT_FALSE(ActiveSelf(Part(W::kNoticeGroup)));  // bringing the root up showed the whole tree
    // 0 and 4 lie on either side of the limit of 1. The second list has two entries throughout, so
    // the notice depends on the own rank and not on an empty tab.
    for (std::int32_t ownRank : {0, 4}) {
        module42->SetValueA(ownRank);
        for (int tab : {1, 2, 3}) {
            window->OnTabSelected(tab);
            window->RebuildList(tab);
            EXPECT_EQ(ActiveSelf(Part(W::kNoticeGroup)), ownRank < 1 && tab == 3) << ownRank << " " << tab;
        }
        EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), W::kOwnRankName)->text(),
                  std::to_string(ownRank));
    }
}

TEST_F(Module42ListWindowTest, AnotherPlayersRowAsksForTheSummaryAndAMatchingAnswerOpensModule23) {
    std::vector<TEntry> entries = Ranked(3);
    // 1001 is the local player's id in the fixture. Such a row opens module 23 at once with the
    // session's own record.
    entries[0].id = 1001;  // the own row
    Lists(entries);
    OpenList();
    window->GetRows()[0]->OnClick();
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    EXPECT_EQ(module23->GetViewMode(), 5);
    EXPECT_EQ(module23->GetSubject(), &Session());
    // The tap hid the root without closing the window, so it is shown again by hand for the next
    // tap.
    window->GetRoot()->SetActive(true);

    window->GetRows()[2]->OnClick();
    EXPECT_EQ(window->GetSelectedRank(), 3);
    // A count of 1 also proves that the tap on the own row sent no request.
    ASSERT_TRUE(SentCount(24, 1));
    EXPECT_EQ(Sent(24)[0], SummaryRequest(2003));

    Deliver(Summary(2002, 9, 300, "wrong player"));  // not the selected row's
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    Deliver(Summary(2003, 12, 4500, "At sea"));
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    EXPECT_EQ(module23->GetViewMode(), 5);
    const CPlayerInfo* shown = module23->GetSubject();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, &Session());
    EXPECT_EQ(shown->playerId, 2003);
    // The answer carries id, level, experience and text but no name, so P3 has to come from the
    // list entry.
    EXPECT_EQ(shown->GetName(), "P3");
    EXPECT_EQ(shown->GetLevel(), 12);
    EXPECT_EQ(shown->GetCaption(), "At sea");
    EXPECT_TRUE(HasLine("module 23 window: mode 5, player 2003 P3"));

    // A rebuild without that rank leaves later answers unheard.
    window->GetRoot()->SetActive(true);
    Lists(Ranked(2));
    // Mode 1 serves as a mark: had the late answer been taken, the mode would be 5 again.
    module23->SetViewMode(1);
    Deliver(Summary(2003, 12, 4500, "At sea"));
    EXPECT_EQ(module23->GetViewMode(), 1);
}

TEST_F(Module42ListWindowTest, TheGaugesFollowTheRecordAndAMaximumOf0LeavesTheBarEmpty) {
    // Stat 1 of stat 2 feeds the first gauge, 30 / 120 = 0.25, and stat 3 of stat 4 the second,
    // where 5 / 0 must give 0. They are set before the opening, so the opening itself has to fill
    // the gauges.
    Session().SetStat1(30);
    Session().SetStat2(120);
    Session().SetStat3(5);
    Session().SetStat4(0);
    OpenList();
    const auto label = [&](std::string_view name) {
        return CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), name)->text();
    };
    const auto bar = [&](std::string_view name) {
        return CCommonUtil::FindChildComponent<UISlider>(window->GetRoot(), name)->sliderValue();
    };
    EXPECT_EQ(label("Gauge1Current"), "30");
    EXPECT_EQ(label("Gauge1Max"), "of 120");
    EXPECT_FLOAT_EQ(bar("Gauge1Bar"), 0.25f);
    EXPECT_EQ(label("Gauge2Max"), "of 0");
    EXPECT_FLOAT_EQ(bar("Gauge2Bar"), 0.0f);  // no infinity, no NaN
    // The record's setters reach the open window.
    Session().SetStat1(60);
    EXPECT_EQ(label("Gauge1Current"), "60");
    EXPECT_FLOAT_EQ(bar("Gauge1Bar"), 0.5f);
    Session().SetStat4(10);
    EXPECT_EQ(label("Gauge2Max"), "of 10");
    EXPECT_FLOAT_EQ(bar("Gauge2Bar"), 0.5f);

    // A gauge's button opens the module 3/103 window, forced, in its mode.
    CModule3Cmd103Window* refill = hub->GetModule3Cmd103Window();
    ASSERT_NE(refill, nullptr);
    CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), "Gauge2Button")->GetClickAction()();
    EXPECT_EQ(refill->GetFlag(), 1);
    EXPECT_EQ(refill->GetMode(), 2);
}

TEST_F(Module42ListWindowTest, TheModule29ButtonLeavesAReturnFlagAndClosesTheWindow) {
    OpenList();
    window->OnModule29Button();
    // The flag is a member of the window, so it can still be read once the root is gone.
    EXPECT_TRUE(window->ReturnFromModule29);
    EXPECT_EQ(window->GetRoot(), nullptr);
    ASSERT_TRUE(SentCount(42, 2));
    EXPECT_EQ(Sent(42).back(), (std::string{42, 1, 0}));
}

}  // namespace module42_list_window_test
