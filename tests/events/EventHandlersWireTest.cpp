// Handlers against the loopback server: what they put on the wire, and a
// local event run through the runner without any message.

#include <gtest/gtest.h>

#include <vector>

#include "EventHandlersFixture.h"
#include "battle/CMarkerLayer.h"
#include "core/CIdleMonitor.h"
#include "events/CEventToken.h"
#include "support/TestEventMessages.h"

namespace {

class EventHandlersWireTest : public EventHandlersFixture {
protected:
    void SetUp() override {
        EventHandlersFixture::SetUp();
        if (HasFatalFailure()) return;
        // Replaces the base fixture's name before connecting. The same id and name are needed
        // again to decode the event request, so the values must agree with those in the test.
        Session().playerId = 4242;
        Session().SetName("Ayla");
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        // The connection is completed over frames, so sending has to wait until the client itself
        // reports it.
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }, 0));
    }
    void EnterMainPlay() {
        mc->GetIdleMonitor()->TriggerOnce();
        hub->SetGameState(CManagerHub::kStateIdleTimeout);
        hub->SetGameState(CManagerHub::kStateMainPlay);
        // Confirms that the hub really took the last state. A failure here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    }
};

TEST_F(EventHandlersWireTest, AMatchedMiniGameSendsItsResultBeforeTheEventRequest) {
    games->SetLastKind(3);
    // 262 is 0x106, so the payload ends in 6, while ParamB below holds the full 262 that the
    // stored result is matched against.
    games->SetLastResult(260 + 2);  // only the low 8 bits go on the wire
    TEventContent e;
    e.Id = 321;
    e.ParamA = 3;
    e.ParamB = 262;
    EXPECT_EQ(Condition(23, e), 5);
    // Waits for both messages, because the order of the two is what the test checks.
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() >= 2; }, 0));
    EXPECT_EQ(server.Received()[0].payload, std::string({char(9), char(3), char(6)}));
    const std::string request = server.Received()[1].payload;
    ASSERT_EQ(request.size(), 5u);
    EXPECT_EQ(request[0], char(6));
    EXPECT_EQ(testing_support::DecodeEventRequest(request, 4242, "Ayla"), 321);
}

TEST_F(EventHandlersWireTest, ALocalEventRunsItsActionInTheFrameItStartsWithoutAMessage) {
    TEventContent place;
    place.Id = 600;
    place.Action1No = 81;  // local: no condition needed
    place.Text2 = "flag";
    place.ParamC = 1;
    place.ParamD = 10;
    place.ParamE = 10;
    place.Next1 = 601;
    TEventContent remove;
    remove.Id = 601;
    remove.ConditionNo = 53;  // always branch 1
    remove.Action1No = 82;
    remove.Text2 = "flag";
    std::vector<TEventContent> rows{place, remove};
    manager->InstallEvents(2, &rows);
    EnterMainPlay();
    ASSERT_NE(hub->GetMarkerLayer(), nullptr);

    // Only the first event is reported; 601 runs solely because it is the Next1 of 600.
    ASSERT_TRUE(manager->ReportEventToken(CEventToken::Make(600)));
    Frame();
    EXPECT_NE(hub->GetMarkerLayer()->GetMarker("flag"), nullptr);
    Frame();
    EXPECT_EQ(hub->GetMarkerLayer()->GetMarker("flag"), nullptr) << "the successor ran the next frame";
    // Gives a wrongly sent message a few frames to arrive before the server's list is checked for
    // being empty.
    Frames(3, 0);
    EXPECT_TRUE(server.Received().empty()) << "neither event asked the server";
}

}  // namespace
