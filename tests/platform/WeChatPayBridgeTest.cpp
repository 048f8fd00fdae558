// The WeChat Pay half of the payment bridge: the MD5 signing rule and its
// key order, the unified order's XML, and the reply check against a
// loopback merchant service: only a successful, correctly signed reply
// hands a signed payment request to the WeChat client.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../core/CoreFixture.h"
#include "core/CClientConfig.h"
#include "engine/lib/DateTime.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "platform/WeChatPayBridge.h"
#include "sdk/LocalWeChatClient.h"
#include "services/CSignedWebRequest.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"

namespace wechat_bridge_test {

constexpr const char* kKey = "K0123456789abcdefghijklmnopqrstu";
constexpr std::int64_t kNowMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

std::string Md5(std::string_view text) { return CSignedWebRequest::Md5Hex(text); }

TEST(WeChatSigning, KeysSortInNumericModeSoThatNineComesBeforeTen) {
    struct TCase {
        const char* a;
        const char* b;
        int sign;
    };
    const TCase cases[] = {
        {"key9", "key10", -1}, {"key10", "key9", 1}, {"a2b", "a10a", -1}, {"key007", "key7", 0},
        {"appid", "attach", -1}, {"mch_id", "mch_id", 0}, {"total", "total_fee", -1}, {"x1", "xa", -1},
    };
    for (const TCase& c : cases) {
        const int got = wechat::CompareNumeric(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
    const wechat::WechatPayManager manager("wx1", "m1", kKey);
    const wechat::Fields fields = {{"key10", "b"}, {"key9", "a"}, {"empty", ""}, {"sign", "X"}, {"key", "Y"}};
    EXPECT_EQ(manager.createMd5Sign(fields), Md5(std::string("key9=a&key10=b&key=") + kKey));
}

TEST(WeChatSigning, TheBodyEscapesItsValuesAndKeepsEmptyOnesWhileTheSignatureTakesThemRaw) {
    const wechat::WechatPayManager manager("wx1", "m1", kKey);
    const wechat::Fields fields = {{"attach", "1_2|3|a&b<c>"}, {"body", "60 gold"}, {"device", ""}};
    const std::string sign = Md5(std::string("attach=1_2|3|a&b<c>&body=60 gold&key=") + kKey);
    EXPECT_EQ(manager.genPackage(fields), "<xml>\n<attach>1_2|3|a&amp;b&lt;c&gt;</attach>\n<body>60 gold</body>\n"
                                          "<device></device>\n<sign>" + sign + "</sign>\n</xml>");
}

// A reply of the loopback merchant service, signed over its fields unless
// a signature is given.
std::string Reply(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& prepayXml,
                  const std::string& prepayRaw, std::string sign = {}) {
    std::vector<std::pair<std::string, std::string>> all = fields;
    if (!prepayRaw.empty()) all.emplace_back("prepay_id", prepayRaw);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return wechat::CompareNumeric(a.first, b.first) < 0; });
    if (sign.empty()) {
        std::string text;
        for (const auto& [k, v] : all) text += k + "=" + v + "&";
        sign = Md5(text + "key=" + kKey);
    }
    std::string xml = "<xml>\n";
    for (const auto& [k, v] : fields) xml += "<" + k + "><![CDATA[" + v + "]]></" + k + ">\n";
    if (!prepayXml.empty()) xml += "<prepay_id>" + prepayXml + "</prepay_id>\n";
    return xml + "<sign><![CDATA[" + sign + "]]></sign>\n</xml>";
}

class WeChatPayBridgeTest : public CoreFixture {
protected:
    WeChatPayBridgeTest() : files(folder.path()) {
        PaymentClients::SetWeChat(client);
        CClientConfig config;
        config.payments.wechatAppId = "wx0123456789abcdef";
        config.payments.wechatMerchantId = "1234567890";
        config.payments.wechatUnifiedOrderUrl = files.Url("/pay/unifiedorder");
        config.payments.wechatNotifyUrl = "http://pay.test/notify";
        config.SetSecret(std::string(PaymentSecrets::kWeChatMerchantKey), kKey);
        AppGlobals::SetConfig(config);
        engine::DateTime::SetNowSource([] { return kNowMs; });
    }
    ~WeChatPayBridgeTest() override { engine::DateTime::SetNowSource(nullptr); }

    void Answer(const std::string& xml) { files.SetBody("/pay/unifiedorder", xml); }

