#pragma once
// The Alipay half of the native payment bridge: turns the eight texts of an
// order into the order string, signs it with RSA-SHA1 under the merchant's
// private key and hands the signed string to the Alipay client. Nothing
// comes back to the game; the payment service notifies the game's payment
// server, which must check each notification's amount against its order.
// The order text, the key and the signature are never logged or stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace alipay {

// An order's pieces; an unset piece writes nothing, an empty one writes an
// empty value.
struct Order {
    std::optional<std::string> partner;
    std::optional<std::string> seller;
    std::optional<std::string> tradeNO;
    std::optional<std::string> productName;
    std::optional<std::string> productDescription;
    std::optional<std::string> amount;
    std::optional<std::string> notifyURL;
    std::optional<std::string> service;
    std::optional<std::string> paymentType;
    std::optional<std::string> inputCharset;
    std::optional<std::string> itBPay;
    std::vector<std::pair<std::string, std::string>> extraParams;

    // key="value" pieces joined by '&', in the payment service's key order;
    // values as given, unescaped: the service checks the signature over
    // exactly this text.
    std::string description() const;
};

class RSADataSigner {
public:
    // The base64 body of an unencrypted PKCS#8 RSA key; line breaks allowed.
    explicit RSADataSigner(std::string_view privateKey) : privateKey_(privateKey) {}
    ~RSADataSigner();
    RSADataSigner(const RSADataSigner&) = delete;
    RSADataSigner& operator=(const RSADataSigner&) = delete;

    // The PEM text: header line, the body's characters without line breaks
    // in lines of 79, footer line.
    static std::string formatPrivateKey(std::string_view body);
    // The URL-escaped base64 RSA-SHA1 signature of the text's bytes; none
    // when the key cannot sign.
    std::optional<std::string> signString(std::string_view text) const;
    static std::string urlEncodedString(std::string_view text);
    static constexpr std::string_view algorithmName() { return "RSA"; }

private:
    std::string privateKey_;
};

inline constexpr std::string_view kPemHeader = "-----BEGIN PRIVATE KEY-----";
inline constexpr std::string_view kPemFooter = "-----END PRIVATE KEY-----";
inline constexpr std::size_t kPemLineLength = 79;
inline constexpr std::string_view kNoKeyLine = "rsa_private read error : private key is NULL";
inline constexpr std::string_view kScheme = "Alipay";
inline constexpr std::string_view kHandedOverLine = "alipay: the signed order went to the payment app";
inline constexpr std::string_view kService = "mobile.securitypay.pay";
inline constexpr std::string_view kPaymentType = "1";
inline constexpr std::string_view kInputCharset = "utf-8";
inline constexpr std::string_view kItBPay = "30m";

// 1 with the signature (sized from the key) on success, 0 otherwise; an
// unreadable key writes kNoKeyLine to the log.
int SignSha1RsaWithPemKey(std::string_view message, std::string& signature, std::string_view pemKey);
// Standard base64 with '=' padding, no line breaks.
std::string EncodeBase64Block(std::string_view data);

struct AlipayRequestHandler {
    // Builds, signs and hands over the order; true when it was handed over.
    static bool AlipayWithOrderName(std::string_view partner, std::string_view seller, std::string_view key,
                                    std::string_view notifyUrl, std::string_view tradeNo, std::string_view name,
                                    std::string_view body, std::string_view totalFee);
};

}  // namespace alipay

// The bridge's entry: partner id, seller id, private key, notify URL,
// merchant order number, subject, body, total fee.
bool AlipayPayOrder(std::string_view partner, std::string_view seller, std::string_view key,
                    std::string_view notifyUrl, std::string_view tradeNo, std::string_view subject,
                    std::string_view body, std::string_view totalFee);
