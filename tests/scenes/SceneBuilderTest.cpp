// The effect group table: loading rows by key, placing groups by name, and
// the per-frame run that removes finished groups and tells the battle.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include <filesystem>
#include <fstream>

#include "battle/CBattleUnitView.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"

namespace {

// Drives the effect group table through its public calls and checks what each one leaves behind.
// LoadEffects fills a table from rows, PlaceNamedObject turns a row into a group under the table
// or a parent, and the frames that follow run the group, remove it when it has finished and pass
// its key to the battle. PlaceNamedObject answers 1 for a placed group and 0 for a refused one. A
// hub, a battle or the lack of them changes positions, gating and where the rows are read from.
class SceneBuilderTest : public EffectFixture {};

// Four rows go in and three stay. The second "hit" has two elements and the first has one, so a
// count of 1 shows which was kept. Empty prefab names are left out, so "heal" lists two of its
// three, and a row with nothing but empty names gets no entry at all.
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

// LoadEffects has already filled the table, and the Load here is a second one that fails. IsLoaded
// then answers false although the first load's row is still found, so it does not tell whether
// rows are present.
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

// The key "none" is reserved: the table holds a row of that name and still refuses it. It and the
// empty key are refused silently, while a key without a row also writes a log line.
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

// The root takes x and y from the table and its depth from 5 - 25 = -20. Mode 0 drops the caller's
// (100, 100, 100), so the element starts at just half its offset in x and y: (40, 20) / 2 = (20,
// 10).
TEST_F(SceneBuilderTest, AGroupWithoutParentSitsBehindTheTableAndModeZeroIgnoresTheCallersPosition) {
    MakeHubWithoutBattle();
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
    // The second argument of 1 mirrors the placement, so the halved x offset is subtracted: 100 -
    // 20 = 80. The y offset is still added, 50 + 10 = 60, and the depth is 0 - 8 - 25 = -33.
    EXPECT_EQ(second->GetMover(0)->GetStartPosition(), (engine::Vector3{80, 60, -33}));
}

TEST_F(SceneBuilderTest, ATwoElementGroupRunsFinishesAndTellsTheBattleItsKey) {
    MakeBattle();
    CSceneBuilder* table = LoadEffects({Row("pair", 1, {Element("spark", 0, 0, {Node(0, 0, 250), Node(20, 0, 250)}),
                                                        Element("spark", 10, 0, {Node(0, 0, 500), Node(0, 20, 500)},
                                                                0.05f)})});
    // Without a group its Update sleeps; placing one wakes it.
    Frame();
    EXPECT_TRUE(table->updateAsleep());
    ASSERT_EQ(table->PlaceNamedObject("pair", 0, nullptr, engine::Vector3{}), 1);
    EXPECT_FALSE(table->updateAsleep());
    CEffectGroup* group = table->GetGroup(0);
    ASSERT_EQ(group->MoverCount(), 2u);
    // The reference is taken while the group exists, because the run below removes the group and
    // its pointer must not be used afterwards. A Ref tests false once its object is destroyed.
    engine::Ref<engine::GameObject> root(group->gameObject());
    Frames(30);
    EXPECT_EQ(table->GroupCount(), 0u);
    EXPECT_FALSE(root);
    EXPECT_EQ(battle->GetEndedEffectGroups(), std::vector<std::string>{"pair"});
    EXPECT_TRUE(table->updateAsleep());
}

TEST_F(SceneBuilderTest, AGroupWhoseRootWentWithItsParentIsRemovedAndStillReported) {
    MakeBattle();
    CSceneBuilder* table = LoadEffects({Row("long", 1, {Element("spark", 0, 0, {Node(0, 0, 1), Node(20, 0, 1)})})});
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    ASSERT_EQ(table->PlaceNamedObject("long", 0, unit->transform(), engine::Vector3{}), 1);
    Frame();
    EXPECT_EQ(table->GroupCount(), 1u);
    // The root is a child of the unit and goes with it at once, before the table's next run. That
    // run has to notice the missing root, drop the group and still report its key.
    engine::Object::DestroyImmediate(unit);
    Frame();
    EXPECT_EQ(table->GroupCount(), 0u);
    EXPECT_EQ(battle->GetEndedEffectGroups(), std::vector<std::string>{"long"});
}

TEST_F(SceneBuilderTest, TheGatedEffectNeedsALivingUnitOfItsTypeOnTheSideConcerned) {
    CSceneBuilder* table = LoadEffects({Row(std::string(CSceneBuilder::kGatedEffectName), 1,
                                            {Element("spark", 0, 0, {Node(0, 0, 1), Node(10, 0, 1)})})});
    const std::string key(CSceneBuilder::kGatedEffectName);
    // Outside a battle nothing is gated.
    EXPECT_EQ(table->PlaceNamedObject(key, 1, nullptr, engine::Vector3{}), 1);
    MakeBattle();
    // Slots count from 1 and the battle's views from 0, so slot 7 goes into view 6.
    auto place = [&](int slot, std::uint16_t type, std::int32_t hp) {
        TBattleUnit unit;
        unit.typeId = type;
        unit.hp = hp;
        unit.maxHp = 10;
        unit.viewSlot = slot;
        battle->SetUnitView(slot - 1, std::make_unique<CBattleUnitView>(unit));
    };
    struct Case {
        const char* what;
        int slot;
        std::uint16_t type;
        std::int32_t hp;
        int mirror;
        int placed;
    };
    // The gate opens for type 30008 with hp above 0 on the side the mirror flag picks: slot 2
    // serves mirror 0 and slot 7 serves mirror 1. The fourth case is the third with the flag
    // turned, which is enough for a refusal.
    const Case cases[] = {
        {"no unit of the type", 2, 30007, 5, 0, 0},
        {"a defeated unit", 2, 30008, 0, 0, 0},
        {"a living unit on the first side", 2, 30008, 5, 0, 1},
        {"the first side's unit for a mirrored placement", 2, 30008, 5, 1, 0},
        {"a living unit on the second side, mirrored", 7, 30008, 5, 1, 1},
    };
    for (const Case& c : cases) {
        // Units of earlier cases are taken away first, otherwise a living one could open the gate
        // for a case that expects a refusal.
        for (int i = 0; i < CBattleController::kViewCount; ++i) battle->SetUnitView(i, nullptr);
        place(c.slot, c.type, c.hp);
        // No frame runs between the cases, so groups placed earlier are still counted and the
        // check has to use the difference.
        const std::size_t before = table->GroupCount();
        // A refused placement answers 0, so the battle does not wait for it.
        EXPECT_EQ(table->PlaceNamedObject(key, c.mirror, nullptr, engine::Vector3{}), c.placed) << c.what;
        EXPECT_EQ(table->GroupCount(), before + static_cast<std::size_t>(c.placed)) << c.what;
    }
}

// In an authoring scene a missing file is a successful load of zero rows, so Load answers true
// here where the missing text in the earlier test made it answer false.
TEST_F(SceneBuilderTest, TheAuthoringSceneReadsItsOwnFileAndAMissingFileIsAnEmptyTable) {
    // No main controller: the table reads <data folder>/effects/<name>.txt.
    engine::Application::Configure(dataDir.path().string(), "", "");
    CSceneBuilder* table = engine::GameObject::Create("EffectTable")->AddComponent<CSceneBuilder>();
    EXPECT_TRUE(table->Load());
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_TRUE(table->GetRows().empty());

    std::filesystem::create_directories(dataDir.path() / "effects");
    std::ofstream(dataDir.path() / "effects" / "design25.txt")
        << Table({Row("preview", 0, {Element("spark", 0, 0, {})}), Row("other", 1, {})});
    EXPECT_TRUE(table->Load());
    EXPECT_EQ(table->GetRows().size(), 2u);
    EXPECT_EQ(table->GetPrefabNames().at("preview"), std::vector<std::string>{"spark"});
    // Without the hub, position mode 0 takes its depth from the authoring origin.
    engine::GameObject::Create(std::string(CSceneBuilder::kOriginName))
        ->transform()
        ->set_localPosition(engine::Vector3{9, 9, 12});
    ASSERT_EQ(table->PlaceNamedObject("preview", 0, nullptr, engine::Vector3{50, 50, 50}), 1);
    // The origin gives only its depth, 12 - 25 = -13. Its x and y of 9 and the caller's position
    // of 50s are ignored.
    EXPECT_EQ(table->GetGroup(0)->GetMover(0)->GetStartPosition(), (engine::Vector3{0, 0, -13}));
    engine::Application::Configure("", "", "");
}

}  // namespace
