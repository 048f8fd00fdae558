// The item icon list's two fixed bundles: the slot template every list
// copies, asked for on first use, and the atlas bundle whose atlases the
// slots' badges and frames come from, unloaded by a sweep that finds no
// registered slot and asked for again by the next one.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "assets/CBundleCache.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CItemIconList.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemSlot.h"

namespace {

// Drives the live icon list with bundles that each test writes itself, pumping frames until a
// download lands. SetUp loads the item rows before any slot is given id 201, and a null list ends
// the test there instead of being dereferenced later. One test follows the template from its first
// request to the copies made under a parent. The other takes the atlases through a registration, a
// sweep with a slot, a sweep without one and a second registration.
class ItemIconListTemplateTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        LoadItems(R"(2
[{"id":201,"name":"Sword","itemClass":1,"valueA":7,"valueB":12},
 {"id":202,"name":"Shield","itemClass":2,"valueA":8,"valueB":13}])");
        icons = CItemIconList::Find();
        ASSERT_NE(icons, nullptr);
    }
    // Builds one child node as JSON text with a single UISprite, so Sprite("icons", "ItemIcons")
    // points at Atlases/ItemIcons. Both names go in unescaped and must hold no quotes or
    // backslashes.
    static std::string Sprite(const char* name, const char* atlas) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UISprite", "fields": {"atlas": "Atlases/)" +
               atlas + R"("}}]})";
    }
    CItemIconList* icons = nullptr;
};

TEST_F(ItemIconListTemplateTest, TheSlotTemplateIsAskedForOnceAndCopiedUnderParents) {
    WritePrefabBundle(std::string(CItemIconList::kTemplateBundle),
                      R"({"name": "itemslot", "children": [)" + Sprite(CItemSlot::kIconName1.data(), "ItemIcons") + "]}");
    // No frame runs between these two calls, so the second one meets a request still under way;
    // the count of 1 below shows that it did not start another.
    EXPECT_EQ(icons->GetSlotTemplate(), nullptr);
    EXPECT_EQ(icons->GetSlotTemplate(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return icons->GetSlotTemplate() != nullptr; }));
    EXPECT_EQ(server.RequestCount(BundlePath(CItemIconList::kTemplateBundle)), 1);
    engine::GameObject* model = icons->GetSlotTemplate();
    // The JSON above gives the root no components, yet the finished template must carry a
    // CItemSlot.
    EXPECT_FALSE(model->activeSelf());
    EXPECT_NE(model->GetComponent<CItemSlot>(), nullptr);
    ASSERT_NE(icons->GetDefaultIconAtlas(), nullptr);
    EXPECT_NE(icons->GetDefaultIconAtlas()->GetSprite("gem"), nullptr);

    engine::GameObject* parent = engine::GameObject::Create("Cell");
    EXPECT_EQ(icons->FindSlot(parent), nullptr);
    CItemSlot* slot = icons->GetOrCreateSlot(parent);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->transform()->parent(), parent->transform());
    // Asking again for the same parent must return the slot already there; a second copy would
    // raise the child count to 2.
    EXPECT_EQ(icons->GetOrCreateSlot(parent), slot);
    EXPECT_EQ(icons->FindSlot(parent), slot);
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(icons->GetOrCreateSlot(nullptr), nullptr);
}

TEST_F(ItemIconListTemplateTest, AtlasesArriveWithTheFirstSlotAndASweepWithoutSlotsUnloadsThem) {
    WritePrefabBundle(std::string(CItemIconList::kAtlasBundle),
                      R"({"name": "itematlas", "children": [)" + Sprite("frame_default", "Frames") + "," +
                          Sprite("icons", "ItemIcons") + "]}");
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<CItemSlot>();
    slot->SetItemId(201);
    icons->RegisterSlot(slot, 7);
    // Two atlases are expected because the two sprites of the bundle name different ones, Frames
    // and ItemIcons.
    ASSERT_TRUE(FramesUntil([&] { return icons->GetAtlases().size() == 2; }));
    ASSERT_NE(icons->FindAtlasWithSprite("gem"), nullptr);
    EXPECT_NE(icons->FindAtlasWithSprite("badge_default"), nullptr);
    EXPECT_NE(icons->FindAtlasWithSprite("gem"), icons->FindAtlasWithSprite("badge_default"));
    EXPECT_EQ(icons->FindAtlasWithSprite("nowhere"), nullptr);

    icons->SweepIconBundles();  // a slot is registered: the atlases stay
    EXPECT_EQ(icons->GetAtlases().size(), 2u);

    // Destroyed at once, so the sweep below finds no registered slot without a frame having to
    // pass.
    engine::Object::DestroyImmediate(slot->gameObject());
    icons->AddBundleNumber(99);
    icons->SweepIconBundles();
    EXPECT_TRUE(icons->GetAtlases().empty());
    EXPECT_FALSE(CBundleCache::Get()->Contains(CItemIconList::kAtlasBundle));

    auto* next = engine::GameObject::Create("Next")->AddComponent<CItemSlot>();
    next->SetItemId(201);
    icons->RegisterSlot(next, 7);  // the request is armed again (answered from the version cache)
    ASSERT_TRUE(FramesUntil([&] { return icons->GetAtlases().size() == 2; }));
}

}  // namespace
