// The shop window: its set-up (list slots, product and entry cells), its
// pages, the purchase a product starts by mode, the signed page, and its
// requests and replies: the code (43/1) and its pending state, the form
// (4/1), the module 43 notices, server notices 10 to 14 and the module 41 flag.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <fmt/format.h>

#include <fmt/format.h>

#include "core/CClientConfig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"
#include "platform/CAlipayPurchase.h"
#include "platform/CWeChatPurchase.h"
#include "platform/PaymentClients.h"
#include "platform/PaymentSecrets.h"
#include "player/PlayerFixture.h"
#include "screens/module43/CModule43Window.h"
#include "sdk/LocalAlipayClient.h"
#include "services/CCommonUtil.h"
#include "services/CSignedWebRequest.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "support/ShopCodeAnswer.h"
#include "ui/CWindowHost.h"

namespace {

// The shop window is tested from its layout to its purchases and messages. SetUp installs the
// configuration, the local Alipay client and a handler that records opened addresses, then opens
// the window on its home page. Tests call the methods behind its buttons and read the result from
// the pages, the purchase components, the tips or the recorded addresses. Replies come in two
// ways: Route hands a payload straight to the dispatcher, while tests that call Connect exchange
// payloads with the fixture's server. The mode set by the last page or entry call decides what a
// product click or a form does.
class Module43WindowTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        CClientConfig config;
        // The base address and the four parameter pieces are joined with the values in between;
        // short values keep the expected address easy to read.
        config.payments.shopPageBaseAddress = "https://web.test/shop?app=";
        config.payments.shopPageAppKey = "K1";
        config.payments.shopPageParams[0] = "&u=";
        config.payments.shopPageParams[1] = "&g=";
        config.payments.shopPageParams[2] = "&s=";
        config.payments.shopPageParams[3] = "&sign=";
        // The signing text goes into the hash of the signed page but does not appear in the
        // address itself.
        config.SetSecret(std::string(PaymentSecrets::kShopPageSigningText), "SIGNTEXT");
        AppGlobals::SetConfig(config);
        PaymentClients::SetAlipay(alipay);
        // The handler keeps a pointer to this fixture, which is why TearDown takes it out again.
        engine::Application::SetOpenURLHandler([this](std::string_view url) { opened.emplace_back(url); });
        Session().playerId = 1001;
        // The space and the ampersand make it visible where the account is encoded and where it is
        // used raw.
        Session().accountId = "a b&c";
        LoadTexts({{2600001, "pending"}, {2600002, "empty"}, {100223, "length"}, {100246, "A"},
                   {1800032, "+B"}, {100280, "C"}, {500036, "D"}, {100281, "E"}, {100282, "F"},
                   {100247, "n11"}, {100248, "n12"}, {100249, "n13"}, {100205, "n14"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        // Orders and the signed page are expected to carry this number as the server, with 101 as
        // the group.
        hub->SetCounter(10123);
        window = hub->GetModule43Window();
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown());
    }
    void TearDown() override { engine::Application::SetOpenURLHandler(nullptr); }

    void Connect() { ConnectToServer(); }
    std::vector<std::string> Sent(char module) const { return SentOfModule(module); }
    // Waits until the server got `count` payloads of the module.
    std::vector<std::string> SentAfterFrames(char module, std::size_t count) {
        // The wait ends at once if enough payloads are there already. The extra frame after it
        // lets a surplus one arrive, and the whole list is returned so that callers can notice it.
        FramesUntil([&] { return Sent(module).size() >= count; }, 0);
        Frame(0);
        return Sent(module);
    }
    template <class T>
    T* Part(std::string_view path) const {
        return CCommonUtil::FindChildComponent<T>(window->GetRoot(), path);
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = CCommonUtil::FindChild(window->GetRoot(), path);
        return go && go->activeSelf();
    }
    // One digit stands for each page in the order list, home, product, extra, so "0100" means that
    // the home page alone is active. Comparing the whole string also catches two pages being
    // active together.
    std::string Pages() const {
        std::string out;
        for (const char* page : {"ListPage", "HomePage", "ProductPage", "ExtraPage"}) out += Active(page) ? "1" : "0";
        return out;
    }
    // Dispatch happens inside this call, so the effects can be checked on the next line without
    // running frames. The payload starts with the module number, followed by the command.
    void Route(const std::string& payload) {
        CPacketReader reader(payload);
        CNetDispatcher::Route(*connection, reader);
    }

    std::shared_ptr<sdk::LocalAlipayClient> alipay = std::make_shared<sdk::LocalAlipayClient>();
    std::vector<std::string> opened;
    CManagerHub* hub = nullptr;
    CModule43Window* window = nullptr;
};

TEST_F(Module43WindowTest, SetUpBuildsTwelveSlotsInSixRowsAndTheCellsOfBothGrids) {
    EXPECT_EQ(window->GetRoot()->transform()->localPosition().z, CModule43Window::kRootZ);
    // The count is 13 although the slots used are 1 to 12; asking for slot 13 gives null.
    EXPECT_EQ(window->GetListSlotCount(), 13);
    EXPECT_EQ(Pages(), "0100");
    // Slot size 200 x 30: columns 230 apart, rows 40.
    const engine::Vector3 first = window->GetListSlot(1)->transform()->localPosition();
    // Slots fill a row of two before moving down. Slot 4 has column (4 - 1) % 2 = 1 and row (4 -
    // 1) / 2 = 1, so it sits 230 to the right of slot 1 and 40 below it. Since y falls going down,
    // the row check subtracts the other way round.
    for (std::int32_t k = 1; k <= 12; ++k) {
        const engine::Vector3 p = window->GetListSlot(k)->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x - first.x, 230.0f * static_cast<float>((k - 1) % 2)) << k;
        EXPECT_FLOAT_EQ(first.y - p.y, 40.0f * static_cast<float>((k - 1) / 2)) << k;
        EXPECT_EQ(window->GetListSlot(k)->name(), fmt::format("Slot_{:02d}", k));
    }
    EXPECT_EQ(window->GetListSlot(13), nullptr);
    // The object the numbered slots are named after must stay hidden, or it would show up as an
    // extra slot.
    EXPECT_FALSE(Active("ListPage/ListFrame/Slot"));
    auto* collider = Part<engine::BoxCollider>("ListPage/ListFrame");
    const float cell = Part<UIGrid>("ListPage/ListFrame")->cellHeight;
    // The collider grows downwards with the six rows. With a cell height of 40 it is 180 high and
    // centred at -60, so its top edge is at 30; that edge stays at 30 for other cell heights too.
    EXPECT_FLOAT_EQ(collider->size().y, 60.0f + 6 * cell * 0.5f);
    EXPECT_FLOAT_EQ(collider->center().y, 6 * cell * -0.25f);
    // The price and amount tables are read from index 1 to 10, matching the two-digit numbers in
    // the cell names.
    for (std::size_t k = 1; k <= 10; ++k) {
        const std::string cell10 = fmt::format("ProductPage/ProductGrid/Product_{:02d}", k);
        EXPECT_EQ(Part<UILabel>(cell10 + "/Price")->text(), std::to_string(CModule43Window::kPrices[k]));
        EXPECT_EQ(Part<UILabel>(cell10 + "/Currency")->text(), std::to_string(CModule43Window::kAmounts[k]));
    }
    EXPECT_EQ(Part<UILabel>("HomePage/EntryGrid/Entry_12/Price")->text(), "10000");
    EXPECT_EQ(Part<UILabel>("ProductPage/ProductGrid/Product_11/Price"), nullptr);
    EXPECT_EQ(window->GetCodeInput()->maxChars, 12);
    EXPECT_FALSE(Active("CodePanel"));
}

