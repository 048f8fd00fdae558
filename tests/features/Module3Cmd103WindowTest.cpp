// The module 3/103 refill window: when it opens, the time it counts from the
// server's answer, the result of an item use (3/104), its item cells and the
// state badge that shows a cell's item.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "widgets/CStateBadge.h"

namespace {

// Each test drives the refill window either directly, through SetValues, OnCmd103 and OnCmd104, or
// over the fixture's server, and then reads its state back. Reply and Result build the two server
// messages byte by byte, and Open brings the window up without a held item. Messages passed
// straight to the window take effect at once, while those sent through the server need frames to
// run before they can be checked. The remaining time depends on the session's stats as well as the
// answer, so tests set the stats first.
class Module3Cmd103WindowTest : public Module19FamilyFixture {
protected:
    // The window compares the mode byte with its own mode, so a test must pass the mode it opened
    // with, unless it wants the answer ignored.
    static std::string Reply(int mode, std::int32_t seconds) {
        std::string m = Msg({3, 103, mode});
        I32(m, seconds);
        return m;
    }
    // The guard decides whether value is stored: with 0 the session's stat takes it, with 1 the
    // stat stays as it was.
    static std::string Result(std::uint16_t itemId, int valueType, std::uint16_t guard, std::uint32_t value) {
        std::string m = Msg({3, 104});
        U16(m, itemId);
        m += Msg({valueType});
        U16(m, guard);
        return m + U32Bytes(value);
    }
    // Opens the window forced, in the mode.
    void Open(int mode) {
        // The flag must be set before SetValues, which decides there and then whether to open;
        // without it and without a held cell item no root is made.
        refill->SetFlag(1);
        refill->SetValues(mode, 0);
        // A fatal assertion leaves only the function it stands in, so on failure the calling test
        // still runs on from its next line.
        ASSERT_NE(refill->GetRoot(), nullptr);
    }
};

// The answer's seconds cover the unit now being refilled, and each further missing unit adds 180 s
// in mode 1 or 60 s in mode 2. With 7 of 10 and 100 s, three are missing, so 100 + 2 * 180 = 460.
// At or above the maximum the time is 0. The rows with 400 and 1100 missing give 71850 and 65945
// s, both beyond what 16 bits can hold.
TEST_F(Module3Cmd103WindowTest, TheRemainingTimeCountsTheMissingUnitsWithoutWrapping) {
    struct TCase {
        const char* what;
        int mode;
        int current, maximum;
        std::int32_t seconds;
        float remaining;
    } cases[] = {
        {"mode 1, 7 of 10", 1, 7, 10, 100, 460.0f},
        {"mode 2, full", 2, 10, 10, 100, 0.0f},
        {"mode 1, above the maximum", 1, 12, 10, 100, 0.0f},
        {"mode 1, 400 missing", 1, 0, 400, 30, 30.0f + 399.0f * 180.0f},
        {"mode 2, 1100 missing", 2, 0, 1100, 5, 5.0f + 1099.0f * 60.0f},
        {"mode 2, one missing", 2, 9, 10, 42, 42.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.mode);
        // Mode 1 takes its current value and maximum from stats 1 and 2, mode 2 from stats 3 and
        // 4; setting the wrong pair would leave the row's numbers unused.
        if (c.mode == 1) {
            Session().SetStat1(c.current);
            Session().SetStat2(c.maximum);
        } else {
            Session().SetStat3(c.current);
            Session().SetStat4(c.maximum);
        }
        refill->OnCmd103(Reply(c.mode, c.seconds));
        EXPECT_FLOAT_EQ(refill->GetRemaining(), c.remaining);
        // 9999 s would show up in any of the rows, the full ones included, if the mode were not
        // compared.
        refill->OnCmd103(Reply(c.mode == 1 ? 2 : 1, 9999));  // the other mode's answer is ignored
        EXPECT_FLOAT_EQ(refill->GetRemaining(), c.remaining);
        // Closing lets the next row open the window anew in its own mode.
        refill->Close();
    }
}

// The same SetValues call is made twice, and only the held item differs between them.
TEST_F(Module3Cmd103WindowTest, TheWindowOpensOnlyWhenACellItemIsHeldOrItIsForced) {
    refill->SetValues(1, 5);
    EXPECT_EQ(refill->GetRoot(), nullptr);
    EXPECT_EQ(refill->GetMode(), 0) << "the state is cleared";
    // The braces give slot, item id, count and extra state: one piece of item 20002 in slot 6 is
    // enough to open the window.
    Hold({{6, 20002, 1, 0}});  // row 2's third item
    refill->SetValues(1, 5);
    ASSERT_NE(refill->GetRoot(), nullptr);
    ASSERT_TRUE(SentUntil(3, 103, 1));
    // Comparing the whole list shows that opening asks once, and that the refused attempt before
    // it sent no request.
    EXPECT_EQ(Sent(3, 103), std::vector<std::string>{Msg({3, 103, 1})});
}

TEST_F(Module3Cmd103WindowTest, TheTimeLabelCountsDownOnTheGameClock) {
    // The three texts are the unit letters that the label puts after its numbers, so the expected
    // strings below depend on them.
    LoadTexts({{CModule3Cmd103Window::kHoursText, "h"},
               {CModule3Cmd103Window::kMinutesText, "m"},
               {CModule3Cmd103Window::kSecondsText, "s"}});
    Open(1);
    const engine::GameObject* time = CCommonUtil::FindChild(refill->GetRoot(), CModule3Cmd103Window::kTimeName);
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->activeSelf()) << "no empty time label before the first second";
    Session().SetStat1(7);
    Session().SetStat2(10);
    server.Send(Reply(1, 100));
    // The answer travels through the server, so frames have to run until the window has taken it;
    // a positive remaining time is the sign.
    ASSERT_TRUE(FramesUntil([&] { return refill->GetRemaining() > 0.0f; }));
    Frame(1.5);
    // Three missing units with 100 s on the first give 460 s, which is 7 * 60 + 40. The first tick
    // still shows that full time.
    EXPECT_EQ(refill->GetTimeText(), "0h7m40s");
    Frame(1.5);
    // The label now stands for 458 s: it follows the clock's elapsed time and not the number of
    // frames, as one frame took it down by two seconds.
    EXPECT_EQ(refill->GetTimeText(), "0h7m38s");
}

