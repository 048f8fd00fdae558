// Message 2/46 keeps its byte and, while it is pending and attempts are
// enabled, the trigger tries every 10 seconds to open its window, which
// opens only on its route with the interface shown.

#include <gtest/gtest.h>

#include "Module17Fixture.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "features/module2/CModule2Cmd46Trigger.h"
#include "ui/CWindowRegistry.h"

namespace {

// Gives the trigger message 2/46 and checks when it tries to open its window and when it gives up
// the pending mark. The message makes it pending, SetEnabled lets attempts run, and the route's
// name decides whether an attempt succeeds. The fixture starts on a route with another name, so a
// test has to rename it to kRouteName before the window can open.
class Module2Cmd46TriggerTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        trigger = mc->GetModule2Cmd46Trigger();
        ASSERT_NE(trigger, nullptr);
        route = engine::GameObject::Create("Route")->AddComponent<CLoadingRoute>();
        route->SetName("Elsewhere");
        ASSERT_NE(hub->GetLoadingController(), nullptr);
        hub->GetLoadingController()->SetRoute(route);
    }
    bool WindowOpen() const { return AppGlobals::GetWindowRegistry()->IsShown(CModule2Cmd46Trigger::kWindowName); }

    CModule2Cmd46Trigger* trigger = nullptr;
    CLoadingRoute* route = nullptr;
};

TEST_F(Module2Cmd46TriggerTest, TheServersByteIsKeptAndPending) {
    Connect();
    // Goes through the connection, so frames must run until the message arrives; the other tests
    // call OnMessage directly and need no Connect.
    server.Send(std::string{char(2), char(46), char(7)});
    ASSERT_TRUE(FramesUntil([&] { return trigger->IsPending(); }));
    EXPECT_EQ(trigger->GetValue(), 7);
    trigger->Reset();
    EXPECT_FALSE(trigger->IsPending());
    EXPECT_EQ(trigger->GetValue(), 0);
    EXPECT_EQ(trigger->Enabled, 0);
}

TEST_F(Module2Cmd46TriggerTest, WithAttemptsDisabledNothingIsEverTried) {
    trigger->OnMessage(std::string{char(2), char(46), char(1)});
    // With the right route and a pending message, the disabled attempts are the one thing left to
    // keep the window shut. 25 seconds would have room for two attempts.
    route->SetName(std::string(CModule2Cmd46Trigger::kRouteName));
    Seconds(25.0);
    EXPECT_TRUE(trigger->updateAsleep());
    EXPECT_TRUE(trigger->IsPending());
    EXPECT_EQ(trigger->LastCheckTime, 0.0f);
    EXPECT_FALSE(WindowOpen());
}

TEST_F(Module2Cmd46TriggerTest, OnAnotherRouteItRetriesEveryTenSecondsAndOpensOnItsRoute) {
    trigger->OnMessage(std::string{char(2), char(46), char(1)});
    trigger->SetEnabled(1);
    Seconds(10.5);
    const float first = trigger->LastCheckTime;
    EXPECT_GE(first, 10.0f);
    Seconds(5.0);
    EXPECT_EQ(trigger->LastCheckTime, first);  // not before 10 s have passed
    EXPECT_TRUE(trigger->updateAsleep()) << "until the next attempt is due";
    // 5.0 + 5.5 = 10.5 seconds after the first check was read, enough for exactly one more attempt
    // to fall due.
    Seconds(5.5);
    EXPECT_GE(trigger->LastCheckTime, first + 10.0f);
    // An attempt on the wrong route does not use up the message; it stays pending for the next
    // one.
    EXPECT_TRUE(trigger->IsPending());
    EXPECT_FALSE(WindowOpen());

    route->SetName(std::string(CModule2Cmd46Trigger::kRouteName));
    Seconds(10.5);
    EXPECT_FALSE(trigger->IsPending());
    EXPECT_TRUE(WindowOpen());
}

TEST_F(Module2Cmd46TriggerTest, TheAttemptsSleepUntilAMessageIsPendingWithAttemptsEnabled) {
    route->SetName(std::string(CModule2Cmd46Trigger::kRouteName));
    Frame();
    EXPECT_TRUE(trigger->updateAsleep());
    trigger->SetEnabled(1);
    Frame();
    EXPECT_TRUE(trigger->updateAsleep()) << "nothing pending";
    // The message comes last here, so its arrival has to wake a trigger that is already enabled
    // and asleep.
    trigger->OnMessage(std::string{char(2), char(46), char(1)});
    Seconds(10.5);
    EXPECT_FALSE(trigger->IsPending());
    EXPECT_TRUE(WindowOpen());
}

}  // namespace
