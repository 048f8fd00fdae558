// The module 37 controller: its messages into the ten slots, the countdowns
// of the wall clock's seconds, its queries and requests, and the bonuses the
// bag adds to items of a slot's kind.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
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
    double workAhead = 0.0;  // seconds a frame pump takes ahead of every script's turn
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
// uneven frames whose changes of second fall between two frames, stalls,
// work ahead of the controller's turn that carries the clock into the next
// second, a wall clock set forward and back between frames and messages that
// the connection hands over ahead of the turn: the same values after every
// frame.
TEST_F(Module37ControllerTest, EveryStepComesInTheFrameTheEveryFrameRuleGivesIt) {
    enum EKind { kHead, kTimer, kWorkAhead, kAfterTurn, kWallSet };
    struct TEvent {
        int frame;
        EKind kind;
        double amount;  // the value sent; seconds of work; milliseconds the wall clock is set by
        int slot = 0;
    };
    struct TCase {
        std::string name;
        std::int64_t intoMinuteMs;  // where the wall clock stands at the case's start
        std::vector<double> frames;  // repeated until `count` frames
        int count;
        std::vector<TEvent> events;
    };
    const double fps60 = 1.0 / 60.0;
    std::vector<TCase> cases = {
        {"30 idle frames, then a message after a change of second",
         2490, {fps60}, 300, {{30, kTimer, 1, 1}, {31, kHead, 3, 4}}},
        {"uneven frames", 990, {0.007, 0.033, 0.0161, 0.051, 0.0004, 0.021, 0.3, 0.0149}, 900,
         {{0, kHead, 5, 3}, {5, kTimer, 1, 2}, {57, kHead, 40, 3}, {200, kHead, 0, 3}, {201, kHead, 7, 5},
          {640, kTimer, 0, 2}}},
        {"frames on the second's edge and stalls", 0, {0.25, 0.25, 0.25, 0.25, 2.5, 0.0005, 0.9995, fps60}, 400,
         {{1, kHead, 30, 6}, {4, kTimer, 1, 7}, {90, kHead, 2, 6}}},
        // Frame 117 starts 33 ms before a second; 40 ms of work come ahead of
        // the turn, and the frame lasts 1.2 s more after it.
        {"work ahead of the turn past the second", 0, {fps60}, 200,
         {{0, kTimer, 10, 1}, {117, kWorkAhead, 0.04}, {117, kAfterTurn, 1.2}, {150, kWorkAhead, 0.025}}},
    };
    // The wall clock set between two frames, at several places of a second.
    for (const std::int64_t moved : {1500, -200, 250, -1000})
        for (const std::int64_t into : {25, 100, 480, 900, 985}) {
            // Frame 100 starts 1683 ms after the case's start.
            const std::int64_t start = ((into - 1683) % 1000 + 1000) % 1000;
            cases.push_back({"the wall clock set by " + std::to_string(moved) + " ms, " + std::to_string(into) +
                                 " ms into a second",
                             start, {fps60}, 220, {{0, kTimer, 10, 1}, {3, kHead, 90, 2}, {100, kWallSet, double(moved)}}});
        }
    world->AddFramePump([this] { clock.Advance(std::exchange(workAhead, 0.0)); });
    const std::int64_t minute = now - now % 60'000;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        module37->ResetEntries();
        // Wall clock = the case's start + the frame clock since then + what it was set by.
        const double base = clock.Now() + 2.0;
        std::int64_t set = 0;
        const auto wallMs = [&] {
            return minute + c.intoMinuteMs + set +
                   static_cast<std::int64_t>(std::floor((clock.Now() - base) * 1000.0 + 0.5));
        };
        engine::DateTime::SetNowSource(wallMs);
        Frame(2.0);  // the controller reads the case's first second
        std::array<std::int32_t, CModule37Controller::kTableLength> timer{}, head{};
        int lastSecond = static_cast<int>(c.intoMinuteMs / 1000 % 60);
        const auto second = [&] { return static_cast<int>((wallMs() / 1000 % 60 + 60) % 60); };
        for (int f = 0; f < c.count; ++f) {
            clock.Advance(c.frames[static_cast<std::size_t>(f) % c.frames.size()]);
            double afterTurn = 0.0;
            for (const TEvent& e : c.events) {
                if (e.frame != f) continue;
                const auto value = static_cast<std::uint32_t>(e.amount);
                switch (e.kind) {
                    case kHead:
                    case kTimer:
                        module37->HandleMessage(Msg({37, 4, e.kind == kHead ? 2 : 12, e.slot}) + U32Bytes(value));
                        (e.kind == kHead ? head : timer)[static_cast<std::size_t>(e.slot)] =
                            static_cast<std::int32_t>(e.kind == kHead ? value : value * 60);
                        break;
                    case kWorkAhead: workAhead = e.amount; break;
                    case kAfterTurn: afterTurn = e.amount; break;
                    case kWallSet: set += static_cast<std::int64_t>(e.amount); break;
                }
            }
            Frame(0.0);
            // The clock stands where the controller's turn read it.
            if (const int s = second(); s != lastSecond) {
                lastSecond = s;
                for (std::size_t i = 1; i < timer.size(); ++i) {
                    if (head[i] != 0) --head[i];
                    if (timer[i] != 0) --timer[i];
                }
            }
            bool same = true;
            for (std::size_t i = 1; i < timer.size(); ++i) {
                const std::int32_t got = module37->GetEntryTimer(static_cast<std::int32_t>(i));
                const std::uint16_t gotHead = module37->GetEntryList()[i].headCountdown;
                if (got == timer[i] && gotHead == head[i]) continue;
                ADD_FAILURE() << "slot " << i << ", frame " << f << ": timer " << got << " for " << timer[i]
                              << ", head " << gotHead << " for " << head[i];
                same = false;
            }
            if (!same) break;  // on to the next case
            clock.Advance(afterTurn);
        }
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