TEST_F(Module43WindowTest, ListModesShowTheirSlotsAndPagesSwitchAsTheButtonsSay) {
    window->ShowListMode2();
    EXPECT_EQ(Pages(), "1000");
    for (std::int32_t k = 1; k <= 12; ++k) EXPECT_TRUE(window->GetListSlot(k)->activeSelf()) << k;
    EXPECT_EQ(Part<UILabel>("ListPage/ListFrame/Slot_12/Value")->text(), "10000");
    window->ShowListMode3();
    EXPECT_EQ(window->GetMode(), 3);
    // Mode 3 reuses the same twelve slots and hides those after the fourth, so a switch from mode
    // 2 has to turn slots off.
    for (std::int32_t k = 1; k <= 12; ++k) EXPECT_EQ(window->GetListSlot(k)->activeSelf(), k <= 4) << k;
    EXPECT_EQ(Part<UILabel>("ListPage/ListFrame/Slot_04/Amount")->text(), "150");
    window->ShowProductsMode5();
    EXPECT_EQ(Pages(), "0010");
    EXPECT_EQ(window->GetMode(), 5);
    // Modes 5 and 4 share the product page; the mode is the sole difference checked here, and it
    // later picks the payment service.
    window->ShowProductsMode4();
    EXPECT_EQ(Pages(), "0010");
    EXPECT_EQ(window->GetMode(), 4);
    // An entry click resets the mode to 2 but leaves the product page in place.
    window->OnEntryClicked(7);
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_EQ(Pages(), "0010");
    window->ShowExtraPage();
    EXPECT_EQ(Pages(), "0001");
}

