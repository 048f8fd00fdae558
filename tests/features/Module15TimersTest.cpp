// The module 15 timers: made or reset by the server's command 1 and counted
// down every frame.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CManagerHub.h"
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
        EXPECT_FALSE(list->updateAsleep()) << c.how;
    }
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
