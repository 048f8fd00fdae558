// The item detail window: its two tabs by the item's model values, its mark
// and the slot's level, the texts and the design table 12 link, the picture
// with its pointer, and the close callback at every close.

#include <gtest/gtest.h>

#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable31.h"
#include "engine/platform/Screen.h"
#include "features/FeatureFixture.h"
#include "player/CItemIconList.h"
#include "screens/main/CItemDetailWindow.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemPicture.h"

namespace item_detail_window_test {

using W = CItemDetailWindow;

// Item 201 (class 1: level code 15) has two model values and a picture
// (itempic_5 of the sample resources); 202 has equal ones and no link.
constexpr const char* kDetailItems = R"(3
[{"id":201,"name":"Blade","itemClass":1,"valueA":5,"valueB":2,"linkedIdFallback":7,"listText":"sharp","windowValueC":77},
 {"id":202,"name":"Stone","itemClass":2,"valueA":3,"valueB":3,"listText":"round"},
 {"id":203,"name":"Spear","itemClass":1,"valueA":4,"valueB":1,"linkedId":8,"linkedIdFallback":7}])";
// The leading number matches the count of rows. Ids 7 and 8 are the ones the items' linkedId and
// linkedIdFallback point to.
constexpr const char* kTable12 = R"(2
[{"name":"Smithy","id":7,"caption":"Forged"},{"name":"Armory","id":8,"caption":"Stored"}])";
// These rows tie mark entries to items: entry 1 belongs to item 201 and entry 2 to item 203. Item
// 202 has no row here.
constexpr const char* kTable31 = R"(2
[{"id":1,"text":"a","linkedItemId":201},{"id":2,"text":"b","linkedItemId":203}])";

// The fixture loads the three items and both tables, delivers the slot template and only then asks
// the hub for the window. Tests open it with ShowSlot or ShowItem, change what it depends on
// through packets or icon bundles, and read tabs, texts and positions back by name below its root.
// The window is reused within a test, so loops close it before they open the next item.
class ItemDetailWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadItems(kDetailItems);
        LoadTable<CDataTable12>(12, kTable12);
        LoadTable<CDataTable31>(31, kTable31);
        DeliverSlotTemplate();
        window = hub->GetItemDetailWindow();
        ASSERT_NE(window, nullptr);
    }
    // 28/3: byte 1 of the second set, so entries 1 to 8 as the bits say.
    void Mark(std::uint8_t bits) {
        // The braces make a string of exactly these two characters; parentheses would be read as a
        // count and a character. The 16-bit 1 that follows names the byte, and the last character
        // carries its eight bits, so bits 1 marks entry 1 and bits 2 marks entry 2.
        std::string m{char(28), char(3)};
        CPacketCodec::AppendUInt16(m, 1);
        m += char(bits);
        Deliver(m);
    }
    CImageButton* Tab(std::string_view name) const {
        return CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), std::string("Tabs/") + std::string(name));
    }
    // A missing label gives "(none)", so it cannot pass for the empty text that an item without a
    // link is expected to show.
    std::string Text(std::string_view name) const {
        const UILabel* label =
            CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), std::string("Texts/") + std::string(name));
        return label ? label->text() : "(none)";
    }
    engine::Vector3 Place(std::string_view name) const {
        return CCommonUtil::FindChild(window->GetRoot(), name)->transform()->localPosition();
    }

    // This initializer runs while the fixture is being constructed, before SetUp, so the world has
    // to exist by the end of the base class's constructor.
    testing_support::InputInjector input{*world};
    W* window = nullptr;
};