TEST_F(Module43WindowTest, AProductStartsThePurchaseOfItsModeAtItsPriceAndNothingOutsideOneToTen) {
    CSignedWebRequest* service = hub->GetSignedWebRequest();
    ASSERT_NE(service, nullptr);
    struct TCase {
        std::int32_t mode;
        std::int32_t k;
        const char* alipayFee;  // empty: no Alipay order
        const char* wechatPrice;  // empty: no WeChat order
        const char* pages;
    };
    // Mode 5 orders through Alipay with two decimals, mode 4 through WeChat in hundredths: product
    // 1 is "6.00" in one and "600" in the other. Modes 2 and 3 start no order yet still return to
    // the home page. Numbers outside 1 to 10 leave the product page open.
    const TCase cases[] = {
        {5, 1, "6.00", "", "0100"}, {5, 10, "5000.00", "", "0100"}, {4, 1, "", "600", "0100"},
        {4, 3, "", "6800", "0100"}, {2, 1, "", "", "0100"},          {3, 2, "", "", "0100"},
        {5, 0, "", "", "0010"},     {5, 11, "", "", "0010"},         {4, -1, "", "", "0010"},
    };
    for (const TCase& c : cases) {
        // The purchase components outlive a case, so the absence of an order cannot be read from a
        // null pointer. Copies of the order number and price from before the click are compared
        // instead.
        const CAlipayPurchase* alipayBefore = service->GetComponent<CAlipayPurchase>();
        const std::string orderBefore = alipayBefore ? alipayBefore->orderNumber() : "";
        const std::string priceBefore =
            service->GetComponent<CWeChatPurchase>() ? service->GetComponent<CWeChatPurchase>()->price() : "";
        switch (c.mode) {
            case 5: window->ShowProductsMode5(); break;
            case 4: window->ShowProductsMode4(); break;
            case 3: window->ShowListMode3(); break;
            // Mode 2 has no product page call of its own here, so it is reached by opening the
            // page in mode 4 and clicking an entry.
            default: window->ShowProductsMode4(); window->OnEntryClicked(0);
        }
        window->OnProductClicked(c.k);
        EXPECT_EQ(Pages(), c.pages) << c.mode << " " << c.k;
        if (*c.alipayFee) {
            const CAlipayPurchase* purchase = service->GetComponent<CAlipayPurchase>();
            ASSERT_NE(purchase, nullptr);
            // The number has to be new for each Alipay order, even when the previous case left one
            // behind.
            EXPECT_NE(purchase->orderNumber(), orderBefore);
            EXPECT_EQ(purchase->totalFee(), c.alipayFee);
            EXPECT_EQ(purchase->subject(), std::to_string(CModule43Window::kAmounts[c.k]) + " gold");
            // The body carries the account raw inside JSON, without the percent encoding used for
            // the signed page.
            EXPECT_EQ(purchase->body(), R"({"uid":"a b&c","channel":"alipay","group":"101","server":"10123"})");
            EXPECT_TRUE(purchase->orderNumber().starts_with("101")) << purchase->orderNumber();
        } else {
            const CAlipayPurchase* purchase = service->GetComponent<CAlipayPurchase>();
            EXPECT_EQ(purchase ? purchase->orderNumber() : "", orderBefore) << c.mode << " " << c.k;
        }
        const CWeChatPurchase* wechat = service->GetComponent<CWeChatPurchase>();
        if (*c.wechatPrice) {
            ASSERT_NE(wechat, nullptr);
            EXPECT_EQ(wechat->price(), c.wechatPrice);
            // The attached text is the player id and the group joined by an underscore, then the
            // server and the account, separated by bars.
            EXPECT_EQ(wechat->attach(), "1001_101|10123|a b&c");
        } else {
            EXPECT_EQ(wechat ? wechat->price() : "", priceBefore) << c.mode << " " << c.k;
        }
    }
}

