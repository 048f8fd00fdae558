// The module 15 timers: made or reset by the server's command 1 and counted
// down every frame.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/CManagerHub.h"
#include "engine/objects/Time.h"
#include "features/module15/CModule15TimerList.h"
#include "player/PlayerFixture.h"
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
        EXPECT_TRUE(list->updateAsleep()) << c.how << ": no callback, asleep to its next catch-up";
    }
}

// Against the every-frame rule (each frame every timer's remaining time
// takes off the frame time): over uneven frames, a stall, timers made, reset
// and registered at the server's messages, and a callback set for a while,
// every remaining time is the same float after each frame it is looked at,
// while the list sleeps through the frames between its catch-ups.
TEST_F(Module15TimersTest, WhileItSleepsTheRemainingTimesAreThoseOfTheEveryFrameRule) {
    struct TEvent {
        int frame;
        int id;
        int seconds;  // a 15/1 message; -1 registers a timer of 12 seconds
    };
    const std::vector<double> frames = {0.007, 0.033, 0.0161, 0.051, 0.0004, 0.021, 0.3, 0.0149, 1.0 / 60.0, 2.0};
    const std::vector<TEvent> events = {{0, 5, 30}, {3, 6, 65535}, {40, 5, 10}, {41, 7, 1}, {90, 8, -1}, {300, 6, 2}};
    const int count = 700, tickFrom = 200, tickTo = 260;
    std::vector<std::pair<int, float>> model;  // id, remaining
    int ticks = 0, asleep = 0;
    for (int f = 0; f < count; ++f) {
        for (const TEvent& e : events) {
            if (e.frame != f) continue;
            if (e.seconds < 0) {
                timers->Register(e.id)->remaining = 12.0f;
                model.emplace_back(e.id, 12.0f);
                continue;
            }
            timers->OnTimerMessage(Timer(e.id, 1.0, e.seconds));
            bool found = false;
            for (auto& [id, remaining] : model)
                if (id == e.id) remaining = static_cast<float>(e.seconds), found = true;
            if (!found) model.emplace_back(e.id, static_cast<float>(e.seconds));
        }
        if (f == tickFrom) timers->Find(5)->onTick = [&ticks](CModule15Timer&) { ++ticks; };
        if (f == tickTo) timers->Find(5)->onTick = nullptr;
        Frame(frames[static_cast<std::size_t>(f) % frames.size()]);
        for (auto& [id, remaining] : model) remaining -= engine::Time::deltaTime();
        asleep += timers->updateAsleep();
        // Looked at now and then, so that the list takes many frames at once.
        if (f % 37 != 0 && f != count - 1 && (f < tickFrom || f > tickTo)) continue;
        const auto& list = timers->GetTimers();
        ASSERT_EQ(list.size(), model.size()) << "frame " << f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].id, model[i].first) << "frame " << f;
            ASSERT_EQ(list[i].remaining, model[i].second) << "timer " << int(list[i].id) << ", frame " << f;
        }
    }
    EXPECT_EQ(ticks, tickTo - tickFrom) << "a callback every frame while set";
    EXPECT_GT(asleep, count * 3 / 4) << "asleep between its catch-ups";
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
