// The item information window opened by the item information view through
// the window registry: what it shows of the view's record, its failure on an
// item without a row, and its close on the next press.

#include <gtest/gtest.h>

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CItemIconList.h"
#include "player/CSlotInfoView.h"
#include "player/PlayerFixture.h"
#include "scenes/CScreenEffects.h"
#include "screens/items/CItemInfoWindow.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"

namespace {

// Hands item records to the item information view and checks the window that the view opens for
// them. Show fills a record, passes it to the view and fetches the window from the window host, so
// each test starts from the same path that the program uses. View, window and screen fade are
// expected to go together: all three appear for a known item, and a failed opening or a press
// takes them away. SetUp delivers the slot template before a window opens, because the window puts
// a copy of it on display.
class ItemInfoWindowTest : public PlayerFixture {
protected:
    // The rows cover the cases of the class text: 102 has a class to lower by its grade, 106 has
    // use type 4, and 107 is used at grade 0.
    static constexpr const char* kInfoItems = R"(3
[{"id":102,"name":"Blade","useType":1,"itemClass":7,"listText":"A keen blade"},
 {"id":106,"name":"Charm","useType":4,"itemClass":4,"listText":"Lucky"},
 {"id":107,"name":"Staff","useType":2,"itemClass":3}])";

    void SetUp() override {
        PlayerFixture::SetUp();
        LoadItems(kInfoItems);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        effects = hub->gameObject()->AddComponent<CScreenEffects>();
        DeliverSlotTemplate();
        view = CSlotInfoView::Find();
        ASSERT_NE(view, nullptr);
        Frame();
    }

    CItemInfoWindow* Show(std::uint16_t itemId, std::uint8_t grade, std::uint8_t level, std::uint32_t experience = 0) {
        TItemSlot slot;
        slot.ItemId = itemId;
        slot.Grade = grade;
        slot.Level = level;
        slot.Experience = experience;
        slot.Name = "Mine";
        slot.Stat4 = 4321;
        view->ShowSlot(slot);
        // No frame runs between ShowSlot and this lookup, so the window must be opened within the
        // call. Null means that the host has no such child.
        engine::GameObject* host = AppGlobals::GetWindowHost()->FindChildObject(CSlotInfoView::kWindowName);
        return host ? host->GetComponent<CItemInfoWindow>() : nullptr;
    }

    static std::string Text(const UILabel* label) { return label ? label->text() : std::string("(none)"); }

    // The injector takes the world while the fixture is being constructed, before SetUp runs, so
    // the base class must have created it by then.
    testing_support::InputInjector input{*world};
    CScreenEffects* effects = nullptr;
    CSlotInfoView* view = nullptr;
};

TEST_F(ItemInfoWindowTest, TheWindowShowsTheViewsRecordOverTheFade) {
    struct TCase {
        const char* name;
        std::uint16_t itemId;
        std::uint8_t grade;
        std::uint8_t level;
        const char* classText;
        const char* capText;  // (grade × 5 + class × 10 + 5)
        std::uint32_t experience;
        float progress;  // the share of the way from this level to the next
    };
    const TCase cases[] = {
        // Level 40 starts at 57425 and the next takes 4839 more.
        {"class less grade", 102, 2, 40, "5", "85", 57425 + 1210, 0.25f},
        // Level 3 starts at 27 and the next takes 24 more.
        {"kind 4 keeps the fixed text", 106, 1, 3, "-", "50", 27 + 12, 0.5f},
        {"at the cap", 107, 0, 35, "3", "35", 9999999, 0.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CItemInfoWindow* window = Show(c.itemId, c.grade, c.level, c.experience);
        ASSERT_NE(window, nullptr);
        engine::GameObject* root = window->GetRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(view->IsShown());
        EXPECT_FLOAT_EQ(root->transform()->localPosition().z, -52.0f);
        EXPECT_EQ(Text(window->GetClassLabel()), c.classText);
        EXPECT_EQ(Text(window->GetLevelLabel()), std::to_string(c.level));
        EXPECT_EQ(Text(window->GetLevelCapLabel()), c.capText);
        EXPECT_EQ(Text(window->GetLinkedTextLabel()), CItemInfoWindow::kNoLinkedText);
        EXPECT_EQ(Text(window->GetValueLabel()), "4321");
        EXPECT_FLOAT_EQ(window->GetValueLabel()->transform()->localPosition().z, -1.0f);
        EXPECT_FLOAT_EQ(window->GetTextLabel()->transform()->localPosition().z, -1.0f);
        ASSERT_NE(window->GetProgressSlider(), nullptr);
        EXPECT_FLOAT_EQ(window->GetProgressSlider()->sliderValue(), c.progress);
        engine::GameObject* slot = window->GetSlotObject();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->transform()->parent()->gameObject()->name(), CItemInfoWindow::kSlotParentName);
        EXPECT_EQ(slot->GetComponent<CItemSlot>()->GetItemId(), c.itemId);
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_EQ(SlotName(slot), "Mine");  // the record, not only its id
        EXPECT_TRUE(effects->IsFadeShown());
        // Each case closes its window and runs a frame, so that the next Show starts without one.
        window->RequestClose();
        Frame();
    }
    CItemInfoWindow* window = Show(102, 0, 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window->GetTextLabel()), "A keen blade");
}

TEST_F(ItemInfoWindowTest, ARecordWithoutAnItemRowClosesTheWindowAtOnce) {
    CItemInfoWindow* window = Show(999, 0, 1);
    // The window component still exists after the failed opening; what is missing is its root, so
    // the two are checked separately.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(effects->IsFadeShown());
}

TEST_F(ItemInfoWindowTest, APressAnywhereClosesTheWindowAndHidesTheFade) {
    CItemInfoWindow* window = Show(102, 0, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetRoot(), nullptr);
    // The window gets a frame of its own before the press, so the press counts as one made after
    // the opening.
    Frame();
    ASSERT_TRUE(window->IsShown());
    EXPECT_TRUE(view->IsShown());
    input.Press({3.0f, 4.0f});
    Frame();
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(effects->IsFadeShown());

    // A later press with the window closed leaves the view alone.
    view->SetShown(true);
    // The first press is still held, so it has to be released, with a frame in between, before
    // another one can begin.
    input.Release({3.0f, 4.0f});
    Frame();
    input.Press({3.0f, 4.0f});
    Frame();
    EXPECT_TRUE(view->IsShown());
}

}  // namespace
