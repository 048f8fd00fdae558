// A WeChat Pay purchase whose unified order the merchant service answers
// with arbitrary bytes: the purchase component starts it with an arbitrary
// account text, the payment bridge posts the order and reads the answer
// (the XML reader, the signature check, the prepay step), and with bit 1 the
// purchase's second path reads the same answer and signs a payment request
// from it. Input: a flag byte (bit 0: every "@SIGN@" in the answer becomes
// the merchant's true signature of it, so that answers get past the
// signature check), a byte giving the account text's length, the account
// text, then the answer. The request is answered in the process: the
// bridge's blocking send is wrapped at link time (CMakeLists.txt), so the
// target reaches the answer at the speed of the code that reads it.
//
// A fault: a crash or an escaping exception; a payment request handed to
// the WeChat app for an answer that is not successful, not correctly signed
// or without a prepay id, or with another id; an order posted with a byte
// that XML cannot carry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSession.h"
#include "core/CClientConfig.h"
#include "engine/io/HttpSend.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/Errors.h"
#include "platform/CWeChatPurchase.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "platform/WeChatPayBridge.h"
#include "sdk/LocalWeChatClient.h"

// The bridge's blocking send, wrapped by the linker: the merchant service's
// answer is this input's.
std::optional<std::string> AnswerUnifiedOrder(const engine::HttpSend::TRequest& request) asm(
    "__wrap__ZN6engine8HttpSend4SendB5cxx11ERKNS0_8TRequestE");

namespace {

constexpr std::string_view kMerchantKey = "fuzz-merchant-key-0123456789abcdef";
constexpr std::string_view kSignMark = "@SIGN@";
constexpr std::int64_t kNowMs = 1'700'000'000'000;

std::string answer;
std::optional<std::string> posted;
CWeChatPurchase* purchase = nullptr;

void Abort() { std::abort(); }

std::string_view ValueOf(const wechat::Reply& reply, const std::string& key) {
    const auto it = reply.find(key);
    return it == reply.end() ? std::string_view{} : std::string_view(it->second);
}

// Bytes below the space but tab, line feed and carriage return: no XML text holds them.
bool HoldsControlBytes(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    return false;
}

void SignAnswer() {
    const std::string sign = wechat::WechatPayManager("", "", std::string(kMerchantKey))
                                 .createMd5Sign(wechat::XMLHelper::Parse(answer));
    for (std::size_t at = answer.find(kSignMark); at != std::string::npos; at = answer.find(kSignMark, at + sign.size()))
        answer.replace(at, kSignMark.size(), sign);
}

}  // namespace

std::optional<std::string> AnswerUnifiedOrder(const engine::HttpSend::TRequest& request) {
    posted = request.body;
    return answer;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::Session(false);  // the main controller's wait indicator among its parts
    CClientConfig config;
    config.payments.wechatAppId = "wx0123456789abcdef";
    config.payments.wechatMerchantId = "1234567890";
    config.payments.wechatUnifiedOrderUrl = "https://pay.test/unifiedorder";
    config.payments.wechatNotifyUrl = "https://pay.test/notify";
    config.SetSecret(std::string(PaymentSecrets::kWeChatMerchantKey), std::string(kMerchantKey));
    config.SetSecret(std::string(PaymentSecrets::kWeChatSigningSuffix), "&key=suffix");
    AppGlobals::SetConfig(config);
    engine::DateTime::SetNowSource([] { return kNowMs; });
    purchase = engine::GameObject::Create("Purchase")->AddComponent<CWeChatPurchase>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size - 2 < data[1]) return 0;
    const bool sign = data[0] & 1;
    const bool secondPath = data[0] & 2;
    const std::string_view account(reinterpret_cast<const char*>(data) + 2, data[1]);
    answer.assign(reinterpret_cast<const char*>(data) + 2 + data[1], size - 2 - data[1]);
    if (sign) SignAnswer();
    posted.reset();
    auto client = std::make_shared<sdk::LocalWeChatClient>();
    PaymentClients::SetWeChat(client);

    purchase->StartPurchase("1001", "1", "101", account, "600", "60 gold");

    if (posted && HoldsControlBytes(*posted)) Abort();
    if (!client->requests().empty()) {
        if (client->requests().size() != 1 || !posted) Abort();
        const wechat::Reply reply = wechat::XMLHelper::Parse(answer);
        const std::string_view prepayId = ValueOf(reply, "prepay_id");
        if (ValueOf(reply, "return_code") != wechat::kSuccess || ValueOf(reply, "result_code") != wechat::kSuccess)
            Abort();
        if (wechat::WechatPayManager("", "", std::string(kMerchantKey)).createMd5Sign(reply) != ValueOf(reply, "sign"))
            Abort();
        if (prepayId.empty() || client->requests()[0].prepayId != prepayId) Abort();
    }
    if (secondPath) {
        try {
            purchase->ParsePrepayReply(answer);
            (void)purchase->SignPayRequest();
        } catch (const engine::EngineError&) {
            // An answer that is no XML, or lacks a value the request is signed over.
        }
    }
    return 0;
}
