// The module 37 controller: its messages into the ten slots, the countdowns
// of the wall clock's seconds, its queries and requests, and the bonuses the
// bag adds to items of a slot's kind.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "engine/lib/DateTime.h"
#include "features/module37/CModule37Controller.h"

namespace {

class Module37ControllerTest : public Module19FamilyFixture {
protected:
    void SetUp() override {
        // The wall clock stands at a whole minute (second 0) until a test moves it.
        engine::DateTime::SetNowSource([this] { return now; });
        Module19FamilyFixture::SetUp();
        module37 = mc->GetModule37Controller();
        ASSERT_NE(module37, nullptr);
    }
    void TearDown() override {
        engine::DateTime::SetNowSource(nullptr);
        Module19FamilyFixture::TearDown();
    }
    // A 37/6 record for the slot with its queue values.
    static std::string Record(int slot, int kind, std::vector<std::int16_t> queue, int actionAllowed = 0) {
        std::string m = Msg({slot, kind, 100});
        m += U32Bytes(50) + U32Bytes(60);  // limits A and B
        m += Msg({30});                   // grade
        m += U32Bytes(5) + U32Bytes(6);    // amounts A and B
        U16(m, 90);                        // head countdown
        U16(m, 7);                         // bonus A
        U16(m, 8);                         // bonus B
        m += Msg({1, 2, actionAllowed, static_cast<int>(queue.size())});
        for (std::int16_t v : queue) U16(m, static_cast<std::uint16_t>(v));
        return m;
    }
    static std::string EntryList(std::int32_t openingId, const std::string& records) {
        std::string m = Msg({37, 6});
        I32(m, openingId);
        return m + records;
    }
    std::vector<std::int16_t> Queue(int slot) const {
        const auto& q = module37->GetEntryList()[static_cast<std::size_t>(slot)].queue;
        return {q.begin() + 1, q.end()};
    }

