// The module 42 window: 42/5 and 42/6 as they come over the wire (count + 1
// entries, a second list replaced, short messages), its 70 rows per tab,
// the own rank and value with their fallbacks, the entry of a rank, and the
// summary that opens the module 23 window in mode 6.

#include <gtest/gtest.h>

#include "RankingFixture.h"
#include "features/module3/CModule3Cmd69List.h"
#include "screens/ranking/CModule42RankRow.h"
#include "screens/ranking/CModule42Window.h"
#include "toolkit/UILabel.h"

namespace module42_window_test {

using W = CModule42Window;

// Feeds the window its lists as raw messages and checks what it stores and shows. 42/5 adds to the
// first list and 42/6 replaces the second, also while the window is closed, and ResetLists empties
// them between cases. OpenWindow then brings up the prefab, SelectTab fills the fixed set of rows,
// and a tapped row leads to a 24/9 request or straight to module 23. The window object and its
// lists outlive the root, but Label needs an open window.
class Module42WindowTest : public RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        window = hub->GetModule42Window();
        ASSERT_NE(window, nullptr);
    }
    void OpenWindow() {
        Open(W::kClassName);
        ASSERT_NE(window->GetRoot(), nullptr) << testing::PrintToString(Lines());
        ASSERT_EQ(window->GetRowCount(), W::kRowCount);
    }
    // The ranks of the shown rows, in row order.
    std::vector<std::int32_t> ShownRanks() const {
        std::vector<std::int32_t> out;
        // Rows without an entry stay in place and are only inactive, so the active ones have to be
        // picked out.
        for (std::size_t i = 0; i < window->GetRowCount(); ++i)
            if (CModule42RankRow* row = window->GetRow(i); row->gameObject()->activeSelf()) out.push_back(row->GetRank());
        return out;
    }
    // Both ends are included: Range(31, 100) has 70 ranks.
    static std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> out;
        for (std::int32_t r = from; r <= to; ++r) out.push_back(r);
        return out;
    }
    std::string Label(std::string_view path) const {
        return CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), path)->text();
    }

    W* window = nullptr;
};

TEST_F(Module42WindowTest, Cmd5AppendsCountPlusOneEntriesRankedFromOneEachTime) {
    // Count byte 2 stands for three entries and 0 for one, which makes four in the list.
    Deliver({Cmd5(2, Ranked(3)), Cmd5(0, {{0, 2900, "Zoe", 7, 55}})});
    const auto& first = window->GetFirstList();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[2].playerId, 2003);
    EXPECT_EQ(first[2].name, "P3");
    EXPECT_EQ(first[2].rank, 3);
    EXPECT_EQ(first[3].playerId, 2900);
    // 42/5 carries no ranks. Each entry is numbered by its place in its own message, so Zoe gets 1
    // although she is fourth in the list.
    EXPECT_EQ(first[3].rank, 1);
    EXPECT_EQ(first[3].iconId, 7);
    EXPECT_EQ(first[3].value, 55);

    // A message that ends early keeps what it read and logs the rest.
    std::string cut = Cmd5(3, Ranked(4));
    // An entry ends with a two-byte icon and a four-byte value. Six bytes less cut the fourth
    // entry right after its name, so three are added to the four already there.
    cut.resize(cut.size() - 6);
    Deliver(cut);
    EXPECT_EQ(window->GetFirstList().size(), 7u);
    EXPECT_TRUE(HasLine("error: "));
}

