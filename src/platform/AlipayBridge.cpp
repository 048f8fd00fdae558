#include "platform/AlipayBridge.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "engine/io/Url.h"
#include "engine/lib/Crypto.h"
#include "platform/PaymentClients.h"
#include "sdk/IAlipayClient.h"

namespace alipay {

namespace {

void AppendPiece(std::string& out, std::string_view key, const std::optional<std::string>& value) {
    if (!value) return;
    if (!out.empty()) out += '&';
    out += key;
    out += "=\"";
    out += *value;
    out += '"';
}

// The log line of the payment service's answer; its dictionary holds the
// outcome only. "reslut" is the bridge's own log key, spelt as it has always
// been, so that whatever reads the device log for it still finds it.
void LogResult(const sdk::IAlipayClient::ResultDictionary& result) {
    std::string text = "{";
    for (const auto& [key, value] : result) text += fmt::format(" {} = {};", key, value);
    text += " }";
    CScreenLogger::Log("reslut = " + text);
}

}  // namespace

std::string Order::description() const {
    std::string out;
    AppendPiece(out, "partner", partner);
    AppendPiece(out, "seller_id", seller);
    AppendPiece(out, "out_trade_no", tradeNO);
    AppendPiece(out, "subject", productName);
    AppendPiece(out, "body", productDescription);
    AppendPiece(out, "total_fee", amount);
    AppendPiece(out, "notify_url", notifyURL);
    AppendPiece(out, "service", service);
    AppendPiece(out, "payment_type", paymentType);
    AppendPiece(out, "_input_charset", inputCharset);
    AppendPiece(out, "it_b_pay", itBPay);
    for (const auto& [key, value] : extraParams) out += fmt::format("&{}=\"{}\"", key, value);
    return out;
}

RSADataSigner::~RSADataSigner() { engine::Crypto::Wipe(privateKey_); }

std::string RSADataSigner::formatPrivateKey(std::string_view body) {
    std::string pem;
    pem.reserve(body.size() + body.size() / kPemLineLength + kPemHeader.size() + kPemFooter.size() + 4);
    pem += kPemHeader;
    pem += '\n';
    std::size_t copied = 0;
    for (const char c : body) {
        if (c == '\n' || c == '\r') continue;
        pem += c;
        if (++copied % kPemLineLength == 0) pem += '\n';
    }
    pem += '\n';
    pem += kPemFooter;
    return pem;
}

std::optional<std::string> RSADataSigner::signString(std::string_view text) const {
    // The PEM text lives in memory only, and is wiped once used.
    std::string pem = formatPrivateKey(privateKey_);
    std::string signature;
    const int ok = SignSha1RsaWithPemKey(text, signature, pem);
    engine::Crypto::Wipe(pem);
    if (ok != 1) return std::nullopt;
    return urlEncodedString(EncodeBase64Block(signature));
}

std::string RSADataSigner::urlEncodedString(std::string_view text) { return engine::Url::PercentEncode(text); }

int SignSha1RsaWithPemKey(std::string_view message, std::string& signature, std::string_view pemKey) {
    switch (engine::Crypto::TryRsaSha1Sign(pemKey, message, signature)) {
        case engine::Crypto::ERsaSignOutcome::Signed:
            return 1;
        case engine::Crypto::ERsaSignOutcome::NoKey:
            CScreenLogger::LogWarning(kNoKeyLine);
            return 0;
        default:
            return 0;
    }
}

std::string EncodeBase64Block(std::string_view data) { return engine::Crypto::Base64Encode(data); }

bool AlipayRequestHandler::AlipayWithOrderName(std::string_view partner, std::string_view seller,
                                               std::string_view key, std::string_view notifyUrl,
                                               std::string_view tradeNo, std::string_view name,
                                               std::string_view body, std::string_view totalFee) {
    Order order;
    order.partner = std::string(partner);
    order.seller = std::string(seller);
    order.tradeNO = std::string(tradeNo);
    order.productName = std::string(name);
    order.productDescription = std::string(body);
    order.amount = std::string(totalFee);
    order.notifyURL = std::string(notifyUrl);
    order.service = std::string(kService);
    order.paymentType = std::string(kPaymentType);
    order.inputCharset = std::string(kInputCharset);
    order.itBPay = std::string(kItBPay);
    const std::string orderText = order.description();
    const RSADataSigner signer(key);
    const std::optional<std::string> signature = signer.signString(orderText);
    if (!signature) return false;
    const std::string signedText =
        fmt::format("{}&sign=\"{}\"&sign_type=\"{}\"", orderText, *signature, RSADataSigner::algorithmName());
    PaymentClients::Alipay().PayOrder(signedText, kScheme, &LogResult);
    CScreenLogger::Log(kHandedOverLine);
    return true;
}

}  // namespace alipay

bool AlipayPayOrder(std::string_view partner, std::string_view seller, std::string_view key,
                    std::string_view notifyUrl, std::string_view tradeNo, std::string_view subject,
                    std::string_view body, std::string_view totalFee) {
    return alipay::AlipayRequestHandler::AlipayWithOrderName(partner, seller, key, notifyUrl, tradeNo, subject, body,
                                                             totalFee);
}
