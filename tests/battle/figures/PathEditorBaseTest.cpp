/*
 * Tests the path editor's base component: the time it works out from its nodes, the nodes and
 * markers it makes, the points and the export record it derives, and its static helpers. The
 * fixture puts one editor on a tool object. Tests that need a path mostly call Node(), which lets
 * AddNode() make and list a node and then sets its position and timing. The editor reads those
 * values from the listed objects when a result is asked for, so the nodes must stand ready before
 * the call under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/figures/authoring/CPathEditorBase.h"
#include "battle/figures/authoring/CPathNode.h"
#include "battle/figures/authoring/CPathNodeLevel.h"
#include "engine/gui/Gizmos.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UISprite.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PathEditorBaseTest : public testing_support::WorldFixture {
protected:
    PathEditorBaseTest() {
        tool = GameObject::Create("PathTool");
        editor = tool->AddComponent<CPathEditorBase>();
    }

    // A node of the path at `p` with its timing.
    GameObject* Node(Vector3 p, float speed, float hold, int relative = 0) {
        // AddNode() has already listed the node with the default speed and no hold, so the
        // settings written after it are the ones that count.
        GameObject* node = editor->AddNode();
        node->transform()->set_localPosition(p);
        auto* settings = node->GetComponent<CPathNode>();
        settings->speed = speed;
        settings->hold = hold;
        settings->relative = relative;
        return node;
    }

    // The paddings are fractions of the entry's height, not units: 256 with 0.5 above and 0.5
    // below stands for 256 + 128 + 128 = 512.
    static std::shared_ptr<UIAtlas> MarkerAtlas(float innerHeight, float paddingTop, float paddingBottom) {
        auto atlas = std::make_shared<UIAtlas>("Markers");
        UIAtlasSprite entry;
        entry.name = "mark";
        entry.outer = engine::Rect(0.0f, 0.0f, 32.0f, innerHeight);
        entry.inner = entry.outer;
        entry.paddingTop = paddingTop;
        entry.paddingBottom = paddingBottom;
        atlas->spriteList().push_back(entry);
        return atlas;
    }

    GameObject* tool = nullptr;
    CPathEditorBase* editor = nullptr;
};

// The travel part is 16.666666 over the mean speed, whatever the distance, and the holds are added
// on top, here 1.0. Open gives about 12.11. Closed has the mean (1 + 2 + 9) / 3 = 4 and gives
// about 5.17.
TEST_F(PathEditorBaseTest, TheTotalTimeLeavesTheLastSpeedOutOfAnOpenPath) {
    struct TCase {
        const char* name;
        Vector3 last;
        float expected;
    };
    // Speeds 1, 2, 9 and holds 0.5, 0.25, 0.25.
    const TCase cases[] = {
        // open: the mean of 1 and 2 only
        {"open", {20.0f, 0.0f, 0.0f}, 1.0f + 16.666666f / 1.5f},
        // back at the start: the mean of all three
        {"closed", {0.0f, 0.0f, 0.0f}, 1.0f + 16.666666f / 4.0f},
    };
    for (const TCase& c : cases) {
        // One editor serves both cases, so the nodes of the case before must leave the list or
        // their speeds and holds would count too.
        editor->GetNodes().clear();
        Node({0.0f, 0.0f, 0.0f}, 1.0f, 0.5f);
        Node({10.0f, 5.0f, 0.0f}, 2.0f, 0.25f);
        Node(c.last, 9.0f, 0.25f);
        EXPECT_FLOAT_EQ(editor->GetTotalTime(), c.expected) << c.name;
    }
    // With no nodes there is no mean speed to divide by, and the result is exactly 0.
    editor->GetNodes().clear();
    EXPECT_EQ(editor->GetTotalTime(), 0.0f);
}

// These nodes carry CPathNodeLevel instead of CPathNode and enter the list without AddNode(). The
// path from 0 to 30 is open, so only the first speed counts: holds of 2 plus 16.666666 / 2, about
// 10.33.
TEST_F(PathEditorBaseTest, TheClipToolsNodesAreTimedByTheirFrameSettings) {
    for (float x : {0.0f, 30.0f}) {
        GameObject* node = GameObject::Create("Frame");
        node->transform()->set_localPosition(Vector3(x, 0.0f, 0.0f));
        auto* level = node->AddComponent<CPathNodeLevel>();
        level->speed = 2.0f;
        level->hold = 1.0f;
        editor->GetNodes().emplace_back(node);
    }
    EXPECT_FLOAT_EQ(editor->GetTotalTime(), 2.0f + 16.666666f / 2.0f);
    editor->HalveNodeSpeeds();
    EXPECT_FLOAT_EQ(editor->GetNodes()[1]->GetComponent<CPathNodeLevel>()->speed, 1.0f);
}

// A negative value reads back as 0 in all three settings, not as its size without the sign.
TEST_F(PathEditorBaseTest, TheSpeedSettingsAreNeverNegative) {
    editor->SetDefaultSpeed(-2.0f);
    editor->SetSpeedFactor(-0.5f);
    editor->SetPreviewRate(-1.0f);
    EXPECT_EQ(editor->GetDefaultSpeed(), 0.0f);
    EXPECT_EQ(editor->GetSpeedFactor(), 0.0f);
    EXPECT_EQ(editor->GetPreviewRate(), 0.0f);
    editor->SetDefaultSpeed(3.5f);
    EXPECT_EQ(editor->GetDefaultSpeed(), 3.5f);
}

// The number in the name is the node's place in the list, counted from 0.
TEST_F(PathEditorBaseTest, NewNodesAreNumberedDraggableAndTakeTheDefaultSpeed) {
    editor->SetDefaultSpeed(4.0f);
    GameObject* first = editor->AddNode();
    GameObject* second = editor->AddNode();
    EXPECT_EQ(first->name(), "Node0");
    EXPECT_EQ(second->name(), "Node1");
    EXPECT_EQ(second->transform()->parent(), tool->transform());
    EXPECT_NE(second->GetComponent<UIDragObject>(), nullptr);
    EXPECT_EQ(second->GetComponent<CPathNode>()->speed, 4.0f);
    EXPECT_EQ(second->GetComponent<CPathNode>()->hold, 0.0f);
    ASSERT_EQ(editor->GetNodes().size(), 2u);
    EXPECT_EQ(editor->GetNodes()[1].get(), second);
    // Without a marker atlas a node has no marker.
    EXPECT_EQ(second->transform()->childCount(), 0);
}

// The full height is the inner height times one plus both paddings, and only an exact match moves
// the marker: 200 * 1.1 = 220 and the near miss 255 both leave it at 0.
TEST_F(PathEditorBaseTest, TheMarkerDropsOnlyForFullHeightsOf256And512) {
    struct TCase {
        float innerHeight, top, bottom;
        float y;
    };
    const TCase cases[] = {
        {256.0f, 0.5f, 0.5f, -82.0f},  // 512 with padding
        {256.0f, 0.0f, 0.0f, -66.0f},
        {200.0f, 0.1f, 0.0f, 0.0f},  // 220
        {255.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const TCase& c : cases) {
        // The marker is made together with its node, so the atlas has to be set before AddNode().
        editor->SetMarkerAtlas(MarkerAtlas(c.innerHeight, c.top, c.bottom));
        GameObject* node = editor->AddNode();
        engine::Transform* marker = node->transform()->Find(CPathEditorBase::kMarkerName);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->localPosition().y, c.y) << c.innerHeight;
        auto* sprite = marker->gameObject()->GetComponent<UISprite>();
        // The nodes of the earlier cases stay listed, so the newest one's index, and with it the
        // marker's depth, runs from 0 to 3.
        EXPECT_EQ(sprite->depth(), static_cast<int>(editor->GetNodes().size()) - 1);
        EXPECT_EQ(sprite->pivot(), UIWidget::Pivot::Bottom);
    }
}

// The x shift is added before the division: (48 + 24) / 24 = 3, while y is 96 / 24 = 4 and z is 12
// / 24 = 0.5.
TEST_F(PathEditorBaseTest, PointsAreScaledLevelledAndZeroForDestroyedNodes) {
    GameObject* a = Node({0.0f, 24.0f, 0.0f}, 1.0f, 0.0f);
    GameObject* b = Node({48.0f, 96.0f, 12.0f}, 1.0f, 0.0f);
    GameObject* c = Node({96.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    // The follow mode is read from CPathNodeLevel, which joins the CPathNode that AddNode() gave
    // this node.
    b->AddComponent<CPathNodeLevel>()->followMode = 1;
    (void)a;

    const std::vector<Vector3> scaled = editor->GetScaledPoints(24.0f, 0.0f, 0.0f, 24.0f);
    ASSERT_EQ(scaled.size(), 3u);
    EXPECT_EQ(scaled[1], Vector3(3.0f, 4.0f, 0.5f));
    // The ground-following node keeps its x at the first node's height.
    const std::vector<Vector3> levelled = editor->GetLevelledPoints(24.0f, 0.0f, 0.0f, 24.0f);
    // The first node's height is 24 / 24 = 1, and z comes out as 0 instead of 0.5. The next node
    // does not follow the ground and keeps its own height, with x at (96 + 24) / 24 = 5.
    EXPECT_EQ(levelled[1], Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(levelled[2], Vector3(5.0f, 0.0f, 0.0f));

    // A destroyed node keeps its place in the list, so later indices do not move. Its point is
    // plain zero without the shift, which would have made x 1.
    engine::Object::DestroyImmediate(c);
    EXPECT_EQ(editor->GetScaledPoints(24.0f, 0.0f, 0.0f, 24.0f)[2], Vector3(0.0f, 0.0f, 0.0f));
}

// The second node is relative, so the origin is taken off: 130 - 100 = 30 and 60 - 50 = 10. The
// time uses the first speed alone, as the path is open: 0.5 + 16.666666 / 1.
TEST_F(PathEditorBaseTest, TheExportTakesRelativeNodesFromTheOrigin) {
    GameObject* origin = GameObject::Create(std::string(CPathEditorBase::kOriginName));
    origin->transform()->set_localPosition(Vector3(100.0f, 50.0f, 0.0f));
    editor->SetPathName("strike");
    editor->SetPathSecondName("strike2");
    Node({0.0f, 0.0f, 0.0f}, 1.0f, 0.5f);
    Node({130.0f, 60.0f, 0.0f}, 2.0f, 0.0f, 1);
    const TPathRecord record = editor->ExportPath();
    EXPECT_EQ(record.pathName, "strike");
    EXPECT_EQ(record.pathSecondName, "strike2");
    EXPECT_FLOAT_EQ(record.totalTime, 0.5f + 16.666666f);
    ASSERT_EQ(record.nodes.size(), 2u);
    EXPECT_EQ(record.nodes[1].x, 30.0f);
    EXPECT_EQ(record.nodes[1].y, 10.0f);
    EXPECT_EQ(record.nodes[1].speed, 2.0f);
    EXPECT_EQ(record.nodes[1].relative, 1);
    EXPECT_EQ(record.nodes[0].hold, 0.5f);
    EXPECT_EQ(editor->GetOrigin(), origin);
}

// The edits build on each other: 2 and 6 become 3 and 9 by the factor, then 1.5 and 4.5 by
// halving, and at last both take the default 0.25.
TEST_F(PathEditorBaseTest, TheSpeedEditsReachEveryNode) {
    Node({0.0f, 0.0f, 0.0f}, 2.0f, 0.0f);
    Node({1.0f, 0.0f, 0.0f}, 6.0f, 0.0f);
    editor->SetSpeedFactor(1.5f);
    editor->ScaleNodeSpeeds();
    EXPECT_EQ(editor->GetNodes()[1]->GetComponent<CPathNode>()->speed, 9.0f);
    editor->HalveNodeSpeeds();
    EXPECT_EQ(editor->GetNodes()[0]->GetComponent<CPathNode>()->speed, 1.5f);
    editor->SetDefaultSpeed(0.25f);
    editor->SetNodeSpeeds();
    EXPECT_EQ(editor->GetNodes()[1]->GetComponent<CPathNode>()->speed, 0.25f);
    editor->HideNodes();
    EXPECT_FALSE(editor->GetNodes()[0]->activeSelf());
}

// The gizmo colour is global and stays changed after drawing, so it tells whether anything was
// drawn. This works only while the starting colour differs from the editor's path colour.
TEST_F(PathEditorBaseTest, TheGizmoNeedsTwoNodesAndAnEnabledEditor) {
    const engine::Color before(1.0f, 0.0f, 1.0f, 1.0f);
    engine::Gizmos::set_color(before);
    Node({0.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    editor->DrawPathGizmo();
    EXPECT_EQ(engine::Gizmos::color(), before);
    Node({10.0f, 0.0f, 0.0f}, 1.0f, 0.0f);
    editor->set_enabled(false);
    editor->DrawPathGizmo();
    EXPECT_EQ(engine::Gizmos::color(), before);
    editor->set_enabled(true);
    editor->DrawPathGizmo();
    EXPECT_EQ(engine::Gizmos::color(), editor->GetPathColour());
}

// The value is cut, not rounded, and the point and the minus sign count among the five characters:
// 16.666666 gives 16.66, and -123.25 ends on its point.
TEST_F(PathEditorBaseTest, ATextLineCutsTheValueToFiveCharacters) {
    EXPECT_EQ(CPathEditorBase::TextLineOf("time", 16.666666f), "time: 16.66");
    EXPECT_EQ(CPathEditorBase::TextLineOf("speed", 0.5f), "speed: 0.5");
    EXPECT_EQ(CPathEditorBase::TextLineOf("x", -123.25f), "x: -123.");
}

// The object's scale is the size without padding, and the paddings are fractions of the entry's 4
// x 4 rectangle. Rounding halves upwards would make the width 101 instead of 100.
TEST_F(PathEditorBaseTest, ThePaddedSizeAddsThePaddingAndRoundsHalvesToEven) {
    GameObject* obj = GameObject::Create("Figure");
    obj->transform()->set_localScale(Vector3(100.0f, 200.0f, 1.0f));
    GameObject* child = GameObject::Create(std::string(CPathEditorBase::kMainSpriteName));
    child->transform()->SetParent(obj->transform(), false);
    auto* sprite = child->AddComponent<UISprite>();
    auto atlas = std::make_shared<UIAtlas>("Figures");
    UIAtlasSprite entry;
    entry.name = "hero";
    entry.outer = engine::Rect(0.0f, 0.0f, 4.0f, 4.0f);
    entry.paddingLeft = 0.125f;   // + 0.5 -> 100.5 -> 100
    entry.paddingTop = 0.125f;    // + 1.5 -> 201.5 -> 202
    entry.paddingBottom = 0.25f;
    atlas->spriteList().push_back(entry);
    sprite->set_atlas(atlas);
    sprite->set_spriteName("hero");
    EXPECT_EQ(CPathEditorBase::GetPaddedSpriteSize(obj), engine::Vector2(100.0f, 202.0f));

    // A sprite name the atlas does not hold gives a zero size and a log line, not the bare scale
    // of 100 x 200.
    sprite->set_spriteName("missing");
    EXPECT_EQ(CPathEditorBase::GetPaddedSpriteSize(obj), engine::Vector2(0.0f, 0.0f));
    EXPECT_TRUE(Logged(std::string(CPathEditorBase::kNoAtlasEntryText)));
}

}  // namespace
