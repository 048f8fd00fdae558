// The line-up window's three-tab view: the line-up's positions on icons 1 to
// 5 by tab, the design row's preview on icons 6 to 10 with the current
// entry's values at its level, and the other area of tab 3.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable16.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "player/CGroupInfo.h"
#include "player/CItemMarkLists.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/inventory/CSlotTabWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

namespace {

class SlotTabWindowTest : public FeatureFixture {
  protected:
    // Item 301's defaults are 5 and 40; its growth keys 1 and 2 add level - 1
    // and 2 x (level - 1). Items 401 to 410 stand in the line-up.
    static constexpr const char* kItems = R"(11
[{"id":301,"name":"Oak","slotValueA":5,"slotNumber":40,"windowValueA":1,"windowValueB":2,"excludedGroups":"-"},
 {"id":401,"name":"P1","lineupKind":1,"excludedGroups":"-"},{"id":402,"name":"P2","lineupKind":1,"excludedGroups":"-"},
 {"id":403,"name":"P3","lineupKind":1,"excludedGroups":"-"},{"id":404,"name":"P4","lineupKind":1,"excludedGroups":"-"},
 {"id":405,"name":"P5","lineupKind":1,"excludedGroups":"-"},{"id":406,"name":"P6","lineupKind":1,"excludedGroups":"-"},
 {"id":407,"name":"P7","lineupKind":1,"excludedGroups":"-"},{"id":408,"name":"P8","lineupKind":1,"excludedGroups":"-"},
 {"id":409,"name":"P9","lineupKind":1,"excludedGroups":"-"},{"id":410,"name":"P10","lineupKind":1,"excludedGroups":"-"}])";
    static constexpr const char* kGrowth = R"(2
[{"id":1,"base":1,"exponent":1,"step":0},{"id":2,"base":2,"exponent":1,"step":0}])";
    // Entries 11 to 15 and 21 to 25 all show item 301 at level add 3; entry
    // 22 adds 250, entry 13 has values of its own; entry 24 names no item.
    static constexpr const char* kEntries = R"(10
[{"id":11,"word2":301,"byte3":3},{"id":12,"word2":301,"byte3":3},{"id":13,"word2":301,"byte3":3,"word5":8,"int4":100},
 {"id":14,"word2":301,"byte3":3},{"id":15,"word2":301,"byte3":3},{"id":21,"word2":301,"byte3":3},
 {"id":22,"word2":301,"byte3":250},{"id":23,"word2":301,"byte3":3},{"id":24,"word2":999,"byte3":3},
 {"id":25,"word2":301,"byte3":3}])";
    // Row 1 selects position 7; rows 2 to 5 select 2, 1, 3 and none, row 3 with percentages.
    static constexpr const char* kDesign = R"(5
