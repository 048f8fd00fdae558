#pragma once
// The offer-wall client of a build without the offer service: it records
// every call and answers with the configured outcome (by default the connect,
// the user id and every content request succeed and the content is ready).
// Events go out at once, inside the call, unless the outcome holds them
// back for DeliverHeld.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sdk/IOfferWallClient.h"

namespace sdk {

struct TOfferWallOutcome {
    bool connected = false;
    bool connectSucceeds = true;
    bool userIdSucceeds = true;
    bool requestSucceeds = true;
    bool contentReady = true;
    // Events wait for DeliverHeld.
    bool holdEvents = false;
};

struct TOfferWallCall {
    enum class Kind { Connect, SetUserId, CreatePlacement, RequestContent, ShowContent };
    Kind kind;
    std::string text;  // the user id, the placement's name
};

class LocalOfferWallClient : public IOfferWallClient {
public:
    LocalOfferWallClient() = default;
    explicit LocalOfferWallClient(TOfferWallOutcome outcome) : outcome_(outcome) {}

    ListenerId AddListener(TOfferWallListener listener) override;
    void RemoveListener(ListenerId id) override;
    bool IsConnected() const override { return outcome_.connected; }
    void Connect() override;
    void SetUserId(std::string_view userId) override;
    OfferPlacement CreatePlacement(std::string_view name) override;
    void RequestContent(OfferPlacement placement) override;
    bool IsContentReady(OfferPlacement placement) const override;
    void ShowContent(OfferPlacement placement) override;

    TOfferWallOutcome& outcome() noexcept { return outcome_; }
    const std::vector<TOfferWallCall>& calls() const noexcept { return calls_; }
    std::size_t Count(TOfferWallCall::Kind kind) const;
    std::size_t ListenerCount() const noexcept { return listeners_.size(); }
    // The placement's name; empty for none.
    std::string PlacementName(OfferPlacement placement) const;
    // Sends the held events in order; false when none were held.
    bool DeliverHeld();

private:
    enum class EEvent { ConnectFailure, UserIdSet, UserIdFailure, RequestSuccess, RequestFailure };
    void Raise(EEvent event, OfferPlacement placement = 0);
    void Deliver(EEvent event, OfferPlacement placement);

    TOfferWallOutcome outcome_;
    std::vector<TOfferWallCall> calls_;
    std::vector<std::pair<ListenerId, TOfferWallListener>> listeners_;
    std::vector<std::pair<EEvent, OfferPlacement>> held_;
    std::vector<std::string> placements_;
    ListenerId nextListener_ = 1;
};

}  // namespace sdk
