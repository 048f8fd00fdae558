// The module 19 window's offer for a kind 2 entry against a scripted server:
// the purchase panel and its price, the purchase request 19/30 and its
// refusals, the end of a kind 2 run (the choice leading into the module 14
// window), the counters of the detail panel with the icon that flies to
// them, and the side button's way out to the group window.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "core/CMainController.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/Transform.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module29/CModule29Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CReturnRouteList.h"
#include "widgets/CStateBadge.h"

namespace {

using W = CModule19Window;

class Module19OfferTest : public Module19FamilyFixture {
protected:
    // Entry 801 costs 4 * ceil(3 * ceil((100 - progress) / 20) / 5): 12 at 0.
    std::string Table21Text() const override {
        std::string text = kTable21;
        const std::string from = R"({"id":801,"secondKey":0,"group":8,"groupValue":2,"byte9":1})";
        text.replace(text.find(from), from.size(),
                     R"({"id":801,"secondKey":0,"group":8,"groupValue":2,"byte9":3,"byte11":20})");
        return text;
    }
    // The module 14 rows of entries 801 (page 2, slot 3, one pip) and 802
    // (not for sale, two pips).
    static constexpr const char* kTable14 = R"(2
[{"id":31,"value":31,"text":"Anchor","level":2,"subValue":3,"extra6":1,"enabled":1,"key":801,"featureByte":0},
 {"id":32,"value":32,"text":"Rope","level":2,"subValue":4,"extra6":2,"enabled":2,"key":802,"featureByte":1}])";

    void SetUp() override {
        Module19FamilyFixture::SetUp();
        LoadTable(CDataTable14::kTableName, kTable14);
        ASSERT_TRUE(CTableRegistry::GetTable14()->Load());
        LoadTexts({{W::kTextPurchasePrice, "Finish for {0}?"},
                   {W::kTextPurchaseBlocked, "Not for sale"},
                   {W::kTextNotEnoughCurrency, "Not enough"},
                   {W::kTextItemCountSuffix, " held"}});
        LoadGroupAndShow(8, {{801, 0}, {802, 0}});
        module14 = hub->GetModule14Window();
        ASSERT_NE(module14, nullptr);
    }

    void Select(std::int32_t id) { window->SelectEntry(TModule19Entry{id, 0, 0, 0}); }
    bool Active(engine::GameObject* object) const { return object && object->activeSelf(); }
    std::size_t Purchases() {
        Flush();
        return Sent(19, 30).size();
    }
    // The module 29 window's currencies: {kind, id, groups}.
    struct TDisplay {
        int kind;
        std::int32_t id;
        std::vector<std::int32_t> groups;
    };
    void GiveCurrencies(const std::vector<TDisplay>& displays) {
        std::string m = Msg({29, 1, 0, 1});
        U16(m, 0);
        m += Msg({1});
        U16(m, 0);
        m += Msg({CModule29Window::kSectionCurrencies, static_cast<int>(displays.size())});
        for (const TDisplay& d : displays) {
            m += static_cast<char>(d.kind);
            I32(m, d.id);
            m += static_cast<char>(d.groups.size());
            for (std::int32_t g : d.groups) I32(m, g);
        }
        hub->GetModule29Window()->OnDataMessage(m);
        ASSERT_EQ(hub->GetModule29Window()->GetCurrencyDisplays().size(), displays.size());
    }
    static std::string LabelOf(const engine::GameObject* row) {
        const UILabel* label = CCommonUtil::FindChildComponent<UILabel>(row, W::kCountLabelName);
        return label ? label->text() : std::string("(none)");
    }

    CModule14Window* module14 = nullptr;
};

TEST_F(Module19OfferTest, ThePurchaseShowsItsPriceAndSendsOnlyWhatThePlayerCanPayForAPricedEntry) {
    // Not for sale: the message instead of the purchase panel.
    Select(802);
    window->OnOfferBuyButton();
    EXPECT_FALSE(Active(window->GetPurchasePanel()));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "Not for sale");

    Select(801);
    window->ShowOfferPanel();
    window->OnOfferBuyButton();
    ASSERT_TRUE(Active(window->GetPurchasePanel()));
    EXPECT_FALSE(Active(window->GetOfferPanel()));
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetPurchasePanel(), W::kPurchasePriceName)->text(),
              "Finish for 12?");

    struct TCase {
        const char* what;
        std::int64_t currency;
        std::size_t sent;
        bool tip;
    } cases[] = {
        {"one short of the price", 11, 0, true},
        {"exactly the price", 12, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t tipsBefore = Tips().size();
        Session().SetCurrency1(c.currency);
        window->OnPurchaseConfirmButton();
        EXPECT_EQ(Purchases(), c.sent);
        EXPECT_EQ(Tips().size() > tipsBefore && Tips().back() == "Not enough", c.tip);
    }
    // The list key (page), the position (slot) and the entry.
    EXPECT_EQ(Sent(19, 30).back(), Msg({19, 30, 2, 3}) + U32Bytes(801));

    // The server's answer closes both panels.
    window->ShowOfferPanel();
    controller->OnMessage(Msg({19, 30}));
    EXPECT_FALSE(Active(window->GetPurchasePanel()));
    EXPECT_FALSE(Active(window->GetOfferPanel()));
}

