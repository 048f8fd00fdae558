#pragma once
// Starts an Alipay purchase: makes the merchant order number, packs the
// player's identity into the order body and hands the order, with the
// merchant settings, to the payment bridge. Lives on the signed web request
// service's object, which adds it on first use. The outcome never comes
// back here: the payment server credits the player once notified.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CSignedWebRequest;

class CAlipayPurchase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAlipayPurchase, engine::MonoBehaviour)
public:
    static constexpr std::string_view kTotalFeeSuffix = ".00";
    // The order extras' keys, in their order, and the fixed value.
    static constexpr std::string_view kUserIdKey = "uid";
    static constexpr std::string_view kChannelKey = "channel";
    static constexpr std::string_view kGroupKey = "group";
    static constexpr std::string_view kServerKey = "server";
    static constexpr std::string_view kChannelValue = "alipay";
    static constexpr std::string_view kInitialBody = "{}";
    static constexpr std::string_view kInitialTotalFee = "0.00";

    // Player number, hub number / 100, hub number, user id text, price in
    // the main unit, product name.
    void StartPurchase(std::string_view player, std::string_view group, std::string_view server,
                       std::string_view userId, std::string_view amount, std::string_view productName);
    void CreateExtras();
    static std::string MakeTimestamp();

    const std::string& subject() const noexcept { return subject_; }
    const std::string& body() const noexcept { return body_; }
    const std::string& orderNumber() const noexcept { return orderNumber_; }
    const std::string& totalFee() const noexcept { return totalFee_; }

protected:
    void Awake() override { CreateExtras(); }

private:
    std::vector<std::pair<std::string, std::string>> extras_;
    std::string subject_;
    std::string body_{kInitialBody};
    std::string orderNumber_;
    std::string totalFee_{kInitialTotalFee};
};

// The service's purchase component, added on first use and kept; none
// when it cannot be added (logged).
CAlipayPurchase* GetAlipayPurchase(CSignedWebRequest& service);
