/*
 * Simulates the offer wall from the switches in outcome_, which are read at each call, so changing
 * them affects later calls. Requests are recorded first and then, where they have an outcome to
 * report, pass an event through Raise, which either delivers it to the listeners or queues it in
 * held_. A content request succeeds only after a connection and with a placement made by
 * CreatePlacement.
 */
#include "sdk/LocalOfferWallClient.h"

#include <algorithm>

namespace sdk {

IOfferWallClient::ListenerId LocalOfferWallClient::AddListener(TOfferWallListener listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id removes nothing. Ids come from a counter that only grows, so an old id cannot hit
// a newer listener.
void LocalOfferWallClient::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void LocalOfferWallClient::Connect() {
    calls_.push_back(TOfferWallCall{TOfferWallCall::Kind::Connect, {}});
    // Success raises no event and shows only through IsConnected. A failure leaves an existing
    // connection flag as it was.
    if (outcome_.connectSucceeds) outcome_.connected = true;
    else Raise(EEvent::ConnectFailure);
}

void LocalOfferWallClient::SetUserId(std::string_view userId) {
    calls_.push_back(TOfferWallCall{TOfferWallCall::Kind::SetUserId, std::string(userId)});
    Raise(outcome_.userIdSucceeds && outcome_.connected ? EEvent::UserIdSet : EEvent::UserIdFailure);
}

OfferPlacement LocalOfferWallClient::CreatePlacement(std::string_view name) {
    calls_.push_back(TOfferWallCall{TOfferWallCall::Kind::CreatePlacement, std::string(name)});
    placements_.emplace_back(name);
    // The size after the append is the handle, so the first placement is 1 and 0 stays free for
    // none. The same name given twice makes two placements.
    return static_cast<OfferPlacement>(placements_.size());
}

void LocalOfferWallClient::RequestContent(OfferPlacement placement) {
    calls_.push_back(TOfferWallCall{TOfferWallCall::Kind::RequestContent, PlacementName(placement)});
    // Not connected: the client refuses the request.
    const bool ok = outcome_.requestSucceeds && outcome_.connected && !PlacementName(placement).empty();
    Raise(ok ? EEvent::RequestSuccess : EEvent::RequestFailure, placement);
}

// Depends on neither the connection nor an earlier RequestContent.
bool LocalOfferWallClient::IsContentReady(OfferPlacement placement) const {
    return outcome_.contentReady && !PlacementName(placement).empty();
}

void LocalOfferWallClient::ShowContent(OfferPlacement placement) {
    calls_.push_back(TOfferWallCall{TOfferWallCall::Kind::ShowContent, PlacementName(placement)});
}

std::size_t LocalOfferWallClient::Count(TOfferWallCall::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const TOfferWallCall& c) { return c.kind == kind; }));
}

std::string LocalOfferWallClient::PlacementName(OfferPlacement placement) const {
    // Handles start at 1, indexes at 0: with two placements, 2 reads index 1, while 0, 3 and
    // negative values give an empty name.
    if (placement < 1 || static_cast<std::size_t>(placement) > placements_.size()) return {};
    return placements_[static_cast<std::size_t>(placement) - 1];
}

bool LocalOfferWallClient::DeliverHeld() {
    if (held_.empty()) return false;
    // Taken out before delivery, so events that listeners raise while holding is on wait for the
    // next DeliverHeld instead of changing the list being walked.
    const auto events = std::move(held_);
    held_.clear();
    for (const auto& [event, placement] : events) Deliver(event, placement);
    return true;
}

void LocalOfferWallClient::Raise(EEvent event, OfferPlacement placement) {
    // Switching holdEvents off does not release events already held; later ones are then delivered
    // ahead of them.
    if (outcome_.holdEvents) held_.emplace_back(event, placement);
    else Deliver(event, placement);
}

void LocalOfferWallClient::Deliver(EEvent event, OfferPlacement placement) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // A listener removed during this loop still receives the current event, and one added during
    // it does not.
    for (const auto& [id, l] : listeners) {
        switch (event) {
            case EEvent::ConnectFailure:
                if (l.onConnectFailure) l.onConnectFailure();
                break;
            case EEvent::UserIdSet:
                if (l.onUserIdSet) l.onUserIdSet();
                break;
            case EEvent::UserIdFailure:
                if (l.onUserIdFailure) l.onUserIdFailure();
                break;
            case EEvent::RequestSuccess:
                if (l.onRequestSuccess) l.onRequestSuccess(placement);
                break;
            case EEvent::RequestFailure:
                if (l.onRequestFailure) l.onRequestFailure(placement);
                break;
        }
    }
}

}  // namespace sdk