TEST_F(Module19OfferTest, TheRefillWindowMarksAPurchasableSelectionAndBringsThePurchaseInFrontOfItself) {
    struct TCase {
        const char* what;
        std::int32_t entry;
        bool marked;
        bool panel;
    } cases[] = {
        {"in a module 14 list and for sale", 801, true, true},
        {"not for sale: the message instead", 802, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.entry);
        refill->SetFlag(1);
        refill->SetValues(2, 0);
        engine::GameObject* root = refill->GetRoot();
        ASSERT_NE(root, nullptr);
        engine::GameObject* title = CCommonUtil::FindChild(root, "Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(Active(CCommonUtil::FindChild(title, "ExtraMarker")), c.marked);
        EXPECT_FLOAT_EQ(title->transform()->localPosition().x, c.marked ? 60.0f : 0.0f);

        const std::size_t tipsBefore = Tips().size();
        refill->AlignToModule19Window();
        EXPECT_EQ(Active(window->GetPurchasePanel()), c.panel);
        EXPECT_FLOAT_EQ(window->GetPurchasePanel()->transform()->localPosition().z,
                        root->transform()->localPosition().z - 10.0f);
        EXPECT_EQ(Tips().size() > tipsBefore && Tips().back() == "Not for sale", !c.panel);
        window->HidePurchasePanel();
        refill->Close();
    }
}

TEST_F(Module19OfferTest, AnEntryThatLostItsPriceWhileThePanelShowedIsNotBought) {
    Session().SetCurrency1(500);
    Select(801);
    window->OnOfferBuyButton();
    ASSERT_TRUE(Active(window->GetPurchasePanel()));
    // The entry completes: nothing is left to pay for (the price is -1).
    controller->OnMessage(GroupEntries(8, {{801, 100}, {802, 0}}));
    ASSERT_EQ(CModule14Window::GetFinishPrice(801), -1);
    window->OnPurchaseConfirmButton();
    EXPECT_EQ(Purchases(), 0u);
    EXPECT_FALSE(LinesWith(std::string(W::kNoPriceWarning)).empty());
    // Nor does the panel open again for it.
    window->HidePurchasePanel();
    window->OnOfferBuyButton();
    EXPECT_FALSE(Active(window->GetPurchasePanel()));
}

TEST_F(Module19OfferTest, TheLastPipOfAnOwnedKeyOffersTheChoiceThatOpensTheModule14Window) {
    struct TCase {
        const char* what;
        std::int32_t entry;
        bool listed;
        bool choice;
    } cases[] = {
        {"one pip, the key listed", 801, true, true},
        {"one pip, the key not listed", 801, false, false},
        {"two pips, the key listed", 802, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        module14->Reset();
        if (c.listed) module14->AddUnlocked(c.entry == 801 ? 31 : 32);
        Select(c.entry);
        window->GetEndPanel()->SetActive(true);
        window->OnPipArrived();
        EXPECT_FALSE(Active(window->GetEndPanel()));
        EXPECT_EQ(Active(window->GetChoicePanel()), c.choice);
        EXPECT_EQ(window->GetPipOwned(), c.listed ? 1 : 0);
        EXPECT_FALSE(window->GetPanelMode());
        window->OnChoiceCloseButton();
        EXPECT_FALSE(Active(window->GetChoicePanel()));
    }

    // The second choice keeps the module 14 window's list and opens it.
    window->OnChoiceButtonB();
    ASSERT_TRUE(FramesUntil([&] { return module14->IsOpen(); }));
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(module14->GetKeepPage());
}

TEST_F(Module19OfferTest, CountersListTheGroupsCurrenciesAndHoldBackANewCountForTheFlyingIcon) {
    GiveCurrencies({{1, 10002, {}}, {1, 20002, {8, 9}}, {1, 20003, {99}}, {2, 30002, {}}});
    Hold({{1, 10002, 3, 0}, {2, 10002, 2, 0}, {3, 20002, 4, 0}});
    window->BuildEntryList(8);
    ASSERT_EQ(window->GetGroupId(), 8);
    Select(801);

    // Two rows: kind 1 for every group and kind 1 for this one.
    const auto& rows = window->GetCountEntries();
    ASSERT_EQ(rows.size(), 2u);
    engine::GameObject* first = rows[0].get();
    engine::GameObject* second = rows[1].get();
    EXPECT_EQ(first, window->GetCountEntryTemplate());
    EXPECT_EQ(second->name(), "CountEntry02_clone");
    const engine::Vector3 top = first->transform()->localPosition();
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y, top.y - 45.0f);
    EXPECT_TRUE(Active(window->GetCountPanel()->gameObject()));
    // Only the first row of the first build shows its count at once; the
    // second one's waits (and was shown by the selection's apply only with
    // a flight prepared).
    EXPECT_EQ(LabelOf(first), "5 held");
    EXPECT_EQ(window->GetCounterText(), "4 held");
    // Each row's badge takes the place of its sprite and shows the currency.
    EXPECT_FALSE(Active(CCommonUtil::FindChild(second, "BadgePanel/Sprite")));
    const CStateBadge* badge = CCommonUtil::FindChildComponent<CStateBadge>(second, "BadgePanel/CountBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(Active(badge->gameObject()));
    EXPECT_EQ(badge->GetItemId(), 20002);

    // Without a matching record the list is empty and the panel hidden.
    GiveCurrencies({{1, 20003, {99}}});
    window->BuildCounterEntries();
    EXPECT_TRUE(window->GetCountEntries().empty());
    EXPECT_FALSE(Active(window->GetCountPanel()->gameObject()));
    EXPECT_FALSE(Active(window->GetCountEntryTemplate()));
}

TEST_F(Module19OfferTest, TheFlyingIconCarriesTheNewCountAndEndsAtOnceWhileTheWindowIsHidden) {
    GiveCurrencies({{1, 10002, {}}});
    Hold({{1, 10002, 3, 0}});
    Select(801);
    engine::GameObject* row = window->GetCountEntries().at(0).get();
    ASSERT_EQ(LabelOf(row), "3 held");

    // The same count again prepares nothing.
    window->BuildCounterEntries();
    EXPECT_FALSE(window->IsFlyPrepared());

    // A new count: the icon is prepared, the label still shows the old one.
    Hold({{1, 10002, 7, 0}});
    window->BuildCounterEntries();
    EXPECT_TRUE(window->IsFlyPrepared());
    ASSERT_NE(window->GetFlyClone(), nullptr);
    EXPECT_EQ(LabelOf(row), "3 held");
    const engine::Vector3 target = window->GetFlyTargetPos();
    EXPECT_EQ(target, window->GetCountPanel()->gameObject()->transform()->localPosition());

    // The flight lands on the counter 0.7 s later.
    window->StartFlyIcon();
    EXPECT_TRUE(Active(window->GetFlyClone()));
    Frames(50);
    EXPECT_EQ(LabelOf(row), "7 held");
    EXPECT_FALSE(Active(window->GetFlyClone()));

    // The second flight reuses the clone and its first target; with the
    // window hidden it ends at once.
    engine::GameObject* clone = window->GetFlyClone();
    Hold({{1, 10002, 9, 0}});
    window->GetCountPanel()->gameObject()->transform()->set_localPosition(engine::Vector3(5, 5, 0));
    window->BuildCounterEntries();
    EXPECT_EQ(window->GetFlyClone(), clone);
    EXPECT_EQ(window->GetFlyTargetPos(), target);
    window->GetRoot()->SetActive(false);
    window->StartFlyIcon();
    EXPECT_EQ(LabelOf(row), "9 held");
    EXPECT_FALSE(Active(clone));
}

TEST_F(Module19OfferTest, TheSideButtonLeavesForTheGroupWindowWithAReturnRoute) {
    CReturnRouteList* routes = hub->GetReturnRouteList();
    ASSERT_NE(routes, nullptr);
    // A held local wait keeps the window where it is.
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    wait->BeginWait(TWaitKey("busy"));
    window->OnSideButton();
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    EXPECT_FALSE(routes->HasRouteFrom(window));
    wait->EndWait(TWaitKey("busy"));

    window->OnSideButton();
    EXPECT_FALSE(window->GetRoot()->activeSelf());
    ASSERT_TRUE(routes->HasRouteFrom(window));
    EXPECT_EQ(routes->GetRoutes().back()->GetTarget(), hub->GetGroupWindow());
    EXPECT_EQ(routes->GetRoutes().back()->GetKinds(), (std::vector<std::int32_t>{1, 2}));

    // While the route leaves from the window, sub-command 14 starts no flight.
    controller->OnMessage(Msg({19, 14}));
    EXPECT_EQ(window->GetStartEffect(), nullptr);
}

}  // namespace
