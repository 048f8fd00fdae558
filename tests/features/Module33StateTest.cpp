// The module 33 state keeps the server's values per design table 33 key, a
// level and six state bytes: a rising value queues a module 17 window entry
// (held by the module 17 context during a presentation), 33/4 and 33/5 open
// the module 17 window, and a claim (33/3) goes out only for a key with
// enough values set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Module17Fixture.h"
#include "battle/CBattleController.h"
#include "data/tables/CDataTable33.h"
#include "features/module33/CModule3SubState.h"
#include "screens/module17/CModule17Window.h"

namespace {

// Key 9 has three values, key 10 none.
constexpr const char* kRows = R"(2
[{"key":9,"text2":"Garden","bundleName":"garden","maximum":3},
 {"key":10,"text2":"Yard","bundleName":"yard","maximum":0}])";

// Tests hand messages straight to the state, and connect only where a claim must reach the server
// or the dispatcher is under test. Table 33 is not loaded by SetUp, because 33/2 works without it
// and one test needs the whole list to arrive while it is absent; tests that need rows call
// LoadRows themselves.
class Module33StateTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        state = hub->GetModule3SubState();
        window = hub->GetModule17Window();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void LoadRows() { LoadTable<CDataTable33>(33, kRows); }
    static std::string Message(std::uint8_t command, std::initializer_list<std::uint8_t> fields) {
        std::string m{char(33), char(command)};
        for (std::uint8_t f : fields) m += char(f);
        return m;
    }
    // Message 33/2 carries the key, the value's index and the new value, one byte each.
    static std::string Value(std::uint8_t key, std::uint8_t index, std::uint8_t value) {
        return Message(2, {key, index, value});
    }
    // A comparable copy of a window entry's three fields, so one EXPECT_EQ checks the number of
    // entries, their order and their contents.
    struct TEntry {
        std::uint8_t key, variant, extra;
        bool operator==(const TEntry&) const = default;
    };
    static std::vector<TEntry> Entries(const std::vector<CModule17WindowEntry>& list) {
        std::vector<TEntry> out;
        for (const CModule17WindowEntry& e : list) out.push_back({e.key, e.variant, e.extra});
        return out;
    }
    // Keeps what the server received for module 33, so other traffic of the connection does not
    // disturb the counts. It does not look at the command byte, which is why the claim test
    // compares the last payload in full.
    std::vector<std::string> Claims() const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (m.payload.size() >= 2 && m.payload[0] == char(33)) out.push_back(m.payload);
        return out;
    }

    CModule3SubState* state = nullptr;
    CModule17Window* window = nullptr;
};

TEST_F(Module33StateTest, ARisingValueQueuesOneWindowEntryWithItsRiseAndAFallOrRepeatQueuesNothing) {
    // No table needed: 33/2 does not read it; the key is made on first use.
    state->OnModule33Message(Value(4, 2, 3));
    state->OnModule33Message(Value(4, 2, 3));
    state->OnModule33Message(Value(4, 2, 1));
    EXPECT_EQ(state->GetValue(4, 2), 1);
    EXPECT_EQ(Entries(window->GetEntries()), (std::vector<TEntry>{{4, 2, 3}}));
    // The rise is measured from the stored value, which the fall lowered to 1: 6 - 1 = 5. Measured
    // from the earlier peak of 3 it would be 3.
    state->OnModule33Message(Value(4, 2, 6));
    EXPECT_EQ(Entries(window->GetEntries()), (std::vector<TEntry>{{4, 2, 3}, {4, 2, 5}}));
    EXPECT_EQ(state->GetKeyCount(), 1);
}

TEST_F(Module33StateTest, DuringAPresentationTheEntryWaitsInTheContextAndReachesTheWindowWhenItEnds) {
    controller->SetActiveValue(true);
    state->OnModule33Message(Value(9, 1, 2));
    EXPECT_EQ(window->IsAvailable(), 0);
    ASSERT_EQ(context->GetPendingWindowEntries().size(), 1u);
    int waited = 0;
    // Set before Finish, which must pass the callback to the window instead of running it, since
    // an entry still waits to be shown.
    controller->SetCallback([&] { ++waited; });
    controller->Finish();
    EXPECT_TRUE(context->GetPendingWindowEntries().empty());
    EXPECT_EQ(Entries(window->GetEntries()), (std::vector<TEntry>{{9, 1, 2}}));
    EXPECT_TRUE(window->IsPresenting()) << "the window opens for the waiting callback";
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(context->GetFinishCallback(), nullptr) << "handed to the window, not kept to run twice";
    // Moves past the only entry, so the window is done and the callback gets its single run.
    window->Next();
    EXPECT_EQ(waited, 1) << "through the gain queue, which has nothing to show";
    controller->Finish();
    EXPECT_EQ(waited, 1);
}

