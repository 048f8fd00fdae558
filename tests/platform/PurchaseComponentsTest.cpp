// The purchase components: the merchant order number (UTC+8 whatever the
// device's zone), the Alipay order body and fee, the WeChat Pay attach text
// and price, the wait marker around the hand-over, and the second prepay
// path's reply reading and payment-request signature.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../core/CoreFixture.h"
#include "core/CClientConfig.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/Errors.h"
#include "feedback/CWaitIndicator.h"
#include "platform/CAlipayPurchase.h"
#include "platform/CWeChatPurchase.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "platform/PurchaseOrder.h"
#include "platform/TestKeys.h"
#include "platform/WeChatPayBridge.h"
#include "sdk/LocalAlipayClient.h"
#include "services/CSignedWebRequest.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"

namespace purchase_components_test {

constexpr std::int64_t kNowMs = 1767225600000;  // 2026-01-01 00:00:00 UTC, 08:00 at UTC+8
constexpr const char* kSuffix = "&key=SECRET";

class PurchaseComponentsTest : public CoreFixture {
protected:
    PurchaseComponentsTest() : files(folder.path()) {
        engine::DateTime::SetNowSource([] { return kNowMs; });
        // The device's own zone must not matter.
        engine::DateTime::SetLocalOffsetOverride([] { return std::chrono::minutes(-300); });
        PaymentClients::SetAlipay(alipay);
        static const test_keys::TKey key = test_keys::MakeRsaKey(2048);
        CClientConfig config = refusing.Config();
        config.payments.alipayPartnerId = "2088";
        config.payments.alipaySellerId = "seller";
        config.payments.alipayNotifyUrl = "http://pay.test/a";
        config.payments.wechatUnifiedOrderUrl = files.Url("/pay/unifiedorder");
        config.SetSecret(std::string(PaymentSecrets::kAlipayPrivateKey), key.body);
        config.SetSecret(std::string(PaymentSecrets::kWeChatSigningSuffix), kSuffix);
        AppGlobals::SetConfig(config);
        mc = MakeMainController();
        service = engine::GameObject::Create("Signed")->AddComponent<CSignedWebRequest>();
        Frame();
    }
    ~PurchaseComponentsTest() override {
        engine::DateTime::SetNowSource(nullptr);
        engine::DateTime::SetLocalOffsetOverride(nullptr);
    }

    // The order string's value of a key.
    static std::string Piece(const std::string& order, const std::string& key) {
        const std::string lead = key + "=\"";
        const std::size_t at = order.find(lead);
        if (at == std::string::npos) return "(none)";
        const std::size_t start = at + lead.size();
        return order.substr(start, order.find("\"&", start) - start);
    }

    int Waits() const { return AppGlobals::GetWaitIndicator()->GetLocalWaitCount(); }

