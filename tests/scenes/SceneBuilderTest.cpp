// The effect group table: loading rows by key, placing groups by name, and
// the per-frame run that removes finished groups and tells the battle.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/objects/Transform.h"

namespace {

class SceneBuilderTest : public EffectFixture {};

TEST_F(SceneBuilderTest, LoadKeepsTheFirstRowOfADuplicateKeyAndListsOnlyNamedPrefabs) {
    bool loaded = false;
    CSceneBuilder* table = LoadEffects({Row("hit", 1, {Element("spark", 0, 0, {})}),
                                        Row("hit", 1, {Element("other", 0, 0, {}), Element("more", 0, 0, {})}),
                                        Row("quiet", 1, {Element("", 0, 0, {}), Element("", 0, 0, {})}),
                                        Row("heal", 1, {Element("glow", 0, 0, {}), Element("", 0, 0, {}),
                                                        Element("ring", 0, 0, {})})},
                                       &loaded);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_EQ(table->GetRows().size(), 3u);
    EXPECT_EQ(table->GetRow("hit").elements.size(), 1u);
    EXPECT_TRUE(HasConsole("\"hit\" appears again"));
    EXPECT_EQ(table->GetPrefabNames().count("quiet"), 0u);
    EXPECT_EQ(table->GetPrefabNames().at("heal"), (std::vector<std::string>{"glow", "ring"}));
    EXPECT_EQ(table->GetPrefabNames().at("hit"), (std::vector<std::string>{"spark"}));
}

TEST_F(SceneBuilderTest, AMissingTextLeavesTheTableUnloadedWithItsRows) {
    CSceneBuilder* table = LoadEffects({Row("hit", 1, {Element("spark", 0, 0, {})})});
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->Load());
    EXPECT_FALSE(table->IsLoaded());
    EXPECT_TRUE(table->HasRow("hit"));
}

TEST_F(SceneBuilderTest, TheFiguresLookupGivesTheAttachFlagAndAnEmptyEntryForUnknownNames) {
    CSceneBuilder* table = LoadEffects({Row("stick", 1, {}, true), Row("loose", 1, {}, false)});
    EXPECT_TRUE(table->TryGetEntry("stick").GetAttachFlag());
    EXPECT_FALSE(table->TryGetEntry("loose").GetAttachFlag());
    const TSceneBuilderEntry unknown = table->TryGetEntry("nothing");
    EXPECT_FALSE(unknown.GetAttachFlag());
    EXPECT_TRUE(unknown.key.empty());
    EXPECT_TRUE(unknown.elements.empty());
    EXPECT_EQ(CManagerHub::GetTableB(), table);
    EXPECT_EQ(CManagerHub::GetSceneBuilder(), table);
}

TEST_F(SceneBuilderTest, PlaceNamedObjectRefusesEmptyNoneAndUnknownKeys) {
    CSceneBuilder* table = LoadEffects({Row("hit", 1, {Element("spark", 0, 0, {Node(0, 0, 10), Node(10, 0, 10)})}),
                                        Row("none", 1, {Element("spark", 0, 0, {})})});
    struct Case {
        const char* key;
        bool logged;
    };
    for (const Case& c : {Case{"", false}, Case{"none", false}, Case{"missing", true}}) {
        logs.clear();
        EXPECT_EQ(table->PlaceNamedObject(c.key, 0, nullptr, engine::Vector3{}), 0) << c.key;
        EXPECT_EQ(table->GroupCount(), 0u) << c.key;
        EXPECT_EQ(Logged("no group named " + std::string(c.key)), c.logged) << c.key;
    }
    EXPECT_EQ(table->PlaceNamedObject("hit", 0, nullptr, engine::Vector3{}), 1);
    EXPECT_EQ(table->GroupCount(), 1u);
}

TEST_F(SceneBuilderTest, AGroupWithoutParentSitsBehindTheTableAndModeZeroIgnoresTheCallersPosition) {
    MakeHub();
    CSceneBuilder* table = LoadEffects({Row("burst", 0, {Element("", 40, 20, {Node(0, 0, 10), Node(10, 0, 10)})}),
                                        Row("follow", 1, {Element("", 40, 20, {Node(0, 0, 10), Node(10, 0, 10)})})});
    table->transform()->set_localPosition(engine::Vector3{3, 4, 5});
    ASSERT_EQ(table->PlaceNamedObject("burst", 0, nullptr, engine::Vector3{100, 100, 100}), 1);
    CEffectGroup* group = table->GetGroup(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform()->parent(), table->transform());
    EXPECT_EQ(group->transform()->localPosition(), (engine::Vector3{3, 4, -20}));
    EXPECT_EQ(group->gameObject()->name(), "EffectGroup_burst");
    ASSERT_EQ(group->MoverCount(), 1u);
    // The group position (0, 0, -8) plus the build offset (0, 0, -25), plus the halved offset.
    EXPECT_EQ(group->GetMover(0)->GetStartPosition(), (engine::Vector3{20, 10, -33}));

    // With a parent the root sits on it and the caller's position moves 8 back.
    engine::GameObject* parent = engine::GameObject::Create("Unit");
    ASSERT_EQ(table->PlaceNamedObject("follow", 1, parent->transform(), engine::Vector3{100, 50, 0}), 1);
    CEffectGroup* second = table->GetGroup(1);
    EXPECT_EQ(second->transform()->parent(), parent->transform());
    EXPECT_EQ(second->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(second->GetMover(0)->GetStartPosition(), (engine::Vector3{80, 60, -33}));
}

TEST_F(SceneBuilderTest, ATwoElementGroupRunsFinishesAndTellsTheBattleItsKey) {
    MakeBattle();
    CSceneBuilder* table = LoadEffects({Row("pair", 1, {Element("spark", 0, 0, {Node(0, 0, 250), Node(20, 0, 250)}),
                                                        Element("spark", 10, 0, {Node(0, 0, 500), Node(0, 20, 500)},
                                                                0.05f)})});
    ASSERT_EQ(table->PlaceNamedObject("pair", 0, nullptr, engine::Vector3{}), 1);
    CEffectGroup* group = table->GetGroup(0);
    ASSERT_EQ(group->MoverCount(), 2u);
    engine::Ref<engine::GameObject> root(group->gameObject());
    Frames(30);
    EXPECT_EQ(table->GroupCount(), 0u);
    EXPECT_FALSE(root);
    EXPECT_EQ(battle->GetEndedEffectGroups(), std::vector<std::string>{"pair"});
}

TEST_F(SceneBuilderTest, AGroupWhoseRootWentWithItsParentIsRemovedAndStillReported) {
    MakeBattle();
    CSceneBuilder* table = LoadEffects({Row("long", 1, {Element("spark", 0, 0, {Node(0, 0, 1), Node(20, 0, 1)})})});
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    ASSERT_EQ(table->PlaceNamedObject("long", 0, unit->transform(), engine::Vector3{}), 1);
    Frame();
    EXPECT_EQ(table->GroupCount(), 1u);
    engine::Object::DestroyImmediate(unit);
    Frame();
    EXPECT_EQ(table->GroupCount(), 0u);
    EXPECT_EQ(battle->GetEndedEffectGroups(), std::vector<std::string>{"long"});
}

}  // namespace
