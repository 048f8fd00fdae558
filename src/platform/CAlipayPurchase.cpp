/*
 * Turns a purchase request into one order for the payment bridge. StartPurchase does this in a
 * single run: it fills the order number, fee, subject and body fields, then passes them with the
 * configured merchant settings to AlipayPayOrder, between a BeginWait and an EndWait. A later
 * purchase overwrites those fields, so the getters describe the latest order.
 */
#include "platform/CAlipayPurchase.h"

#include <boost/json.hpp>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "feedback/CWaitIndicator.h"
#include "platform/AlipayBridge.h"
#include "platform/PaymentSecrets.h"
#include "platform/PurchaseOrder.h"
#include "platform/ServiceComponents.h"
#include "services/CSignedWebRequest.h"

ENGINE_REGISTER(CAlipayPurchase, ENGINE_METHOD(CreateExtras));

void CAlipayPurchase::CreateExtras() { extras_.clear(); }

std::string CAlipayPurchase::MakeTimestamp() { return PurchaseOrder::MakeTimestamp(); }

void CAlipayPurchase::StartPurchase(std::string_view player, std::string_view group, std::string_view server,
                                    std::string_view userId, std::string_view amount,
                                    std::string_view productName) {
    // Without an indicator no order is made and the fields keep their earlier values.
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    if (!wait) return;
    wait->BeginWait(this);
    orderNumber_ = PurchaseOrder::MakeOrderNumber(group, player);
    // The suffix is simply appended, so the amount must come as whole units: "6" becomes "6.00".
    totalFee_ = std::string(amount) + std::string(kTotalFeeSuffix);
    extras_.clear();
    extras_.emplace_back(kUserIdKey, userId);
    extras_.emplace_back(kChannelKey, kChannelValue);
    extras_.emplace_back(kGroupKey, group);
    extras_.emplace_back(kServerKey, server);
    subject_ = std::string(productName);
    boost::json::object extras;
    for (const auto& [key, value] : extras_) extras[key] = value;
    body_ = boost::json::serialize(extras);
    const CClientConfig& config = AppGlobals::GetConfig();
    // An exception from the secret lookup or the bridge is logged and stops here, so the EndWait
    // below still runs.
    try {
        // The prefix goes only on the number sent out; orderNumber_ keeps the number without it.
        AlipayPayOrder(config.payments.alipayPartnerId, config.payments.alipaySellerId,
                       config.GetSecret(PaymentSecrets::kAlipayPrivateKey), config.payments.alipayNotifyUrl,
                       PurchaseOrder::OrderPrefix() + orderNumber_, subject_, body_, totalFee_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // The bridge returns once the order is with the payment app (or was
    // refused): the game waits no longer.
    if (CWaitIndicator* indicator = AppGlobals::GetWaitIndicator()) indicator->EndWait(this);
}

CAlipayPurchase* GetAlipayPurchase(CSignedWebRequest& service) {
    return GetServiceComponent<CAlipayPurchase>(service);
}
