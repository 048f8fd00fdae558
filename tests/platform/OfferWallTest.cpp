// The offer wall names the player to the offer-wall client, requests one of
// its two placements by a draw and shows it when ready; its wait marker
// comes down on every answer of the client, success or failure.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../core/CoreFixture.h"
#include "engine/lib/DateTime.h"
#include "feedback/CWaitIndicator.h"
#include "platform/COfferWall.h"
#include "platform/PaymentClients.h"
#include "sdk/LocalOfferWallClient.h"

namespace offer_wall_test {

using Kind = sdk::TOfferWallCall::Kind;

class OfferWallTest : public CoreFixture {
protected:
    OfferWallTest() {
        PaymentClients::SetOfferWall(client);
        engine::DateTime::SetNowSource([] { return std::int64_t{1767225600000}; });
        engine::DateTime::SetLocalOffsetOverride([] { return std::chrono::minutes(60); });
        MakeMainController();
        wall = COfferWall::GetInstance();
    }
    ~OfferWallTest() override {
        engine::DateTime::SetNowSource(nullptr);
        engine::DateTime::SetLocalOffsetOverride(nullptr);
    }
    int Waits() const { return AppGlobals::GetWaitIndicator()->GetLocalWaitCount(); }
    std::string Shown() const {
        std::string names;
        for (const auto& c : client->calls())
            if (c.kind == Kind::ShowContent) names += c.text + ";";
        return names;
    }

    std::shared_ptr<sdk::LocalOfferWallClient> client = std::make_shared<sdk::LocalOfferWallClient>();
    COfferWall* wall = nullptr;
};

TEST_F(OfferWallTest, StartUpEnablesTheWallAndItNamesThePlayerThenShowsTheDrawnPlacement) {
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(client->ListenerCount(), 1u);
    struct TCase {
        int draw;
        std::string_view shown;
    };
    const TCase cases[] = {{25, COfferWall::kSecondPlacementName}, {26, COfferWall::kFirstPlacementName},
                           {0, COfferWall::kSecondPlacementName}, {99, COfferWall::kFirstPlacementName}};
    std::string expected;
    for (const TCase& c : cases) {
        COfferWall::SetDrawSource([&c] { return c.draw; });
        wall->ShowOffers("1001", "1", "101");
        expected += std::string(c.shown) + ";";
        EXPECT_EQ(Shown(), expected) << c.draw;
        EXPECT_EQ(Waits(), 0);
    }
    // Connected once, each placement made once, the user id as the offer server matches it.
    EXPECT_EQ(client->Count(Kind::Connect), 1u);
    EXPECT_EQ(client->Count(Kind::CreatePlacement), 2u);
    EXPECT_EQ(client->calls()[1].text, "game_1_101_1001_20260101010000");
}

TEST_F(OfferWallTest, TheMarkerStaysUpWhileTheClientWorksAndComesDownOnEachAnswer) {
    struct TCase {
        const char* name;
        sdk::TOfferWallOutcome outcome;
        const char* shown;
    };
    sdk::TOfferWallOutcome ok;
    ok.holdEvents = true;
    sdk::TOfferWallOutcome noUser = ok;
    noUser.userIdSucceeds = false;
    sdk::TOfferWallOutcome noContent = ok;
    noContent.requestSucceeds = false;
    sdk::TOfferWallOutcome notReady = ok;
    notReady.contentReady = false;
    sdk::TOfferWallOutcome noConnect = ok;
    noConnect.connectSucceeds = false;
    const TCase cases[] = {{"success", ok, "offerwall_main;"},
                           {"user id refused", noUser, ""},
                           {"content refused", noContent, ""},
                           {"content not ready", notReady, ""},
                           {"no connection", noConnect, ""}};
    COfferWall::SetDrawSource([] { return 50; });
    for (const TCase& c : cases) {
        client = std::make_shared<sdk::LocalOfferWallClient>(c.outcome);
        PaymentClients::SetOfferWall(client);
        auto* fresh = engine::GameObject::Create("Wall")->AddComponent<COfferWall>();
        ASSERT_EQ(COfferWall::GetInstance(), fresh);
        fresh->ShowOffers("1001", "1", "101");
        EXPECT_EQ(Waits(), 1) << c.name;
        while (client->DeliverHeld()) EXPECT_LE(Waits(), 1) << c.name;
        EXPECT_EQ(Waits(), 0) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
}

}  // namespace offer_wall_test
