// The module 17 receiver collects the server's 3/26 record lists and acts on
// its 3/27 triggers at once or at a pending run; the module 17 context holds
// back gains and record lists while a presentation runs and replays them in
// order when the controller finishes, and counts a missing manager as not busy.

#include <gtest/gtest.h>

#include <vector>

#include "Module17Fixture.h"

namespace {

class Module17ReceiverTest : public Module17Fixture {
protected:
    // A 3/26 list: u16 count, then per record item id, count, unique id, extra.
    static std::string Records(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& itemsAndUids) {
        std::string m{char(3), char(26)};
        CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(itemsAndUids.size()));
        for (const auto& [item, uid] : itemsAndUids) {
            CPacketCodec::AppendUInt16(m, item);
            m += char(1);
            CPacketCodec::AppendUInt16(m, uid);
            m += char(0);
        }
        return m;
    }
    static std::string Trigger(std::uint8_t flags, std::uint8_t state) {
        return std::string{char(3), char(27), char(flags), char(state)};
    }
    static std::vector<std::uint16_t> Uids(const CModule17State& state) {
        std::vector<std::uint16_t> uids;
        for (std::int32_t n = 1; n < state.GetEntryCount(); ++n) uids.push_back(state.GetRecordUid(n));
        return uids;
    }
};

TEST_F(Module17ReceiverTest, TwoListsFromTheServerAppendBehindOnePlaceholder) {
    Connect();
    server.Send(Records({{101, 7}}));
    server.Send(Records({{102, 8}, {103, 9}}));
    ASSERT_TRUE(FramesUntil([&] { return receiver->GetRecord().GetEntryCount() == 4; }));
    const CModule17State& record = receiver->GetRecord();
    EXPECT_EQ(record.GetRecordUid(0), 0);
    EXPECT_EQ(Uids(record), (std::vector<std::uint16_t>{7, 8, 9}));
    EXPECT_TRUE(receiver->IsRecordState3());
}

TEST_F(Module17ReceiverTest, AListDuringAPresentationWaitsInTheContextUntilTheControllerFinishes) {
    controller->SetActiveValue(true);
    receiver->OnRecords(Records({{101, 7}, {102, 8}}));
    EXPECT_FALSE(receiver->IsRecordState3());
    EXPECT_EQ(Uids(context->GetReceiverRecords()), (std::vector<std::uint16_t>{7, 8}));

    controller->SetActiveValue(false);
    receiver->OnRecords(Records({{103, 9}}));
    controller->Finish();
    // Replayed behind the direct list, then presented through the module 17
    // window's close (nothing queued there) and the item gain queue.
    EXPECT_EQ(presenter->GetIds(), (std::optional<std::vector<std::uint16_t>>{{103, 101, 102}}));
    EXPECT_EQ(context->GetReceiverRecords().GetEntryCount(), 0);
}

TEST_F(Module17ReceiverTest, HeldGainsReachTheQueueInArrivalOrderAndAResetDropsThem) {
    presenter->SetValue(1);
    ASSERT_TRUE(context->IsBlocked());
    context->QueueItemGain(11, 101, 2);
    context->QueueItemGain(12, 102, 1);
    presenter->SetValue(0);
    EXPECT_TRUE(context->Flush());
    ASSERT_EQ(queue->GetGains().size(), 2u);
    EXPECT_EQ(queue->GetGains()[0].GainId, 11);
    EXPECT_EQ(queue->GetGains()[0].ItemId, 101);
    EXPECT_EQ(queue->GetGains()[0].Amount, 2);
    EXPECT_EQ(queue->GetGains()[1].GainId, 12);
    EXPECT_FALSE(context->Flush());

    context->QueueItemGain(13, 103, 1);
    context->Reset();
    EXPECT_TRUE(context->GetPendingItemGains().empty());
    EXPECT_FALSE(context->Flush());
}

TEST_F(Module17ReceiverTest, WithNothingHeldTheFinishRunsTheCallbackOnceAndClearsThePendingMark) {
    int runs = 0;
    receiver->MarkPending();
    context->SetFinishCallback([&] { ++runs; });
    context->OnModule17Finished(controller);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(context->GetFinishCallback());
    EXPECT_FALSE(receiver->IsPending());
    context->OnModule17Finished(controller);
    EXPECT_EQ(runs, 1);
}

TEST_F(Module17ReceiverTest, EachRunningPartOfThePresentationKeepsThePlayerBusyUnlessDisabled) {
    EXPECT_FALSE(context->IsBlocked());
    queue->SetShowing(true);
    EXPECT_TRUE(context->IsBlocked());
    queue->SetShowing(false);
    presenter->SetValue(1);
    EXPECT_TRUE(context->IsBlocked());
    presenter->SetValue(0);
    controller->SetActiveValue(true);
    EXPECT_TRUE(context->IsBlocked());
    context->SetEnabled(false);
    EXPECT_FALSE(context->IsBlocked());
    context->SetEnabled(true);
    controller->SetActiveValue(false);
}

TEST_F(Module17ReceiverTest, ATriggerRunsAtOnceOnlyInStateOneElseAtTheNextPendingRun) {
    struct TCase {
        std::uint8_t flags, state;
        bool pending;        // a screen asked for the kept trigger
        bool begins;         // the controller's sequence starts at the message
        bool beginsAtRun;    // ... or at the pending run
    };
    // Flags 2 start the controller's sequence; with nothing recorded it finishes at once,
    // so the run shows in the finish callback's handover being asked for.
    const TCase cases[] = {
        {2, 1, false, true, false},
        {2, 0, false, false, false},
        {2, 0, true, false, true},
        {2, 7, true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " state " << int(c.state));
        receiver->ClearBusy();
        receiver->GetTrigger().Clear();
        int finished = 0;
        context->SetFinishCallback([&] { ++finished; });
        receiver->OnTrigger(Trigger(c.flags, c.state));
        EXPECT_EQ(finished, c.begins ? 1 : 0);
        EXPECT_EQ(receiver->GetTrigger().GetFlags(), c.begins ? 0 : c.flags);
        if (c.pending) receiver->MarkPending();
        receiver->RunPending();
        EXPECT_EQ(finished, (c.begins || c.beginsAtRun) ? 1 : 0);
        EXPECT_FALSE(receiver->IsPending());
        if (c.pending) {
            EXPECT_EQ(receiver->GetTrigger().GetFlags(), 0);
        }
        context->SetFinishCallback(nullptr);
    }
}

TEST_F(Module17ReceiverTest, AGameResetDropsThePendingMark) {
    receiver->MarkPending();
    mc->ResetGame(0);
    EXPECT_FALSE(receiver->IsPending());
}

}  // namespace