TEST_F(Module43WindowTest, TheSignedPageEncodesItsValuesAndSignsTheRawOnes) {
    // Starting in mode 4 makes the change to mode 2 by the signed page visible.
    window->ShowProductsMode4();
    window->OpenSignedPage();
    EXPECT_EQ(window->GetMode(), 2);
    ASSERT_EQ(opened.size(), 1u);
    // The hash covers the key, account, group, server and signing text joined without separators,
    // before any encoding. It is put in lower case to match the address.
    std::string sign = CSignedWebRequest::Md5Hex("K1a b&c10110123SIGNTEXT");
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& ch : sign) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(opened[0], "https://web.test/shop?app=K1&u=a%20b%26c&g=101&s=10123&sign=" + sign);
}

TEST_F(Module43WindowTest, ACodeGoesOutOnceUntilTheServerAnswers) {
    Connect();
    window->OpenCodePanel();
    UIInput* input = window->GetCodeInput();
    EXPECT_TRUE(Active("CodePanel"));
    // The empty input is refused before a request starts, so the next submit is not held up as
    // pending.
    window->SubmitCode();
    EXPECT_EQ(Tips(), std::vector<std::string>{"empty"});
    input->set_text("GIFT2024");
    window->SubmitCode();
    // The second submit meets the pending request: it gives a tip, sends nothing more and keeps
    // the typed text.
    window->SubmitCode();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"empty", "pending"}));
    EXPECT_FALSE(input->enabled());
    EXPECT_EQ(input->text(), "GIFT2024");
    // The bytes are module 43, command 1, length 8 and the code, 11 in total. The hex escape for
    // the length ends at G because G is not a hex digit; a code starting with A to F would need
    // the literal split.
    EXPECT_EQ(SentAfterFrames(43, 1), (std::vector<std::string>{std::string("\x2B\x01\x08GIFT2024", 11)}));
    // Reopening the panel while pending keeps the input off.
    window->OpenCodePanel();
    EXPECT_FALSE(input->enabled());

    // Any module 43 message ends the wait but leaves the input as it is.
    Route(std::string{43, 5});
    EXPECT_FALSE(window->IsCodeRequestPending());
    EXPECT_FALSE(input->enabled());
    // Server notice 10: the code was taken, the panel closes.
    input->set_text("GIFT2025");
    window->SubmitCode();
    EXPECT_TRUE(window->IsCodeRequestPending());
    Route(std::string{4, 2, 10});
    EXPECT_FALSE(window->IsCodeRequestPending());
    EXPECT_TRUE(input->enabled());
    EXPECT_FALSE(Active("CodePanel"));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"empty", "pending", "A"}));
}

TEST_F(Module43WindowTest, TheStandInServerTakesTheFixtureCodeAndRefusesAnyOther) {
    // Where the helper has no answer, an empty list is returned and the server sends no reply.
    server.SetResponder([](std::string_view payload) {
        return testing_support::AnswerShopCode(payload).value_or(std::vector<std::string>{});
    });
    Connect();
    window->OpenCodePanel();
    window->GetCodeInput()->set_text("WRONG");
    window->SubmitCode();
    // The game clock stands still while the reply is on its way: the refusal's
    // tip must still be queued when the second reply comes.
    ASSERT_TRUE(FramesUntil([&] { return !window->IsCodeRequestPending(); }, 0));
    EXPECT_TRUE(Active("CodePanel"));
    EXPECT_EQ(Tips(), std::vector<std::string>{"D"});
    window->OpenCodePanel();
    window->GetCodeInput()->set_text(std::string(testing_support::kShopFixtureCode));
    // The accepted code closes the panel by itself, while the refused one above left it open for
    // another try.
    window->SubmitCode();
    ASSERT_TRUE(FramesUntil([&] { return !window->IsCodeRequestPending(); }, 0));
    EXPECT_FALSE(Active("CodePanel"));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"D", "A"}));
}

TEST_F(Module43WindowTest, ServerNoticesElevenToFourteenEndTheCodeRequestAndLeaveThePanelOpen) {
    for (const char code : {11, 12, 13, 14}) {
        window->OpenCodePanel();
        window->GetCodeInput()->set_text("X");
        // The request counts as pending even so; the notice below has to clear it, or the next
        // round would add a "pending" tip to the list checked at the end.
        window->SubmitCode();  // no connection: nothing goes out
        Route(std::string{4, 2, code});
        EXPECT_TRUE(Active("CodePanel")) << int(code);
        EXPECT_TRUE(window->GetCodeInput()->enabled());
        EXPECT_FALSE(window->IsCodeRequestPending());
    }
    EXPECT_EQ(Tips(), (std::vector<std::string>{"n11", "n12", "n13", "n14"}));
}

