#pragma once
// The offer-wall client as the game's offer wall reaches it: a connected
// test and a connect request (with the client's own configured key), the
// user id setter, placements made by name, a content request per placement,
// a content-ready test and a show request. Outcomes arrive as events on the
// listeners the game adds, on the main thread.

#include <cstdint>
#include <functional>
#include <string_view>

namespace sdk {

// A placement the client made; 0 is none.
using OfferPlacement = std::int32_t;

struct TOfferWallListener {
    std::function<void()> onConnectFailure;
    std::function<void()> onUserIdSet;
    std::function<void()> onUserIdFailure;
    std::function<void(OfferPlacement)> onRequestSuccess;
    std::function<void(OfferPlacement)> onRequestFailure;
};

class IOfferWallClient {
public:
    using ListenerId = std::int32_t;

    virtual ~IOfferWallClient() = default;

    virtual ListenerId AddListener(TOfferWallListener listener) = 0;
    virtual void RemoveListener(ListenerId id) = 0;

    virtual bool IsConnected() const = 0;
    virtual void Connect() = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual OfferPlacement CreatePlacement(std::string_view name) = 0;
    virtual void RequestContent(OfferPlacement placement) = 0;
    virtual bool IsContentReady(OfferPlacement placement) const = 0;
    virtual void ShowContent(OfferPlacement placement) = 0;
};

}  // namespace sdk
