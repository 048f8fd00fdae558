/*
 * Turns a shop selection into a WeChat Pay order and keeps its texts in members. StartPurchase
 * fills them and passes the order to WeChatPayOrder. RequestPrepay reads the same members, signs
 * and posts them itself, and its coroutine parses the reply into replyFields_, from which
 * SignPayRequest makes the next signature. Both signatures land in signature_, so the later one
 * replaces the earlier.
 */
#include "platform/CWeChatPurchase.h"

#include <pugixml.hpp>

#include <memory>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/io/WWW.h"
#include "engine/lib/Crypto.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "feedback/CWaitIndicator.h"
#include "platform/PaymentSecrets.h"
#include "platform/PurchaseOrder.h"
#include "platform/ServiceComponents.h"
#include "platform/WeChatPayBridge.h"
#include "screens/module43/CModule43Window.h"
#include "services/CSignedWebRequest.h"
#include "services/CoroutineManager.h"

ENGINE_REGISTER(CWeChatPurchase, ENGINE_METHOD(CreateReplyFields));

namespace {

std::string SigningSuffix() {
    return std::string(AppGlobals::GetConfig().GetSecret(PaymentSecrets::kWeChatSigningSuffix));
}

// Collects CDATA sections only; plain text between tags is passed over. The name of the element
// entered last travels through the recursion in current, so a CDATA p1 inside prepay_id is stored
// as prepay_id = p1. A repeated name keeps its last value.
void ReadCdata(const pugi::xml_node& node, std::string& current, std::map<std::string, std::string>& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            current = child.name();
            ReadCdata(child, current, out);
        } else if (child.type() == pugi::node_cdata) {
            out[current] = child.value();
        }
    }
}

}  // namespace

std::string CWeChatPurchase::MakeTimestamp() { return PurchaseOrder::MakeTimestamp(); }

void CWeChatPurchase::StartPurchase(std::string_view player, std::string_view group, std::string_view server,
                                    std::string_view userId, std::string_view price,
                                    std::string_view productName) {
    price_ = std::string(price);
    orderNumber_ = PurchaseOrder::MakeOrderNumber(group, player);
    productName_ = std::string(productName);
    // Player 123, group 4, server 400 and user id u9 give 123_4|400|u9.
    attach_ = std::string(player) + std::string(kAttachSeparator1) + std::string(group) +
              std::string(kAttachSeparator2) + std::string(server) + std::string(kAttachSeparator2) +
              std::string(userId);
    try {
        // The prefix is added only to the number handed over; orderNumber_ keeps the text without
        // it.
        WeChatPayOrder(productName_, price_, attach_, PurchaseOrder::OrderPrefix() + orderNumber_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Stands after the catch, so the window returns to its home page even when the order threw.
    // Hub and window may both be absent.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule43Window* window = hub->GetModule43Window()) window->ShowHomePage();
}

// Works on what StartPurchase stored; without an earlier purchase it would send the initial
// product name and price.
void CWeChatPurchase::RequestPrepay() {
    // Checked before BeginWait, so this early return leaves no wait open.
    for (const std::string* text : {&attach_, &productName_, &orderNumber_, &price_})
        if (!wechat::CarriesInXml(*text)) {
            CScreenLogger::LogError("wechat purchase: the order holds a control character XML cannot carry; it is not placed");
            return;
        }
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(this);
    std::string text = std::string(kSignPieces[0]) + attach_ + std::string(kSignPieces[1]) + productName_ +
                       std::string(kSignPieces[2]) + std::string(kThirdRequestText) + std::string(kSignPieces[3]) +
                       orderNumber_ + std::string(kSignPieces[4]) + price_ + std::string(kSignPieces[5]) +
                       SigningSuffix();
    // The digest covers the raw values, while the XML below carries them escaped; a reader that
    // decodes the XML gets back the text that was signed.
    signature_ = CSignedWebRequest::Md5Hex(text);
    // The text ends in the secret suffix, so it is wiped as soon as the digest exists.
    engine::Crypto::Wipe(text);
    using wechat::EscapeXml;
    std::string xml = std::string(kXmlPieces[0]) + EscapeXml(attach_) + std::string(kXmlPieces[1]) +
                      EscapeXml(productName_) + std::string(kXmlPieces[2]) + EscapeXml(kThirdRequestText) +
                      std::string(kXmlPieces[3]) + EscapeXml(orderNumber_) + std::string(kXmlPieces[4]) +
                      EscapeXml(price_) + std::string(kXmlPieces[5]) + signature_ + std::string(kXmlPieces[6]);
    CoroutineManager::StartCoroutineEx(
        PostPrepayRequest(AppGlobals::GetConfig().payments.wechatUnifiedOrderUrl, std::move(xml)));
}

engine::Routine CWeChatPurchase::PostPrepayRequest(std::string url, std::string xml) {
    // The component can be destroyed while the request runs. After the wait it is reached only
    // through this reference, never through this.
    engine::Ref<CWeChatPurchase> self(this);
    auto request = std::make_shared<engine::WWW>(std::move(url), std::move(xml));
    co_await *request;
    CWeChatPurchase* purchase = self.get();
    if (!purchase) co_return;
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(purchase);
    // A failed request is only logged; the reply text and fields of an earlier request stay as
    // they were.
    if (!request->error().empty()) {
        CScreenLogger::Log(request->error());
        co_return;
    }
    // Stored before parsing, so the raw reply can still be read when the parser throws. Signing
    // comes last because it needs the parsed fields.
    purchase->replyText_ = request->text();
    purchase->ParsePrepayReply(purchase->replyText_);
    CScreenLogger::Log(purchase->replyText_);
    purchase->SignPayRequest();
}

void CWeChatPurchase::ParsePrepayReply(std::string_view text) {
    // Cleared before parsing, so a reply that fails to parse cannot leave an older prepay_id
    // behind to be signed.
    replyFields_.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) throw engine::FormatError(std::string("prepay reply: ") + parsed.description());
    std::string current;
    ReadCdata(document, current, replyFields_);
}

// Builds the text from replyFields_, so a reply must have been parsed first. Values a1, n2, m3 and
// p4 give appid=a1&noncestr=n2&partnerid=m3&prepayid=p4, followed by the timestamp and the suffix.
std::string CWeChatPurchase::SignPayRequest() {
    const std::string timestamp = MakeTimestamp();
    std::string text;
    // kPayReplyKeys and the first four kPayPieces run in parallel: the reply's mch_id is written
    // as partnerid, so a change in one array needs the same change in the other. A missing key
    // throws before signature_ is touched.
    for (std::size_t i = 0; i < std::size(kPayReplyKeys); ++i) {
        const auto it = replyFields_.find(std::string(kPayReplyKeys[i]));
        if (it == replyFields_.end())
            throw engine::ArgumentError("prepay reply: the key was not found: " + std::string(kPayReplyKeys[i]));
        text += std::string(kPayPieces[i]) + it->second;
    }
    text += std::string(kPayPieces[4]) + timestamp + SigningSuffix();
    signature_ = CSignedWebRequest::Md5Hex(text);
    engine::Crypto::Wipe(text);
    return signature_;
}

CWeChatPurchase* GetWeChatPurchase(CSignedWebRequest& service) {
    return GetServiceComponent<CWeChatPurchase>(service);
}