    testing_support::TempDir folder;
    testing_support::HttpFileServer files;
    std::shared_ptr<sdk::LocalWeChatClient> client = std::make_shared<sdk::LocalWeChatClient>();
};

TEST_F(WeChatPayBridgeTest, OnlyASuccessfulCorrectlySignedReplyHandsThePaymentRequestOver) {
    const std::vector<std::pair<std::string, std::string>> ok = {
        {"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"appid", "wx0123456789abcdef"}, {"mch_id", "1234567890"}};
    struct TCase {
        const char* name;
        std::string reply;
        std::string prepayId;  // empty: nothing handed over
    };
    const TCase cases[] = {
        {"return FAIL", Reply({{"return_code", "FAIL"}, {"return_msg", "sign error"}}, "", ""), ""},
        {"bad sign", Reply(ok, "wx42", "wx42", std::string(32, 'A')), ""},
        {"result FAIL", Reply({{"return_code", "SUCCESS"}, {"result_code", "FAIL"}, {"err_code", "ORDERPAID"}}, "", ""), ""},
        {"good", Reply(ok, "wx42", "wx42"), "wx42"},
        {"a value split by an entity", Reply(ok, "wx4&amp;2<![CDATA[x]]>y", "wx4&2xy"), "wx4&2xy"},
        {"no answer at all", "", ""},
        {"signed SUCCESS without a prepay id", Reply(ok, "", ""), ""},
        {"signed SUCCESS with an empty prepay id",
         [&] {
             std::string xml = Reply(ok, "", "");
             return xml.insert(xml.find("<sign>"), "<prepay_id></prepay_id>\n");
         }(),
         ""},
    };
    for (const TCase& c : cases) {
        client = std::make_shared<sdk::LocalWeChatClient>();
        PaymentClients::SetWeChat(client);
        Answer(c.reply);
        const bool handed = WeChatPayOrder("60 gold", "600", "1001_1|101|acc&<x>", "f1");
        EXPECT_EQ(client->registrations(), std::vector<std::string>{"wx0123456789abcdef"}) << c.name;
        if (c.prepayId.empty()) {
            EXPECT_FALSE(handed) << c.name;
            EXPECT_TRUE(client->requests().empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(handed) << c.name;
        ASSERT_EQ(client->requests().size(), 1u) << c.name;
        const sdk::TWeChatPayReq& req = client->requests()[0];
        const std::string timestamp = std::to_string(kNowMs / 1000);
        EXPECT_EQ(req.prepayId, c.prepayId);
        EXPECT_EQ(req.openID, "wx0123456789abcdef");
        EXPECT_EQ(req.partnerId, "1234567890");
        EXPECT_EQ(req.package, "Sign=WXPay");
        EXPECT_EQ(req.timeStamp, kNowMs / 1000);
        EXPECT_EQ(req.nonceStr, Md5(timestamp));
        EXPECT_EQ(req.sign, Md5("appid=wx0123456789abcdef&noncestr=" + Md5(timestamp) +
                                "&package=Sign=WXPay&partnerid=1234567890&prepayid=" + c.prepayId +
                                "&timestamp=" + timestamp + "&key=" + kKey));
    }
    // The request: nine fields, escaped in the body, signed over the raw values.
    const auto posted = files.LastRequest("/pay/unifiedorder");
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.headers.at("content-type"), "text/xml");
    EXPECT_NE(posted.body.find("<attach>1001_1|101|acc&amp;&lt;x&gt;</attach>"), std::string::npos) << posted.body;
    const wechat::Reply sent = wechat::XMLHelper::Parse(posted.body);
    EXPECT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent.at("attach"), "1001_1|101|acc&<x>");
    EXPECT_EQ(sent.at("trade_type"), "APP");
    EXPECT_EQ(sent.at("total_fee"), "600");
    EXPECT_EQ(sent.at("notify_url"), "http://pay.test/notify");
    const wechat::WechatPayManager merchant("", "", kKey);
    EXPECT_EQ(merchant.createMd5Sign(sent), sent.at("sign"));
    EXPECT_EQ(posted.body.find(kKey), std::string::npos);
}

TEST_F(WeChatPayBridgeTest, AnOrderTextXmlCannotCarryIsRefusedBeforeAnythingIsSent) {
    const std::vector<std::pair<std::string, std::string>> ok = {{"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}};
    Answer(Reply(ok, "wx42", "wx42"));
    struct TCase {
        std::string name;
        std::string attach;
        bool placed;
    };
    const TCase cases[] = {
        {"60 gold", std::string("1001_1|101|ac\0c", 14), false},
        {"60 gold", "1001_1|101|ac\x01" "c", false},
        {"60 gold", "1001_1|101|ac\x1f" "c", false},
        {"60 gold", "1001_1|101|ac\x0b" "c", false},
        {std::string("60\0gold", 7), "1001_1|101|acc", false},
        {"60 gold", "1001_1|101|a\tc\nc\r", true},
    };
    const auto refusals = [this] {
        return std::count_if(console.begin(), console.end(), [](const std::string& l) {
            return l.starts_with("error: ") && l.find("control character") != std::string::npos;
        });
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.attach));
        client = std::make_shared<sdk::LocalWeChatClient>();
        PaymentClients::SetWeChat(client);
        const int posted = files.RequestCount("/pay/unifiedorder");
        const auto errors = refusals();
        EXPECT_EQ(WeChatPayOrder(c.name, "600", c.attach, "f1"), c.placed);
        EXPECT_EQ(client->requests().size(), c.placed ? 1u : 0u);
        EXPECT_EQ(files.RequestCount("/pay/unifiedorder"), posted + (c.placed ? 1 : 0)) << "nothing sent";
        EXPECT_EQ(refusals(), errors + (c.placed ? 0 : 1));
    }
    // Tab, newline and carriage return reach the merchant as they were signed.
    const wechat::Reply sent = wechat::XMLHelper::Parse(files.LastRequest("/pay/unifiedorder").body);
    EXPECT_EQ(sent.at("attach"), "1001_1|101|a\tc\nc\r");
    const wechat::WechatPayManager merchant("", "", kKey);
    EXPECT_EQ(merchant.createMd5Sign(sent), sent.at("sign"));
}

}  // namespace wechat_bridge_test
