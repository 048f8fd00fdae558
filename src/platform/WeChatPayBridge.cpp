/*
 * Places a WeChat Pay order and hands the resulting payment to the WeChat client. WeChatPayOrder
 * leads to wxPayWithOrderName, which sets up a manager from the configuration. The manager signs
 * the order fields, posts them as XML, checks the reply and returns the signed payment fields. One
 * routine, Sign, serves the request, the reply check and the payment. Each step needs the one
 * before it, and a failed step ends the order with an empty optional or false.
 */
#include "platform/WeChatPayBridge.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <random>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "engine/io/HttpSend.h"
#include "engine/lib/Crypto.h"
#include "engine/lib/DateTime.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "sdk/IWeChatClient.h"
#include "services/CSignedWebRequest.h"

namespace wechat {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first match wins and a missing key reads as empty text. The view points into fields, so it
// is good only while they live unchanged.
std::string_view TextOf(const Fields& fields, std::string_view key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::string_view ValueOf(const Reply& reply, std::string_view key) {
    const auto it = reply.find(std::string(key));
    return it == reply.end() ? std::string_view{} : std::string_view(it->second);
}

// Walks depth first and records only elements without child elements, under their bare names.
// Nesting is lost, and a later leaf replaces an earlier one of the same name. Text and CDATA
// pieces of one leaf are joined, so ab followed by cd gives abcd.
void CollectLeaves(const pugi::xml_node& node, Reply& out) {
    bool hasElement = false;
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            hasElement = true;
            CollectLeaves(child, out);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    // Text beside child elements is dropped, as is a leaf holding just one newline. An empty leaf
    // is still recorded, and Sign later leaves it out.
    if (hasElement || std::string_view(node.name()) == "root" || text == "\n") return;
    out[node.name()] = std::move(text);
}

}  // namespace

// Orders keys byte by byte, except that digit runs meeting at the same point compare as numbers.
// For item2 and item10 the letters match and the run 2 is shorter than 10, so item2 comes first,
// where plain byte order would put it last. Only the sign of the result has a meaning.
int CompareNumeric(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && IsDigit(a[ei])) ++ei;
            while (ej < b.size() && IsDigit(b[ej])) ++ej;
            // Leading zeros are dropped but one digit stays: 007 becomes 7 and 000 becomes 0.
            // After that the longer run is the larger number and equal lengths compare as text, so
            // no run is too long to compare.
            std::string_view ra = a.substr(i, ei - i);
            std::string_view rb = b.substr(j, ej - j);
            while (ra.size() > 1 && ra.front() == '0') ra.remove_prefix(1);
            while (rb.size() > 1 && rb.front() == '0') rb.remove_prefix(1);
            if (ra.size() != rb.size()) return ra.size() < rb.size() ? -1 : 1;
            if (const int c = ra.compare(rb); c != 0) return c;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text is used up, the one with characters left sorts later: body2 comes after body.
    // Keys such as a02 and a2 come out equal.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Replaces in a single pass, so the ampersand of an inserted reference is not escaped again.
// Quotes stay as they are, which suits element text but not attribute values.
std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A reader turns a raw carriage return into a newline; as a reference it stays itself.
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

bool CarriesInXml(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // UTF-8 text would count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
}

std::string WXUtil::md5(std::string_view text) { return CSignedWebRequest::Md5Hex(text); }

std::optional<std::string> WXUtil::httpSend(std::string_view url, std::string_view method, std::string_view data) {
    engine::HttpSend::TRequest request;
    request.url = std::string(url);
    request.method = std::string(method);
    request.body = std::string(data);
    request.headers = {{"Content-Type", "text/xml"}, {"charset", "UTF-8"}};
    request.timeoutSeconds = kTimeoutSeconds;
    return engine::HttpSend::Send(request);
}

// Text that does not parse gives an empty reply and no exception; sendPrepay then finds no
// return_code and takes the request as failed.
Reply XMLHelper::Parse(std::string_view text) {
    Reply reply;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return reply;
    for (const pugi::xml_node& child : document.children())
        if (child.type() == pugi::node_element) CollectLeaves(child, reply);
    return reply;
}

WechatPayManager::WechatPayManager(std::string appId, std::string mchId, std::string spKey)
    : appId_(std::move(appId)), mchId_(std::move(mchId)), spKey_(std::move(spKey)) {}

WechatPayManager::~WechatPayManager() { engine::Crypto::Wipe(spKey_); }

// Joins the sorted pairs and closes with the merchant key before hashing. For b=2, a=1 and an
// empty c the text is a=1&b=2&key= and then the key. The pairs are views, so the fields or reply
// behind them must outlive the call.
std::string WechatPayManager::Sign(std::vector<std::pair<std::string_view, std::string_view>> pairs) const {
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& x, const auto& y) { return CompareNumeric(x.first, y.first) < 0; });
    std::string text;
    for (const auto& [key, value] : pairs) {
        // Leaving out sign lets a whole reply be passed in for checking, since a signature cannot
        // cover itself.
        if (value.empty() || key == "sign" || key == "key") continue;
        text += fmt::format("{}={}&", key, value);
    }
    text += "key=";
    text += spKey_;
    std::string digest = WXUtil::md5(text);
    engine::Crypto::Wipe(text);
    return digest;
}

std::string WechatPayManager::createMd5Sign(const Fields& fields) const {
    std::vector<std::pair<std::string_view, std::string_view>> pairs(fields.begin(), fields.end());
    return Sign(std::move(pairs));
}

std::string WechatPayManager::createMd5Sign(const Reply& reply) const {
    std::vector<std::pair<std::string_view, std::string_view>> pairs(reply.begin(), reply.end());
    return Sign(std::move(pairs));
}

