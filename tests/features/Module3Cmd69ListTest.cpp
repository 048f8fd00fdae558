// The module 3/69 list: the change records of sub-command 2 with their tips,
// total and saved gain counter, the free-slot count, and the use of a slot by
// its item's kind.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Module19FamilyFixture.h"
#include "core/CMainController.h"
#include "screens/main/CFlagPanelWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"

namespace {

// Tests hand the list messages built by Update and read back its entries, total, tips and the
// saved gain counter; for uses they look at what the server received. A record gives a slot's new
// count, not the change, so the list works out the difference from what it held, and tips, total
// and gains all follow from that difference. State carries over from one message to the next
// within a test, so the order of the messages matters.
class Module3Cmd69ListTest : public Module19FamilyFixture {
protected:
    struct TRecord {
        int slot;
        std::uint16_t itemId;
        std::int32_t count;
        int state;
    };
    // The two flags stand once, ahead of the records, and hold for all of them. No record count is
    // written: the list has to read records of 8 bytes each until the message ends.
    static std::string Update(bool tip, bool countGains, std::vector<TRecord> records) {
        std::string m = Msg({3, 69, 2, tip ? 1 : 0, countGains ? 1 : 0});
        for (const TRecord& r : records) {
            m += Msg({r.slot});
            U16(m, r.itemId);
            I32(m, r.count);
            m += Msg({r.state});
        }
        return m;
    }
    // The request for a use has the same numbers 3/69 as the list's updates, with sub-command 1 in
    // place of 2.
    static std::string Use(int slot, int count) { return Msg({3, 69, 1, slot, count}); }
};

TEST_F(Module3Cmd69ListTest, ChangeRecordsAddChangeAndRemoveSlotsByNumber) {
    LoadTexts({{CModule3Cmd69List::kGainText, "+"},
               {CModule3Cmd69List::kLossText, "-"},
               {CModule3Cmd69List::kChangeTailText, " x"}});
    // Both slots are new, so their whole counts are the change: 4 and 10. Only item 30012, of kind
    // 12, enters the total.
    list->OnMessage(Update(true, false, {{3, 30001, 4, 0}, {5, 30012, 10, 7}}));
    ASSERT_EQ(list->GetEntries().size(), 2u);
    EXPECT_EQ(list->GetTotal(), 10) << "kind 12 adds its change to the total";
    EXPECT_EQ(Tips(), (std::vector<std::string>{"+4 x [Salve]", "+10 x [Coin]"}));

    // Another item id for slot 3 changes the count and state, not the item.
    list->OnMessage(Update(true, false, {{3, 30002, 1, 9}}));
    EXPECT_EQ(list->FindEntry(3)->itemId, 30001);
    EXPECT_EQ(list->FindEntry(3)->count, 1);
    EXPECT_EQ(list->FindEntry(3)->extra, 9);
    EXPECT_EQ(Tips().back(), "-3 x [Tonic]") << "the tip names the message's item";

    // Item 0 empties the slot; for an absent slot it does nothing.
    list->OnMessage(Update(false, false, {{5, 0, 0, 0}, {44, 0, 0, 0}}));
    EXPECT_EQ(list->GetEntries().size(), 1u);
    EXPECT_EQ(list->GetTotal(), 0);
    EXPECT_EQ(list->IndexOfId(30012), -1);
    // Zero stands for no slot and no item, so look-ups with it must come back empty-handed and
    // never match an entry.
    EXPECT_EQ(list->FindEntry(0), nullptr);
    EXPECT_EQ(list->SumCount(0), 0);
    EXPECT_EQ(list->IndexOfId(0), -1);

    // A record for slot 0 is passed over: no look-up finds slot 0, so a server
    // repeating it would grow the list for ever. A slot past the 50 is a slot.
    for (int i = 0; i < 1000; ++i) list->OnMessage(Update(true, true, {{0, 30001, 4, 0}, {51, 30012, 2, 0}}));
    EXPECT_EQ(list->GetEntries().size(), 2u);
    // Only slot 3 counts here, with its 1; a stored slot 0 record would have added 4 or more.
    EXPECT_EQ(list->SumCount(30001), 1);
    EXPECT_EQ(list->SumCount(30012), 2);
    list->OnMessage(Update(false, false, {{51, 0, 0, 0}}));

    // No records changes nothing; sub-commands other than 2 are ignored.
    list->OnMessage(Update(false, false, {}));
    // This has the form of a use request for slot 3; read as an update it could disturb the one
    // entry left.
    list->OnMessage(Msg({3, 69, 1, 3, 1}));
    EXPECT_EQ(list->GetEntries().size(), 1u);
    list->Clear();
    EXPECT_TRUE(list->GetEntries().empty());
}

// The gains of 2 and 3 make 5, while the 5 pieces of item 30001, of kind 1, stay out of the
// counter. The last gain is 30016 although 30001 comes after it in the message, because only
// counted gains are noted.
TEST_F(Module3Cmd69ListTest, GainsOfKinds10And16AreCountedAndSaved) {
    list->OnMessage(Update(false, true, {{1, 30010, 2, 0}, {2, 30016, 3, 0}, {3, 30001, 5, 0}}));
    EXPECT_EQ(CMainController::GetPrefInt(CModule3Cmd69List::kNewGainCountKey), 5);
    EXPECT_EQ(CMainController::GetPrefInt(CModule3Cmd69List::kLastGainKey), 30016);
    list->OnMessage(Update(false, true, {{1, 30010, 1, 0}}));  // a loss counts nothing
    // The rise from 1 to 9 would add 8, but the message's second flag is off.
    list->OnMessage(Update(false, false, {{1, 30010, 9, 0}}));  // not asked to count
    EXPECT_EQ(CMainController::GetPrefInt(CModule3Cmd69List::kNewGainCountKey), 5);
}

// A counted gain has to reach a panel that is already open, and the saved counter has to give the
// same number when the panel is built again.
TEST_F(Module3Cmd69ListTest, CountedGainsShowOnTheShownFlagPanelsBadge) {
    CFlagPanelWindow* panel = hub->GetFlagPanelWindow();
    ASSERT_NE(panel, nullptr);
    panel->RequestOpen();
    // Opening is a request that is carried out in a frame, so the panel's root can only be
    // searched after this.
    Frame();
    ASSERT_TRUE(panel->IsShown());
    engine::GameObject* badge = CCommonUtil::FindChild(panel->GetRoot(), "Badge5");
    ASSERT_NE(badge, nullptr);
    ASSERT_FALSE(badge->activeSelf());

    // No frame runs between the message and the checks: the list updates the open panel while it
    // handles the message.
    list->OnMessage(Update(false, true, {{1, 30010, 2, 0}}));
    EXPECT_TRUE(badge->activeSelf());
    auto* label = CCommonUtil::FindChildComponent<UILabel>(badge, CFlagPanelWindow::kBadgeLabelName);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "2");
    // The panel reads the same saved counter when it opens again.
    panel->RequestClose();
    Frame();
    panel->RequestOpen();
    Frame();
    // The close let the old root go: the badge is found again on the new one.
    badge = CCommonUtil::FindChild(panel->GetRoot(), "Badge5");
    ASSERT_NE(badge, nullptr);
    // The label is looked up again for the same reason as the badge: the earlier pointer belongs
    // to the old root.
    label = CCommonUtil::FindChildComponent<UILabel>(badge, CFlagPanelWindow::kBadgeLabelName);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(label->text(), "2");
}

