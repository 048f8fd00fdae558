/*
 * Checks that the local analytics client keeps a log of the calls made to it and counts events
 * from that log by name. Calls go in through the client's methods, and the tests read the records
 * back through calls() and CountEvents.
 */
#include <gtest/gtest.h>

#include "sdk/LocalAnalyticsClient.h"

using sdk::EventParameters;
using sdk::LocalAnalyticsClient;
using sdk::TAnalyticsCall;
using Kind = TAnalyticsCall::Kind;

TEST(LocalAnalyticsClientTest, EveryCallIsRecordedInOrderWithWhatItCarried) {
    LocalAnalyticsClient client;
    // The calls go through the interface, as a user of it would make them, while the log is read
    // from the concrete client.
    sdk::IAnalyticsClient& analytics = client;
    analytics.SetSessionReportsOnCloseEnabled(true);
    analytics.SetSessionReportsOnPauseEnabled(false);
    analytics.StartSession("key-1");
    analytics.LogEvent("opened", false);
    analytics.LogEventWithParameters("bought", EventParameters{{"item", "7"}}, true);
    analytics.EndTimedEvent("bought", {});
    analytics.SetUserID("player-42");
    analytics.SetAge(31);

    struct Expected {
        Kind kind;
        const char* text;
        bool flag;
    };
    // A call without a text or flag is expected to leave "" and false in its record. Parameters
    // and the number are checked separately below.
    const Expected expected[] = {
        {Kind::SessionReportsOnClose, "", true}, {Kind::SessionReportsOnPause, "", false},
        {Kind::StartSession, "key-1", false},    {Kind::LogEvent, "opened", false},
        {Kind::LogEventWithParameters, "bought", true}, {Kind::EndTimedEvent, "bought", false},
        {Kind::SetUserID, "player-42", false},   {Kind::SetAge, "", false},
    };
    // This has to be an ASSERT, because the loop and the fixed indexes 4 and 7 would read past the
    // end of a shorter log.
    ASSERT_EQ(client.calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(client.calls()[i].kind, expected[i].kind) << i;
        EXPECT_EQ(client.calls()[i].text, expected[i].text) << i;
        EXPECT_EQ(client.calls()[i].flag, expected[i].flag) << i;
    }
    EXPECT_EQ(client.calls()[4].parameters, (EventParameters{{"item", "7"}}));
    EXPECT_EQ(client.calls()[7].number, 31);
}

TEST(LocalAnalyticsClientTest, EventsAreCountedByNameInBothFormsAndClearedTogether) {
    LocalAnalyticsClient client;
    client.LogEvent("timeout", false);
    client.LogEventWithParameters("timeout", {{"port", "1"}}, false);
    client.LogEvent("timeouts", false);
    client.EndTimedEvent("timeout", {});  // an end is not an event
    client.SetUserID("timeout");
    // One plain event and one with parameters make 2. "timeouts" does not count, since the whole
    // name has to match.
    EXPECT_EQ(client.CountEvents("timeout"), 2u);
    EXPECT_EQ(client.CountEvents(""), 0u);
    client.Clear();
    EXPECT_TRUE(client.calls().empty());
    EXPECT_EQ(client.CountEvents("timeout"), 0u);
}
