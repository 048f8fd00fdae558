/*
 * Drives the local login client through initialisation, login, session query, logout and the
 * hidden or shown report. A TSocialOutcome given by the test decides whether Init completes at
 * once and how logins and queries are answered. The client records the calls it receives, and
 * ResultLog collects the answers as text lines, so the tests can compare both in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/LocalSocialLoginClient.h"

using sdk::LocalSocialLoginClient;
using sdk::TSocialCall;
using sdk::TSocialOutcome;
using sdk::TSocialResult;
using Kind = TSocialCall::Kind;

namespace {

// Writes "ok:<text>" or "error:<text>" for every answer.
struct ResultLog {
    std::vector<std::string> lines;
    // The callback captures this, so the log has to stay in place for as long as the client may
    // call back.
    sdk::ISocialLoginClient::ResultCallback Callback() {
        return [this](const TSocialResult& r) { lines.push_back(r.error ? "error:" + *r.error : "ok:" + r.text); };
    }
};

// A default outcome carries an error, so a successful one has to clear it explicitly before the
// answer fields count.
TSocialOutcome Succeeding() {
    TSocialOutcome outcome;
    outcome.error.reset();
    outcome.response = "granted";
    outcome.userId = "10001";
    outcome.appId = "app-9";
    return outcome;
}

}  // namespace

TEST(LocalSocialLoginClientTest, ByDefaultInitialisationCompletesAndEveryLoginReportsNotAvailable) {
    LocalSocialLoginClient client;
    EXPECT_FALSE(client.IsInitRequested());
    int completed = 0;
    client.Init([&] { ++completed; }, nullptr);
    EXPECT_TRUE(client.IsInitRequested());
    EXPECT_EQ(completed, 1);

    ResultLog log;
    client.Login("profile", log.Callback());
    client.QuerySession(log.Callback());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error:not available", "error:not available"}));
    EXPECT_EQ(client.UserId(), "");
    // Init is recorded as well, which puts Login at index 1 between Init and QuerySession.
    ASSERT_EQ(client.calls().size(), 3u);
    EXPECT_EQ(client.calls()[1].kind, Kind::Login);
    EXPECT_EQ(client.calls()[1].text, "profile");
}

TEST(LocalSocialLoginClientTest, AHeldBackInitialisationCompletesOnceWhenReleasedAndMayLogInFromItsCallback) {
    TSocialOutcome outcome = Succeeding();
    outcome.initCompletes = false;
    LocalSocialLoginClient client(outcome);
    ResultLog log;
    // The login runs inside CompleteInit, so the client is entered again while it is still
    // finishing its initialisation.
    client.Init([&] { client.Login("scope", log.Callback()); }, nullptr);
    EXPECT_TRUE(client.IsInitRequested());
    EXPECT_EQ(client.Count(Kind::Login), 0u);  // nothing before the completion

    EXPECT_TRUE(client.CompleteInit());
    // The second release finds nothing pending and returns false. The single line in the log
    // confirms that the callback ran once.
    EXPECT_FALSE(client.CompleteInit());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ok:granted"}));
    EXPECT_EQ(client.Count(Kind::Init), 1u);
    EXPECT_EQ(client.Count(Kind::Login), 1u);
}

TEST(LocalSocialLoginClientTest, OnlyASuccessfulLoginLogsTheAccountInAndLogoutForgetsIt) {
    LocalSocialLoginClient client(Succeeding());
    ResultLog log;
    client.QuerySession(log.Callback());
    EXPECT_EQ(client.UserId(), "");  // a query answers without logging in
    client.Login("scope", log.Callback());
    EXPECT_EQ(client.UserId(), "10001");
    client.ActivateApp(client.AppId());
    client.Logout();
    EXPECT_EQ(client.UserId(), "");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ok:granted", "ok:granted"}));
    // No Init was made in this test, so the query is at 0, the login at 1 and the activation at 2.
    EXPECT_EQ(client.calls()[2].kind, Kind::ActivateApp);
    EXPECT_EQ(client.calls()[2].text, "app-9");

    // The outcome can be changed on a living client, and the next login uses it. The account is
    // already logged out here, so an id appearing afterwards could only come from the failed
    // login.
    client.outcome().error = "cancelled";
    client.Login("scope", log.Callback());
    EXPECT_EQ(log.lines.back(), "error:cancelled");
    EXPECT_EQ(client.UserId(), "");
}

TEST(LocalSocialLoginClientTest, TheGameHearsWhenItIsHiddenAndShownAgain) {
    LocalSocialLoginClient client;
    EXPECT_FALSE(client.ReportGameShown(false));  // no callback yet
    std::vector<bool> shown;
    client.Init(nullptr, [&](bool s) { shown.push_back(s); });
    EXPECT_TRUE(client.ReportGameShown(false));
    EXPECT_TRUE(client.ReportGameShown(true));
    // The report made before Init is lost, not replayed, so only the two later ones arrive.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}