    CModule37Controller* module37 = nullptr;
    std::int64_t now = 1'700'000'040'000;
};

TEST_F(Module37ControllerTest, TheEntryListFillsTheNamedSlotsAndKeepsQueuePositionsBeyondItsCount) {
    module37->HandleMessage(EntryList(42, ""));
    EXPECT_EQ(module37->GetOpeningId(), 42);
    EXPECT_EQ(module37->CountFilledEntries(), 0);

    module37->HandleMessage(EntryList(42, Record(2, 5, {1, 2, 3, 4, 5})));
    module37->HandleMessage(EntryList(42, Record(2, 5, {9, 8, 7}) + Record(4, 6, {}, 1)));
    EXPECT_EQ(Queue(2), (std::vector<std::int16_t>{9, 8, 7, 4, 5, 0, 0, 0}));
    const TModule37Entry& slot2 = module37->GetEntryList()[2];
    EXPECT_EQ(slot2.kind, 5);
    EXPECT_EQ(slot2.limitA, 50);
    EXPECT_EQ(slot2.amountB, 6);
    EXPECT_EQ(slot2.headCountdown, 90);
    EXPECT_EQ(module37->CountFilledEntries(), 2);
    EXPECT_EQ(module37->GetKindBonusA(6), 7);
    EXPECT_EQ(module37->GetKindBonusB(5), 8);
    EXPECT_EQ(module37->GetKindBonusA(9), 0);
    EXPECT_EQ(module37->CountQueueValues(2), 5);
    EXPECT_EQ(module37->GetMode(), 0) << "the unlock chain is not open";
}

TEST_F(Module37ControllerTest, QueueMessagesShiftAndFillPositions) {
    module37->HandleMessage(EntryList(1, Record(3, 5, {7, 8, 9, 0, 0, 0, 0, 6})));
    module37->HandleMessage(Msg({37, 3, 3}));  // drop the head
    EXPECT_EQ(Queue(3), (std::vector<std::int16_t>{8, 9, 0, 0, 0, 0, 6, 0}));

    module37->HandleMessage(Msg({37, 5, 3, 8}));  // position 8 only clears position 8
    module37->HandleMessage(Msg({37, 5, 3, 2}));  // from position 2 on
    EXPECT_EQ(Queue(3), (std::vector<std::int16_t>{8, 0, 0, 0, 0, 6, 0, 0}));
    module37->HandleMessage(Msg({37, 5, 3, 0}));  // position 0 takes position 1
    EXPECT_EQ(module37->GetEntryList()[3].queue[0], 8);
    EXPECT_EQ(Queue(3), (std::vector<std::int16_t>{0, 0, 0, 0, 6, 0, 0, 0}));

    std::string fill = Msg({37, 13, 3});
    U16(fill, 11);
    module37->HandleMessage(fill + Msg({2, 1, 4}));
    EXPECT_EQ(Queue(3), (std::vector<std::int16_t>{11, 0, 0, 11, 6, 0, 0, 0}));
    module37->HandleMessage(fill + Msg({0}));  // count 0 changes nothing
    EXPECT_EQ(Queue(3), (std::vector<std::int16_t>{11, 0, 0, 11, 6, 0, 0, 0}));

    std::string one = Msg({37, 1, 3, 8});
    U16(one, 99);
    module37->HandleMessage(one);
    EXPECT_EQ(Queue(3).back(), 99);
    std::string outOfRange = Msg({37, 1, 11, 1});
    U16(outOfRange, 1);
    EXPECT_THROW(module37->HandleMessage(outOfRange), engine::IndexOutOfRangeError);
}

TEST_F(Module37ControllerTest, SetFieldSelectorsCutTheValueToTheField) {
    struct TCase {
        int selector;
        std::uint32_t value;
        std::int32_t TModule37Entry::*field32;
        std::int32_t expected;
    } cases[] = {
        {3, 1234, &TModule37Entry::amountA, 1234},
        {4, 77, &TModule37Entry::amountB, 77},
        {5, 500, &TModule37Entry::limitA, 500},
        {6, 600, &TModule37Entry::limitB, 600},
        {12, 2, &TModule37Entry::timer, 120},
        // Minutes past the 32-bit range stop at its top instead of wrapping.
        {12, 35791395, &TModule37Entry::timer, 2147483647},
        {12, 0xFFFFFFFF, &TModule37Entry::timer, 2147483647},
    };
    for (const TCase& c : cases) {
        module37->HandleMessage(Msg({37, 4, c.selector, 6}) + U32Bytes(c.value));
        EXPECT_EQ(module37->GetEntryList()[6].*c.field32, c.expected) << "selector " << c.selector;
    }
    module37->HandleMessage(Msg({37, 4, 1, 6}) + U32Bytes(0x1FF));
    EXPECT_EQ(module37->GetEntryList()[6].grade, 0xFF);
    module37->HandleMessage(Msg({37, 4, 12, 6}) + U32Bytes(2));
    module37->HandleMessage(Msg({37, 4, 10, 6}) + U32Bytes(5));  // changes nothing
    EXPECT_EQ(module37->GetEntryTimer(6), 120);
}

TEST_F(Module37ControllerTest, CountdownsStepOncePerChangeOfTheSecond) {
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(1));
    module37->HandleMessage(Msg({37, 4, 2, 1}) + U32Bytes(2));
    Frame(0.0);  // second 0, as at creation: nothing
    EXPECT_EQ(module37->GetEntryTimer(1), 60);
    struct TStep {
        std::int64_t advanceMs;
        std::int32_t timer;
        std::uint16_t head;
    } steps[] = {
        {1000, 59, 1},  // second 1
        {400, 59, 1},   // still second 1
        {4000, 58, 0},  // second 5: one step, however long the pause
        {1000, 57, 0},  // the head stays at 0
    };
    for (const TStep& step : steps) {
        now += step.advanceMs;
        Frame(0.0);
        EXPECT_EQ(module37->GetEntryTimer(1), step.timer) << now;
        EXPECT_EQ(module37->GetEntryList()[1].headCountdown, step.head) << now;
    }
}

