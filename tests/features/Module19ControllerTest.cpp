// The module 19 controller against a scripted server: the group list and
// its requests, the group entries and the completion flag, the waits for the
// server's answer, the removal of groups, the account flags, and the entry
// requests with their checks.

#include <gtest/gtest.h>

#include "data/tables/CDataTable33.h"
#include "features/module33/CModule3SubState.h"

#include "Module19FamilyFixture.h"
#include "core/AppGlobals.h"
#include "feedback/CWaitIndicator.h"

namespace {

// Most tests hand messages straight to the controller and then compare what the server received.
// Sent returns every matching message since the start of the test, so expected counts keep growing
// within a test.
class Module19ControllerTest : public Module19FamilyFixture {
protected:
    // Hands the message to the controller as the dispatcher does.
    void Receive(const std::string& message) { controller->OnMessage(message); }
    // A request is the module byte, the command byte and the id in four bytes.
    std::string RequestOf(int command, std::uint32_t id) const {
        return Msg({19, command}) + U32Bytes(id);
    }
    // The wait indicator holds the controller's local wait.
    bool Waiting() const {
        // The wait is keyed by the controller's own object, so a wait held by something else does
        // not count.
        CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
        return wait && wait->GetLocalWait().HasKey(TWaitKey(controller->gameObject()));
    }
};

TEST_F(Module19ControllerTest, AGroupListRequestsEachNewGroupOnceListsKindsOtherThan2AndEndsWith26) {
    // First list {1, 7}, {2, 8}; one inner list {{3, 12}, {1, 7}}.
    std::string m = Msg({19, 1});
    // The first list has a 32-bit count, then a kind byte and a 32-bit group id for each element.
    // After it comes the number of inner lists, each with a count of its own and the same kind of
    // elements.
    I32(m, 2);
    m += Msg({1});
    I32(m, 7);
    m += Msg({2});
    I32(m, 8);
    I32(m, 1);
    I32(m, 2);
    m += Msg({3});
    I32(m, 12);
    m += Msg({1});
    I32(m, 7);
    Receive(m);
    ASSERT_TRUE(SentUntil(19, 26, 1));
    // Group 7 occurs in both lists but is requested once. Group 8 has kind 2: it is requested like
    // the others and only left out of the group list.
    EXPECT_EQ(Sent(19, 2), (std::vector<std::string>{RequestOf(2, 7), RequestOf(2, 8), RequestOf(2, 12)}));
    EXPECT_EQ(controller->GetGroupList(), (std::vector<std::int32_t>{7, 12}));

    // The same list again requests nothing new, but still ends with 19/26.
    Receive(m);
    ASSERT_TRUE(SentUntil(19, 26, 2));
    // All three groups are known from the first time, so the total stays at 3 while the closing
    // 19/26 is sent again.
    EXPECT_EQ(Sent(19, 2).size(), 3u);
    EXPECT_EQ(controller->GetQueueCount(), 2);
}

TEST_F(Module19ControllerTest, TheInitialLoadEndsWithTheEntriesOfTheLastRequestedGroup) {
    Receive(Msg({19, 28}));
    std::string m = Msg({19, 1});
    I32(m, 2);
    m += Msg({1});
    I32(m, 7);
    m += Msg({1});
    I32(m, 12);
    I32(m, 0);
    Receive(m);
    EXPECT_FALSE(controller->IsActive());
    // Group 7 was requested first, so its entries do not finish the load. Only those of group 12,
    // the last one requested, make the controller active and empty the list of requests.
    Receive(GroupEntries(7, {{701, 0}}));
    EXPECT_FALSE(controller->IsActive());
    Receive(GroupEntries(12, {{1201, 0}}));
    EXPECT_TRUE(controller->IsActive());
    EXPECT_TRUE(controller->GetRequestedGroups().empty());
}

TEST_F(Module19ControllerTest, GroupEntriesReplaceTheGroupAndAFirstCompletionSetsTheFlag) {
    GiveCompletionRoot(true);
    Receive(GroupEntries(7, {{701, 50}, {702, 100}}));
    EXPECT_TRUE(controller->GetStateByte()) << "702 is new at 100";
    // The flag stays set until it is cleared here. Otherwise the next check would pass on the
    // earlier completion.
    controller->ClearCompletionShown();

    Receive(GroupEntries(7, {{701, 100}, {703, 10}}));
    EXPECT_TRUE(controller->GetStateByte()) << "701 from 50 to 100";
    const auto* entries = controller->FindEntry(7);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_FALSE(entries->contains(702)) << "an entry the message does not list is gone";
    EXPECT_EQ(entries->at(703).Progress, 10);

    controller->ClearCompletionShown();
    // Entry 701 already stood at 100, and a completion needs a change to 100 or a new entry at
    // 100.
    Receive(GroupEntries(7, {{701, 100}}));
    EXPECT_FALSE(controller->GetStateByte()) << "100 to 100 is no completion";

    // Group 0 reads nothing further and changes nothing.
    std::string zero = Msg({19, 2});
    I32(zero, 0);
    // These bytes are no valid entry list. Reading on after group 0 would take them for entries,
    // so the reader has to stop at the id.
    zero += "garbage";
    Receive(zero);
    EXPECT_EQ(controller->GetGroups().size(), 1u);
}

TEST_F(Module19ControllerTest, TheCompletionFlagStaysOffWhileTheCompletionObjectIsInactive) {
    GiveCompletionRoot(false);
    Receive(GroupEntries(7, {{701, 50}}));
    // The same step from 50 to 100 sets the flag when the completion object is active, so its
    // inactive state alone makes the difference here.
    Receive(GroupEntries(7, {{701, 100}}));
    EXPECT_FALSE(controller->GetStateByte());
}

TEST_F(Module19ControllerTest, AnEntryUpdateRefusesALowerProgress) {
    GiveCompletionRoot(true);
    // Builds a 19/9 message with the entry id and three bytes, the last of them the progress. No
    // group is sent: the controller finds group 7 through the entry's table row, which is why an
    // id without a row cannot be stored.
    const auto update = [](std::int32_t id, int progress) {
        std::string m = Msg({19, 9});
        I32(m, id);
        return m + Msg({1, 2, progress});
    };
    Receive(update(701, 100));
    // Here a new entry differs from one in a group list, where a first sight at 100 does set the
    // flag. An update must raise an entry that is already known.
    EXPECT_FALSE(controller->GetStateByte()) << "a new entry at 100 is no completion";
    EXPECT_EQ(controller->FindEntry(7)->at(701).Progress, 100);
    Receive(update(702, 60));
    // 40 is below the stored 60, so the update is logged and dropped and the entry keeps 60.
    Receive(update(702, 40));
    EXPECT_EQ(controller->FindEntry(7)->at(702).Progress, 60);
    EXPECT_TRUE(HasLine("lower progress was refused"));
    Receive(update(702, 100));
    EXPECT_TRUE(controller->GetStateByte());
    Receive(update(999, 5));
    EXPECT_TRUE(HasLine("no table 21 row for entry 999"));
}

TEST_F(Module19ControllerTest, TheWaitShowsTheIndicatorAtFiveSecondsAndGivesUpAtTen) {
    Frame();
    EXPECT_TRUE(controller->updateAsleep()) << "no wait runs";
    controller->SetEnterPending(1);
    Receive(Msg({19, 18, 3}));  // kinds 1 to 7 start the wait
    EXPECT_EQ(controller->GetProgressKind(), 3);
    // The frames add up to 4.9, 5.1, 9.9 and 10.2 seconds. The indicator therefore appears between
    // the first two, and the wait gives up between the last two.
    Frame(4.9);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(controller->updateAsleep()) << "until the wait's end is due";
    Frame(0.2);
    EXPECT_TRUE(Waiting());
    // The start time is cleared once the indicator is up; from then on the second limit, at ten
    // seconds, is what still runs.
    EXPECT_EQ(controller->GetWaitStartTime(), 0.0f);
    Frame(4.8);
    EXPECT_TRUE(Sent(19, 17).empty());
    Frame(0.3);
    // Giving up sends one 19/17, releases the indicator and drops the pending entry that was set
    // before the wait.
    ASSERT_TRUE(SentUntil(19, 17, 1));
    EXPECT_EQ(Sent(19, 17).front(), Msg({19, 17}));
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(controller->IsEnterPending());
    EXPECT_EQ(controller->GetProgressKind(), 0) << "the kind tip's step clears it";

    // An answer before the end stops both timers; kind 9 starts nothing.
    controller->StartWaitTime();
    // Six seconds is past the first limit but short of the second, so the indicator is up when the
    // answer arrives.
    Frame(6.0);
    EXPECT_TRUE(Waiting());
    std::string answer = Msg({19, 22});
    I32(answer, 1);
    I32(answer, 2);
    Receive(answer);
    EXPECT_FALSE(Waiting());
    Receive(Msg({19, 18, 9}));
    // Eleven seconds would be past both limits. The count of 19/17 stays at 1, so neither the
    // answered wait nor kind 9 has left a timer behind.
    Frame(11.0);
    Flush();
    EXPECT_EQ(Sent(19, 17).size(), 1u);
    EXPECT_EQ(controller->GetProgressKind(), 9);
    EXPECT_TRUE(controller->updateAsleep());
}

TEST_F(Module19ControllerTest, RemovingGroupsByKindTakesOnlyTheListedFewOffTheList) {
    std::string m = Msg({19, 1});
    I32(m, 2);
    m += Msg({1});
    I32(m, 12);
    m += Msg({1});
    I32(m, 16);
    I32(m, 0);
    Receive(m);
    Receive(GroupEntries(12, {{1201, 0}}));
    Receive(GroupEntries(16, {{1601, 0}}));
    // Group 7 was not in the 19/1 list; it is added to show that a group the removal does not
    // concern keeps its entries.
    Receive(GroupEntries(7, {{701, 0}}));
    Receive(Msg({19, 20, 2, 0, 3}));
    EXPECT_EQ(controller->FindEntry(12), nullptr);
    EXPECT_EQ(controller->FindEntry(16), nullptr);
    EXPECT_NE(controller->FindEntry(7), nullptr);
    // Group 16 has lost its entries but is still on the list. The entries and the list are kept
    // apart, and the removal treats them differently.
    EXPECT_EQ(controller->GetGroupList(), std::vector<std::int32_t>{16});
    EXPECT_TRUE(controller->GetRequestedGroups().empty());
}

TEST_F(Module19ControllerTest, Command31SetsBothAccountFlags) {
    CAccountSettings* settings = controller->GetData();
    ASSERT_NE(settings, nullptr);
    Receive(Msg({19, 31, 1, 0}));
    EXPECT_TRUE(settings->GetFlagA());
    EXPECT_FALSE(settings->GetAutoFlagB());
    // The second message swaps the two values, which shows that a 0 clears a flag and that each
    // byte reaches its own flag.
    Receive(Msg({19, 31, 0, 1}));
    EXPECT_FALSE(settings->GetFlagA());
    EXPECT_TRUE(settings->GetAutoFlagB());
}

TEST_F(Module19ControllerTest, SendCmd25MakesRoomInAFullGroupWithItsFirstCompleteEntry) {
    LoadTexts({{CModule19Controller::kGroupFullText, "The group is full"}});
    // The group's list alone: without the window nothing opens on the pending entry.
    hub->SetSlot(CManagerHub::ESlot::Module19Window, static_cast<CModule19Window*>(nullptr));
    struct TCase {
        const char* what;
        int entries;       // entries 1 .. n of group 7 (ids 100 + i)
        int completeAt;    // that entry is complete; 0 for none
        bool sends;
        std::size_t sizeAfter;
        bool tip;
    } cases[] = {
        {"nine entries: the tenth is added", 9, 0, true, 10, false},
        {"ten entries: the first complete one goes", 10, 4, true, 10, false},
        {"ten entries, none complete: refused", 10, 0, false, 10, true},
    };
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The group is filled directly, without a message, so that neither the completion flag nor
        // a request plays into the count.
        auto& group = controller->GetGroups()[7];
        group.clear();
        for (int i = 1; i <= c.entries; ++i)
            group[100 + i] = TModule19Entry{100 + i, 0, 0, static_cast<std::uint8_t>(i == c.completeAt ? 100 : 50)};
        const std::size_t tipsBefore = Tips().size();
        controller->SendCmd25(703);
        Flush();
        // Sent counts from the start of the test, so the expected total only rises in the cases
        // that send.
        if (c.sends) ++sent;
        EXPECT_EQ(Sent(19, 25).size(), sent);
        // In the second case entry 104 is the complete one. It leaves, 703 comes in, and the size
        // is 10 again.
        EXPECT_EQ(controller->FindEntry(7)->size(), c.sizeAfter);
        EXPECT_EQ(controller->FindEntry(7)->contains(703), c.sends);
        if (c.completeAt != 0) {
            EXPECT_FALSE(controller->FindEntry(7)->contains(100 + c.completeAt));
        }
        EXPECT_EQ(Tips().size() - tipsBefore, c.tip ? 1u : 0u);
        EXPECT_EQ(controller->IsPendingSelect(), c.sends);
        // Cleared for the next case: the refused one expects no pending selection and would
        // otherwise find that of the case before.
        controller->ClearPendingSelect();
    }
    // An entry the group holds already sends nothing.
    controller->GetGroups()[7][703] = TModule19Entry{703, 0, 0, 0};
    controller->SendCmd25(703);
    Flush();
    EXPECT_EQ(Sent(19, 25).size(), sent);
    EXPECT_EQ(Tips().back(), "The group is full");
}

