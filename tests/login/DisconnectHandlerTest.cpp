#include <gtest/gtest.h>

#include <vector>

#include "battle/CBattleController.h"
#include "core/CIdleMonitor.h"
#include "guide/CGuideController.h"
#include "widgets/CPrefabSpawner.h"
#include "core/PlayerInfoFixture.h"
#include "feedback/CWaitIndicator.h"
#include "login/CDisconnectHandler.h"
#include "net/NetFixture.h"
#include "scenes/CScreenEffects.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowHost.h"

namespace {

class DisconnectHandlerTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        // The fade overlay the handler shows behind its popup.
        if (!hub->GetScreenEffects()) hub->gameObject()->AddComponent<CScreenEffects>();
        ASSERT_NE(hub->GetScreenEffects(), nullptr);
        handler = mc->GetDisconnectHandler();
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(connection->GetListener(), handler);
        LoadTexts({{CDisconnectHandler::kLostText, "The connection to the server was lost"}});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
    }

    void EnterMainPlay() {
        CIdleMonitor* monitor = mc->GetIdleMonitor();
        monitor->MarkActivity(CIdleMonitor::kChannelInventory);
        monitor->MarkActivity(CIdleMonitor::kChannelMarkLists);
        monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
        player_info_fixture::Deliver();
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    }

    int ServerWaitKeys() const { return mc->GetWaitIndicator()->GetServerWait().GetKeyCount(); }

    // Game-clock times at which the attempts counter rose, over `seconds`.
    std::vector<float> RunAttempts(double seconds) {
        std::vector<float> at;
        int last = handler->GetAttempts();
        for (double t = 0; t < seconds; t += kFrame) {
            Frame();
            if (handler->GetAttempts() != last) {
                last = handler->GetAttempts();
                if (last != 0) at.push_back(AppGlobals::GetGameClock());
            }
        }
        return at;
    }

    CManagerHub* hub = nullptr;
    CDisconnectHandler* handler = nullptr;
};

TEST_F(DisconnectHandlerTest, ADropInMainPlayRetriesAtZeroThreeAndSixSecondsThenOffersRetry) {
    EnterMainPlay();
    CTextPopup* popup = hub->GetTextPopup();
    ASSERT_NE(popup, nullptr);
    server.CloseClient();
    // The loss is seen on a frame where game time stands still.
    ASSERT_TRUE(FramesUntil([&] { return handler->IsWaiting(); }, 0.0));
    EXPECT_EQ(ServerWaitKeys(), 1) << "the server wait marker is up";
    EXPECT_TRUE(HasLine(std::string(CDisconnectHandler::kLostLine)));
    const float lostAt = AppGlobals::GetGameClock();

    const std::vector<float> at = RunAttempts(8.0);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0] - lostAt, 0.0f, 0.05f);
    EXPECT_NEAR(at[1] - at[0], 3.0f, 0.05f);
    EXPECT_NEAR(at[2] - at[0], 6.0f, 0.05f);
    EXPECT_TRUE(HasLine("re-login attempt 3"));

    // The third failure gives up in the same frame.
    EXPECT_FALSE(handler->IsWaiting());
    EXPECT_FALSE(handler->IsRetryEnabled());
    EXPECT_EQ(ServerWaitKeys(), 0) << "the wait marker is gone";
    EXPECT_TRUE(hub->GetScreenEffects()->IsFadeShown());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetText(), "The connection to the server was lost");
    EXPECT_FALSE(connection->GetConnectedFlag()) << "the armed disconnect ran";

    // The popup's button starts over: attempts from 0, the first at once.
    popup->Press();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(handler->IsRetryEnabled());
    EXPECT_TRUE(handler->IsWaiting());
    EXPECT_EQ(handler->GetAttempts(), 0);
    Frame();
    EXPECT_EQ(handler->GetAttempts(), 1);

    // A send while disconnected ends the recovery at once, every time.
    connection->SendPacketDefault(std::string("\x03\x6b", 2));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(handler->IsWaiting());
    Seconds(4.0);
    EXPECT_EQ(handler->GetAttempts(), 1) << "no further attempts";
}

// A drop in main play takes down what was half shown: the spawned prefabs,
// the running guide lesson and the battle screen.
TEST_F(DisconnectHandlerTest, ADropInMainPlayHidesTheTransientInterface) {
    EnterMainPlay();
    CPrefabSpawner* spawner = hub->GetPrefabSpawner();
    CGuideController* guide = hub->GetGuideController();
    CBattleController* battle = hub->GetBattleController();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(spawner->GetOrCreate("model_0", true), nullptr);
    guide->SetActive(true);
    battle->SetBattleShown(true);
    server.CloseClient();
    ASSERT_TRUE(FramesUntil([&] { return handler->IsWaiting(); }, 0.0));
    EXPECT_EQ(spawner->Count(), 0u);
    EXPECT_FALSE(guide->IsActive());
    EXPECT_FALSE(battle->IsBattleShown());
}

TEST_F(DisconnectHandlerTest, OutsideMainPlayNothingIsResetAndStateSevenMakesNoAttempt) {
    // Initial state 2: the handler waits and tries, but resets nothing.
    server.CloseClient();
    ASSERT_TRUE(FramesUntil([&] { return handler->IsWaiting(); }, 0.0));
    hub->SetGameState(CManagerHub::kStateReset);
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateReset);
    Seconds(7.0);
    EXPECT_EQ(handler->GetAttempts(), 0) << "no attempt in state 7";
    EXPECT_TRUE(handler->IsWaiting());
}

// An event's server wait that runs out is the connection-state object's
// time-out: it gives up on the server and offers the retry.
TEST_F(DisconnectHandlerTest, AServerWaitThatRunsOutGivesUpAndOffersTheRetry) {
    EnterMainPlay();
    CTextPopup* popup = hub->GetTextPopup();
    ASSERT_NE(popup, nullptr);
    mc->OnServerWaitTimeout();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetText(), "The connection to the server was lost");
    EXPECT_FALSE(handler->IsRetryEnabled());
    ASSERT_TRUE(FramesUntil([&] { return !connection->GetConnectedFlag(); })) << "the armed disconnect ran";
    popup->Press();
    EXPECT_TRUE(handler->IsRetryEnabled()) << "the retry starts over";
}

TEST_F(DisconnectHandlerTest, ALossSeenWhileTheConnectionIsUpOrAlreadyClosedDoesNothing) {
    handler->OnConnectionLost();
    EXPECT_FALSE(handler->IsWaiting()) << "the connection is up";
    connection->Disconnect();
    handler->OnConnectionLost();
    EXPECT_FALSE(handler->IsWaiting()) << "its last-seen flag is already clear";
}

}  // namespace
