// The server's event report (module 31 command 1): the low 16 bits of its
// value name a row of design table 07, whose report-event member is queued
// on the runner when the event list holds it.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "EventHandlersFixture.h"
#include "support/ScriptedGameServer.h"
#include "support/TestEventMessages.h"

namespace {

class EventReportMessageTest : public EventHandlersFixture {
  protected:
    void SetUp() override {
        EventHandlersFixture::SetUp();
        if (HasFatalFailure()) return;
        // Rows 1 and 2 report events 900 and 901; row 3 reports one the list
        // lacks; row 4 none (its reward id is no event).
        LoadTable(7, "design07", R"(4
[{"id":1,"name":"first","reverseFlag":900},
 {"id":2,"name":"second","reverseFlag":901},
 {"id":3,"name":"unlisted","reverseFlag":950},
 {"id":4,"name":"silent","reverseFlag":0,"windowValue":900}])");
        if (HasFatalFailure()) return;
        std::vector<TEventContent> rows(2);
        rows[0].Id = 900;
        rows[1].Id = 901;
        manager->InstallEvents(2, &rows);
        connection->ProcessNetMessages();  // the first call only starts the clock
        Frames(2);
    }

    // The message as the dispatcher hands it out.
    void Dispatch(const std::string& message) {
        connection->GetClient()->AcceptReceived(
            testing_support::ScriptedGameServer::Frame(message));
        connection->ProcessNetMessages();
    }
};

TEST_F(EventReportMessageTest, TheLowHalfOfTheValueNamesTheTableRowWhoseEventIsQueued) {
    struct Case {
        const char* name;
        std::int32_t value;
        std::deque<std::int32_t> queued;
    };
    const Case cases[] = {
        {"row 1", 1, {900}},
        {"row 2", 2, {901}},
        {"high bits ignored", 0x00070001, {900}},
        {"negative value, low half 2", static_cast<std::int32_t>(0xFFFF0002u), {901}},
        {"no such row", 5, {}},
        {"low half 0", 0x00010000, {}},
        {"row's event not in the list", 3, {}},
        {"row without an event", 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->GetRunner()->Reset();
        Dispatch(testing_support::Module31ReportMessage(c.value));
        EXPECT_EQ(manager->GetRunner()->GetReportedEvents(), c.queued);
    }
}

TEST_F(EventReportMessageTest, ReportsQueueInArrivalOrderAndAShortPayloadQueuesNothing) {
    Dispatch(testing_support::Module31ReportMessage(2));
    Dispatch(testing_support::Module31ReportMessage(1));
    Dispatch(testing_support::Module31ReportMessage(2));
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents(), (std::deque<std::int32_t>{901, 900, 901}));

    manager->GetRunner()->Reset();
    Dispatch(std::string{'\x1F', '\x01', '\x01', '\x00'});
    EXPECT_TRUE(manager->GetRunner()->GetReportedEvents().empty());
}

}  // namespace
