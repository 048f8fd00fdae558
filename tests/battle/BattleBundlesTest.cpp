// The battle's bundles as they arrive: a background goes in place of the
// holder, a model onto every unit whose model number its name holds; what the
// battle did not ask for, and its notice bundles, are left alone.

#include <gtest/gtest.h>

#include <string>

#include "BattlePlayFixture.h"
#include "assets/CBundleCache.h"
#include "assets/COneDownloadRec.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "data/tables/CDataTable12.h"
#include "scenes/CSceneBuilder.h"
#include "data/tables/CModelCodeTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "support/PumpRequests.h"

namespace {

using battle_play_test::BattlePlayFixture;

class BattleBundlesTest : public BattlePlayFixture {
  protected:
    // A model prefab: its body shows a sprite of the battle atlas.
    void CacheModel(const std::string& name) {
        CacheBundle(
            name,
            R"({"name": ")" + name +
                R"(", "children": [{"name": "Body", "components": [)"
                R"({"type": "UISprite", "fields": {"atlas": "Atlases/Battle", "spriteName": "model_body"}}]}]})");
    }
    void CacheBackground(const std::string& name) {
        CacheBundle(name, R"({"name": ")" + name + R"(", "children": [{"name": ")" +
                              std::string(CBattleController::kSceneChildName) +
                              R"(", "components": [{"type": "UISprite"}]}]})");
    }

    CBattleUnitView* PlaceWithModel(int slot, std::int32_t model) {
        CBattleUnitView* view = Place(slot, 100);
        TItemRow data = rows[slot - 1].Data();
        // Base and advanced model alike: which one a unit shows is not the point here.
        data.battleValueA = data.battleValueB = static_cast<std::uint16_t>(model);
        rows[slot - 1] = CItemRow(data);
        return view;
    }

    void Arrive(const std::string& name) {
        TDownloadParams params;
        params.name = name;
        params.kind = CBattleController::kModelBundleKind;
        params.param = CBattleController::kModelBundleParam;
        battle->OnBundleArrived(COneDownloadRec(params, nullptr));
    }
};

TEST_F(BattleBundlesTest, AModelGoesOntoEveryUnitWhoseNumberItsNameHoldsAndOnlyWhenAskedFor) {
    CBattleUnitView* three = PlaceWithModel(1, 3);
    CBattleUnitView* seven = PlaceWithModel(2, 7);
    CBattleUnitView* five = PlaceWithModel(3, 5);
    CacheModel("model_37");
    CacheModel("model_5");

    Arrive("model_5");
    EXPECT_FALSE(five->IsModelAttached()) << "a bundle the battle did not ask for is ignored";

    battle->RequestModel("model_37");
    ASSERT_EQ(battle->GetRequestedAssets(), std::vector<std::string>{"model_37"});
    Arrive("model_37");
    EXPECT_TRUE(three->IsModelAttached());
    EXPECT_TRUE(seven->IsModelAttached());
    EXPECT_FALSE(five->IsModelAttached());
    EXPECT_TRUE(battle->GetRequestedAssets().empty());
}

