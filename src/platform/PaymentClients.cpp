/*
 * Holds one shared client per service for the whole program and creates the local one when a
 * getter finds its slot empty. A setter replaces the slot, and the reset hook empties all three.
 */
#include "platform/PaymentClients.h"

#include "engine/objects/ResetRegistry.h"
#include "sdk/LocalAlipayClient.h"
#include "sdk/LocalOfferWallClient.h"
#include "sdk/LocalWeChatClient.h"

namespace {

std::shared_ptr<sdk::IAlipayClient> g_alipay;
std::shared_ptr<sdk::IWeChatClient> g_wechat;
std::shared_ptr<sdk::IOfferWallClient> g_offerWall;

template <class Local, class Interface>
Interface& Get(std::shared_ptr<Interface>& slot) {
    // Only an empty slot is filled, so a client set beforehand is kept.
    if (!slot) slot = std::make_shared<Local>();
    return *slot;
}

}  // namespace

ENGINE_RESET_HOOK("payment clients", [] {
    // References handed out earlier do not keep a client alive, so callers fetch it again after a
    // reset.
    g_alipay.reset();
    g_wechat.reset();
    g_offerWall.reset();
})

namespace PaymentClients {

sdk::IAlipayClient& Alipay() { return Get<sdk::LocalAlipayClient>(g_alipay); }
sdk::IWeChatClient& WeChat() { return Get<sdk::LocalWeChatClient>(g_wechat); }
sdk::IOfferWallClient& OfferWall() { return Get<sdk::LocalOfferWallClient>(g_offerWall); }

// Setting null empties the slot; the next getter call creates the local client.
void SetAlipay(std::shared_ptr<sdk::IAlipayClient> client) { g_alipay = std::move(client); }
void SetWeChat(std::shared_ptr<sdk::IWeChatClient> client) { g_wechat = std::move(client); }
void SetOfferWall(std::shared_ptr<sdk::IOfferWallClient> client) { g_offerWall = std::move(client); }

}  // namespace PaymentClients
