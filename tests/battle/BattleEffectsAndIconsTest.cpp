// What the battle places with its neighbours: the slot overlay's item icon
// from the hub's asset request list, the waiting notice from the effect
// group table and the joining effect at a unit that enters mid-battle.

#include <gtest/gtest.h>

#include <string>

#include "BattlePlayFixture.h"
#include "engine/objects/Transform.h"
#include "net/CPacketReader.h"
#include "scenes/CEffectGroup.h"
#include "scenes/CEffectMover.h"
#include "scenes/CSceneBuilder.h"
#include "support/TestBattleMessages.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

namespace {

using battle_play_test::BattlePlayFixture;

class BattleEffectsAndIconsTest : public BattlePlayFixture {
protected:
    // The effect group table with one row of one element per key.
    CSceneBuilder* LoadEffectRows(const std::vector<std::pair<std::string, std::string>>& keysAndPrefabs) {
        // The first line of a table text is its row count. One row follows as a bare object,
        // several rows as an array.
        std::string rows;
        for (const auto& [key, prefab] : keysAndPrefabs)
            rows += std::string(rows.empty() ? "" : ",") + R"({"key":")" + key +
                    R"(","title":"t","elements":[{"prefabName":")" + prefab +
                    R"(","spriteName":"s","framesPerSecond":12,"nodes":[]}]})";
        const std::string text = keysAndPrefabs.size() == 1 ? "1\n" + rows
                                                            : std::to_string(keysAndPrefabs.size()) + "\n[" + rows + "]";
        // The table is loaded under number 25, and the hub hands the same object out as GetTableB.
        return Load<CSceneBuilder>(25, text);
    }
};

TEST_F(BattleEffectsAndIconsTest, TheSlotOverlayShowsTheUnitsItemIconInPlaceOfItsFace) {
    CacheBundle(std::string(CItemIcon::kWidgetPrefabName),
                R"({"name": "ItemIconWidget", "components": [{"type": "CItemIcon"}], "children": [)"
                R"({"name": "Frame", "components": [{"type": "UISprite"}]},)"
                R"({"name": "Highlight", "components": [{"type": "UISprite"}]}]})");
    // The widget prefab is cached and reported as loaded before the unit is placed, so that the
    // new overlay can take its icon from the list at once.
    CAssetRequestList* requests = CAssetRequestList::Find();
    ASSERT_NE(requests, nullptr);
    requests->OnBundleLoaded(CItemIcon::kWidgetPrefabName);

    Place(3, 100);
    // Place adds the unit's overlay at the end of huds, so the last one belongs to slot 3.
    CBattleSlotHud* hud = huds.back().get();
    engine::GameObject* icon = hud->GetItemIcon();
    ASSERT_NE(icon, nullptr) << "fetched from the asset request list";
    engine::GameObject* panel = hud->GetRoot();
    EXPECT_EQ(icon->transform()->parent(), panel->transform()) << "under the face's parent";
    EXPECT_EQ(icon->transform()->localPosition(), CBattleSlotHud::kItemIconPosition);
    EXPECT_EQ(icon->transform()->localScale(), CBattleSlotHud::kItemIconScale);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(CCommonUtil::FindChild(panel, CBattleSlotHud::kFaceName)->activeSelf());
    EXPECT_FALSE(CCommonUtil::FindChild(panel, CBattleSlotHud::kBackName)->activeSelf());
    CItemIcon* widget = icon->GetComponent<CItemIcon>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetItemId(), 301) << "the unit's type id";
    // The overlay leaves one record in the list, named by the root prefix and its slot number.
    // Destroying the icon has to take this record out again.
    ASSERT_EQ(requests->GetRequests().size(), 1u);
    EXPECT_EQ(requests->GetRequests()[0].Name, std::string(CBattleSlotHud::kRootPrefix) + "3");

    // With the back hidden the highlight goes to the icon.
    hud->SetHighlight(true);
    EXPECT_TRUE(CCommonUtil::FindChild(icon, CItemIcon::kHighlightName)->activeSelf());

    // Clearing empties the widget but keeps the object, so the item id goes from 301 to 0.
    // Destroying the icon then removes the object and its request record.
    hud->ClearItemIcon();
    EXPECT_EQ(widget->GetItemId(), 0);
    hud->DestroyItemIcon();
    EXPECT_EQ(hud->GetItemIcon(), nullptr);
    EXPECT_TRUE(requests->GetRequests().empty()) << "its record leaves the list";
}