TEST_F(Module33StateTest, TheWholeListReadsEachKeysValueCountAndStopsAtAKeyWithoutARow) {
    state->OnModule33Message(Message(1, {5, 9, 1, 0, 2}));
    EXPECT_EQ(state->GetLevel(), 0) << "without table 33 the message is ignored";
    EXPECT_EQ(state->GetKeyCount(), 0);

    LoadRows();
    // Read as level 5, then key 10 with maximum 0 and so no values, then key 9 with maximum 3 and
    // the values 1, 0, 2. Key 11 has no row to say how many values follow, so the bytes 7, 7
    // cannot be placed and reading ends.
    state->OnModule33Message(Message(1, {5, 10, 9, 1, 0, 2, 11, 7, 7}));
    EXPECT_EQ(state->GetLevel(), 5);
    EXPECT_EQ(state->GetKeyCount(), 2) << "key 10 reads no value; key 11 has no row and ends the list";
    EXPECT_EQ(state->GetValue(9, 1), 1);
    // Value indexes start at 1, so index 3 is the last of key 9's three values. The 0 at index 2
    // is not counted as set, which leaves CountSet at 2.
    EXPECT_EQ(state->GetValue(9, 3), 2);
    EXPECT_EQ(state->CountSet(9), 2);
    EXPECT_EQ(state->CountSet(10), 0);
    EXPECT_EQ(state->CountSet(11), 0);
    EXPECT_TRUE(HasLine("Module 33: no table 33 row for key 11"));
    EXPECT_EQ(window->IsAvailable(), 0) << "the whole list queues nothing";
}

TEST_F(Module33StateTest, AClaimGoesOutOnlyWhenTheKeyHasSetValuesAndEnoughOfThem) {
    Connect();
    state->OnModule33Message(Value(9, 1, 4));
    // Key 9 now has two values set, at indexes 1 and 3. Their sum is 6, so the refusal at 3
    // required shows that set values are counted, not added up.
    state->OnModule33Message(Value(9, 3, 2));
    struct TCase {
        std::uint8_t key, required;
        bool sent;
    };
    // Key 8 has nothing set and is refused even when 0 are required, while key 9 passes with the
    // same 0.
    for (const TCase c : {TCase{9, 3, false}, TCase{9, 2, true}, TCase{8, 0, false}, TCase{9, 0, true}}) {
        // Claims from earlier cases stay in the server's list, so each case compares with the
        // count before it.
        const std::size_t before = Claims().size();
        state->RequestClaim(c.key, c.required);
        // Gives a claim that should not have gone out time to arrive before the count is checked.
        Frames(3);
        if (c.sent) ASSERT_TRUE(FramesUntil([&] { return Claims().size() == before + 1; }, 0)) << int(c.required);
        else EXPECT_EQ(Claims().size(), before) << int(c.key) << " " << int(c.required);
    }
    // The claim names the key alone; the required number is checked on the client and is not sent.
    EXPECT_EQ(Claims().back(), (std::string{char(33), char(3), char(9)}));
}

TEST_F(Module33StateTest, TheLevelOpensTheWindowForTheGainQueueOnlyWithTheOpenMark) {
    // An entry waits in both halves of the test, so the first field of 33/4 makes the difference
    // between opening and not. The third field is the level and is taken over either way.
    window->AddEntry(9, 1, 1);
    state->OnModule33Message(Message(4, {0, 0, 7}));
    EXPECT_EQ(state->GetLevel(), 7);
    EXPECT_FALSE(window->IsPresenting());
    state->OnModule33Message(Message(4, {1, 0, 8}));
    EXPECT_EQ(state->GetLevel(), 8);
    EXPECT_TRUE(window->IsPresenting());
}

TEST_F(Module33StateTest, ShowEntriesOpensTheWindowOnlyOutsideAShownBattleAndWithEntries) {
    state->OnModule33Message(Message(5, {}));
    EXPECT_FALSE(window->IsPresenting()) << "nothing waits";
    window->AddEntry(9, 1, 1);
    CBattleController* battle = hub->GetBattleController();
    ASSERT_NE(battle, nullptr);
    battle->SetBattleShown(true);
    state->OnModule33Message(Message(5, {}));
    EXPECT_FALSE(window->IsPresenting());
    battle->SetBattleShown(false);
    // The entry held back during the battle is still there, so repeating the same message now
    // opens the window.
    state->OnModule33Message(Message(5, {}));
    EXPECT_TRUE(window->IsPresenting());
}

TEST_F(Module33StateTest, StateBytesFollowTheirMessagesAndAnIndexPastTheLastFails) {
    // The five fields of 33/6 land in bytes 1 to 5, while 33/7 names an index and its value.
    state->OnModule33Message(Message(6, {1, 2, 3, 4, 5}));
    state->OnModule33Message(Message(7, {0, 9}));
    EXPECT_EQ(state->GetFlag(0), 9) << "only 33/7 sets byte 0";
    EXPECT_EQ(state->GetFlag(5), 5);
    // Reading past the last byte gives 0, but a 33/7 that writes to the same index 6 throws.
    EXPECT_EQ(state->GetFlag(6), 0);
    EXPECT_THROW(state->OnModule33Message(Message(7, {6, 1})), engine::IndexOutOfRangeError);
}

TEST_F(Module33StateTest, TheGameResetDropsTheValuesButKeepsTheLevelAndTheStateBytes) {
    // Without the rows the 33/1 message would be ignored and the reset would have no values to
    // drop.
    LoadRows();
    state->OnModule33Message(Message(1, {4, 9, 1, 2, 3}));
    state->OnModule33Message(Message(6, {1, 2, 3, 4, 5}));
    mc->ResetGame(0);
    EXPECT_EQ(state->CountSet(9), 0);
    EXPECT_EQ(state->GetKeyCount(), 0);
    EXPECT_EQ(state->GetLevel(), 4);
    EXPECT_EQ(state->GetFlag(3), 3);
}

TEST_F(Module33StateTest, TheDispatcherHandsEveryModule33MessageToTheState) {
    Connect();
    server.Send(Value(9, 2, 5));
    ASSERT_TRUE(FramesUntil([&] { return state->GetValue(9, 2) == 5; }));
}

}  // namespace