TEST_F(Module37ControllerTest, WithNothingCountingItSleepsAndAMessageCountsFromTheNextChangeOfTheSecond) {
    Frame(0.0);
    EXPECT_TRUE(module37->updateAsleep());
    now += 3500;  // second 3, unseen while asleep
    Frame(0.0);
    EXPECT_TRUE(module37->updateAsleep());
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(1));
    Frame(0.0);
    EXPECT_EQ(module37->GetEntryTimer(1), 60) << "still second 3: no step";
    EXPECT_FALSE(module37->updateAsleep());
    now += 600;  // second 4
    Frame(0.0);
    EXPECT_EQ(module37->GetEntryTimer(1), 59);
}

TEST_F(Module37ControllerTest, UsedEntriesWrapAroundTheTenSlots) {
    EXPECT_EQ(module37->NextUsedEntry(10), 0);
    EXPECT_EQ(module37->PrevUsedEntry(1), 0);
    module37->HandleMessage(EntryList(1, Record(1, 5, {}) + Record(10, 6, {})));
    EXPECT_EQ(module37->NextUsedEntry(10), 1);
    EXPECT_EQ(module37->PrevUsedEntry(1), 10);
    EXPECT_EQ(module37->NextUsedEntry(1), 10);
    EXPECT_EQ(module37->FindEntryByKind(6), 10);
    EXPECT_FALSE(module37->AreAllGradesFull());
    EXPECT_TRUE(module37->IsAnyGradeStarted());
}

TEST_F(Module37ControllerTest, TierUpAndActionRequestsCheckFirst) {
    LoadTexts({{CModule37Controller::kTierUpShortText, "Not enough"},
               {CModule37Controller::kActionRefusedText, " cannot act"},
               {280015, "Power"}});
    Session().SetModule37Tier(0);
    EXPECT_EQ(CModule37Controller::GetTierUpCost(), 30);
    Session().SetModule37Tier(9);
    EXPECT_EQ(CModule37Controller::GetTierUpCost(), 300);
    Session().SetCurrency1(299);
    CModule37Controller::RequestTierUp();
    EXPECT_EQ(Tips().back(), "Not enough");
    Session().SetCurrency1(300);
    CModule37Controller::RequestTierUp();
    ASSERT_TRUE(SentUntil(37, 12, 1));
    Session().SetModule37Tier(10);
    CModule37Controller::RequestTierUp();

    module37->HandleMessage(EntryList(1, Record(2, 1, {}) + Record(3, 1, {}, 1)));
    module37->RequestCmd14(2);
    EXPECT_EQ(Tips().back(), "Power cannot act");
    module37->RequestCmd14(3);
    ASSERT_TRUE(SentUntil(37, 14, 1));
    EXPECT_EQ(Sent(37, 14), std::vector<std::string>{Msg({37, 14, 3})});
    EXPECT_EQ(Sent(37, 12).size(), 1u) << "tier 10 sends nothing";
}

TEST_F(Module37ControllerTest, TheBagAddsTheSlotBonusesOfTheItemsKind) {
    LoadItems(R"(2
[{"id":101,"name":"Potion"},{"id":102,"name":"Blade","group":5}])");
    module37->HandleMessage(EntryList(1, Record(1, 5, {})));
    EXPECT_EQ(module37->GetItemBonusA(102), 7);
    EXPECT_EQ(module37->GetItemBonusB(102), 8);
    EXPECT_EQ(module37->GetItemBonusA(55555), 0) << "no item row";
    module37->ResetEntries();
    EXPECT_EQ(module37->GetItemBonusA(102), 0);
    EXPECT_EQ(module37->CountFilledEntries(), 0);
}

}  // namespace
