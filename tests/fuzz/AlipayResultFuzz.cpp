// The Alipay app's answer to a purchase: one purchase is started when the
// run starts (the purchase component, the bridge signing the order and
// handing it over), and each input is a result dictionary the app answers
// it with, read by the bridge's completion, which logs it. Input: texts
// split at each 0 byte, the result's keys and values in turn.
// A fault: a crash or an escaping exception; the private key, the order
// text or its signature in the log (unless the input itself holds it).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "core/CClientConfig.h"
#include "platform/CAlipayPurchase.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "platform/TestKeys.h"
#include "sdk/IAlipayClient.h"

namespace {

constexpr unsigned kKeyBits = 1024;
constexpr std::string_view kSignPiece = "&sign=\"";

// The payment app: keeps the order and the completion it was handed.
class TPaymentApp : public sdk::IAlipayClient {
public:
    void PayOrder(std::string_view orderString, std::string_view, ResultCallback onResult) override {
        order = orderString;
        answer = std::move(onResult);
    }
    std::string order;
    ResultCallback answer;
};

std::string keyBody;
std::vector<std::string> logged;
std::shared_ptr<TPaymentApp> app;

void Abort() { std::abort(); }

bool Logged(std::string_view text) {
    for (const std::string& line : logged)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::Session(false);  // the main controller's wait indicator among its parts
    CScreenLogger::SetConsoleEnabled(true);
    CScreenLogger::SetConsoleSink([](ELogLevel, std::string_view line) { logged.emplace_back(line); });
    keyBody = test_keys::MakeRsaKey(kKeyBits).body;
    CClientConfig config;
    config.payments.alipayPartnerId = "2088000000000000";
    config.payments.alipaySellerId = "seller@pay.test";
    config.payments.alipayNotifyUrl = "https://pay.test/alipay/notify";
    config.SetSecret(std::string(PaymentSecrets::kAlipayPrivateKey), keyBody);
    AppGlobals::SetConfig(config);
    app = std::make_shared<TPaymentApp>();
    PaymentClients::SetAlipay(app);
    engine::GameObject::Create("Purchase")->AddComponent<CAlipayPurchase>()->StartPurchase("1001", "1", "101", "acct-7",
                                                                                             "6", "60 gold");
    // Handed over, signed.
    if (!app->answer || app->order.rfind(kSignPiece) == std::string::npos) Abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    sdk::IAlipayClient::ResultDictionary result;
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\0', at);
        const std::string_view key = input.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? input.size() : end + 1;
        end = input.find('\0', at);
        result[std::string(key)] = input.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? input.size() : end + 1;
    }
    logged.clear();
    app->answer(result);
    const std::string_view order = app->order;
    const std::size_t signAt = order.rfind(kSignPiece);
    const std::string_view signature = order.substr(signAt + kSignPiece.size());
    // What the log may hold of them is what the input brought itself.
    for (const std::string_view secret : {std::string_view(keyBody), order.substr(0, signAt),
                                          signature.substr(0, signature.find('"'))})
        if (Logged(secret) && input.find(secret) == std::string_view::npos) Abort();
    return 0;
}
