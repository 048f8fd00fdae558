// The module 15 timers: made or reset by the server's command 1 and counted
// down every frame.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CManagerHub.h"
#include "engine/objects/Time.h"
#include "features/module15/CModule15TimerList.h"
#include "player/PlayerFixture.h"
#include "support/LateCall.h"
#include "support/WireDoubleCases.h"

namespace {

std::string Timer(int id, double value, int seconds) {
    std::string m{'\x0F', '\x01', static_cast<char>(id)};
    char bytes[8];
    std::memcpy(bytes, &value, sizeof bytes);
    m.append(bytes, sizeof bytes);
    m += static_cast<char>(seconds & 0xFF);
    m += static_cast<char>((seconds >> 8) & 0xFF);
    return m;
}

class Module15TimersTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        hub = MakeHub();
        timers = hub->GetTimerList();
        ASSERT_NE(timers, nullptr);
    }

    CManagerHub* hub = nullptr;
    CModule15TimerList* timers = nullptr;
    std::function<void()> ahead;  // run once by a frame pump, ahead of every script's turn
};

TEST_F(Module15TimersTest, ATimerCountsDownEveryFrameAndARepeatResetsIt) {
    EXPECT_EQ(hub->GetTimerList(), timers) << "the hub's wake-up added the one list";
    timers->OnTimerMessage(Timer(5, 2.5, 30));
    ASSERT_EQ(timers->GetTimers().size(), 1u);
    EXPECT_FLOAT_EQ(timers->Find(5)->value, 2.5f);
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60.0);
    EXPECT_NEAR(timers->Find(5)->remaining, 29.0f, 1e-3f);
    int ticks = 0;
    timers->Find(5)->onTick = [&ticks](CModule15Timer&) { ++ticks; };
    timers->OnTimerMessage(Timer(5, 7.0, 10));
    ASSERT_EQ(timers->GetTimers().size(), 1u) << "no second timer";
    EXPECT_FLOAT_EQ(timers->Find(5)->remaining, 10.0f);
    EXPECT_FLOAT_EQ(timers->Find(5)->value, 7.0f);
    for (int i = 0; i < 66; ++i) Frame(1.0 / 6.0);
    EXPECT_EQ(ticks, 66) << "the timer keeps its callback, called every frame";
    EXPECT_NEAR(timers->Find(5)->remaining, -1.0f, 1e-3f) << "it goes on below zero";
}

TEST_F(Module15TimersTest, AnEmptyListSleepsAndTheFirstTimerCountsFromItsFrame) {
    struct TCase {
        const char* how;
        CModule15Timer* (*add)(CModule15TimerList&);
    } cases[] = {
        {"message", [](CModule15TimerList& list) {
             list.OnTimerMessage(Timer(3, 1.0, 10));
             return list.Find(3);
         }},
        {"register", [](CModule15TimerList& list) {
             CModule15Timer* t = list.Register(4);
             t->remaining = 10.0f;
             return t;
         }},
    };
    for (const TCase& c : cases) {
        auto* list = engine::GameObject::Create(c.how)->AddComponent<CModule15TimerList>();
        Frame();
        EXPECT_TRUE(list->updateAsleep()) << c.how;
        CModule15Timer* timer = c.add(*list);
        Frame(0.25);
        EXPECT_NEAR(timer->remaining, 9.75f, 1e-3f) << c.how;
        EXPECT_FALSE(list->updateAsleep()) << c.how << ": awake while it holds a timer";
    }
}