// The model's code comes from the table bundle's model code table by the
// model's name; a model the table does not name plays by code 0.
TEST_F(BattleBundlesTest, AnArrivedModelGivesItsUnitTheTablesCodeForItsName) {
    DeliverBundle(Registry(), "tables",
                  {{std::string(CModelCodeTable::kTableName), R"(2
[{"name":"model_37","code":12},{"name":"model_37","code":99}])"}});
    Registry()->LoadAll();
    CBattleUnitView* three = PlaceWithModel(1, 3);
    CBattleUnitView* five = PlaceWithModel(3, 5);
    CacheModel("model_37");
    CacheModel("model_5");
    battle->RequestModel("model_37");
    battle->RequestModel("model_5");
    Arrive("model_37");
    Arrive("model_5");
    ASSERT_TRUE(three->IsModelAttached());
    ASSERT_TRUE(five->IsModelAttached());
    const auto codeOf = [](CBattleUnitView* view) {
        return view->GetUnitObject()->GetComponent<CSceneObjectController>()->GetModelCode();
    };
    EXPECT_EQ(codeOf(three), 12) << "the first row of a name is kept";
    EXPECT_EQ(codeOf(five), 0);
}

TEST_F(BattleBundlesTest, ANoticeBundleIsNoModel) {
    // Unit model 0: "notice_10000" holds its number, and a prefab of that name.
    CBattleUnitView* view = PlaceWithModel(1, 0);
    battle->RequestBattleAssets();
    ASSERT_EQ(battle->GetRequestedAssets().size(), 2u);
    CacheModel("notice_10000");
    Arrive("notice_10000");
    EXPECT_FALSE(view->IsModelAttached());
    EXPECT_EQ(battle->GetRequestedAssets(), std::vector<std::string>{"notice_10017"});
}

// An action's effect ids name clips; the effects those clips use name effect
// groups, whose prefabs' notice bundles the battle asks for before the two
// fixed ones. A prefab name that is not a plain name is not asked for.
TEST_F(BattleBundlesTest, TheEffectGroupsOfAnActionsClipsBringTheirNoticeBundles) {
    Load<CDataTable12>(12, R"(1
{"name":"a","id":40,"pair1":"44","pair2":"","pair3":"","pair4":"","pair5":""})");
    DeliverBundle(Registry(), "effects",
                  {{std::string(CClipTable::kTableName), R"(2
[{"name":"44","effectNames":"blade;none","frameCount":1,"frames":[{"effectName":"spark"}]},
 {"name":"45","effectNames":"other","frameCount":0,"frames":[]}])"},
                   {std::string(CSceneBuilder::kTableName), R"(3
[{"key":"blade","elements":[{"prefabName":"slash"},{"prefabName":""},{"prefabName":"../up"}]},
 {"key":"spark","elements":[{"prefabName":"slash"},{"prefabName":"glow"}]},
 {"key":"other","elements":[{"prefabName":"unused"}]}])"}});
    ASSERT_NE(CManagerHub::GetClipTable(), nullptr);
    ASSERT_TRUE(Registry()->GetLoader<CSceneBuilder>(25)->Load());
    ASSERT_TRUE(battle->CollectAppearanceAssetsById(40));
    battle->RequestBattleAssets();
    EXPECT_EQ(battle->GetRequestedAssets(),
              (std::vector<std::string>{"notice_slash", "notice_glow", "notice_10000", "notice_10017"}));
}

TEST_F(BattleBundlesTest, ABackgroundTakesTheHoldersPlaceAndASecondReplacesIt) {
    sceneHolder->transform()->set_localPosition(engine::Vector3(3.0f, 4.0f, 5.0f));
    CacheBackground("scene_1");
    CacheBackground("scene_2");
    battle->RequestModel("scene_1");
    Arrive("scene_1");
    engine::GameObject* first = battle->GetSceneObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(sceneHolder->activeSelf());
    EXPECT_EQ(first->transform()->parent(), root->transform());
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(3.0f, 4.0f, 5.0f));
    ASSERT_NE(first->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(first->GetComponent<engine::BoxCollider>()->size(),
              engine::Vector3(512.0f, 384.0f, 1.0f));
    engine::GameObject* child = CCommonUtil::FindChild(first, CBattleController::kSceneChildName);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->localScale(), engine::Vector3(512.0f, 384.0f, 1.0f));
    EXPECT_EQ(child->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 1.0f));

    engine::Ref<engine::GameObject> old = first;
    battle->RequestModel("scene_2");
    Arrive("scene_2");
    Frame();
    EXPECT_EQ(old.get(), nullptr) << "the first background is destroyed";
    ASSERT_NE(battle->GetSceneObject(), nullptr);
    EXPECT_NE(battle->GetSceneObject()->name().find("scene_2"), std::string::npos);
}

TEST_F(BattleBundlesTest, ABackgroundThatCannotBeMadeLeavesTheHolderShown) {
    engine::BundleWriter writer;
    writer.Add("scene_9", "TextAsset", "not a prefab");
    writer.SetMain("scene_9");
    auto request = testing_support::LoadedBundle(writer, dataDir.path() / "scene_9.bundle");
    ASSERT_NE(request, nullptr);
    CBundleCache::Get()->Add("scene_9", request, CBattleController::kModelBundleKind);
    battle->RequestModel("scene_9");
    Arrive("scene_9");
    EXPECT_EQ(battle->GetSceneObject(), nullptr);
    EXPECT_TRUE(sceneHolder->activeSelf());
}

}  // namespace
