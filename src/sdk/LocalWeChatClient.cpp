/*
 * Stores each application id and payment request, refused ones included, then returns accepts_.
 */
#include "sdk/LocalWeChatClient.h"

namespace sdk {

bool LocalWeChatClient::RegisterApp(std::string_view appId) {
    registrations_.emplace_back(appId);
    return accepts_;
}

bool LocalWeChatClient::SendReq(const TWeChatPayReq& request) {
    requests_.push_back(request);
    return accepts_;
}

}  // namespace sdk