// Sleeping must save work without delaying the countdown, so the frame lengths are chosen to fall
// just before and just after a full second.
TEST_F(Module3Cmd103WindowTest, TheWindowSleepsWithoutARootAndBetweenItsTicks) {
    ASSERT_EQ(refill->GetRoot(), nullptr);
    Frame();
    EXPECT_TRUE(refill->updateAsleep()) << "no root";
    Open(1);
    Session().SetStat1(7);
    Session().SetStat2(10);
    server.Send(Reply(1, 100));
    ASSERT_TRUE(FramesUntil([&] { return refill->GetRemaining() > 0.0f; }));
    Frame(1.1);  // a tick, from which the next second counts
    const float remaining = refill->GetRemaining();
    Frame(0.5);
    EXPECT_TRUE(refill->updateAsleep());
    // 0.5 + 0.45 = 0.95 s since the tick, still short of a second, so the value must be exactly
    // the same and an equality check on floats is right.
    Frame(0.45);
    EXPECT_EQ(refill->GetRemaining(), remaining);
    // This brings the sum to 1.05 s, so the window has to wake in this very frame.
    Frame(0.1);
    EXPECT_LT(refill->GetRemaining(), remaining) << "the tick comes in the frame its second is up";
}

// The rows share one window and one session, so they depend on their order: the first raises stat
// 1 from 3 to 9, and the guarded second row can then show that 9 is kept.
TEST_F(Module3Cmd103WindowTest, AnItemResultShowsItsTipAndAsksForTheTimeAgain) {
    LoadTexts({{CModule3Cmd103Window::kUsedText, "Used"},
               {CModule3Cmd103Window::kUsedTailText, "!"},
               {CModule3Cmd103Window::kModeCaptionTexts[1], "Energy"},
               {CModule3Cmd103Window::kRefilledText, " refilled"},
               {CModule3Cmd103Window::kRaisedText, "up"}});
    Open(1);
    Session().SetStat1(3);
    // The colour prefix comes back before each coloured part of a tip, which is why it stands
    // several times in the expected strings.
    const std::string prefix(CModule3Cmd103Window::kColourPrefix);
    struct TCase {
        const char* what;
        std::uint16_t item;
        std::uint16_t guard;
        int stat1After;
        std::string tip;
    } cases[] = {
        {"kind 1, guard 0: the value is set", 30001, 0, 9, prefix + "Used Salve" + prefix + "!Energy refilled"},
        {"kind 1, guard set: unchanged", 30001, 1, 9, prefix + "Used Salve" + prefix + "!Energy refilled"},
        {"kind 4 adds its tenth field", 20002, 0, 9, prefix + "Used Small tonic" + prefix + "!up 20" + prefix + "Energy"},
        {"kind 5: the text of the first step only", 30005, 0, 9, prefix + "Used Token" + prefix + "!"},
    };
    // The requests sent so far are the base; each result must add one more, also when its guard
    // left the stat alone.
    std::size_t requests = Sent(3, 103).size();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The guarded row carries 1 instead of 9, so a value stored by mistake would differ from
        // the expected 9.
        refill->OnCmd104(Result(c.item, 3, c.guard, c.guard == 0 ? 9 : 1));
        EXPECT_EQ(Session().GetStat1(), c.stat1After);
        EXPECT_EQ(Tips().back(), c.tip);
        ASSERT_TRUE(SentUntil(3, 103, ++requests));
    }
}