// Free slots are 50 less the entries, but stop at 0. The result is an unsigned 16-bit number, so
// 50 - 51 without that stop would read as 65535 free slots. IsFull is true at exactly 50, so past
// that count it is FreeSlots that tells there is no room.
TEST_F(Module3Cmd69ListTest, FreeSlotsNeverReadsAsRoomOnceTheListHoldsFifty) {
    struct TCase {
        std::size_t entries;
        std::uint16_t free;
        bool full;
    } cases[] = {{0, 50, false}, {49, 1, false}, {50, 0, true}, {51, 0, false}};
    for (const TCase& c : cases) {
        // The parentheses make c.entries copies of one entry. They all name slot 1, which does no
        // harm here as only the number of entries is asked for.
        std::vector<TModule3Cmd69Entry> held(c.entries, TModule3Cmd69Entry{1, 30001, 1, 0});
        Hold(held);
        EXPECT_EQ(list->FreeSlots(), c.free) << c.entries << " entries";
        EXPECT_EQ(list->IsFull(), c.full) << c.entries << " entries";
    }
}

// The item's kind picks the check. Kind 1 compares stats 1 and 2, kind 2 stats 3 and 4, kind 7
// stops at level 150, and kind 18 is refused only when both pairs are full. Kind 13 needs module
// 37, kind 22 needs room in the reserve, and kind 5 has no check.
TEST_F(Module3Cmd69ListTest, UseSlotChecksTheKindAndRefusesWithItsTip) {
    LoadTexts({{CModule3Cmd69List::kStat1FullText, "first full"},
               {CModule3Cmd69List::kStat3FullText, "third full"},
               {CModule3Cmd69List::kLevelFullText, "level top"},
               {CModule3Cmd69List::kBothFullText, "both full"},
               {CModule3Cmd69List::kNoModule37Text, "not open"},
               {CModule3Cmd69List::kInfoFullText, "reserve full"}});
    Hold({{1, 30001, 3, 0}, {2, 30002, 3, 0}, {7, 30007, 3, 0}, {8, 30018, 3, 0}, {9, 30013, 3, 0},
          {10, 30005, 3, 0}, {11, 30022, 3, 0}});
    struct TCase {
        const char* what;
        int slot;
        int stat1, stat2, stat3, stat4, level;
        bool sends;
        const char* tip;
        // The defaults leave room in the reserve, so only the rows for kind 22 need to name these
        // two.
        int reserve = 0, reserveMax = 1;
    } cases[] = {
        {"kind 1, room", 1, 1, 2, 0, 0, 1, true, nullptr},
        {"kind 1, full", 1, 2, 2, 0, 0, 1, false, "first full"},
        {"kind 2, full", 2, 0, 0, 5, 5, 1, false, "third full"},
        {"kind 2, room", 2, 0, 0, 4, 5, 1, true, nullptr},
        {"kind 7, level 149", 7, 0, 0, 0, 0, 149, true, nullptr},
        {"kind 7, level 150", 7, 0, 0, 0, 0, 150, false, "level top"},
        {"kind 18, the third has room", 8, 2, 2, 1, 2, 1, true, nullptr},
        {"kind 18, both full", 8, 2, 2, 2, 2, 1, false, "both full"},
        {"kind 13, module 37 closed", 9, 0, 0, 0, 0, 1, false, "not open"},
        {"kind 5 is used as it is", 10, 0, 0, 0, 0, 1, true, nullptr},
        {"kind 22, the reserve below its maximum", 11, 0, 0, 0, 0, 1, true, nullptr, 2, 3},
        {"kind 22, the reserve at its maximum", 11, 0, 0, 0, 0, 1, false, "reserve full", 3, 3},
    };
    // The server's record of messages is never emptied in the loop, so the expected number grows
    // with each row that sends.
    std::size_t uses = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Session().SetStat1(c.stat1);
        Session().SetStat2(c.stat2);
        Session().SetStat3(c.stat3);
        Session().SetStat4(c.stat4);
        Session().SetLevel(c.level);
        Session().SetReserve(c.reserve);
        Session().SetReserveMax(c.reserveMax);
        // Counted before the use, so that the difference below is this row's tips alone.
        const std::size_t tips = Tips().size();
        list->UseSlot(static_cast<std::uint8_t>(c.slot));
        // Pending messages must have arrived before they are counted; otherwise a use sent by
        // mistake could go unseen in a row that expects none.
        Flush();
        if (c.sends) ++uses;
        ASSERT_EQ(Sent(3, 69).size(), uses);
        if (c.sends) {
            EXPECT_EQ(Sent(3, 69).back(), Use(c.slot, 1));
        }
        EXPECT_EQ(Tips().size() - tips, c.tip ? 1u : 0u);
        if (c.tip) {
            EXPECT_EQ(Tips().back(), c.tip);
        }
        // No slot may stay held after a use, whether it was sent or refused, or it would carry
        // over into the next row.
        EXPECT_EQ(list->GetHeldSlot(), 0);
    }
    // A count of 0 sends nothing, so the single further message is the use of three. The item id
    // is turned into its slot, 10, before sending.
    list->UseItemCount(30005, 0);
    list->UseItemCount(30005, 3);
    ASSERT_TRUE(SentUntil(3, 69, uses + 1));
    EXPECT_EQ(Sent(3, 69).back(), Use(10, 3));
    // The use of three leaves the use count at 1.
    EXPECT_EQ(list->GetUseCount(), 1);
}

