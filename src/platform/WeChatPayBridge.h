#pragma once
// The WeChat Pay half of the native payment bridge: registers the
// application with the WeChat client, places the unified order with the
// merchant service (an XML body signed under the merchant key, a blocking
// HTTPS request of at most 5 seconds), checks the reply's signature, and
// hands the signed payment request to the WeChat client. Nothing is
// reported back; any failure hands nothing over.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wechat {

// Fields in the order they are written.
using Fields = std::vector<std::pair<std::string, std::string>>;
using Reply = std::map<std::string, std::string>;

inline constexpr std::string_view kSuccess = "SUCCESS";
inline constexpr std::string_view kTradeType = "APP";
inline constexpr std::string_view kPackage = "Sign=WXPay";
inline constexpr double kTimeoutSeconds = 5.0;
inline constexpr std::string_view kHandedOverLine = "wechat pay: the signed payment request went to the WeChat app";

// Text comparison in numeric mode: runs of digits compare by their value,
// everything else by character; negative, 0 or positive.
int CompareNumeric(std::string_view a, std::string_view b);
// '&', '<' and '>' written as entities, a carriage return as a character reference.
std::string EscapeXml(std::string_view text);
// False for a text holding a control character XML 1.0 has no place for
// (any below 0x20 but tab, newline and carriage return).
bool CarriesInXml(std::string_view text);

struct WXUtil {
    // 32 upper-case hexadecimal digits.
    static std::string md5(std::string_view text);
    // The answer's body, or none on any failure.
    static std::optional<std::string> httpSend(std::string_view url, std::string_view method, std::string_view data);
};

struct XMLHelper {
    // The reply's leaf elements by name, each with all of its text (plain
    // and CDATA pieces together); an element named "root" is left out.
    // Empty for a text that is no XML.
    static Reply Parse(std::string_view text);
};

class WechatPayManager {
public:
    WechatPayManager(std::string appId, std::string mchId, std::string spKey);
    ~WechatPayManager();
    WechatPayManager(const WechatPayManager&) = delete;
    WechatPayManager& operator=(const WechatPayManager&) = delete;

    // Upper-case MD5 of key=value& over the keys in numeric order (empty
    // values, "sign" and "key" left out), then "key=" and the merchant key.
    std::string createMd5Sign(const Fields& fields) const;
    std::string createMd5Sign(const Reply& reply) const;
    // The request's XML body with its signature; the signature is made over
    // the raw values, the body carries them escaped.
    std::string genPackage(const Fields& fields) const;
    // The prepay id of a successful, correctly signed reply that names one.
    std::optional<std::string> sendPrepay(const Fields& fields);
    // The payment request's seven entries, signed; none when the unified
    // order failed.
    std::optional<Fields> getPrepayWithOrderName(std::string_view name, std::string_view price,
                                                 std::string_view attach, std::string_view orderNo);

    std::string payUrl;
    std::string notifyUrl;
    // 1: the reply's signature was wrong; 2: the reply was not successful.
    std::int32_t lastErrCode = 0;

private:
    std::string Sign(std::vector<std::pair<std::string_view, std::string_view>> pairs) const;

    std::string appId_;
    std::string mchId_;
    std::string spKey_;
};

struct WXApiRequestHandler {
    // True when the payment request was handed to the WeChat client.
    static bool wxPayWithOrderName(std::string_view name, std::string_view price, std::string_view attach,
                                   std::string_view orderNo);
};

}  // namespace wechat

// The bridge's entry: order name, price, attach text, order number.
bool WeChatPayOrder(std::string_view name, std::string_view price, std::string_view attach, std::string_view orderNo);
