// The analytics wrapper with and without a key, and its callers: the
// start-up step, the player information and the connection's hook.

#include <memory>

#include "../core/CoreFixture.h"
#include "core/CClientConfig.h"
#include "player/CNetMsgHandlers.h"
#include "platform/CAnalytics.h"
#include "sdk/LocalAnalyticsClient.h"

class AnalyticsTest : public CoreFixture {
protected:
    void UseKey(std::string key) {
        CClientConfig config;
        config.analyticsKey = std::move(key);
        AppGlobals::SetConfig(config);
        client = std::make_shared<sdk::LocalAnalyticsClient>();
        CAnalytics::SetClient(client);
    }
    std::vector<sdk::TAnalyticsCall::Kind> Kinds() const {
        std::vector<sdk::TAnalyticsCall::Kind> out;
        for (const auto& call : client->calls()) out.push_back(call.kind);
        return out;
    }
    // Every call the game makes, in one go.
    static void CallEverything() {
        const sdk::EventParameters parameters{{"k", "v"}};
        CAnalytics::BeginSession();
        CAnalytics::LogEvent("plain");
        CAnalytics::LogEventTimed("timed", true);
        CAnalytics::LogEventWithParameters("with", nullptr);
        CAnalytics::LogEventWithParametersTimed("with timed", &parameters, true);
        CAnalytics::SetUserId("account-1");
        CAnalytics::SetAge(30);
        CAnalytics::CheckKeyA();
        CAnalytics::EndTimedEvent("timed");
        CAnalytics::EndTimedEventWithParameters("with timed", &parameters);
    }
    std::shared_ptr<sdk::LocalAnalyticsClient> client;
};

TEST_F(AnalyticsTest, WithoutAKeyOnlyTheEndsOfTimedEventsReachTheClient) {
    using K = sdk::TAnalyticsCall::Kind;
    UseKey("");
    CallEverything();
    EXPECT_EQ(Kinds(), (std::vector<K>{K::EndTimedEvent, K::EndTimedEvent}));
    EXPECT_TRUE(CAnalytics::IsDisabled());
    EXPECT_TRUE(client->calls()[0].parameters.empty());
}

TEST_F(AnalyticsTest, WithAKeyBothReportSwitchesComeBeforeTheSession) {
    using K = sdk::TAnalyticsCall::Kind;
    UseKey("build-key");
    CallEverything();
    const std::vector<K> expected{K::SessionReportsOnClose, K::SessionReportsOnPause, K::StartSession, K::LogEvent,
                                  K::LogEvent, K::LogEventWithParameters, K::LogEventWithParameters, K::SetUserID,
                                  K::SetAge, K::EndTimedEvent, K::EndTimedEvent};
    EXPECT_EQ(Kinds(), expected);
    EXPECT_TRUE(client->calls()[0].flag);
    EXPECT_TRUE(client->calls()[1].flag);
    EXPECT_EQ(client->calls()[2].text, "build-key");
    EXPECT_TRUE(client->calls()[4].flag) << "the timed form";
    EXPECT_TRUE(client->calls()[5].parameters.empty()) << "no parameters become an empty set";
    EXPECT_EQ(client->calls()[7].text, "account-1");
    EXPECT_FALSE(CAnalytics::IsDisabled());
}

TEST_F(AnalyticsTest, TheStartUpStartsTheSessionAndTheConnectionReachesAnalyticsThroughItsHook) {
    UseKey("build-key");
    MakeMainController();
    EXPECT_EQ(client->CountEvents(CAnalytics::kSessionEvent), 1u);
    ASSERT_GE(client->calls().size(), 3u);
    EXPECT_EQ(client->calls()[2].kind, sdk::TAnalyticsCall::Kind::StartSession);
}

TEST_F(AnalyticsTest, APlayerInformationStartsTheSessionEvenWhenItsReadingFailed) {
    UseKey("build-key");
    CMainController* mc = MakeMainController();
    client->Clear();
    // Two bytes of the counter, then nothing: the reading fails at once.
    mc->GetNetMsgHandlers()->OnPlayerInfo(std::string("\x02\x16\x01\x00", 4));
    EXPECT_EQ(client->CountEvents(CAnalytics::kSessionEvent), 1u);
    bool started = false, userSet = false;
    for (const auto& call : client->calls()) {
        started |= call.kind == sdk::TAnalyticsCall::Kind::StartSession;
        userSet |= call.kind == sdk::TAnalyticsCall::Kind::SetUserID;
    }
    EXPECT_TRUE(started);
    EXPECT_FALSE(userSet) << "the user id comes only from a record read to its end";
}
