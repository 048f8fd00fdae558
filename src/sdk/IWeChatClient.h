#pragma once
// The WeChat client as the native payment bridge reaches it: the
// application's registration and the signed payment request that switches
// to the WeChat app.

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

struct TWeChatPayReq {
    std::string openID;
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
};

class IWeChatClient {
public:
    virtual ~IWeChatClient() = default;

    virtual bool RegisterApp(std::string_view appId) = 0;
    // True when the request was handed to the app.
    virtual bool SendReq(const TWeChatPayReq& request) = 0;
};

}  // namespace sdk