// The difference of two 32-bit counts can need 33 bits, so tips must show it in full, while the
// total, the saved counter and the sums are kept in 32 bits and stop at the limits.
TEST_F(Module3Cmd69ListTest, ExtremeCountsChangeByTheirTrueDifferenceAndKeptSumsClamp) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    LoadTexts({{CModule3Cmd69List::kGainText, "+"},
               {CModule3Cmd69List::kLossText, "-"},
               {CModule3Cmd69List::kChangeTailText, " x"}});
    // The hostile server's saved payload: slot 7 of item 10002 from 2 to the minimum.
    std::string saved;
    // Each pair of hex digits becomes one byte. The loop steps by two, so the string must have an
    // even number of digits or the step would pass over its end.
    for (const char* hex = "034502000007122702000000000712270000008000"; *hex; hex += 2)
        saved += static_cast<char>(std::stoi(std::string(hex, 2), nullptr, 16));
    list->OnMessage(saved);
    EXPECT_EQ(list->FindEntry(7)->count, kMin);

    // The steps build on each other. From 2 to the minimum is -2147483648 - 2 = -2147483650, and
    // emptying that slot is a gain of 2147483648, which takes the counter from 2 to its limit.
    // That record names item 0, so its tip takes the name from the entry being removed. The last
    // step changes the clamped total: 2147483647 - 4294967295 is exactly the minimum. The total is
    // not summed up afresh from the slots, where slot 4 still holds 1311246912.
    struct TStep {
        const char* what;
        TRecord record;
        const char* tip;
        std::int32_t total;
        std::int32_t gains;
    } steps[] = {
        {"a new slot", {1, 30010, 2, 0}, "+2 x [Gem]", 0, 2},
        {"down to the minimum", {1, 30010, kMin, 0}, "-2147483650 x [Gem]", 0, 2},
        {"the minimum emptied", {1, 0, 0, 0}, "+2147483648 x [Gem]", 0, kMax},
        {"a new slot at the minimum", {2, 30010, kMin, 0}, "-2147483648 x [Gem]", 0, kMax},
        {"a total at the top", {3, 30012, kMax, 0}, "+2147483647 x [Coin]", kMax, kMax},
        {"a total past the top", {4, 30012, 1311246912, 0}, "+1311246912 x [Coin]", kMax, kMax},
        {"a total from the top to the bottom", {3, 30012, kMin, 0}, "-4294967295 x [Coin]", kMin, kMax},
    };
    for (const TStep& step : steps) {
        list->OnMessage(Update(true, true, {step.record}));
        EXPECT_EQ(Tips().back(), step.tip) << step.what;
        EXPECT_EQ(list->GetTotal(), step.total) << step.what;
        EXPECT_EQ(CMainController::GetPrefInt(CModule3Cmd69List::kNewGainCountKey), step.gains) << step.what;
    }
    // The first pair adds up to 3458730559 and stops at the maximum. The second adds up to
    // -4294967296, which would wrap to 0 in 32 bits.
    Hold({{1, 30012, 1311246912, 0}, {2, 30012, kMax, 0}, {3, 30001, kMin, 0}, {4, 30001, kMin, 0}});
    EXPECT_EQ(list->SumCount(30012), kMax);
    EXPECT_EQ(list->SumCount(30001), kMin);
}

// The other tests call OnMessage themselves; this one proves that a message from the server finds
// its way to the list.
TEST_F(Module3Cmd69ListTest, TheRouteHandsSubCommand2ToTheList) {
    server.Send(Update(false, false, {{4, 30001, 2, 0}}));
    ASSERT_TRUE(FramesUntil([&] { return list->GetCount(4) == 2; }));
}

}  // namespace