TEST_F(Module42WindowTest, Cmd6ReplacesTheSecondListWithItsRankedEntries) {
    // Unlike 42/5, the count byte here is the exact number of entries, and each rank comes with
    // its entry.
    Deliver(Cmd6(2, {{7, 2001, "A", 1, 10}, {9, 2002, "B", 2, 20}}));
    ASSERT_EQ(window->GetSecondList().size(), 2u);
    EXPECT_EQ(window->GetSecondList()[1].rank, 9);
    Deliver(Cmd6(1, {{4, 2003, "C", 3, 30}}));
    ASSERT_EQ(window->GetSecondList().size(), 1u);
    EXPECT_EQ(window->GetSecondList()[0].playerId, 2003);
    std::string cut = Cmd6(2, {{4, 2003, "C", 3, 30}, {5, 2004, "D", 3, 40}});
    // The rank is the last field, so two missing bytes spoil only the second entry's rank; the
    // first entry is complete and is kept.
    cut.resize(cut.size() - 2);
    Deliver(cut);
    EXPECT_EQ(window->GetSecondList().size(), 1u);  // the first was read
    Deliver(Cmd6(0, {}));
    EXPECT_TRUE(window->GetSecondList().empty());
    window->ResetLists();
    EXPECT_TRUE(window->GetFirstList().empty());
}

TEST_F(Module42WindowTest, EachTabFillsTheSeventyRowsFromItsList) {
    struct TCase {
        int first;
        int second;
        int tab;
        std::vector<std::int32_t> ranks;
    };
    // Tab 1 stops at rank 30 and tab 2 runs from 31 to 100, which fills all 70 rows; 150 entries
    // show no more than 100 do. On tab 3 a single entry gives no row, and four ranked 11 to 14
    // give three.
    const TCase cases[] = {
        {10, 0, 1, Range(1, 10)},
        {40, 0, 1, Range(1, 30)},
        {100, 0, 2, Range(31, 100)},
        {150, 0, 2, Range(31, 100)},
        {0, 1, 3, {}},
        {0, 4, 3, {11, 12, 13}},  // the last entry is never shown
    };
    for (const TCase& c : cases) {
        // 42/5 only ever adds, so without the reset the entries of earlier cases would still
        // count.
        window->ResetLists();
        std::vector<std::string> messages;
        // 42/5 carries count + 1 entries, at most 256 a message.
        for (int sent = 0; sent < c.first; sent += 50) {
            const int n = std::min(50, c.first - sent);
            // The ranks passed here are not sent. A second message's entries are stored with ranks
            // from 1 again, yet the rows must read on up to 100, so a first-list row's rank has to
            // follow its place in the whole list.
            messages.push_back(Cmd5(static_cast<std::uint8_t>(n - 1), Ranked(n, sent + 1)));
        }
        // Sent even with no entries, which leaves the second list empty. Ranks from 11 on show
        // that tab 3 uses the ranks it received and not row places.
        messages.push_back(Cmd6(static_cast<std::uint8_t>(c.second), Ranked(c.second, 11)));
        Deliver(messages);
        OpenWindow();
        window->SelectTab(c.tab);
        EXPECT_EQ(ShownRanks(), c.ranks) << c.first << " " << c.second << " tab " << c.tab;
        window->RequestClose();
        Frame();
    }
}

TEST_F(Module42WindowTest, OpenedAndClosedThirtyTimesItLeavesWhatTheFirstTimeLeft) {
    Deliver({Cmd5(39, Ranked(40)), Cmd6(3, Ranked(3, 11))});
    const auto cycle = [&] {
        OpenWindow();
        window->SelectTab(2);
        window->RequestClose();
        // Objects of the closed window get two frames to go away before anything is counted.
        Frames(2);
    };
    // The first opening builds what stays (its atlas and fonts, say); from
    // the second on, no cycle leaves more than the second left.
    cycle();
    cycle();
    const std::size_t objects = world->objectCount();
    // Two cycles have already run, so i = 2 to 29 makes thirty in all. Each is held to the count
    // after the second, which keeps slow growth from passing.
    for (int i = 2; i < 30; ++i) {
        cycle();
        EXPECT_LE(world->objectCount(), objects) << "cycle " << i + 1;
    }
}

