#pragma once
// Opens the offer wall for the current player: tells the offer-wall client
// who the player is (a user id the game server can match to credit
// rewards), waits for it to confirm, requests one of two placements chosen
// at random and shows it once its content is ready. The local wait marker
// stays up while the client works and comes down on each of its answers,
// successes and failures alike. The last enabled component is the
// instance callers use.

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "sdk/IOfferWallClient.h"

class COfferWall : public engine::MonoBehaviour {
    ENGINE_COMPONENT(COfferWall, engine::MonoBehaviour)
public:
    static constexpr std::string_view kUserIdPrefix = "game_";
    static constexpr std::string_view kSeparator = "_";
    static constexpr std::string_view kFirstPlacementName = "offerwall_main";
    static constexpr std::string_view kSecondPlacementName = "offerwall_alt";
    // A draw in [0, 100) at or above this takes the first placement.
    static constexpr int kFirstPlacementFrom = 26;
    static constexpr std::string_view kShownLine = "offer wall: the offers are shown";

    static COfferWall* GetInstance();

    void ShowOffers(std::string_view player, std::string_view group, std::string_view server);
    void Subscribe();
    void Unsubscribe();
    void OnUserBound();
    bool RequestPlacement();
    void OnPlacementRequested(sdk::OfferPlacement placement);
    // Any of the client's failures: the wait ends.
    void OnClientFailed();

    sdk::OfferPlacement GetFirstPlacement() const noexcept { return firstPlacement_; }
    sdk::OfferPlacement GetSecondPlacement() const noexcept { return secondPlacement_; }

    // Tests: the draw in [0, 100) that picks the placement; none restores
    // the GUID-seeded generator.
    static void SetDrawSource(std::function<int()> source);

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

private:
    sdk::OfferPlacement firstPlacement_ = 0;
    sdk::OfferPlacement secondPlacement_ = 0;
    sdk::IOfferWallClient::ListenerId listener_ = 0;
};