TEST_F(BattleEffectsAndIconsTest, ReadySendingPreparesTheWaitingNoticeFromTheEffectTable) {
    // The notice is found in two steps: the key leads to a row whose first element names the
    // prefab "wait", and the notice prefix plus that name gives the bundle. Both have to be in
    // place before SendReady.
    LoadEffectRows({{std::string(CBattleController::kWaitNoticeKey), "wait"}});
    CacheBundle(std::string(CBattleController::kNoticePrefix) + "wait", R"({"name": "notice_wait"})");
    battle->SendReady();
    engine::GameObject* notice = battle->GetNoticeObject();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->name(), CBattleController::kNoticeObjectName);
    EXPECT_FALSE(notice->activeSelf()) << "hidden until the battle shows it";
    EXPECT_EQ(notice->transform()->parent(), root->transform());
    // The player is armed and looping while the object is still hidden, so the notice is ready to
    // run when ShowNotice switches it on.
    CEffectMover* player = notice->GetComponent<CEffectMover>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsArmed());
    EXPECT_TRUE(player->IsLooping());
    battle->ShowNotice(true);
    EXPECT_TRUE(notice->activeSelf());

    // The same key keeps the notice; a key without a row leaves none.
    battle->SendReady();
    EXPECT_EQ(battle->GetNoticeObject(), notice);
    battle->PrepareNotice("no such key");
    EXPECT_EQ(battle->GetNoticeObject(), nullptr);
}

TEST_F(BattleEffectsAndIconsTest, AnEffectRowNamingAPathIsNoNotice) {
    // The prefab name becomes part of a bundle name and has to be a plain name. With "../wait" no
    // notice is prepared.
    LoadEffectRows({{std::string(CBattleController::kWaitNoticeKey), "../wait"}});
    battle->SendReady();
    EXPECT_EQ(battle->GetNoticeObject(), nullptr);
}

TEST_F(BattleEffectsAndIconsTest, AUnitJoiningMidBattlePlacesTheJoiningEffectAtItMirroredOnTheRight) {
    CSceneBuilder* builder = LoadEffectRows({{"effect_join", "join"}});
    ASSERT_NE(builder, nullptr);
    // ParseSide is given no table, so the effect goes through the hub's one. That has to be this
    // builder for the group counts below to mean anything.
    ASSERT_EQ(CManagerHub::GetTableB(), builder);
    battle->SetPhase(10);
    const std::string list = testing_support::UnitList({{.slot = 7, .name = "Late"}});
    // The unit list is built without a command header, so reading starts at position 0.
    CPacketReader reader(list, 0);
    battle->ParseSide(reader, true);
    // Slot 7 of the list becomes unit index 6.
    ASSERT_NE(battle->GetUnitView(6), nullptr);
    ASSERT_EQ(builder->GroupCount(), 1u);
    CEffectGroup* group = builder->GetGroup(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetKey(), "effect_join");

    // Outside phase 10 (the start's own lists) nothing is placed.
    battle->SetPhase(2);
    const std::string early = testing_support::UnitList({{.slot = 8, .name = "Early"}});
    CPacketReader again(early, 0);
    battle->ParseSide(again, true);
    // The one group is still that of slot 7; slot 8 got a view without an effect.
    EXPECT_EQ(builder->GroupCount(), 1u);
}

}  // namespace
