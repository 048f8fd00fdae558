#pragma once
// The service clients of the payment bridge and the offer wall: the local
// stand-ins until a build or a test puts other clients in place.

#include <memory>

namespace sdk {
class IAlipayClient;
class IOfferWallClient;
class IWeChatClient;
}  // namespace sdk

namespace PaymentClients {

sdk::IAlipayClient& Alipay();
sdk::IWeChatClient& WeChat();
sdk::IOfferWallClient& OfferWall();

void SetAlipay(std::shared_ptr<sdk::IAlipayClient> client);
void SetWeChat(std::shared_ptr<sdk::IWeChatClient> client);
void SetOfferWall(std::shared_ptr<sdk::IOfferWallClient> client);

}  // namespace PaymentClients
