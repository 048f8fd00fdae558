// The module 3 entry store keeps the server's keyed entries: a list replaces
// them and the queue's pending gains, an update adds or replaces one and
// hands a new gain to the item gain queue (or to the module 17 context while
// a presentation runs), a take or a removal drops one, and every change runs
// the module 17 receiver's pending trigger.

#include <gtest/gtest.h>

#include <vector>

#include "Module17Fixture.h"
#include "features/module3/CModule3EntryStore.h"

namespace {

// Messages for the store are built by the helpers and mostly handed straight to HandleMessage,
// which acts before it returns; only the first test goes through the server and has to wait for
// frames. The checks then follow an entry's key through the store, the item gain queue, where it
// is the GainId, and the module 17 context. The fixture supplies the queue, context, controller
// and receiver that the store works with.
class Module3EntryStoreTest : public Module17Fixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, as the store is fetched from its mc.
        Module17Fixture::SetUp();
        store = mc->GetModule3EntryStore();
        ASSERT_NE(store, nullptr);
    }
    struct TEntryFields {
        std::int32_t key;
        std::uint8_t kind;
        std::uint16_t id;
        std::uint8_t count;
        std::uint8_t grade;
    };
    // The order and widths are the message's own: 4 bytes of key, 1 of kind, 2 of id, then 1 each
    // for count and grade. A field moved or widened would shift everything read after it.
    static void AppendEntry(std::string& m, const TEntryFields& e) {
        CPacketCodec::AppendInt32(m, e.key);
        m += char(e.kind);
        CPacketCodec::AppendUInt16(m, e.id);
        m += char(e.count);
        m += char(e.grade);
    }
    static std::string List(const std::vector<TEntryFields>& entries) {
        // The braces make a string of these two bytes; with parentheses it would be three copies
        // of the second one.
        std::string m{char(3), char(60)};
        CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(entries.size()));
        for (const TEntryFields& e : entries) AppendEntry(m, e);
        return m;
    }
    // The gain byte tells a newly won entry from one that is merely updated, and only the former
    // may reach the queue.
    static std::string Update(const TEntryFields& e, std::uint8_t gain, bool tip = false) {
        std::string m{char(3), char(61)};
        AppendEntry(m, e);
        m += char(gain);
        m += char(tip ? 1 : 0);
        m += char(0);
        return m;
    }
    static std::string Taken(std::int32_t key, std::uint8_t view) {
        std::string m{char(3), char(63)};
        CPacketCodec::AppendInt32(m, key);
        m += char(view);
        return m;
    }
    static std::string Removed(std::int32_t key) {
        std::string m{char(3), char(66)};
        CPacketCodec::AppendInt32(m, key);
        return m;
    }
    // Keys come in the order in which the store's container is walked, and the tests compare that
    // order too.
    std::vector<std::int32_t> Keys() const {
        std::vector<std::int32_t> keys;
        for (const auto& [key, entry] : store->GetEntries()) keys.push_back(key);
        return keys;
    }
    // The order is the queue's own, so comparing these keys also checks which gain comes first.
    std::vector<std::int32_t> QueuedGains() const {
        std::vector<std::int32_t> keys;
        for (const CItemGain& gain : queue->GetGains()) keys.push_back(gain.GainId);
        return keys;
    }

    // The store belongs to mc; the fixture only borrows it.
    CModule3EntryStore* store = nullptr;
};