TEST_F(Module42WindowTest, TheOwnRankComesFromTheSecondListAndTheValueFallsBackToItem30029) {
    struct TCase {
        bool ranked;
        std::int32_t heldCount;  // -1: no entry of item 30029
        const char* value;
    };
    // An own entry's value, 777, wins over the five held items. Without an entry the held count is
    // shown, and without the item a 0.
    const TCase cases[] = {{true, 5, "777"}, {false, 5, "5"}, {false, -1, "0"}};
    CModule3Cmd69List* items = mc->GetModule3Cmd69List();
    ASSERT_NE(items, nullptr);
    for (const TCase& c : cases) {
        // The list belongs to the main controller and is changed in place, so each case has to
        // start by emptying it.
        items->Entries().clear();
        if (c.heldCount >= 0) items->Entries().push_back({1, W::kValueFallbackItem, c.heldCount, 0});
        std::vector<TEntry> second{{3, 2005, "X", 1, 10}};
        if (c.ranked) second.insert(second.begin(), TEntry{8, 1001, "Me", 1, 777});
        // Fills the last place, which tab 3 never shows, so the entries that matter stand before
        // it.
        second.push_back({0, 2006, "last", 1, 1});
        Deliver(Cmd6(static_cast<std::uint8_t>(second.size()), second));
        OpenWindow();
        // Exactly one of the two is shown: the unranked sign or the rank label.
        EXPECT_EQ(ActiveSelf(CCommonUtil::FindChild(window->GetRoot(), "Body/Unranked")), !c.ranked) << c.value;
        EXPECT_EQ(ActiveSelf(CCommonUtil::FindChild(window->GetRoot(), "Body/OwnRank")), c.ranked) << c.value;
        if (c.ranked) {
            EXPECT_EQ(Label("Body/OwnRank"), "8");
        }
        EXPECT_EQ(Label("Body/OwnValue"), c.value);
        window->RequestClose();
        Frame();
    }
}

TEST_F(Module42WindowTest, ARankIsFoundInTheFirstListFirstAndNeverBelow1) {
    Deliver({Cmd5(39, Ranked(40)), Cmd6(2, {{25, 2500, "second", 1, 1}, {45, 2545, "far", 1, 1}})});
    struct TCase {
        std::int32_t rank;
        std::int32_t id;  // 0: none
    };
    // Rank 25 is in both lists and must give the first list's 2025. Rank 45 is only in the second,
    // as its last entry: tab 3 leaves that one out, but the search still finds it.
    const TCase cases[] = {{25, 2025}, {40, 2040}, {45, 2545}, {46, 0}, {0, 0}, {-3, 0}};
    for (const TCase& c : cases) {
        const CModule42RankEntry* entry = window->FindEntryByRank(c.rank);
        EXPECT_EQ(entry ? entry->playerId : 0, c.id) << c.rank;
    }
}

TEST_F(Module42WindowTest, ATappedRowsSummaryOpensModule23InMode6) {
    // The zeros are never sent; the three entries get ranks 1 to 3 by place. Rows are counted from
    // 0, so GetRow(1) is the local player 1001.
    Deliver(Cmd5(2, {{0, 2001, "Ada", 1, 30}, {0, 1001, "Me", 1, 20}, {0, 2003, "Cy", 1, 10}}));
    OpenWindow();
    window->GetRow(1)->OnClick();  // the own row: at once, nothing sent
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    EXPECT_EQ(module23->GetViewMode(), 6);
    EXPECT_EQ(module23->GetSubject(), &Session());
    window->GetRoot()->SetActive(true);

    window->GetRow(2)->OnClick();
    // Counts both taps, so it also shows that the own row sent nothing.
    ASSERT_TRUE(SentCount(24, 1));
    EXPECT_EQ(Sent(24)[0], SummaryRequest(2003));
    EXPECT_EQ(window->GetSelectedRank(), 3);
    // 2001 is in the list but was not the row tapped, so its answer must leave the window open.
    Deliver(Summary(2001, 1, 1, "not asked for"));
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    Deliver(Summary(2003, 21, 9000, "Home"));
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    const CPlayerInfo* shown = module23->GetSubject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->playerId, 2003);
    EXPECT_EQ(shown->GetName(), "Cy");
    EXPECT_EQ(shown->GetLevel(), 21);
    EXPECT_TRUE(HasLine("module 23 window: mode 6, player 2003 Cy"));
}

}  // namespace module42_window_test
