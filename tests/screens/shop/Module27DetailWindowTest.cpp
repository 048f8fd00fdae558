// The goods detail window: the 27/1 request and reply on the wire, the buy
// checks in their order, the daily goods' prices and quantities, the
// purchase lock's releases and the 64-bit price and cap tests.

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "feedback/CTipItem.h"
#include "toolkit/UIButton.h"
#include "toolkit/UICheckbox.h"
#include "ui/CImageButton.h"

namespace shop_detail_test {

// Buys goods through the detail window and its confirm dialog and compares labels, tips and bytes
// on the wire. Buy ends in a tip or opens a dialog, and a purchase dialog comes with the purchase
// lock taken. OnOk then sends the 27/1 request, while OnCancel frees the lock, as do the server's
// reply, a changed balance and the timeout. Level, balances, day count and flags live in the
// session, so the tests set them before opening the window.
class Module27DetailWindowTest : public ShopFixture {
protected:
    void Buy() { detail->OnBuyClick(0); }
    static std::string Request(std::uint8_t choice, std::uint32_t id) {
        std::string m{char(27), char(1), char(choice)};
        CPacketCodec::AppendUInt32(m, id);
        return m;
    }
    // Ten bytes: three of header, four for the currency, one of flags and two that stay zero.
    static std::string Reply(std::uint8_t goods, std::int32_t currency, std::uint8_t flags) {
        std::string m{char(27), char(1), char(goods)};
        CPacketCodec::AppendInt32(m, currency);
        m += char(flags);
        CPacketCodec::AppendUInt16(m, 0);
        return m;
    }
};

TEST_F(Module27DetailWindowTest, AConfirmedPurchaseSendsTheChoiceAndTheGoodsIdInSevenBytes) {
    OpenDetail(10001);
    EXPECT_EQ(DetailLabel("NameLabel"), "Daily");
    EXPECT_EQ(DetailLabel("PriceLabel"), "10");
    Buy();
    ASSERT_TRUE(dialog->IsShown()) << LastTip();
    EXPECT_EQ(DialogText(), "buy for 10 gold: Daily x1");
    dialog->OnOk();
    ASSERT_TRUE(SentCount(27, 1));
    // 10001 is 0x2711 and goes out low byte first, as 11 27 00 00. The length of 7 is given
    // because a plain literal would end at its first zero byte.
    EXPECT_EQ(Requests(27).back(), std::string("\x1b\x01\x01\x11\x27\x00\x00", 7));

    detail->RequestClose();
    OpenDetail(30001);
    detail->SelectQuantity(4);
    EXPECT_EQ(DetailLabel("PriceLabel"), "1000");
    Buy();
    EXPECT_EQ(DialogText(), "buy for 1000 gold: Herb x10");
    dialog->OnOk();
    ASSERT_TRUE(SentCount(27, 2));
    // The request carries the number of the choice, 4, and not the ten units it buys.
    EXPECT_EQ(Requests(27).back(), Request(4, 30001));
}

TEST_F(Module27DetailWindowTest, TheReplyShowsBothAmountsReplacesTheFlagsAndFreesTheLockAShortOneNothing) {
    Session().SetModule35Value(0x0f);
    OpenDetail(30001);
    detail->SelectQuantity(2);
    Buy();
    ASSERT_TRUE(detail->GetPurchaseLock()->IsLocked());
    const std::size_t amountTips = AppGlobals::GetMessageUI()->GetAmountTips().size();

    // Nine bytes: nothing of it applies.
    Deliver(Reply(3, 250, 0x02).substr(0, 9));
    EXPECT_TRUE(detail->GetPurchaseLock()->IsLocked());
    EXPECT_EQ(Session().GetModule35Value(), 0x0f);
    EXPECT_EQ(detail->GetChoice(), 2);
    EXPECT_EQ(AppGlobals::GetMessageUI()->GetAmountTips().size(), amountTips);
    EXPECT_FALSE(LinesWith("CModule27DetailWindow").empty()) << testing::PrintToString(Lines());

    Deliver(Reply(3, 250, 0x02));
    EXPECT_FALSE(detail->GetPurchaseLock()->IsLocked());
    EXPECT_EQ(Session().GetModule35Value(), 0x02) << "the flags are replaced whole";
    EXPECT_EQ(detail->GetChoice(), 1);
    EXPECT_TRUE(detail->GetToggle(1)->isChecked());
    EXPECT_FALSE(detail->GetToggle(2)->isChecked());
    // The goods icon's bundle is not in the test's cache: the currency amount alone rises.
    ASSERT_EQ(AppGlobals::GetMessageUI()->GetAmountTips().size(), amountTips + 1);
    EXPECT_EQ(AppGlobals::GetMessageUI()->GetAmountTips().back()->GetText(), "+250");
}

TEST_F(Module27DetailWindowTest, TheLockRefusesABuyUntilTheTimeoutTheBalanceOrACancel) {
    OpenDetail(30001);
    Buy();
    dialog->OnOk();
    Seconds(2.9);
    // 2.9 s lie below the limit. The refused press must not restart the timeout, or the lock would
    // still hold 0.2 s later, at 3.1 s in all.
    Buy();
    EXPECT_EQ(LastTip(), "locked");
    EXPECT_FALSE(dialog->IsShown());
    Seconds(0.2);
    EXPECT_FALSE(detail->GetPurchaseLock()->IsLocked()) << "more than 3 s";
    Buy();
    EXPECT_TRUE(dialog->IsShown());
    dialog->OnCancel();
    EXPECT_FALSE(detail->GetPurchaseLock()->IsLocked()) << "the cancel frees it";

    Buy();
    dialog->OnOk();
    ASSERT_TRUE(detail->GetPurchaseLock()->IsLocked());
    Session().SetCurrency1(900);
    EXPECT_FALSE(detail->GetPurchaseLock()->IsLocked());
    EXPECT_EQ(DetailLabel("CurrencyLabel"), "900") << "the new balance reaches the label";
}

TEST_F(Module27DetailWindowTest, TheUpdateSleepsWhileNoLockTimesOut) {
    OpenDetail(30001);
    Frame();
    EXPECT_TRUE(detail->updateAsleep());
    // Taking the lock wakes the update, even with the dialog unconfirmed. After 3.1 s the lock is
    // gone, and one frame later the update sleeps again.
    Buy();
    EXPECT_FALSE(detail->updateAsleep()) << "the lock's timeout starts";
    Seconds(3.1);
    EXPECT_FALSE(detail->GetPurchaseLock()->IsLocked());
    Frame();
    EXPECT_TRUE(detail->updateAsleep());
}

TEST_F(Module27DetailWindowTest, TheBuyChecksRefuseInTheirOrder) {
    struct TCase {
        const char* name;
        std::uint16_t goods;
        std::uint8_t level;
        std::uint32_t currency1;
        std::uint32_t currency2;
        std::int32_t choice;
        std::string outcome;  // a dialog's text, or the tip
    };
    // Three pairs of rows straddle a limit: level 19 and 20, a balance of 299 and 300 for three
    // herbs at 100 each, and a second balance ending in 900 and in 901. Reaching the limit exactly
    // is allowed in each pair.
    const TCase cases[] = {
        {"level below", 30003, 19, 1000, 0, 1, "tip: level 20"},
        {"level reached", 30003, 20, 1000, 0, 1, "dialog: buy for 10 gold: Crown x1"},
        {"currency equal", 30001, 10, 300, 0, 3, "dialog: buy for 300 gold: Herb x3"},
        {"currency short by one", 30001, 10, 299, 0, 3, "dialog: short"},
        // 1,000,000,000 x 10 wraps in 32 bits to 1,410,065,408, below the cap.
        {"pack past 32 bits", 20010, 10, 1000, 0, 4, "tip: cap"},
        {"pack at the cap", 20011, 10, 1000, 4'199'999'900u, 1, "dialog: buy for 1 gold: Small x1"},
        {"pack above the cap", 20011, 10, 1000, 4'199'999'901u, 1, "tip: cap"},
    };
    for (const TCase& c : cases) {
        Session().SetLevel(c.level);
        Session().SetCurrency1(c.currency1);
        Session().SetCurrency2(c.currency2);
        OpenDetail(c.goods);
        detail->SelectQuantity(c.choice);
        Buy();
        // A refusal can be a tip or, when the balance is short, a dialog, so both become one text
        // with a prefix.
        const std::string outcome = dialog->IsShown() ? "dialog: " + DialogText() : "tip: " + LastTip();
        EXPECT_EQ(outcome, c.outcome) << c.name;
        // The cancel frees the lock, so the next row is not refused as locked.
        if (dialog->IsShown()) dialog->OnCancel();
        detail->RequestClose();
    }
}

TEST_F(Module27DetailWindowTest, TheDailyGoodsPriceRisesWithTodaysPurchasesUpToAHundred) {
    view->SetRefreshDetailWindow(false);
    // Today's count is fed in through SetGrade. Eleven purchases give 87, twelve reach the ceiling
    // of 100, and forty do not go beyond it.
    for (const auto& [count, price] : {std::pair{0, "10"}, {11, "87"}, {12, "100"}, {40, "100"}}) {
        Session().SetGrade(count);
        OpenDetail(10001);
        EXPECT_EQ(DetailLabel("PriceLabel"), price) << count;
        detail->RequestClose();
    }
}

TEST_F(Module27DetailWindowTest, WithTheModeFlagOffOnlyOneUnitAndThirtyADay) {
    view->SetRefreshDetailWindow(false);
    // With 29 bought, one of the day's 30 is left and the buy still opens the dialog. At 30 it
    // ends in the tip instead.
    Session().SetGrade(29);
    OpenDetail(10001);
    EXPECT_EQ(DetailLabel("RemainingLabel"), "1 left");
    EXPECT_FALSE(detail->GetToggle(2)->gameObject()->GetComponent<UIButton>()->isEnabled()) << "only one unit";
    Buy();
    EXPECT_TRUE(dialog->IsShown()) << "the 30th of the day";
    dialog->OnCancel();
    detail->RequestClose();
    Session().SetGrade(30);
    OpenDetail(10001);
    Buy();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(LastTip(), "daily limit");
}

TEST_F(Module27DetailWindowTest, WithTheModeFlagOnAChoiceBoughtTodayIsRefusedAndTheOthersCarryANote) {
    Session().SetModule35Value(0x02);  // quantity 2 bought today
    OpenDetail(10001);
    EXPECT_EQ(DetailLabel("RemainingLabel"), "each once");
    EXPECT_FALSE(detail->GetToggle(2)->gameObject()->GetComponent<UIButton>()->isEnabled()) << "its used look";
    EXPECT_TRUE(detail->GetToggle(3)->gameObject()->GetComponent<UIButton>()->isEnabled());
    // The call selects the quantity although its button is disabled, so the refusal that follows
    // comes from the buy check itself.
    detail->SelectQuantity(2);
    Buy();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(LastTip(), "used");
    detail->SelectQuantity(3);
    Buy();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetNoteLabel()->text(), std::string(D::kNotePrefix) + "note x3 once");
}

TEST_F(Module27DetailWindowTest, ARestrictedOfferRefusesMoreThanOneUnitAndKeepsThePrice) {
    OpenDetail(30002);
    EXPECT_EQ(DetailLabel("PriceLabel"), "40");
    // The restriction acts at the selection, before Buy: the choice stays 1 and the price 40.
    detail->SelectQuantity(3);
    EXPECT_EQ(LastTip(), "not allowed");
    EXPECT_EQ(detail->GetChoice(), 1);
    EXPECT_TRUE(detail->GetToggle(3)->isChecked()) << "the tapped toggle stays checked";
    EXPECT_EQ(DetailLabel("PriceLabel"), "40");
}

TEST_F(Module27DetailWindowTest, TheCallbacksRunOnceAtSubmitAndAtClose) {
    int submitted = 0, closed = 0;
    // Without an anchor the call fails and runs neither callback. Had it run one, a count at the
    // end would be above 1.
    EXPECT_FALSE(detail->ShowWithCallback(nullptr, Goods(30001), [&] { ++submitted; }, [&] { ++closed; }));
    ASSERT_TRUE(detail->ShowWithCallback(anchor, Goods(30001), [&] { ++submitted; }, [&] { ++closed; }));
    EXPECT_FLOAT_EQ(detail->GetRoot()->transform()->localPosition().z,
                    anchor->transform()->localPosition().z - D::kAnchorDepth);
    Buy();
    dialog->OnCancel();
    Buy();
    // The submit callback ran at the first Buy although that dialog was cancelled, and the second
    // Buy did not run it again.
    EXPECT_EQ(submitted, 1);
    detail->RequestClose();
    detail->RequestClose();
    EXPECT_EQ(closed, 1);
}

}  // namespace shop_detail_test
