// The item page view's icon preload: with the icon preload switch on, every
// item of the feed up to the first empty index asks once for its icon
// bundle, the first icon below the class's level code, else the second.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "widgets/CItemPageView.h"

namespace {

class ItemPageViewIconsTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        LoadItems(R"(2
[{"id":201,"name":"Sword","itemClass":1,"valueA":7,"valueB":12},
 {"id":202,"name":"Shield","itemClass":2,"valueA":8,"valueB":13}])");
        for (const char* name : {"itemicn_7", "itemicn_12", "itemicn_8", "itemicn_13"})
            WriteIconBundle(name, "Icon", "gem");
    }
    static TItemSlot Item(std::uint16_t id, std::uint8_t level) {
        TItemSlot slot;
        slot.ItemId = id;
        slot.Level = level;
        return slot;
    }
};

TEST_F(ItemPageViewIconsTest, EachFedItemAsksForItsIconBundleOnceWithTheSwitchOn) {
    mc->flagE = 1;
    MakeHub();  // the waiting bundle requests go through the hub
    auto* view = engine::GameObject::Create("PageView")->AddComponent<CItemPageView>();
    const TItemSlot items[] = {Item(201, 0), Item(202, 200), Item(201, 0), TItemSlot{}, Item(202, 0)};
    view->Init({}, SlotAtIndexHandler([&](std::int32_t i) { return i >= 0 && i < 5 ? items[i] : TItemSlot{}; }),
               nullptr, {}, {}, {}, false, 0, 0, 0, false, false, nullptr);
    CItemIconList* icons = CItemIconList::Find();
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(icons->Contains(7)) << "level 0 is below the level code: the first icon";
    EXPECT_TRUE(icons->Contains(13)) << "a high level: the second icon";
    EXPECT_FALSE(icons->Contains(8)) << "the walk ends at the first empty index";
    EXPECT_EQ(mc->GetWaitingBundles(), (std::vector<std::string>{"itemicn_7", "itemicn_13"}));
    ASSERT_TRUE(FramesUntil([&] { return mc->GetWaitingBundles().empty(); }));
    EXPECT_EQ(server.RequestCount(BundlePath("itemicn_7")), 1);
    EXPECT_EQ(server.RequestCount(BundlePath("itemicn_13")), 1);
    EXPECT_EQ(server.RequestCount(BundlePath("itemicn_8")), 0);
}

TEST_F(ItemPageViewIconsTest, WithTheSwitchOffNothingIsAskedFor) {
    mc->flagE = 0;
    auto* view = engine::GameObject::Create("PageView")->AddComponent<CItemPageView>();
    view->Init({}, SlotAtIndexHandler([](std::int32_t i) { return i == 0 ? Item(201, 0) : TItemSlot{}; }), nullptr,
               {}, {}, {}, false, 0, 0, 0, false, false, nullptr);
    EXPECT_FALSE(CItemIconList::Find()->Contains(7));
}

}  // namespace
