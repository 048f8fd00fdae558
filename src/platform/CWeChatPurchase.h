#pragma once
// Starts a WeChat Pay purchase: makes the merchant order number and the
// attach text that identifies the player, hands the order to the payment
// bridge and has the shop window show its home page. Lives on the signed
// web request service's object, which adds it on first use.
//
// It also holds a second prepay path that posts the unified order through
// the engine's web request and signs a payment request from the reply
// (RequestPrepay); nothing in the game starts it.

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/Routine.h"
#include "engine/objects/MonoBehaviour.h"

class CSignedWebRequest;

class CWeChatPurchase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWeChatPurchase, engine::MonoBehaviour)
public:
    static constexpr std::string_view kAttachSeparator1 = "_";
    static constexpr std::string_view kAttachSeparator2 = "|";
    static constexpr std::string_view kInitialProductName = "product";
    static constexpr std::string_view kThirdRequestText = "APP";
    static constexpr std::string_view kInitialPrice = "0";
    // The second path's signed text: these pieces around attach, product
    // name, third text, order number and price, then the signing suffix.
    static constexpr std::string_view kSignPieces[6] = {"attach=", "&body=", "&trade_type=", "&out_trade_no=",
                                                        "&total_fee=", ""};
    static constexpr std::string_view kXmlPieces[7] = {"<xml><attach>", "</attach><body>", "</body><trade_type>",
                                                       "</trade_type><out_trade_no>", "</out_trade_no><total_fee>",
                                                       "</total_fee><sign>", "</sign></xml>"};
    // The payment request's signed text: these pieces around four reply
    // values and the timestamp.
    static constexpr std::string_view kPayPieces[5] = {"appid=", "&noncestr=", "&partnerid=", "&prepayid=",
                                                       "&timestamp="};
    static constexpr std::string_view kPayReplyKeys[4] = {"appid", "nonce_str", "mch_id", "prepay_id"};

    // Player number, hub number / 100, hub number, user id text, price in
    // the smallest unit, product name.
    void StartPurchase(std::string_view player, std::string_view group, std::string_view server,
                       std::string_view userId, std::string_view price, std::string_view productName);
    void CreateReplyFields() { replyFields_.clear(); }
    void RequestPrepay();
    engine::Routine PostPrepayRequest(std::string url, std::string xml);
    // Keeps the reply's CDATA values under their element names; a parse
    // error is thrown.
    void ParsePrepayReply(std::string_view text);
    // A missing reply value is an error (KeyNotFound).
    std::string SignPayRequest();
    static std::string MakeTimestamp();

    const std::string& attach() const noexcept { return attach_; }
    const std::string& orderNumber() const noexcept { return orderNumber_; }
    const std::string& price() const noexcept { return price_; }
    const std::string& productName() const noexcept { return productName_; }
    const std::string& signature() const noexcept { return signature_; }
    const std::string& replyText() const noexcept { return replyText_; }
    const std::map<std::string, std::string>& replyFields() const noexcept { return replyFields_; }

protected:
    void Awake() override { CreateReplyFields(); }

private:
    std::map<std::string, std::string> replyFields_;
    std::string attach_;
    std::string productName_{kInitialProductName};
    std::string orderNumber_;
    std::string price_{kInitialPrice};
    std::string signature_;
    std::string replyText_;
};

CWeChatPurchase* GetWeChatPurchase(CSignedWebRequest& service);