TEST_F(ItemDetailWindowTest, TheSecondTabFollowsTheModelValuesTheMarkAndTheSlotsLevel) {
    struct TCase {
        std::uint16_t item;
        std::uint8_t level;
        std::uint8_t marks;
        bool tab2Shown;
        bool tab2Enabled;
        bool levelTab;
    };
    // Tab 2 is shown when the two model values differ, enabled when the item is marked as well,
    // and selected when the slot's level also reaches the class code. Item 202 fails the first
    // test, so neither level 200 nor a full set of marks brings the tab up.
    const TCase cases[] = {
        {201, 15, 1, true, true, true},     // at the class level code: the slot-level tab
        {201, 14, 1, true, true, false},    // below it: the base tab
        {201, 15, 2, true, false, false},   // not marked: tab 2 stays off
        {202, 200, 255, false, false, false},  // equal model values: no tab 2
    };
    for (const TCase& c : cases) {
        // The mark is delivered before the window opens, so the tabs are laid out with this case's
        // bits and not those of the case before.
        Mark(c.marks);
        TItemSlot slot;
        slot.ItemId = c.item;
        slot.Level = c.level;
        window->ShowSlot(slot, VoidCallback());
        ASSERT_TRUE(window->IsShown()) << c.item << testing::PrintToString(Lines());
        CImageButton* tab2 = Tab(W::kTab2);
        ASSERT_NE(tab2, nullptr);
        EXPECT_EQ(tab2->gameObject()->activeSelf(), c.tab2Shown) << int(c.level);
        EXPECT_EQ(tab2->IsEnabled(), c.tab2Enabled) << int(c.level);
        EXPECT_EQ(Tab(W::kTab1)->IsSelected(), !c.levelTab) << int(c.level);
        // The shown slot carries the level of the selected tab, not the one passed in: a slot of
        // level 14 opens on the base tab and reads 1.
        EXPECT_EQ(window->GetShownSlot().Level, c.levelTab ? 15 : 1) << int(c.level);
        window->RequestClose();
    }
}

TEST_F(ItemDetailWindowTest, TheTextsShowTheRowAndItsLinkSecondIdFirst) {
    struct TCase {
        std::uint16_t item;
        std::string name, linkName, linkText;
    };
    // Item 201 has just the fallback id 7, and item 203 has both ids, where linkedId 8 wins over
    // 7. Item 202 has neither and comes after two linked items, so a link text left over from them
    // would show up as a failure.
    const TCase cases[] = {
        {201, "Blade", "Smithy", "Forged"},
        {203, "Spear", "Armory", "Stored"},
        {202, "Stone", "", ""},
    };
    for (const TCase& c : cases) {
        window->ShowItem(c.item, VoidCallback());
        ASSERT_TRUE(window->IsShown());
        EXPECT_EQ(Text(W::kNameLabel), c.name);
        EXPECT_EQ(Text(W::kLinkNameLabel), c.linkName) << c.item;
        EXPECT_EQ(Text(W::kLinkTextLabel), c.linkText) << c.item;
        window->RequestClose();
    }
    window->ShowItem(201, VoidCallback());
    EXPECT_EQ(Text(W::kClassLabel), "1");
    EXPECT_EQ(Text(W::kClassLevelLabel), "15");
    EXPECT_EQ(Text(W::kDescriptionLabel), "sharp");
    EXPECT_EQ(Text(W::kValueLabel), "77");
    // An item without a row opens nothing.
    window->RequestClose();
    // The window was closed just before this, so a false IsShown means the unknown id opened
    // nothing, rather than item 201 still being up.
    window->ShowItem(999, VoidCallback());
    EXPECT_FALSE(window->IsShown());
}

