// The module 37 controller: its messages into the ten slots, the countdowns
// of the wall clock's seconds, its queries and requests, and the bonuses the
// bag adds to items of a slot's kind.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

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

// The wall clock moves with the frame clock, as in the client.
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
        Frame(static_cast<double>(step.advanceMs) / 1000.0);
        EXPECT_EQ(module37->GetEntryTimer(1), step.timer) << now;
        EXPECT_EQ(module37->GetEntryList()[1].headCountdown, step.head) << now;
    }
}

TEST_F(Module37ControllerTest, WithNothingCountingAMessageCountsFromTheSecondTheLastFrameSaw) {
    Frame(0.0);
    EXPECT_TRUE(module37->updateAsleep()) << "asleep till the next second";
    now += 3500;  // second 3
    Frame(3.5);
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(1));
    Frame(0.0);
    EXPECT_EQ(module37->GetEntryTimer(1), 60) << "still second 3: no step";
    now += 600;  // second 4
    Frame(0.6);
    EXPECT_EQ(module37->GetEntryTimer(1), 59);

    // The second changes after the last frame and before the message, which
    // the connection hands over ahead of the controller's turn: the change is
    // the frame's step, as the frame's own reading would count it.
    module37->HandleMessage(Msg({37, 4, 12, 1}) + U32Bytes(0));  // nothing counts
    for (int i = 0; i < 30; ++i) {  // still second 4
        now += 16;
        Frame(0.016);
    }
    now += 1000;  // second 5, with no frame between
    module37->HandleMessage(Msg({37, 4, 12, 2}) + U32Bytes(1));
    Frame(0.0);
    EXPECT_EQ(module37->GetEntryTimer(2), 59);
}

// Against the every-frame rule (at the controller's turn, the wall clock's
// second; a change steps every non-zero countdown and timer once), over
// uneven frames whose changes of second fall between two frames, stalls and
// messages that the connection hands over ahead of the controller's turn: the
// same values after every frame, while the clock is read about once a second.
TEST_F(Module37ControllerTest, WhileItSleepsBetweenSecondsEveryStepComesInTheFrameTheEveryFrameRuleGivesIt) {
    struct TMessage {
        int frame;
        int selector;  // 2 the head countdown, 12 the timer in minutes
        int slot;
        std::uint32_t value;
    };
    struct TCase {
        const char* name;
        std::int64_t intoMinuteMs;  // where the wall clock stands at the case's start
        std::vector<double> frames;  // repeated until `count` frames
        int count;
        std::vector<TMessage> messages;
    };
    const std::vector<TCase> cases = {
        {"30 idle frames, then a message after a change of second",
         2490, {1.0 / 60.0}, 3800, {{30, 12, 1, 1}, {31, 2, 4, 3}}},
        {"uneven frames", 990, {0.007, 0.033, 0.0161, 0.051, 0.0004, 0.021, 0.3, 0.0149}, 900,
         {{0, 2, 3, 5}, {5, 12, 2, 1}, {57, 2, 3, 40}, {200, 2, 3, 0}, {201, 2, 5, 7}, {640, 12, 2, 0}}},
        {"frames on the second's edge and stalls", 0, {0.25, 0.25, 0.25, 0.25, 2.5, 0.0005, 0.9995, 1.0 / 60.0}, 400,
         {{1, 2, 6, 30}, {4, 12, 7, 1}, {90, 2, 6, 2}}},
    };
    const std::int64_t minute = now - now % 60'000;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        module37->ResetEntries();
        // Wall clock = the case's start + the frame clock since then.
        const double base = clock.Now() + 2.0;
        const auto wallMs = [&] {
            return minute + c.intoMinuteMs + static_cast<std::int64_t>(std::floor((clock.Now() - base) * 1000.0 + 0.5));
        };
        int reads = 0;
        engine::DateTime::SetNowSource([&] {
            ++reads;
            return wallMs();
        });
        Frame(2.0);  // past any earlier wake; the controller reads the case's first second
        std::array<std::int32_t, CModule37Controller::kTableLength> timer{}, head{};
        int lastSecond = static_cast<int>(c.intoMinuteMs / 1000 % 60);
        const auto second = [&] { return static_cast<int>(wallMs() / 1000 % 60); };
        reads = 0;
        for (int f = 0; f < c.count; ++f) {
            clock.Advance(c.frames[static_cast<std::size_t>(f) % c.frames.size()]);
            for (const TMessage& m : c.messages) {
                if (m.frame != f) continue;
                module37->HandleMessage(Msg({37, 4, m.selector, m.slot}) + U32Bytes(m.value));
                (m.selector == 2 ? head : timer)[static_cast<std::size_t>(m.slot)] =
                    static_cast<std::int32_t>(m.selector == 2 ? m.value : m.value * 60);
            }
            Frame(0.0);
            if (const int s = second(); s != lastSecond) {
                lastSecond = s;
                for (std::size_t i = 1; i < timer.size(); ++i) {
                    if (head[i] != 0) --head[i];
                    if (timer[i] != 0) --timer[i];
                }
            }
            for (std::size_t i = 1; i < timer.size(); ++i) {
                ASSERT_EQ(module37->GetEntryTimer(static_cast<std::int32_t>(i)), timer[i]) << "slot " << i << ", frame " << f;
                ASSERT_EQ(module37->GetEntryList()[i].headCountdown, head[i]) << "slot " << i << ", frame " << f;
            }
        }
        double seconds = 0.0;
        for (int f = 0; f < c.count; ++f) seconds += c.frames[static_cast<std::size_t>(f) % c.frames.size()];
        EXPECT_LE(reads, static_cast<int>(seconds * 4.0) + 2 * static_cast<int>(c.messages.size()) + 4)
            << "the wall clock read a few times a second, over " << c.count << " frames";
        engine::DateTime::SetNowSource([this] { return now; });
    }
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