[{"id":1,"selector":7,"listA1":11,"listA2":12,"listA3":13,"listA4":14,"listA5":15,
  "listB1":21,"listB2":22,"listB3":23,"listB4":24,"listB5":25,"itemsC":"","itemsD":""},
 {"id":2,"selector":2,"listA1":11,"listA2":12,"listA3":13,"listA4":14,"listA5":15,"itemsC":"","itemsD":""},
 {"id":3,"selector":1,"int16":50,"int18":150,"listA1":11,"listA2":12,"itemsC":"","itemsD":""},
 {"id":4,"selector":3,"listA1":11,"listA2":12,"listA3":13,"itemsC":"","itemsD":""},
 {"id":5,"selector":0,"listA1":11,"listA2":12,"itemsC":"","itemsD":""}])";

    void SetUp() override {
        FeatureFixture::SetUp();
        LoadItems(kItems);
        LoadTable<CDataTable16>(16, kGrowth);
        LoadTable<CDataTable04>(4, kEntries);
        LoadTable<CDataTable03>(3, kDesign);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        CacheBundle(CItemIcon::kWidgetPrefabName, CItemIcon::kRequestKind);
        CAssetRequestList* requests = CAssetRequestList::Find();
        ASSERT_NE(requests, nullptr);
        requests->OnBundleLoaded(CItemIcon::kWidgetPrefabName);
        ASSERT_TRUE(requests->IsPrefabReady());
        // Bag slot n holds item 400 + n with the values n and 10 x n.
        std::vector<TWireSlot> bag;
        for (std::uint16_t n = 1; n <= 10; ++n)
            bag.push_back({.uniqueId = n, .itemId = std::uint16_t(400 + n), .stat1 = 10 * n, .stat2 = n});
        inventory->OnInventoryMessage(FullList(bag, false));
        lists = hub->GetItemMarkLists();
        ASSERT_NE(lists, nullptr);
        window = hub->GetSlotListWindow();
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        Frame();
        ASSERT_NE(window->GetRoot(), nullptr);
        for (std::int32_t p = 1; p <= CSlotListWindow::kPositions; ++p) window->SetPositionEntry(0, p, p);
        window->OnAltPanelButton();
        Frame();
        view = window->GetAltView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetIcon(CSlotTabWindow::kIconCount), nullptr) << "the icons are made at start";
    }

    void Preview(std::int32_t row, std::int32_t bonus, bool flag) {
        lists->SetPendingList(static_cast<std::uint16_t>(row));
        lists->SetPendingSlot(bonus);
        lists->SetPendingFlag(flag ? 1 : 0);
    }
    UILabel* Label(std::int32_t icon, std::string_view name) const {
        return CCommonUtil::FindChildComponent<UILabel>(view->GetIcon(icon)->gameObject(), name);
    }
    // The icon's two value labels, "-" when hidden.
    std::string Values(std::int32_t icon) const {
        UILabel* first = Label(icon, CItemIcon::kPairFirstName);
        UILabel* second = Label(icon, CItemIcon::kPairSecondName);
        if (!first || !second) return "missing";
        if (!first->gameObject()->activeSelf()) return "-";
        return first->text() + "/" + second->text();
    }

    CItemMarkLists* lists = nullptr;
    CSlotListWindow* window = nullptr;
    CSlotTabWindow* view = nullptr;
};

TEST_F(SlotTabWindowTest, TabsShowTheirFivePositionsWithIndexNameAndValues) {
    for (std::int32_t tab : {1, 2}) {
        view->OnTabSelected(tab);
        EXPECT_EQ(view->GetCurrentTab(), tab);
        for (std::int32_t k = 1; k <= 5; ++k) {
            const std::int32_t n = 5 * (tab - 1) + k;
            EXPECT_EQ(view->GetIcon(k)->GetItemId(), 400 + n) << tab << " " << k;
            EXPECT_EQ(Label(k, CItemIcon::kTextLabelName)->text(), "P" + std::to_string(n));
            EXPECT_EQ(Values(k), std::to_string(n) + "/" + std::to_string(10 * n)) << "second value, then first";
            EXPECT_EQ(Label(k, CItemIcon::kCountLabelName)->text(), std::to_string(k));
            EXPECT_EQ(Label(5 + k, CItemIcon::kCountLabelName)->text(), std::to_string(k));
        }
    }
    // An empty position leaves its icon reset; a refresh redraws the tab last chosen.
    window->SetPositionEntry(0, 8, 0);
    window->OnBackButton();
    window->OnAltPanelButton();
    EXPECT_EQ(view->GetCurrentTab(), 2);
    EXPECT_EQ(view->GetIcon(3)->GetItemId(), 0);
    EXPECT_EQ(Label(3, CItemIcon::kTextLabelName)->text(), "");
    EXPECT_EQ(Values(3), "-");

    // Tab 3 shows the other area in the icons' place; an unknown tab changes nothing.
    engine::Transform* area = view->transform()->Find(CSlotTabWindow::kIconAreaName);
    engine::Transform* other = view->transform()->Find(CSlotTabWindow::kOtherAreaName);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(other, nullptr);
    view->OnTabSelected(3);
    EXPECT_FALSE(area->gameObject()->activeSelf());
    EXPECT_TRUE(other->gameObject()->activeSelf());
    view->OnTabSelected(4);
    EXPECT_EQ(view->GetCurrentTab(), 3);
    view->OnTabSelected(1);
    EXPECT_TRUE(area->gameObject()->activeSelf());
    EXPECT_FALSE(other->gameObject()->activeSelf());
}

