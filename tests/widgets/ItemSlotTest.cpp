// The item slot widget fills its parts from a slot record and gets its icon
// through the item icon list: widgets waiting for one absent icon bundle
// cause one request, and its arrival gives every one of them the icon.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemSlot.h"

namespace {

// Fills hand-built slots from records and compares their labels, sprites and markers with the
// three item rows loaded in SetUp. Two tests leave icon requests on and follow a bundle from the
// request to the sprite on the widget. The other three switch requests off before SetItem, so they
// check the slot's own choices and need no bundle on the server. Each slot's child objects must be
// in place before SetItem, which fills them.
class ItemSlotTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        LoadItems(R"(3
[{"id":201,"name":"Sword","itemClass":1,"category":2,"slotValue":40,"valueA":7,"valueB":12},
 {"id":202,"name":"Orb","itemClass":12,"category":9,"valueA":21,"valueB":22},
 {"id":203,"name":"Ring","itemClass":2,"valueA":31,"valueB":32}])");
        icons = CItemIconList::Find();
        ASSERT_NE(icons, nullptr);
    }

    // A slot prefab with an icon sprite and the labels and sprites named.
    CItemSlot* MakeSlot(bool withLevel = true) {
        // The children carry the names the widget looks for, and the widget component is added
        // last, when the whole tree below it stands.
        engine::GameObject* root = engine::GameObject::Create("Slot");
        const auto child = [root](std::string_view name) {
            engine::GameObject* go = engine::GameObject::Create(std::string(name));
            go->transform()->SetParent(root->transform(), false);
            return go;
        };
        child(CItemSlot::kIconName1)->AddComponent<UISprite>();
        child(CItemSlot::kKindName)->AddComponent<UISprite>();
        for (std::string_view name : {CItemSlot::kNameLabelName, CItemSlot::kStatAName, CItemSlot::kStatBName,
                                      CItemSlot::kRowValueName, CItemSlot::kStarName})
            child(name)->AddComponent<UILabel>();
        // Left out on request, because a slot without a level label ignores the level and keeps to
        // the first icon.
        if (withLevel) child(CItemSlot::kLevelName)->AddComponent<UILabel>();
        return root->AddComponent<CItemSlot>();
    }
    static TItemSlot Record(std::uint16_t itemId, std::uint8_t level) {
        TItemSlot r;
        r.ItemId = itemId;
        r.Level = level;
        // The name differs from the row's "Sword", so a label reading "Mine" proves that the text
        // came from the record.
        r.Name = "Mine";
        r.Stat2 = 100;
        r.Stat2Bonus = 5;
        return r;
    }
    static std::string LabelOf(CItemSlot* slot, std::string_view name) {
        const engine::Transform* t = slot->transform()->Find(name);
        // A missing child gives "(none)", which no expected text equals. A child that is found
        // must have a UILabel, since its text is read directly.
        return t ? t->gameObject()->GetComponent<UILabel>()->text() : "(none)";
    }

    CItemIconList* icons = nullptr;
};

TEST_F(ItemSlotTest, TwoSlotsWaitingForOneIconShareOneRequestAndBothGetTheIcon) {
    WriteIconBundle("itemicn_12", CItemSlot::kIconName2, "blade");
    CItemSlot* first = MakeSlot();
    CItemSlot* second = MakeSlot();
    first->SetItem(Record(201, 15));   // class 1 reaches its cap at 15: icon B
    second->SetItem(Record(201, 15));
    EXPECT_TRUE(first->UsesAltIcon());
    EXPECT_EQ(first->GetIconBundle(), "itemicn_12");
    EXPECT_EQ(first->GetPendingIconBundle(), "itemicn_12");
    EXPECT_EQ(second->GetPendingIconBundle(), "");  // the first one's request serves it
    EXPECT_TRUE(icons->HasWaitingSlots());

    // Only the first slot is waited for. The second is checked right afterwards with no further
    // frame, so one arrival has to serve both.
    ASSERT_TRUE(FramesUntil([&] { return first->GetIconSprite()->spriteName() == "blade"; }));
    EXPECT_EQ(server.RequestCount(BundlePath("itemicn_12")), 1);
    for (CItemSlot* slot : {first, second}) {
        UISprite* icon = slot->GetIconSprite();
        ASSERT_NE(icon->atlas(), nullptr);
        EXPECT_EQ(icon->spriteName(), "blade");
        EXPECT_EQ(icon->transform()->localPosition(), engine::Vector3(4.0f, 6.0f, -2.5f));
        EXPECT_EQ(slot->GetPendingIconBundle(), "");
    }
    EXPECT_FALSE(icons->HasWaitingSlots());
    // The class decided for icon B, so the bundle of icon A, number 7, must not have been asked
    // for at all.
    EXPECT_EQ(server.RequestCount(BundlePath("itemicn_7")), 0);
}

TEST_F(ItemSlotTest, TheIconFollowsTheLevelCapOfTheItemsClass) {
    struct TCase {
        std::uint16_t itemId;
        std::uint8_t level;
        bool withLevel;
        const char* bundle;
    } cases[] = {
        {201, 14, true, "itemicn_7"},    // below class 1's cap 15
        {201, 15, true, "itemicn_12"},   // at the cap
        {201, 40, false, "itemicn_7"},   // no level label: the level is not looked at
        {202, 1, true, "itemicn_22"},    // a class outside 1..10 has cap 0
        {203, 25, true, "itemicn_32"},   // class 2: cap 25
    };
    // The bundle name is worked out even with requests off. Item 203 is of class 2 with cap 25, so
    // level 25 already gives valueB 32; item 202 has cap 0, so level 1 gives 22.
    for (const TCase& c : cases) {
        CItemSlot* slot = MakeSlot(c.withLevel);
        slot->SetRequestOnMiss(false);
        slot->SetItem(Record(c.itemId, c.level));
        EXPECT_EQ(slot->GetIconBundle(), c.bundle) << c.itemId << " at " << int(c.level);
    }
}

