// A connection lost in main play is logged in again through the scene flow.

#include <gtest/gtest.h>

#include <algorithm>

#include "LoginFixture.h"
#include "core/CIdleMonitor.h"
#include "core/PlayerInfoFixture.h"
#include "login/CDisconnectHandler.h"
#include "scenes/CScreenEffects.h"
#include "ui/CWindowHost.h"

namespace {

class ReloginTest : public LoginFixture {
protected:
    int LoginsReceived() const {
        const auto commands = Commands();
        return static_cast<int>(std::count(commands.begin(), commands.end(), "2/1"));
    }
};

TEST_F(ReloginTest, ADropInMainPlayConnectsAgainAndSendsTheLoginFromTheSavedAccount) {
    ServeLogin();
    LoginForm(kAccount, kCredential);
    flow->StartLogin(true);
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() >= CSceneFlow::LoggedIn; }));
    ASSERT_EQ(LoginsReceived(), 1);

    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CManagerHub* hub = MakeHub();
    if (!hub->GetScreenEffects()) hub->gameObject()->AddComponent<CScreenEffects>();
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    monitor->MarkActivity(CIdleMonitor::kChannelInventory);
    monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
    monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
    player_info_fixture::Deliver();
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);

    CDisconnectHandler* handler = mc->GetDisconnectHandler();
    ASSERT_NE(handler, nullptr);
    // A reply that set the login-reply flag would only offer the return to
    // the start; this session's did not.
    flow->SetLoginReplyFlag(false);
    server.CloseClient();
    ASSERT_TRUE(FramesUntil([&] { return handler->IsWaiting() || !handler->IsRetryEnabled(); }, 0.0));
    // A request sent before the loss was seen ends the automatic attempts
    // with the retry question; the player's Retry starts them over.
    if (!handler->IsRetryEnabled()) handler->Retry();
    // The first attempt connects; the login goes out at the greeting, from
    // the account and credential the login kept.
    ASSERT_TRUE(FramesUntil([&] { return LoginsReceived() == 2; }));
    EXPECT_TRUE(HasLine("re-login attempt 1"));
    ASSERT_TRUE(FramesUntil([&] { return !handler->IsWaiting(); }))
        << "a later attempt finds the connection up and ends the recovery";
    EXPECT_LE(handler->GetAttempts(), CDisconnectHandler::kMaxAttempts);
}

}  // namespace
