// The Alipay half of the payment bridge: the order string in the payment
// service's key order, the PEM text made from the key body, and a signature
// that the service's public-key check accepts over exactly that text.

#include <gtest/gtest.h>

#include <memory>

#include "../core/CoreFixture.h"
#include "engine/io/Url.h"
#include "engine/lib/Crypto.h"
#include "platform/AlipayBridge.h"
#include "platform/PaymentClients.h"
#include "platform/TestKeys.h"
#include "sdk/LocalAlipayClient.h"

namespace alipay_bridge_test {

const test_keys::TKey& Key(unsigned bits) {
    static const test_keys::TKey k2048 = test_keys::MakeRsaKey(2048);
    static const test_keys::TKey k4096 = test_keys::MakeRsaKey(4096);
    return bits == 4096 ? k4096 : k2048;
}

class AlipayBridgeTest : public CoreFixture {
protected:
    AlipayBridgeTest() { PaymentClients::SetAlipay(client); }
    std::shared_ptr<sdk::LocalAlipayClient> client = std::make_shared<sdk::LocalAlipayClient>();
};

alipay::Order FullOrder() {
    alipay::Order o;
    o.partner = "2088";
    o.seller = "seller@shop";
    o.tradeNO = "f1202601011200001001abCD";
    o.productName = "60 gold";
    o.productDescription = R"({"uid":"a&b","server":"101"})";
    o.amount = "6.00";
    o.notifyURL = "http://pay.test/notify?x=1";
    o.service = "mobile.securitypay.pay";
    o.paymentType = "1";
    o.inputCharset = "utf-8";
    o.itBPay = "30m";
    return o;
}

TEST(AlipayOrder, DescriptionWritesEveryPieceInTheServiceKeyOrderUnescaped) {
    struct TCase {
        const char* name;
        alipay::Order order;
        std::string expected;
    };
    const std::string tail =
        R"(&seller_id="seller@shop"&out_trade_no="f1202601011200001001abCD"&subject="60 gold")"
        R"(&body="{"uid":"a&b","server":"101"}"&total_fee="6.00"&notify_url="http://pay.test/notify?x=1")"
        R"(&service="mobile.securitypay.pay"&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m")";
    alipay::Order emptyPartner = FullOrder();
    emptyPartner.partner = "";
    alipay::Order noPartner = FullOrder();
    noPartner.partner.reset();
    alipay::Order extras = FullOrder();
    extras.extraParams = {{"app_id", "7"}};
    const TCase cases[] = {
        {"all pieces", FullOrder(), R"(partner="2088")" + tail},
        {"empty partner keeps its piece", emptyPartner, R"(partner="")" + tail},
        {"unset partner drops its piece", noPartner, tail.substr(1)},
        {"extra parameters follow", extras, R"(partner="2088")" + tail + R"(&app_id="7")"},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.order.description(), c.expected) << c.name;
}

TEST(AlipaySigner, PemTextCutsTheBodyIn79CharacterLinesWhateverItsLineBreaks) {
    const std::string body80(80, 'A');
    const std::string header = std::string(alipay::kPemHeader) + "\n";
    const std::string footer = std::string(alipay::kPemFooter);
    struct TCase {
        std::string body;
        std::string expected;
    };
    const TCase cases[] = {
        {body80, header + std::string(79, 'A') + "\n" + "A" + "\n" + footer},
        {std::string(40, 'A') + "\r\n" + std::string(40, 'A') + "\n",
         header + std::string(79, 'A') + "\n" + "A" + "\n" + footer},
        {std::string(79, 'A'), header + std::string(79, 'A') + "\n\n" + footer},
        {"", header + "\n" + footer},
    };
    for (const TCase& c : cases) EXPECT_EQ(alipay::RSADataSigner::formatPrivateKey(c.body), c.expected);
}

TEST(AlipaySigner, UrlEscapesTheBase64Characters) {
    EXPECT_EQ(alipay::RSADataSigner::urlEncodedString("ab+/c=="), "ab%2B%2Fc%3D%3D");
}

TEST_F(AlipayBridgeTest, TheHandedOverOrderCarriesASignatureTheServiceAcceptsForEveryKeySize) {
    for (const unsigned bits : {2048u, 4096u}) {
        const test_keys::TKey& key = Key(bits);
        ASSERT_TRUE(AlipayPayOrder("2088", "seller@shop", key.body, "http://pay.test/n", "f123", "60 gold",
                                   R"({"uid":"u"})", "6.00"))
            << bits;
        ASSERT_EQ(client->calls().size(), 1u) << bits;
        const sdk::TAlipayCall call = client->calls().back();
        EXPECT_EQ(call.scheme, "Alipay");
        const std::string& text = call.orderString;
        const std::size_t at = text.find("&sign=\"");
        ASSERT_NE(at, std::string::npos);
        const std::string order = text.substr(0, at);
        EXPECT_TRUE(order.starts_with(R"(partner="2088"&seller_id="seller@shop")"));
        EXPECT_TRUE(order.ends_with(R"(&it_b_pay="30m")"));
        const std::string suffix = R"("&sign_type="RSA")";
        ASSERT_TRUE(text.ends_with(suffix));
        const std::string escaped = text.substr(at + 7, text.size() - at - 7 - suffix.size());
        EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos);
        const std::string signature = engine::Crypto::Base64Decode(engine::Url::UnEscapeURL(escaped));
        EXPECT_EQ(signature.size(), bits / 8);
        EXPECT_TRUE(test_keys::Verifies(key, order, signature)) << bits;
        EXPECT_FALSE(test_keys::Verifies(key, order + " ", signature)) << bits;
        client = std::make_shared<sdk::LocalAlipayClient>();
        PaymentClients::SetAlipay(client);
    }
}

TEST_F(AlipayBridgeTest, AnUnreadableKeyHandsNothingOverAndSaysSo) {
    EXPECT_FALSE(AlipayPayOrder("2088", "s", "not a key", "n", "t", "p", "b", "1.00"));
    EXPECT_TRUE(client->calls().empty());
    EXPECT_NE(std::find(console.begin(), console.end(), "warning: " + std::string(alipay::kNoKeyLine)), console.end());
    for (const std::string& line : console) EXPECT_EQ(line.find("partner"), std::string::npos) << line;
}

}  // namespace alipay_bridge_test
