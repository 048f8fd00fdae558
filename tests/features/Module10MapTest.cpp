// The module 10 window's map on its layout: the nodes of the table 40 rows
// the map model selects, where they sit, which node is centred and marked
// for the player's progress, the reward notice of a node not reached yet
// with its buttons, and the arrival played on the node the player has
// reached after a battle.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "data/tables/CDataTable40.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/objects/Transform.h"
#include "features/module10/CTable40ProgressLists.h"
#include "screens/module10/CModule10Window.h"
#include "engine/physics/Collider.h"
#include "engine/media/Camera.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/input/CDragPanView.h"

namespace {

using M = CModule10Window;

class Module10MapTest : public Module19FamilyFixture {
protected:
    // Entry 704 follows 703 (the nodes' links are entries 701 to 704).
    std::string Table21Text() const override {
        std::string text = kTable21;
        text.replace(0, 1, "9");
        text.insert(text.rfind(']'), R"(, {"id":704,"secondKey":703,"group":7,"groupValue":1})");
        return text;
    }
    // Keys 1001 to 1003 of kind 1; a kind 2 node with its own sprite shares
    // key 1003 (only kind 1 rows count as the player's progress).
    static constexpr const char* kTable40 = R"(4
[{"id":1,"pointFlag":1,"major":1,"minor":1,"word7":200,"word8":100,"key":701,"word12":5},
 {"id":2,"pointFlag":1,"major":1,"minor":2,"word7":400,"word8":300,"key":702,"word12":5},
 {"id":3,"pointFlag":1,"major":1,"minor":3,"word7":601,"word8":501,"key":703,"word12":5},
 {"id":4,"pointFlag":2,"major":1,"minor":3,"word7":800,"word8":400,"text9":"map_harbour","key":704}])";

    void SetUp() override {
        Module19FamilyFixture::SetUp();
        LoadTexts({{M::kTextNoAttempts, "No attempts"}, {M::kTextNoLineUp, "No line-up"}});
        LoadTable(CDataTable40::kTableName, kTable40);
        ASSERT_TRUE(CTableRegistry::GetTable40()->Load());
        // Reward row 5 names table 04 row 40, whose item comes without a count.
        LoadTable(CDataTable03::kTableName, R"(2
[{"id":6},{"id":5,"int2":0,"int3":0,"selector":1,"int5":0,"listA1":40,"listA2":0,"listA3":0,"listA4":0,"listA5":0,"listB1":0,"listB2":0,"listB3":0,"listB4":0,"listB5":0,"int16":0,"int17":0,"int18":0,"itemsC":"","itemsD":"","int21":0,"int22":0}])");
        ASSERT_TRUE(CTableRegistry::GetTable03()->Load());
        LoadTable(CDataTable04::kTableName, R"(2
[{"id":41},{"id":40,"word2":101,"byte3":0,"int4":0,"word5":0,"word6":0,"word7":0,"word8":0}])");
        ASSERT_TRUE(CTableRegistry::GetTable04()->Load());
        if (!mc->GetMapModel()) mc->gameObject()->AddComponent<CTable40ProgressLists>();
        ASSERT_NE(mc->GetMapModel(), nullptr);
        // Group 7's entries: 701 at the given progress.
        controller->OnMessage(Msg({19, 28}));
        map = hub->GetModule10Window();
        ASSERT_NE(map, nullptr);
    }
    void Progress(std::uint16_t v, int progress701) {
        Session().SetThresholdPoints(v);
        controller->OnMessage(GroupEntries(7, {{701, progress701}, {702, 40}, {703, 0}}));
    }
    void Open() {
        map->RequestOpen();
        ASSERT_NE(map->GetRoot(), nullptr);
    }
    engine::GameObject* Node(int id) const {
        return CCommonUtil::FindChild(map->GetMapContent(), std::string(M::kNodePrefix) + std::to_string(id));
    }
    static bool Marked(const engine::GameObject* node) {
        const engine::GameObject* marker = node ? CCommonUtil::FindChild(node, M::kMarkerName) : nullptr;
        return marker && marker->activeSelf();
    }
    static engine::Vector3 Centre(const engine::GameObject* node) {
        const engine::Vector3 p = node->transform()->localPosition();
        return engine::Vector3(-p.x, -p.y, 0.0f);
    }
    CModule10Window* map = nullptr;
};

TEST_F(Module10MapTest, TheNodesSitOnTheBackgroundAtTheirRowsHalvedCoordinatesWithTheirTemplates) {
    Progress(1003, 40);
    Open();
    ASSERT_EQ(map->GetMapObjects().size(), 4u);
    // The background is 1000 x 600 at z 0: its top-left corner is (-500, 300).
    engine::GameObject* third = Node(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->transform()->localPosition(), engine::Vector3(-500.0f + 300.0f, 300.0f - 250.0f, -2.0f));
    // The kind 2 node shows its row's sprite.
    EXPECT_EQ(Node(4)->GetComponent<UISprite>()->spriteName(), "map_harbour");
    map->RequestClose();
    EXPECT_TRUE(map->GetMapObjects().empty()) << "closing takes every node away";

    // Reached and unreached nodes by their templates; the unreached one
    // takes the reached template's scale. A kind 2 node is drawn once reached.
    Progress(1002, 40);
    Open();
    ASSERT_EQ(map->GetMapObjects().size(), 3u);
    const engine::GameObject* reached = CCommonUtil::FindChild(map->GetRoot(), "Templates/ReachedNode");
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(Node(1)->GetComponent<UISprite>()->spriteName(), "map_node");
    EXPECT_EQ(Node(3)->GetComponent<UISprite>()->spriteName(), "map_node_locked");
    EXPECT_EQ(Node(3)->transform()->localScale(), reached->transform()->localScale());
    EXPECT_EQ(Node(4), nullptr);
}