TEST_F(Module19ControllerTest, EnteringChecksTheCostAndOffersARefillWhenItFalls) {
    // A value equal to the cost is enough; the entry is refused only below it.
    Session().SetStat1(5);  // entry 701 costs 5
    controller->TryEnter(701);
    EXPECT_TRUE(controller->IsEnterPending());
    ASSERT_TRUE(SentUntil(19, 3, 1));
    EXPECT_EQ(Sent(19, 3).front(), RequestOf(3, 701));

    // In a session nothing is sent, but the check still runs.
    controller->StartSession();
    ASSERT_TRUE(SentUntil(19, 7, 1));
    EXPECT_EQ(controller->GetSessionMode(), 1);
    EXPECT_FALSE(controller->SendEnter(701));
    // The session mode is ended here so that the checks below test the cost and not the session.
    controller->ClearSessionMode();

    // Below the cost: the refill window is forced open in mode 1 for the cost.
    Session().SetStat1(4);
    EXPECT_FALSE(controller->CanUse(701));
    EXPECT_EQ(refill->GetMode(), 1);
    // The refill asks for the full cost of 5, not for the one point that is missing.
    EXPECT_EQ(refill->GetRequired(), 5);
    ASSERT_TRUE(SentUntil(3, 103, 1));
    EXPECT_EQ(Sent(3, 103).front(), Msg({3, 103, 1}));

    // With runs left in the account settings their action 5 runs instead.
    controller->GetData()->SetTargetValue(1);
    EXPECT_FALSE(controller->CanUse(701));
    Flush();
    EXPECT_EQ(Sent(3, 103).size(), 1u);
    EXPECT_FALSE(controller->CanUse(55555)) << "no row";
    Flush();
    // One 19/3 in total, the one from the first entry. None of the refused checks has sent
    // another.
    EXPECT_EQ(Sent(19, 3).size(), 1u);
}