TEST_F(SlotTabWindowTest, ThePreviewGivesTheCurrentEntryItsLevelAndFlagValues) {
    // Plain entries show 5/40 (the item's defaults); the current one at
    // level K adds K - 1 and 2 x (K - 1), then the flag scales them.
    struct TSlotTabCase {
        const char* name;
        std::int32_t row, bonus;
        bool flag;
        std::int32_t tab;
        std::array<const char*, 5> values;
    };
    const TSlotTabCase cases[] = {
        {"E = 7 on tab 2: the second entry, at 250 + 10 capped to 255", 1, 10, false, 2,
         {"5/40", "259/548", "5/40", "-", "5/40"}},
        {"E = 7 on tab 1: no entry of the first list", 1, 10, false, 1, {"5/40", "5/40", "8/100", "5/40", "5/40"}},
        {"E = 2 at level 3 + 1", 2, 1, false, 1, {"5/40", "8/46", "8/100", "5/40", "5/40"}},
        {"flag without percentages: x 3 and x 10", 2, 0, true, 1, {"5/40", "21/440", "8/100", "5/40", "5/40"}},
        {"flag with percentages 50 and 150", 3, 0, true, 1, {"3/66", "5/40", "-", "-", "-"}},
        {"the entry's own values grow", 4, 0, false, 1, {"5/40", "5/40", "10/104", "-", "-"}},
        {"no current position", 5, 40, true, 1, {"5/40", "5/40", "-", "-", "-"}},
        {"no design row", 77, 0, false, 1, {"-", "-", "-", "-", "-"}},
    };
    const std::size_t linesBefore = Lines().size();
    for (const TSlotTabCase& c : cases) {
        Preview(c.row, c.bonus, c.flag);
        view->OnTabSelected(c.tab);
        for (std::int32_t i = 1; i <= 5; ++i) {
            EXPECT_EQ(Values(5 + i), c.values[static_cast<std::size_t>(i - 1)]) << c.name << ", entry " << i;
            const bool shown = std::string(c.values[static_cast<std::size_t>(i - 1)]) != "-";
            EXPECT_EQ(view->GetIcon(5 + i)->GetItemId(), shown ? 301 : 0) << c.name << ", entry " << i;
            EXPECT_EQ(Label(5 + i, CItemIcon::kTextLabelName)->text(), shown ? "Oak" : "") << c.name;
        }
    }
    EXPECT_EQ(Lines().size(), linesBefore) << testing::PrintToString(Lines());
}

TEST_F(SlotTabWindowTest, TheEditedGroupTakesOverRowFlagLevelAndSecondValue) {
    Preview(2, 0, false);
    auto group = std::make_shared<CGroupInfo>();
    group->TypeId = 1;
    group->Marked = false;
    group->Value1 = 999;
    group->Value2 = 253;  // entry 22 adds 250: a bonus of 3
    lists->SetPendingGroup(group);
    view->OnTabSelected(2);
    EXPECT_EQ(Values(7), "257/999");
    EXPECT_EQ(Values(6), "5/40");

    // A level below the entry's own gives no negative bonus; the group's flag counts.
    group->Value2 = 100;
    group->Marked = true;
    view->OnTabSelected(2);
    EXPECT_EQ(Values(7), "762/999") << "(5 + 249) x 3, the second value the group's";
}

}  // namespace