// The signature is made from the raw values, and escaping happens only as they are written into
// the body. The body keeps the order of fields; sorting affects just the signed text.
std::string WechatPayManager::genPackage(const Fields& fields) const {
    const std::string sign = createMd5Sign(fields);
    std::string body = "<xml>\n";
    for (const auto& [key, value] : fields) body += fmt::format("<{0}>{1}</{0}>\n", key, EscapeXml(value));
    body += fmt::format("<sign>{}</sign>\n</xml>", sign);
    return body;
}

// The checks run in a fixed order: return_code, then the signature, then result_code and the
// prepay id, so the last two are read only from a reply whose signature matched. lastErrCode
// becomes 2 or 1 for the first two failures and is left unchanged by the others.
std::optional<std::string> WechatPayManager::sendPrepay(const Fields& fields) {
    const std::string body = genPackage(fields);
    const std::optional<std::string> response = WXUtil::httpSend(payUrl, "POST", body);
    const Reply reply = response ? XMLHelper::Parse(*response) : Reply{};
    if (ValueOf(reply, "return_code") != kSuccess) {
        lastErrCode = 2;
        return std::nullopt;
    }
    // The comparison is exact, letter case included. A reply without a sign has empty text here
    // and is refused.
    if (createMd5Sign(reply) != ValueOf(reply, "sign")) {
        lastErrCode = 1;
        return std::nullopt;
    }
    if (ValueOf(reply, "result_code") != kSuccess) return std::nullopt;
    // A successful reply without its prepay id gives the WeChat app nothing to pay.
    const std::string_view prepayId = ValueOf(reply, "prepay_id");
    if (prepayId.empty()) return std::nullopt;
    // Copied because the view points into reply, which ends with this call.
    return std::string(prepayId);
}

std::optional<Fields> WechatPayManager::getPrepayWithOrderName(std::string_view name, std::string_view price,
                                                               std::string_view attach, std::string_view orderNo) {
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(engine::DateTime::UtcNowUnixSeconds()));
    const std::string nonce = std::to_string(generator());
    // The configured ids and the notify address are in the list too, so the check below covers
    // them along with the caller's texts.
    const Fields request = {
        {"appid", appId_},
        {"mch_id", mchId_},
        {"nonce_str", nonce},
        {"trade_type", std::string(kTradeType)},
        {"body", std::string(name)},
        {"notify_url", notifyUrl},
        {"out_trade_no", std::string(orderNo)},
        {"total_fee", std::string(price)},
        {"attach", std::string(attach)},
    };
    // An order XML cannot carry is not placed at all: no request, no half-made payment.
    for (const auto& [key, value] : request)
        if (!CarriesInXml(value)) {
            CScreenLogger::LogError(
                fmt::format("wechat pay: the order's {} holds a control character XML cannot carry; it is not placed", key));
            return std::nullopt;
        }
    const std::optional<std::string> prepayId = sendPrepay(request);
    if (!prepayId) return std::nullopt;
    const std::string timestamp = std::to_string(engine::DateTime::UtcNowUnixSeconds());
    // The payment uses its own key names, such as partnerid for what the order calls mch_id, and
    // wxPayWithOrderName looks the values up by these names.
    Fields payment = {
        {"appid", appId_},
        {"partnerid", mchId_},
        {"prepayid", *prepayId},
        {"noncestr", WXUtil::md5(timestamp)},
        {"package", std::string(kPackage)},
        {"timestamp", timestamp},
    };
    // Added last because it covers the six fields above; a field appended after this line would go
    // out unsigned.
    payment.emplace_back("sign", createMd5Sign(payment));
    return payment;
}

// Registers the app, obtains the prepay id and hands the payment over, in that order. True means
// that the client took the request, not that the player has paid.
bool WXApiRequestHandler::wxPayWithOrderName(std::string_view name, std::string_view price, std::string_view attach,
                                             std::string_view orderNo) {
    const CClientConfig& config = AppGlobals::GetConfig();
    sdk::IWeChatClient& client = PaymentClients::WeChat();
    client.RegisterApp(config.payments.wechatAppId);
    WechatPayManager manager(config.payments.wechatAppId, config.payments.wechatMerchantId,
                             std::string(config.GetSecret(PaymentSecrets::kWeChatMerchantKey)));
    manager.payUrl = config.payments.wechatUnifiedOrderUrl;
    manager.notifyUrl = config.payments.wechatNotifyUrl;
    const std::optional<Fields> result = manager.getPrepayWithOrderName(name, price, attach, orderNo);
    if (!result) return false;
    sdk::TWeChatPayReq request;
    request.openID = TextOf(*result, "appid");
    request.partnerId = TextOf(*result, "partnerid");
    request.prepayId = TextOf(*result, "prepayid");
    request.nonceStr = TextOf(*result, "noncestr");
    // The signature covers the timestamp as decimal text, so the number must stand for the same
    // value. The text came from to_string, so stoll can read it.
    request.timeStamp = static_cast<std::uint32_t>(std::stoll(std::string(TextOf(*result, "timestamp"))));
    request.package = TextOf(*result, "package");
    request.sign = TextOf(*result, "sign");
    if (!client.SendReq(request)) return false;
    CScreenLogger::Log(kHandedOverLine);
    return true;
}

}  // namespace wechat

// The entry point StartPurchase uses; orderNo arrives with its prefix already in front and is sent
// as given.
bool WeChatPayOrder(std::string_view name, std::string_view price, std::string_view attach, std::string_view orderNo) {
    return wechat::WXApiRequestHandler::wxPayWithOrderName(name, price, attach, orderNo);
}
