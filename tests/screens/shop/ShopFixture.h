/*
 * Prepares a shop session on top of FeatureFixture for test suites to derive from. SetUp creates
 * the window host, loads tables and texts, sets the player's level and money, and then fetches the
 * windows from the hub. Tests change that state through the session, FillBag or a table load of
 * their own, and open the detail window over a shared anchor object. The reading helpers turn what
 * is on screen into strings, with a bracketed placeholder when there is nothing to read, so a
 * comparison fails with a readable text.
 */
#pragma once
// The goods shop against the scripted server: the hub's module 27, detail
// and choice windows with their sample prefabs, goods (table 1), module 27
// offers (table 29), module 39 offers (table 37) and bundles (table 36),
// the shop's texts as short tokens, and the local player's amounts.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../features/FeatureFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CBundleObjectCache.h"
#include "data/tables/CDataTable01.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable36.h"
#include "data/tables/CDataTable37.h"
#include "player/CModule35View.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CWindowHost.h"

class ShopFixture : public FeatureFixture {
protected:
    using D = CModule27DetailWindow;

    // Goods: the daily goods, a currency-2 pack of 1,000,000,000 a unit, a
    // plain goods, a restricted one, one for level 20 and a bundle (category 10, bundle 7).
    static constexpr const char* kGoods = R"(7
[{"name":"Daily","id":10001,"byte3":0,"category":1,"unitValue":1,"text2":"Once a day"},
 {"name":"Pack","id":20010,"byte3":5,"category":1,"unitValue":1000000000,"text2":"Gems"},
 {"name":"Small","id":20011,"byte3":5,"category":1,"unitValue":100,"text2":"Few gems"},
 {"name":"Herb","id":30001,"byte3":0,"category":1,"unitValue":1,"text2":"Heals"},
 {"name":"Seal","id":30002,"byte3":0,"category":1,"unitValue":1,"text2":"Restricted"},
 {"name":"Crown","id":30003,"byte3":0,"category":1,"unitValue":1,"text2":"For the great"},
 {"name":"Chest","id":30004,"byte3":0,"category":10,"unitValue":7,"text2":"A bundle"}])";
    // Each id here also has a row in kGoods. With the level of 10 and the 1000 of currency 1 from
    // SetUp, ten Herbs at 100 use up the money exactly, and Crown with its level 20 stays out of
    // reach.
    static constexpr const char* kOffers = R"(7
[{"id":10001,"text6":"Daily","baseValue":0},
 {"id":20010,"text6":"Pack","baseValue":1},
 {"id":20011,"text6":"Small","baseValue":1},
 {"id":30001,"text6":"Herb","baseValue":100},
 {"id":30002,"text6":"Seal","baseValue":40,"restricted":1},
 {"id":30003,"text6":"Crown","baseValue":10,"byte9":20},
 {"id":30004,"text6":"Chest","baseValue":30}])";

    // A failed assertion here returns from this function only. Googletest then skips the test
    // body, but a derived SetUp that called this one still runs to its own end.
    void SetUp() override {
        FeatureFixture::SetUp();
        // The host is in place before any window is fetched from the hub below.
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadTable<CDataTable01>(1, kGoods);
        LoadTable<CDataTable29>(29, kOffers);
        LoadTexts({{D::kLockedText, "locked"}, {D::kLevelTip, "level {0}"}, {D::kDailyLimitText, "daily limit"},
                   {D::kQuantityUsedText, "used"}, {D::kNoteText1, "note"}, {D::kUnitsText, " x"},
                   {D::kNoteText2, "{0} once"}, {D::kShortCurrencyText, "short"}, {D::kCurrency2CapTip, "cap"},
                   {D::kAskText, "buy for "}, {D::kCurrency1Unit, " gold"}, {D::kForText, ":"},
                   {D::kNotAllowedTip, "not allowed"}, {D::kLimitTip, "limit"}, {D::kOnceEachText, "each once"},
                   {D::kRemainingText, "{0} left"}, {D::kOwnedText, "own"}, {D::kOwnedOpenText, "("},
                   {D::kOwnedCloseText, ")"}});
        Session().SetLevel(10);
        Session().SetCurrency1(1000);
        Session().SetCurrency2(0);
        detail = hub->GetModule27DetailWindow();
        ASSERT_NE(detail, nullptr);
        view = hub->GetSlot<CModule35View>(CManagerHub::ESlot::Module35View);
        ASSERT_NE(view, nullptr);
        dialog = hub->GetConfirmDialog();
        ASSERT_NE(dialog, nullptr);
        anchor = engine::GameObject::Create("Anchor");
    }

    // A bag of its base size with `used` slots filled.
    void FillBag(std::uint16_t used) {
        // Slots are numbered from 1 and the empty ones are sent as well, with id 0. For used = 3,
        // slots 1 to 3 hold 101 and the rest hold 0. A value above the base size simply fills
        // every slot.
        std::vector<TWireSlot> slots;
        for (std::uint16_t n = 1; n <= CInventory::kBaseCapacity; ++n)
            slots.push_back(TWireSlot{n, static_cast<std::uint16_t>(n <= used ? 101 : 0)});
        Deliver(FullList(slots, false));
    }

    // The row is dereferenced unchecked, so the id must be in the table 1 loaded at that moment,
    // which a derived suite may have replaced.
    const CDataTable01Row& Goods(std::uint16_t id) const { return *CTableRegistry::GetTable01()->GetRow(id); }
    // The detail window opened for the goods over the anchor.
    void OpenDetail(std::uint16_t id) {
        detail->Show(anchor, Goods(id));
        ASSERT_TRUE(detail->IsShown()) << testing::PrintToString(Lines());
    }
    // The name is looked up under InfoPanel. A missing label gives "(none)", which keeps it apart
    // from a label whose text is empty.
    std::string DetailLabel(std::string_view name) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(detail->GetRoot(), std::string("InfoPanel/") + std::string(name));
        return label ? label->text() : "(none)";
    }
    // A closed dialog gives "(hidden)" instead of the text it showed last, so a stale question
    // cannot satisfy a test.
    std::string DialogText() const { return dialog->IsShown() ? dialog->GetTextLabel()->text() : "(hidden)"; }
    std::vector<std::string> Requests(char module) const { return Sent(module); }
    std::string LastTip() const {
        const auto tips = Tips();
        return tips.empty() ? "(none)" : tips.back();
    }

    // Plain pointers that stay null until SetUp has fetched or created their objects.
    CModule27DetailWindow* detail = nullptr;
    CModule35View* view = nullptr;
    CConfirmDialog* dialog = nullptr;
    engine::GameObject* anchor = nullptr;
};