    testing_support::TempDir folder;
    testing_support::HttpFileServer files;
    std::shared_ptr<sdk::LocalAlipayClient> alipay = std::make_shared<sdk::LocalAlipayClient>();
    CMainController* mc = nullptr;
    CSignedWebRequest* service = nullptr;
};

TEST_F(PurchaseComponentsTest, AlipayOrdersCarryTheNumberBodyAndFeeOfEachPurchaseAlone) {
    CAlipayPurchase* purchase = GetAlipayPurchase(*service);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(GetAlipayPurchase(*service), purchase);
    purchase->StartPurchase("1001", "1", "101", "acc", "6", "60 gold");
    ASSERT_EQ(alipay->calls().size(), 1u);
    const std::string order = alipay->calls()[0].orderString;
    const std::string number = purchase->orderNumber();
    ASSERT_EQ(number.size(), std::string("1" "20260101080000" "1001").size() + 4);
    EXPECT_TRUE(number.starts_with("1202601010800001001")) << number;
    for (const char c : number.substr(number.size() - 4))
        EXPECT_NE(PurchaseOrder::kCharacterTable.find(c), std::string_view::npos);
    EXPECT_EQ(Piece(order, "out_trade_no"), "f" + number);
    EXPECT_EQ(Piece(order, "subject"), "60 gold");
    EXPECT_EQ(Piece(order, "total_fee"), "6.00");
    EXPECT_EQ(Piece(order, "body"), R"({"uid":"acc","channel":"alipay","group":"1","server":"101"})");
    EXPECT_EQ(Piece(order, "partner"), "2088");
    EXPECT_EQ(Piece(order, "notify_url"), "http://pay.test/a");
    EXPECT_EQ(Waits(), 0);

    purchase->StartPurchase("1002", "2", "202", "other", "30", "300 gold");
    ASSERT_EQ(alipay->calls().size(), 2u);
    EXPECT_EQ(Piece(alipay->calls()[1].orderString, "body"),
              R"({"uid":"other","channel":"alipay","group":"2","server":"202"})");
    EXPECT_EQ(Piece(alipay->calls()[1].orderString, "total_fee"), "30.00");
}

TEST_F(PurchaseComponentsTest, TheAlipayWaitEndsWhenTheBridgeReturnsEvenWithoutAnOrder) {
    CClientConfig config = AppGlobals::GetConfig();
    config.SetSecret(std::string(PaymentSecrets::kAlipayPrivateKey), "broken");
    AppGlobals::SetConfig(config);
    GetAlipayPurchase(*service)->StartPurchase("1001", "1", "101", "acc", "6", "60 gold");
    EXPECT_TRUE(alipay->calls().empty());
    EXPECT_EQ(Waits(), 0);
}

TEST_F(PurchaseComponentsTest, WeChatOrdersNameThePlayerFirstAndForwardThePriceUnchanged) {
    files.SetBody("/pay/unifiedorder", "<xml><return_code>FAIL</return_code></xml>");
    CWeChatPurchase* purchase = GetWeChatPurchase(*service);
    ASSERT_NE(purchase, nullptr);
    purchase->StartPurchase("1001", "1", "101", "acc", "600", "60 gold");
    EXPECT_EQ(purchase->attach(), "1001_1|101|acc");
    const wechat::Reply sent = wechat::XMLHelper::Parse(files.LastRequest("/pay/unifiedorder").body);
    EXPECT_EQ(sent.at("attach"), "1001_1|101|acc");
    EXPECT_EQ(sent.at("total_fee"), "600");
    EXPECT_EQ(sent.at("body"), "60 gold");
    EXPECT_EQ(sent.at("out_trade_no"), "f" + purchase->orderNumber());
    EXPECT_TRUE(purchase->orderNumber().starts_with("1202601010800001001"));
}

TEST_F(PurchaseComponentsTest, TheSecondPathKeepsCdataValuesOnlyAndSignsThePaymentRequest) {
    CWeChatPurchase* purchase = GetWeChatPurchase(*service);
    purchase->ParsePrepayReply(
        "<xml>\n <appid><![CDATA[wx1]]></appid>\n <nonce_str><![CDATA[n2]]></nonce_str>\n"
        " <mch_id><![CDATA[m3]]></mch_id>\n <prepay_id><![CDATA[p4]]></prepay_id>\n <plain>text</plain>\n</xml>");
    EXPECT_EQ(purchase->replyFields(), (std::map<std::string, std::string>{
                                           {"appid", "wx1"}, {"nonce_str", "n2"}, {"mch_id", "m3"}, {"prepay_id", "p4"}}));
    EXPECT_EQ(purchase->SignPayRequest(),
              CSignedWebRequest::Md5Hex(std::string("appid=wx1&noncestr=n2&partnerid=m3&prepayid=p4&timestamp=") +
                                        std::to_string(kNowMs / 1000) + kSuffix));
    purchase->ParsePrepayReply("<xml><appid><![CDATA[wx1]]></appid></xml>");
    EXPECT_THROW(purchase->SignPayRequest(), engine::ArgumentError);
    EXPECT_THROW(purchase->ParsePrepayReply("<xml><unclosed>"), engine::FormatError);
}

TEST_F(PurchaseComponentsTest, TheSecondPathPostsItsSignedXmlAndEndsItsWaitWithTheReply) {
    files.SetBody("/pay/unifiedorder",
        "<xml><appid><![CDATA[wx1]]></appid><nonce_str><![CDATA[n2]]></nonce_str>"
           "<mch_id><![CDATA[m3]]></mch_id><prepay_id><![CDATA[p4]]></prepay_id></xml>");
    CWeChatPurchase* purchase = GetWeChatPurchase(*service);
    purchase->RequestPrepay();
    EXPECT_EQ(Waits(), 1);
    const std::string sign = CSignedWebRequest::Md5Hex(
        std::string("attach=&body=product&trade_type=APP&out_trade_no=&total_fee=0") + kSuffix);
    // Loopback bytes take a moment: frames until the reply came, up to a deadline.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Waits() != 0 && std::chrono::steady_clock::now() < end) Frame(0);
    EXPECT_EQ(Waits(), 0);
    EXPECT_EQ(files.LastRequest("/pay/unifiedorder").body,
              "<xml><attach></attach><body>product</body><trade_type>APP</trade_type><out_trade_no></out_trade_no>"
              "<total_fee>0</total_fee><sign>" + sign + "</sign></xml>");
    EXPECT_EQ(purchase->replyFields().at("prepay_id"), "p4");
    EXPECT_EQ(purchase->signature().size(), 32u);
    EXPECT_NE(purchase->signature(), sign);
}

TEST_F(PurchaseComponentsTest, AWeChatOrderWithAControlCharacterIsPlacedOnNeitherPath) {
    CWeChatPurchase* purchase = GetWeChatPurchase(*service);
    purchase->StartPurchase("1001", "1", "101", std::string("ac\0c", 4), "600", "60 gold");
    purchase->RequestPrepay();
    EXPECT_EQ(Waits(), 0) << "no wait begun";
    EXPECT_EQ(files.RequestCount("/pay/unifiedorder"), 0);
    EXPECT_TRUE(HasLine("control character")) << testing::PrintToString(Lines());
}

}  // namespace purchase_components_test