TEST_F(Module19ControllerTest, TheDebugSwitchLetsEveryKnownEntryPassWithAWarning) {
    AppGlobals::SetDebugFlag(1);
    // Both settings are needed. The requirement check is still off when the debug flag goes back
    // to 0, and the cost counts again at once.
    controller->SetCheckRequirements(0);
    Session().SetStat1(0);
    EXPECT_TRUE(controller->CanUse(701));
    // The switch skips the cost, not the lookup: an id without a row is refused in any case.
    EXPECT_FALSE(controller->CanUse(55555));
    // The flag is global, so it has to be put back or it would reach into tests that run later.
    AppGlobals::SetDebugFlag(0);
    EXPECT_FALSE(controller->CanUse(701));
}

TEST_F(Module19ControllerTest, ResetEntryDropsTheWholeGroupAndTellsTheServer) {
    Receive(GroupEntries(7, {{701, 10}, {702, 20}}));
    // Group entries for 802 were not received, so the call sends nothing. The single 1/66 found
    // below belongs to 702.
    controller->ResetEntry(802);  // its group is unknown
    controller->ResetEntry(702);
    ASSERT_TRUE(SentUntil(1, 66, 1));
    EXPECT_EQ(Sent(1, 66), std::vector<std::string>{Msg({1, 66}) + U32Bytes(702)});
    // Only 702 was named, but 701 goes with it, because the group is removed as a whole.
    EXPECT_EQ(controller->FindEntry(7), nullptr);
}