// Against the every-frame rule (at the list's turn in each frame every timer's
// remaining time takes off the frame time): over uneven frames, a stall,
// hundreds of short frames, timers made, reset and registered between frames
// and by messages handled ahead of the list's turn and looked up there, a
// callback set for a while, and the list switched off between two frames or
// after its turn and on again, every remaining time is the same float after
// every frame it is looked at.
TEST_F(Module15TimersTest, EveryRemainingTimeIsThatOfTheEveryFrameRule) {
    enum EKind { kMessage, kMessageAhead, kRegister, kTickOn, kTickOff, kOff, kOffAfterTurn, kOn };
    struct TEvent {
        int frame;
        EKind kind;
        int id = 0;
        int seconds = 0;
    };
    std::vector<double> frames = {0.007, 0.033, 0.0161, 0.051, 0.0004, 0.021, 0.3, 0.0149, 1.0 / 60.0, 2.0};
    const int count = 1200, shortFrom = 700, shortTo = 1100;  // frames of 0.8 ms between
    const std::vector<TEvent> events = {
        {0, kMessage, 5, 30},    {3, kMessage, 6, 65535}, {40, kMessageAhead, 5, 50}, {41, kMessage, 7, 1},
        {90, kRegister, 8},      {120, kOff},             {125, kOn},                 {127, kOff},
        {128, kOn},              {133, kOff},             {135, kOn},                 {138, kOff},
        {139, kOn},              {150, kOffAfterTurn},
        {151, kOn},              {200, kTickOn, 5},       {230, kMessageAhead, 6, 2}, {260, kTickOff, 5},
        {300, kOffAfterTurn},    {310, kOn},              {400, kMessageAhead, 9, 3}, {401, kOff},
        {402, kMessageAhead, 9, 4}, {403, kOn},           {750, kMessageAhead, 7, 50}, {1150, kMessage, 5, 1},
    };
    auto* late = engine::GameObject::Create("late call")->AddComponent<testing_support::LateCall>();
    world->AddFramePump([this] {
        if (auto run = std::exchange(ahead, nullptr)) run();
    });
    std::vector<std::pair<int, float>> model;  // id, remaining
    const auto write = [&model](int id, int seconds) {
        bool found = false;
        for (auto& [timerId, remaining] : model)
            if (timerId == id) remaining = static_cast<float>(seconds), found = true;
        if (!found) model.emplace_back(id, static_cast<float>(seconds));
    };
    int ticks = 0;
    for (int f = 0; f < count; ++f) {
        for (const TEvent& e : events) {
            if (e.frame != f) continue;
            switch (e.kind) {
                case kMessage:
                    timers->OnTimerMessage(Timer(e.id, 1.0, e.seconds));
                    write(e.id, e.seconds);
                    break;
                case kMessageAhead:
                    // Written and looked up in the frame, ahead of the list's turn.
                    ahead = [this, e] {
                        timers->OnTimerMessage(Timer(e.id, 1.0, e.seconds));
                        ASSERT_NE(timers->Find(e.id), nullptr);
                        EXPECT_EQ(timers->Find(e.id)->remaining, static_cast<float>(e.seconds));
                        EXPECT_FALSE(timers->GetTimers().empty());
                    };
                    write(e.id, e.seconds);
                    break;
                case kRegister:
                    timers->Register(e.id)->remaining = 12.0f;
                    model.emplace_back(e.id, 12.0f);
                    break;
                case kTickOn: timers->Find(e.id)->onTick = [&ticks](CModule15Timer&) { ++ticks; }; break;
                case kTickOff: timers->Find(e.id)->onTick = nullptr; break;
                case kOff: timers->set_enabled(false); break;
                case kOffAfterTurn: late->call = [this] { timers->set_enabled(false); }; break;
                case kOn: timers->set_enabled(true); break;
            }
        }
        const bool turn = timers->enabled();
        Frame(f >= shortFrom && f < shortTo ? 0.0008 : frames[static_cast<std::size_t>(f) % frames.size()]);
        if (turn)
            for (auto& [id, remaining] : model) remaining -= engine::Time::deltaTime();
        // Looked at now and then, so that nothing but the frames themselves
        // makes the list count; never among the short frames.
        if (f % 37 != 0 && f != count - 1) continue;
        if (f >= shortFrom && f < shortTo) continue;
        const auto& list = timers->GetTimers();
        ASSERT_EQ(list.size(), model.size()) << "frame " << f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].id, model[i].first) << "frame " << f;
            ASSERT_EQ(list[i].remaining, model[i].second) << "timer " << int(list[i].id) << ", frame " << f;
        }
    }
    EXPECT_EQ(ticks, 60) << "a callback in every frame of the list's while set";
}

// A callback may add timers: its own timer stays the one it was handed, and
// the new ones take their first step in the next frame.
TEST_F(Module15TimersTest, ACallbackThatAddsTimersKeepsItsOwnAndTheNewOnesCountFromTheNextFrame) {
    timers->OnTimerMessage(Timer(1, 1.0, 10));
    int calls = 0;
    timers->Find(1)->onTick = [this, &calls](CModule15Timer& own) {
        if (calls++ != 0) return;
        for (int id = 10; id < 18; ++id) timers->Register(id)->remaining = 5.0f;
        own.value = 42.0f;
    };
    Frame(0.25);
    ASSERT_EQ(timers->GetTimers().size(), 9u);
    EXPECT_EQ(timers->Find(1)->value, 42.0f) << "written through the callback's own timer";
    EXPECT_EQ(timers->Find(17)->remaining, 5.0f) << "added during the pass: no step in it";
    Frame(0.25);
    EXPECT_EQ(timers->Find(17)->remaining, 4.75f);
    EXPECT_EQ(timers->Find(1)->remaining, 9.5f);
}

TEST_F(Module15TimersTest, AValuePastAFloatsRangeIsItsLargestAndNotANumberIsZero) {
    for (const auto& c : testing_support::kWireDoubleCases) {
        SCOPED_TRACE(c.wire);
        timers->OnTimerMessage(Timer(7, c.wire, 1));
        EXPECT_EQ(timers->Find(7)->value, c.kept);
    }
}

TEST_F(Module15TimersTest, TheRemainingTimeIsReadUnsignedAndIdsStopAt255) {
    EXPECT_EQ(timers->Find(0), nullptr) << "an empty list";
    timers->OnTimerMessage(Timer(9, 0.0, 65535));
    EXPECT_FLOAT_EQ(timers->Find(9)->remaining, 65535.0f);
    EXPECT_EQ(timers->Register(256), nullptr);
    EXPECT_NE(timers->Register(255), nullptr);
    EXPECT_EQ(timers->Find(256), nullptr);
    std::string cut = Timer(1, 1.0, 1);
    cut.pop_back();
    EXPECT_ANY_THROW(timers->OnTimerMessage(cut));
    EXPECT_EQ(timers->Find(1), nullptr);
}


}  // namespace