TEST_F(ItemDetailWindowTest, ThePictureRaisesItsFrameAndThePointerFollowsTheMouse) {
    window->ShowItem(202, VoidCallback());
    // Item 202 gets no picture, so its frame stays parked and the window's update goes to sleep
    // after a frame.
    EXPECT_EQ(window->GetPicture(), nullptr);
    EXPECT_EQ(Place(W::kPictureFrame).y, W::kParkedY);
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "no picture, no pointer to move";
    window->RequestClose();

    window->ShowItem(201, VoidCallback());
    ASSERT_NE(window->GetPicture(), nullptr) << testing::PrintToString(Lines());
    EXPECT_TRUE(window->GetPicture()->IsAttached());
    EXPECT_EQ(Place(W::kPictureFrame).x, W::kPartX);
    EXPECT_EQ(Place(W::kPictureFrame).y, W::kFrameY);
    // The middle of the screen corresponds to the window's origin, so the pointer should land at
    // (0, 0) and keep its own depth.
    input.Move(engine::Vector2(static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f));
    Frame();
    EXPECT_EQ(Place(W::kPointer), engine::Vector3(0.0f, 0.0f, W::kPointerZ));
    const UISprite* pointer = CCommonUtil::FindChildComponent<UISprite>(window->GetRoot(), W::kPointer);
    EXPECT_EQ(pointer->spriteName(), W::kPointerSprite);
    // Pressing the picture changes the pointer's sprite at the next frame; the same UISprite is
    // read before and after.
    window->GetPicture()->OnPicturePress();
    Frame();
    EXPECT_EQ(pointer->spriteName(), W::kPointerDragSprite);

    // The Ref turns false once its object is destroyed, so it can still be tested after the window
    // has let the picture go, which a raw pointer could not.
    engine::Ref<CItemPicture> picture(window->GetPicture());
    window->OnCloseClick();
    Frame();
    EXPECT_FALSE(picture) << "the picture goes with the window";
    EXPECT_TRUE(window->updateAsleep());
}

TEST_F(ItemDetailWindowTest, EveryCloseRunsTheCallbackAndDropsTheDepth) {
    int closed = 0;
    window->SetRootZ(-18.0f);
    window->ShowItem(202, VoidCallback([&closed] { ++closed; }));
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetRoot()->transform()->localPosition().z, -18.0f);
    window->OnCloseClick();
    EXPECT_EQ(closed, 1);
    // Opening again without a new callback keeps the one given to ShowItem, so the next close
    // counts to 2, while the depth set before the first opening is not applied again.
    window->RequestOpen();
    ASSERT_TRUE(window->IsShown());
    EXPECT_NE(window->GetRoot()->transform()->localPosition().z, -18.0f) << "the depth is for one opening";
    window->RequestClose();
    EXPECT_EQ(closed, 2);
}

TEST_F(ItemDetailWindowTest, AnArrivedIconBundleOfTheShownItemShowsItAgainOnItsTab) {
    CItemIconList* icons = CItemIconList::Find();
    ASSERT_NE(icons, nullptr);
    Mark(1);
    window->ShowItem(201, VoidCallback());
    ASSERT_TRUE(window->IsShown());
    // The window opened on the base tab, so the level tab is chosen by hand. It must still be
    // selected after the reload below.
    window->ShowLevelTab();
    engine::Ref<CItemPicture> before(window->GetPicture());
    ASSERT_TRUE(before);
    // Another item's icon changes nothing; the shown item's icon loads its pictures again.
    icons->OnBundleLoaded(std::string(CItemIconList::kIconPrefix) + "3", nullptr);
    EXPECT_EQ(window->GetPicture(), before.get());
    // The number in the bundle name is the item's valueA: 5 belongs to the shown item 201, while
    // the 3 tried above belongs to item 202. The frame that follows lets the old picture be
    // destroyed before the Ref is checked.
    icons->OnBundleLoaded(std::string(CItemIconList::kIconPrefix) + "5", nullptr);
    Frame();
    EXPECT_FALSE(before) << "the old picture went";
    ASSERT_NE(window->GetPicture(), nullptr);
    EXPECT_TRUE(window->GetPicture()->IsAttached());
    EXPECT_TRUE(Tab(W::kTab2)->IsSelected()) << "still the level tab";
    EXPECT_EQ(window->GetShownSlot().Level, 15);
}

}  // namespace item_detail_window_test