TEST_F(Module3EntryStoreTest, TheServersListReplacesTheEntriesAndAnEmptyOneClearsTheQueuedGains) {
    Connect();
    server.Send(List({{5, 2, 101, 1, 0}, {9, 1, 3, 2, 0}}));
    ASSERT_TRUE(FramesUntil([&] { return store->GetEntries().size() == 2; }));
    EXPECT_EQ(Keys(), (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(store->GetEntries().at(9).Count, 2);
    EXPECT_EQ(store->GetEntries().at(5).Id, 101);

    // The arguments are item id, count and gain id; the last is the entry's key, 5. The gain is
    // put in by hand because a list does not queue its entries.
    queue->Add(101, 1, 5);
    server.Send(List({}));
    ASSERT_TRUE(FramesUntil([&] { return store->GetEntries().empty(); }));
    EXPECT_TRUE(queue->GetGains().empty());
}

// A gain is queued only with kind 1 and its gain byte set. Grade 5 leaves it waiting, grade 3
// starts the queue at once.
TEST_F(Module3EntryStoreTest, AnUpdateQueuesOnlyNewTableGainsAndStartsTheQueueUnlessItsGradeHoldsIt) {
    struct TCase {
        const char* name;
        std::uint8_t kind, grade, gain;
        bool queued, started;
    };
    const TCase cases[] = {
        {"a table gain of grade 5 waits", 1, 5, 1, true, false},
        {"a table gain of grade 3 starts the queue", 1, 3, 1, true, true},
        {"an item gain is not queued", 2, 3, 1, false, false},
        {"a table entry that is no gain", 1, 3, 0, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        queue->Reset();
        // Each row uses key 7 again and the store is not emptied between rows, which is what makes
        // the final size of 1 meaningful.
        store->HandleMessage(Update({7, c.kind, 3, 2, c.grade}, c.gain));
        EXPECT_EQ(QueuedGains(), c.queued ? std::vector<std::int32_t>{7} : std::vector<std::int32_t>{});
        EXPECT_EQ(queue->IsShowing(), c.started);
        EXPECT_EQ(store->GetEntries().at(7).Kind, c.kind);
        // A row that started the queue must not leave it showing, or the next row would read that
        // state as its own.
        queue->SetShowing(false);
    }
    EXPECT_EQ(store->GetEntries().size(), 1u) << "the same key is replaced";
}

// While the controller is active, gains collect in the context instead of the queue.
TEST_F(Module3EntryStoreTest, GainsDuringAPresentationWaitInTheContextAndFollowInOrder) {
    controller->SetActiveValue(true);
    store->HandleMessage(Update({1, 1, 3, 1, 5}, 1));
    store->HandleMessage(Update({2, 1, 4, 1, 5}, 1));
    EXPECT_TRUE(queue->GetGains().empty());
    ASSERT_EQ(context->GetPendingItemGains().size(), 2u);
    controller->SetActiveValue(false);
    // Flush hands the waiting gains to the queue. It is called after the controller has been set
    // inactive, and true tells that there was something to hand over.
    EXPECT_TRUE(context->Flush());
    EXPECT_EQ(QueuedGains(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(queue->GetGains()[1].ItemId, 4);
}

// Both entries also get a queued gain with the same key, so that taking key 1 must leave exactly
// key 2 in the store and in the queue.
TEST_F(Module3EntryStoreTest, ATakeDropsTheEntryAndItsQueuedGainAndARemovalOfAnUnknownKeyChangesNothing) {
    store->HandleMessage(List({{1, 1, 3, 1, 0}, {2, 1, 4, 1, 0}}));
    queue->Add(3, 1, 1);
    queue->Add(4, 1, 2);
    store->HandleMessage(Taken(1, 1));
    EXPECT_EQ(Keys(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(QueuedGains(), (std::vector<std::int32_t>{2}));
    store->HandleMessage(Removed(42));
    EXPECT_EQ(Keys(), (std::vector<std::int32_t>{2}));
    store->HandleMessage(Removed(2));
    EXPECT_TRUE(store->GetEntries().empty());
}

// The trigger needs two things: it must have been received, and MarkPending must have been called.
// The next message then runs it once and clears the mark.
TEST_F(Module3EntryStoreTest, AKeptTriggerRunsAtTheNextChangeOnceAScreenAskedForIt) {
    int finished = 0;
    context->SetFinishCallback([&] { ++finished; });
    receiver->OnTrigger(std::string{char(3), char(27), char(2), char(0)});
    // Key 1 was never stored: even a removal that drops nothing gives a pending trigger its chance
    // to run.
    store->HandleMessage(Removed(1));
    EXPECT_EQ(finished, 0) << "not asked for";
    receiver->MarkPending();
    store->HandleMessage(Removed(1));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(receiver->IsPending());
    store->HandleMessage(Removed(1));
    EXPECT_EQ(finished, 1);
}

// Within one list a repeated key is an error and throws, unlike an update, where the same key
// replaces the entry.
TEST_F(Module3EntryStoreTest, AKeyGivenTwiceInOneListEndsItsHandling) {
    EXPECT_THROW(store->HandleMessage(List({{1, 1, 3, 1, 0}, {1, 1, 4, 1, 0}})), std::exception);
}

// Entries belong to one game session, so a reset must not leave them for the next.
TEST_F(Module3EntryStoreTest, AGameResetEmptiesTheEntries) {
    store->HandleMessage(List({{1, 1, 3, 1, 0}}));
    mc->ResetGame(0);
    EXPECT_TRUE(store->GetEntries().empty());
}

}  // namespace