TEST_F(Module10MapTest, TheMapCentresTheCurrentNodeOrOnceItIsCompleteTheNextOne) {
    struct TCase {
        const char* what;
        std::uint16_t progress;
        int progress701;
        int centred;
        bool marked;
    } cases[] = {
        {"no progress: the first node", 0, 0, 1, true},
        {"the current node while its entry runs", 1001, 40, 1, false},
        {"the next node once the current entry is complete", 1001, 100, 2, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Progress(c.progress, c.progress701);
        Open();
        engine::GameObject* node = Node(c.centred);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(map->GetCentredAt(), Centre(node));
        EXPECT_EQ(Marked(node), c.marked);
        EXPECT_EQ(map->GetMarkedNode() == node, c.marked);
        map->RequestClose();
    }
}

TEST_F(Module10MapTest, ANodeNotReachedShowsItsRewardAndItsButtonsAfterTheStaging) {
    Progress(1002, 40);
    Open();
    Node(3)->SendMessage("OnClick");
    EXPECT_EQ(map->GetSelectedRow().id, 3);
    EXPECT_TRUE(Marked(Node(3)));
    engine::GameObject* fight = CCommonUtil::FindChild(map->GetRoot(), "MainArea/ButtonBar/FightButton");
    engine::GameObject* notice = CCommonUtil::FindChild(map->GetRoot(), "MainArea/InfoArea/NoticeArea");
    ASSERT_NE(fight, nullptr);
    // The reward's entry is not whole: the notice without icon, the map held still.
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(map->GetOverlay()->gameObject()->activeSelf());
    EXPECT_FALSE(map->GetMapContent()->GetComponent<CDragPanView>()->enabled());
    EXPECT_FALSE(fight->activeSelf());
    Frames(30, 0.1);
    EXPECT_TRUE(fight->activeSelf());

    // Cancel puts the map back.
    CCommonUtil::FindChild(map->GetRoot(), "MainArea/ButtonBar/CancelButton")->GetComponent<CImageButton>()->OnClick();
    EXPECT_FALSE(fight->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(map->GetMapContent()->GetComponent<CDragPanView>()->enabled());

    // A reached node offers the enter button instead.
    Node(1)->SendMessage("OnClick");
    EXPECT_FALSE(Marked(Node(3)));
    EXPECT_TRUE(CCommonUtil::FindChild(map->GetRoot(), "MainArea/ButtonBar/EnterButton")->activeSelf());
}

TEST_F(Module10MapTest, APlayersClickOnANodeReachesItInFrontOfThePannedBackground) {
    testing_support::WorldFixture::MakeUiCameraObject()->AddComponent<UICamera>();
    Progress(1002, 40);
    Open();
    // The view starts with the first frame: it puts the background at its
    // origin with a collider as large as the map, which the nodes stand before.
    Frames(2);
    testing_support::InputInjector input{*world};
    const auto click = [&](engine::GameObject* node) {
        engine::Camera* camera = UICamera::FindCameraForLayer(node->layer());
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(node->GetComponent<engine::Collider>()->bounds().center);
        input.Press({screen.x, screen.y});
        Frames(1);
        input.Release({screen.x, screen.y});
        Frames(2);
    };
    engine::GameObject* node = Node(1);
    ASSERT_NE(node, nullptr);
    click(node);
    EXPECT_EQ(map->GetSelectedRow().id, 1);
    EXPECT_TRUE(Marked(node));
    EXPECT_TRUE(CCommonUtil::FindChild(map->GetRoot(), "MainArea/ButtonBar/EnterButton")->activeSelf());
    // The pointer went over the first node, whose button showed its hover
    // sprite at the sprite's size: the node keeps to its own place.
    click(Node(3));
    EXPECT_EQ(map->GetSelectedRow().id, 3);
    EXPECT_TRUE(Marked(Node(3)));
}

TEST_F(Module10MapTest, TheArrivalFadesInBlinksThreeTimesAndIsRemoved) {
    Progress(1001, 40);
    Open();
    map->OnBattleShown(true);
    ASSERT_FALSE(map->IsShown());
    Frame();
    EXPECT_TRUE(map->updateAsleep()) << "no arrival to animate";
    // The battle took the player to the kind 2 node.
    Session().SetThresholdPoints(1003);
    map->OnBattleShown(false);
    ASSERT_TRUE(map->IsShown());
    ASSERT_EQ(map->GetAnimState(), 1);
    engine::GameObject* effect = map->GetArrivalEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(Node(4)->activeSelf());
    UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(effect, M::kArrivalSpriteName);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteName(), "1003_arrival");

    // Ten fade steps after the overlay shows, then three blinks, one last
    // change and the removal: one step each 0.2 s.
    std::vector<int> states;
    for (int tick = 0; tick < 25 && map->GetArrivalEffect(); ++tick) {
        Frames(1, 0.21);
        states.push_back(map->GetAnimState());
        if (map->GetArrivalEffect()) {
            EXPECT_TRUE(map->updateAsleep()) << "between steps, tick " << tick;
        }
    }
    const std::vector<int> expected{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 4, 0};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(map->GetArrivalEffect(), nullptr);
    EXPECT_TRUE(Node(4)->activeSelf());
    EXPECT_FALSE(map->GetOverlay()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(map->GetOverlay()->alpha(), 1.0f);
    EXPECT_TRUE(map->GetMapContent()->GetComponent<CDragPanView>()->enabled());
    Frame();
    EXPECT_TRUE(map->updateAsleep());
}

}  // namespace