TEST_F(ItemSlotTest, TheRecordFillsTheLabelsAndAnEmptyRecordHidesTheWidgetOnly) {
    CItemSlot* slot = MakeSlot();
    slot->SetRequestOnMiss(false);
    TItemSlot linked = Record(201, 3);
    // A RefId other than 0 makes the record a linked one, which changes the row value, the star
    // and the kind sprite checked below.
    linked.RefId = 9;
    slot->SetItem(linked);
    EXPECT_EQ(LabelOf(slot, CItemSlot::kNameLabelName), "Mine");
    // The label shows the sum of the stat and its bonus, 100 + 5.
    EXPECT_EQ(LabelOf(slot, CItemSlot::kStatAName), "105");
    EXPECT_EQ(LabelOf(slot, CItemSlot::kLevelName), "3");
    EXPECT_EQ(LabelOf(slot, CItemSlot::kRowValueName), "43");  // linked: the row value + 3
    EXPECT_EQ(LabelOf(slot, CItemSlot::kStarName), "*");
    const engine::Transform* kind = slot->transform()->Find(CItemSlot::kKindName);
    EXPECT_EQ(kind->gameObject()->GetComponent<UISprite>()->spriteName(), CItemSlot::kLinkedKindSprite);

    // An empty record only switches the object off. The item id and the texts of the last fill
    // stay, so GetItemId still answers 201 and code reading a hidden slot sees its old content.
    slot->SetItem(TItemSlot{});
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slot->GetItemId(), 201);
    EXPECT_EQ(LabelOf(slot, CItemSlot::kNameLabelName), "Mine");

    // A filled record must switch the object on again. Its category 9 has no sprite, so the kind
    // object alone stays hidden.
    slot->SetItem(Record(202, 1));  // kind 9 is no kind sprite
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_FALSE(kind->gameObject()->activeSelf());
}

TEST_F(ItemSlotTest, MarkerAShowsForALinkedItemOnceThePlayersListHoldsThirtyIds) {
    CPlayerInfo* player = AppGlobals::GetSession();
    ASSERT_NE(player, nullptr);
    struct TCase {
        std::int32_t linkId;
        bool inList;
        int listed;
        bool markerA, markerB;
    } cases[] = {
        {9, false, 30, true, false},  // a full list: marker A
        {9, true, 31, true, false},   // marker A wins over the record's list flag
        {9, true, 29, false, true},   // below 30: marker B for a record in the list
        {9, false, 29, false, false},
        {0, true, 30, false, false},  // not linked: neither
    };
    for (const TCase& c : cases) {
        // The list belongs to the session and outlives each case, so it is emptied first;
        // otherwise the counts would add up from case to case.
        player->ClearListedIds();
        // The ids run from 100 upwards and so do not include the record's 9: marker A depends on
        // how many ids are listed, not on whether this one is among them.
        for (int i = 0; i < c.listed; ++i) player->AddListedId(100 + i);
        CItemSlot* slot = MakeSlot();
        engine::GameObject* markers[2];
        for (int i = 0; i < 2; ++i) {
            // Index 0 is marker A and index 1 is marker B. MakeSlot does not build them, so they
            // are attached here, before SetItem decides which one to show.
            markers[i] = engine::GameObject::Create(std::string(i == 0 ? CItemSlot::kMarkerAName : CItemSlot::kMarkerBName));
            markers[i]->AddComponent<UISprite>();
            markers[i]->transform()->SetParent(slot->transform(), false);
        }
        slot->SetRequestOnMiss(false);
        TItemSlot record = Record(201, 3);
        record.RefId = c.linkId;
        record.RefIdKnown = c.inList;
        slot->SetItem(record);
        EXPECT_EQ(markers[0]->activeSelf(), c.markerA) << c.linkId << " with " << c.listed;
        EXPECT_EQ(markers[1]->activeSelf(), c.markerB) << c.linkId << " with " << c.listed;
    }
}

TEST_F(ItemSlotTest, AnIconArrivingAfterARefillDoesNotOverwriteTheNewItemsIcon) {
    WriteIconBundle("itemicn_7", CItemSlot::kIconName2, "gem");
    WriteIconBundle("itemicn_31", CItemSlot::kIconName2, "blade");
    CItemSlot* slot = MakeSlot();
    // Level 1 is below both caps, 15 for class 1 and 25 for class 2, so each record asks for its
    // valueA icon.
    slot->SetItem(Record(201, 1));  // asks for 7
    slot->SetItem(Record(203, 1));  // asks for 31 before 7 arrived
    CBundleCache* cache = CBundleCache::Get();
    // Waits for both bundles, because they may arrive in either order and the stale one has to be
    // in before the check means anything.
    ASSERT_TRUE(FramesUntil([&] { return cache->Contains("itemicn_7") && cache->Contains("itemicn_31"); }));
    // Two more frames give a late handler of bundle 7 the chance to run; had it overwritten the
    // icon, the sprite would now be "gem".
    Frames(2);
    EXPECT_EQ(slot->GetIconSprite()->spriteName(), "blade");
}

}  // namespace