TEST_F(Module19ControllerTest, InTheTable33ViewAGroupIsFreshWhileItsRowsModule33StateByteIsZero) {
    PlayerFixture::LoadTable<CDataTable33>(33, R"(1
{"key":3,"text2":"Garden","bundleName":"garden","maximum":2,"group":7})");
    // All entries stand at 100, so outside the table 33 view this group would not be fresh. A
    // fresh answer can only come from the row's state byte.
    Receive(GroupEntries(7, {{701, 100}, {702, 100}, {703, 100}}));
    window->SetListTabValue(CModule19Window::kTab3);
    EXPECT_TRUE(controller->IsGroupFresh(7));
    CModule3SubState* state = hub->GetModule3SubState();
    ASSERT_NE(state, nullptr);
    // The third byte, 3, is the key of the table row and the last one its new state, so the group
    // stops being fresh although its entries are unchanged.
    state->OnModule33Message(std::string{char(33), char(7), char(3), char(1)});
    EXPECT_FALSE(controller->IsGroupFresh(7));
}

TEST_F(Module19ControllerTest, GroupQueriesAndLinkingEntries) {
    EXPECT_FALSE(controller->IsGroupComplete(7));
    EXPECT_TRUE(controller->IsGroupFresh(7)) << "unknown";
    Receive(GroupEntries(7, {{701, 100}, {702, 100}, {703, 100}}));
    EXPECT_TRUE(controller->IsGroupComplete(7));
    EXPECT_FALSE(controller->IsGroupFresh(7));
    // The index access creates group 8 with no entries. An empty group is known but neither
    // complete nor begun.
    controller->GetGroups()[8];
    EXPECT_FALSE(controller->IsGroupComplete(8)) << "empty";
    EXPECT_TRUE(controller->IsGroupFresh(8));

    // Both start at -1 so that the zeros for an unknown entry are seen to be written and not just
    // left over.
    std::int32_t found = -1, group = -1;
    controller->FindLinkingEntry(55555, found, group);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(group, 0);
    controller->FindLinkingEntry(701, found, group);
    EXPECT_EQ(found, 703) << "the last entry in map order that links to 701";
    EXPECT_EQ(group, 7);
    controller->FindLinkingEntry(703, found, group);
    // When no entry links to the given one, the answer is that entry itself, and 0 is kept for an
    // id that is not known.
    EXPECT_EQ(found, 703) << "nothing links to it";
    EXPECT_EQ(controller->GetFixedGroups(), (std::vector<std::int32_t>{11006, 11007, 11009, 11008}));

    controller->Reset();
    EXPECT_TRUE(controller->GetGroups().empty());
    EXPECT_FALSE(controller->IsActive());
}

TEST_F(Module19ControllerTest, TheRoutesReachTheController) {
    std::string m = Msg({19, 1});
    I32(m, 1);
    m += Msg({1});
    I32(m, 7);
    I32(m, 0);
    // The list and then the entries come over the connection, so the routes for commands 1 and 2
    // are tested with the frames that deliver them, which the direct calls above leave out.
    server.Send(m);
    ASSERT_TRUE(FramesUntil([&] { return Sent(19, 26).size() == 1; }));
    EXPECT_EQ(Sent(19, 2), std::vector<std::string>{RequestOf(2, 7)});
    server.Send(GroupEntries(7, {{701, 40}}));
    ASSERT_TRUE(FramesUntil([&] { return controller->GetGroupCount(7) == 1; }));
}

}  // namespace