TEST_F(Module43WindowTest, Module43MessagesShowTheirCommandsText) {
    struct TCase {
        char command;
        const char* text;
    };
    // Command 2 joins two texts, "A" and "+B". Commands 1, 5 and 9 have no text, so they must add
    // no tip.
    const TCase cases[] = {{1, ""}, {2, "A+B"}, {3, "C"}, {4, "D"}, {5, ""}, {6, "E"}, {7, "F"}, {9, ""}};
    std::vector<std::string> shown;
    for (const TCase& c : cases) {
        Route(std::string{43, c.command});
        if (*c.text) shown.emplace_back(c.text);
    }
    // An empty text shows nothing.
    EXPECT_EQ(Tips(), shown);
}

TEST_F(Module43WindowTest, TheFormGoesOutOneBytePerCharacterWithTheModeAndItsLengthRule) {
    Connect();
    struct TCase {
        std::int32_t mode;
        std::string a;
        std::string b;
        bool sent;
    };
    const std::string s16(16, 'a');
    const std::string s15(15, 'b');
    // A second field of 15 is refused in mode 2 but accepted in mode 3. The length is written in
    // one byte, so 256 characters cannot be sent. The accented case is five bytes of UTF-8 but
    // three characters, and goes out as three bytes.
    const TCase cases[] = {
        {2, s16, s16, true},         {2, s16, s15, false},       {3, s16, s15, true},
        {3, "\xC3\xA9t\xC3\xA9", "x", true},  // é is U+00E9: one byte
        {3, "\xE4\xB8\xAD", "x", false},      // a character above U+00FF
        {3, std::string(256, 'c'), "x", false}, {3, "", "x", false},
    };
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        // The list calls serve to set the mode; the form fields are then filled directly, although
        // the home page is not the one on show.
        if (c.mode == 3) window->ShowListMode3();
        else window->ShowListMode2();
        Part<UILabel>("HomePage/Form/FieldA")->set_text(c.a);
        Part<UILabel>("HomePage/Form/FieldB")->set_text(c.b);
        window->SubmitForm();
        if (c.sent) ++sent;
        // For a refused form the expected total is unchanged, so the wait ends at once and the
        // extra frame would reveal a wrong payload.
        EXPECT_EQ(SentAfterFrames(4, sent).size(), sent) << c.a;
        if (!c.sent && !c.a.empty()) {
            // Several cases are refused with this text, yet the list must hold it a single time.
            // The empty first field is left out of this check.
            EXPECT_EQ(Tips(), std::vector<std::string>{"length"}) << c.a;
        }
    }
    const auto payloads = Sent(4);
    ASSERT_EQ(payloads.size(), 3u);
    // After module 4 and command 1 come the mode, a zero byte, and then each field with its length
    // byte in front.
    EXPECT_EQ(payloads[0], (std::string{4, 1, 2, 0, 16} + s16 + std::string{16} + s16));
    EXPECT_EQ(payloads[1], (std::string{4, 1, 3, 0, 16} + s16 + std::string{15} + s15));
    EXPECT_EQ(payloads[2], (std::string{4, 1, 3, 0, 3} + "\xE9t\xE9" + std::string{1} + "x"));
    window->ClearForm();
    EXPECT_EQ(Part<UILabel>("HomePage/Form/FieldA")->text(), "");
    EXPECT_EQ(Part<UILabel>("HomePage/Form/FieldB")->text(), "");
}

TEST_F(Module43WindowTest, Module41RaisesTheFlagOnlyWithItsByteSetForOtherAccounts) {
    struct TCase {
        const char* account;
        char b;
        bool flag;
    };
    // The byte decides the result for the first account; for "guest" the flag stays down with
    // either value.
    const TCase cases[] = {{"a b&c", 1, true}, {"a b&c", 0, false}, {"guest", 1, false}, {"guest", 0, false}};
    for (const TCase& c : cases) {
        Session().accountId = c.account;
        // The account is set before the message is routed, and the last of the five bytes is the
        // one that varies.
        Route(std::string{41, 1, 0, 0, c.b});
        EXPECT_EQ(window->GetModule41Flag(), c.flag) << c.account << int(c.b);
    }
}

TEST_F(Module43WindowTest, TheCurrencyLabelFollowsTheFirstAmountWhileShown) {
    Session().SetCurrency1(777);
    EXPECT_EQ(Part<UILabel>("Currency")->text(), "777");
    window->Close();
    // The amount changes while the window is closed, so reopening has to show the current value,
    // 5, rather than the earlier 777.
    Session().SetCurrency1(5);
    window->RequestOpen();
    EXPECT_EQ(Part<UILabel>("Currency")->text(), "5");
}

}  // namespace