// The window is opened in mode 2 with three pieces of item 10002 in slot 4, and a click must spend
// two of them.
TEST_F(Module3Cmd103WindowTest, ACellWithItemsUsesTwoOfThem) {
    LoadTexts({{CModule3Cmd103Cell::kCountOpenText, "x"}, {CModule3Cmd103Cell::kCountCloseText, ""}});
    Hold({{4, 10002, 3, 0}});
    Open(2);
    const auto& cells = refill->GetCells();
    ASSERT_EQ(cells.size(), 2u) << "cell 0's item is not held: it is hidden";
    // Hidden cells are left out of the vector, so index 0 here is the first visible cell and not
    // the window's cell 0.
    const CModule3Cmd103Cell& full = cells[0];
    EXPECT_EQ(full.GetItemId(), 10002);
    EXPECT_EQ(full.GetHeldCount(), 3);
    ASSERT_NE(full.GetCountLabel(), nullptr);
    EXPECT_EQ(full.GetCountLabel()->text(), std::string(CModule3Cmd103Cell::kHeldPrefix) + "x3");
    // The cells are reached through a const reference, hence the cast for the click.
    const_cast<CModule3Cmd103Cell&>(full).OnClick();
    ASSERT_TRUE(SentUntil(3, 69, 1));
    // After sub-command 1 come the slot, 4, and the count, 2: the use names the slot that holds
    // the item and not the item's id.
    EXPECT_EQ(Sent(3, 69).front(), Msg({3, 69, 1, 4, 2}));
}

// The badge finds its parts by child name, so MakeBadge builds an object with exactly the names
// CStateBadge declares: the style marks and an amount child with a label. The tests then feed it
// entries or styles and read back which children are active, which text they carry and which icon
// was chosen.
class StateBadgeTest : public Module19FamilyFixture {
protected:
    CStateBadge* MakeBadge() {
        auto* go = engine::GameObject::Create("Badge");
        auto* badge = go->AddComponent<CStateBadge>();
        for (std::string_view name : CStateBadge::kStyleChildNames) {
            auto* child = engine::GameObject::Create(std::string(name));
            child->transform()->SetParent(go->transform(), false);
        }
        auto* amount = engine::GameObject::Create(std::string(CStateBadge::kAmountChildName));
        amount->AddComponent<UILabel>();
        amount->transform()->SetParent(go->transform(), false);
        return badge;
    }
    // The index is zero-based while styles count from 1, so style 2 belongs to i = 1. The child
    // must exist, as the result of Find is used unchecked.
    static bool StyleShown(CStateBadge* badge, std::size_t i) {
        return badge->transform()->Find(CStateBadge::kStyleChildNames[i])->gameObject()->activeSelf();
    }
};

TEST_F(StateBadgeTest, ItemZeroHidesTheBadgeAndAnEntryOfKind17ShowsItsState) {
    CStateBadge* badge = MakeBadge();
    badge->SetItem(0);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_TRUE(badge->bundleName.empty()) << "the icon is not touched";

    // Slot 1, item 30017, count 1, state 3: count and state differ so that the amount text shows
    // which of them it was made from.
    const TModule3Cmd69Entry charm{1, 30017, 1, 3};
    badge->ShowEntry(&charm);
    // The badge was hidden by item 0 before, so showing an entry has to switch it on again.
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->GetIconNumber(), 7);
    EXPECT_EQ(badge->bundleName, std::string(CStateBadge::kAssetPrefix) + "7");
    UILabel* amount = badge->transform()->Find(CStateBadge::kAmountChildName)->gameObject()->GetComponent<UILabel>();
    EXPECT_TRUE(amount->gameObject()->activeSelf());
    EXPECT_EQ(amount->text(), "3" + std::string(CStateBadge::kAmountSuffix));

    // This entry has state 3 too, but its item is of kind 1: the kind decides whether the amount
    // shows, and the text of the entry before must be cleared.
    const TModule3Cmd69Entry salve{2, 30001, 1, 3};
    badge->ShowEntry(&salve);
    EXPECT_FALSE(amount->gameObject()->activeSelf());
    EXPECT_TRUE(amount->text().empty());
}

// One badge goes through all four styles in turn, so each step also proves that the mark of the
// step before is switched off. Style 4 matches no index and leaves all three marks hidden.
TEST_F(StateBadgeTest, OnlyStyles1To3ShowTheirMark) {
    CStateBadge* badge = MakeBadge();
    // The icon asset of item 30017 comes from the built-in resources.
    for (std::uint8_t style : {1, 2, 3, 4}) {
        badge->SetCountAndStyle(30017, style);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(StyleShown(badge, i), style == i + 1) << int(style) << " " << i;
    }
}

}  // namespace
