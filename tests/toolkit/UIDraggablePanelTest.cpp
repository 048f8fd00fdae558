#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/UITools.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

using namespace engine;

class UIDraggablePanelTest : public ToolkitFixture {};

namespace {

// A clipped panel 200 × 100 at the origin with a 200 × 300 column of content
// whose top edge is the clip's top edge.
struct ScrollView {
    GameObject* panelGo;
    UIPanel* panel;
    UIDraggablePanel* drag;
    GameObject* content;
};

ScrollView MakeScrollView() {
    ScrollView v;
    v.panelGo = GameObject::Create("Scroll");
    v.panel = v.panelGo->AddComponent<UIPanel>();
    v.panel->set_clipping(UIPanel::kSoftClip);
    v.panel->set_clipRange(Vector4(0, 0, 200, 100));
    v.drag = v.panelGo->AddComponent<UIDraggablePanel>();
    v.drag->scale = Vector3(0, 1, 0);
    v.content = UITools::AddChild(v.panelGo);
    v.content->set_name("Content");
    UISprite* s = v.content->AddComponent<UISprite>();
    s->set_pivot(UIWidget::Pivot::Top);
    v.content->transform()->set_localPosition(Vector3(0, 50, 0));
    v.content->transform()->set_localScale(Vector3(200, 300, 1));
    UITools::AddWidgetCollider(v.content);
    v.content->AddComponent<UIDragPanelContents>();
    return v;
}

}  // namespace

TEST_F(UIDraggablePanelTest, DraggedPastItsTopTheContentSpringsBackWithinTheClip) {
    MakeCamera();
    ScrollView v = MakeScrollView();
    Frame();
    v.drag->ResetPosition();
    const float startY = v.panelGo->transform()->localPosition().y;

    // Drag the content down by 80: past the top of its travel.
    input->MouseMove(At(0, 0));
    input->MouseDown(0, At(0, 0));
    Frame();
    for (int y = -10; y >= -80; y -= 10) {
        input->MouseMove(At(0, static_cast<float>(y)));
        Frame();
    }
    EXPECT_LT(v.panelGo->transform()->localPosition().y, startY - 40);
    input->MouseUp(0, At(0, -80));
    Frame();
    SpringPanel* spring = v.panelGo->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    Seconds(2.0);
    EXPECT_FALSE(spring->enabled());
    EXPECT_NEAR(v.panelGo->transform()->localPosition().y, startY, 0.01f);
    // The clip range moved back with the panel: the content's top meets the clip's top again.
    EXPECT_NEAR(v.panel->clipRange().y, 0.0f, 0.01f);
}

TEST_F(UIDraggablePanelTest, RestrictWithinBoundsInstantlyPullsContentBack) {
    ScrollView v = MakeScrollView();
    Frame();
    v.drag->ResetPosition();
    const float startY = v.panelGo->transform()->localPosition().y;
    v.drag->MoveRelative(Vector3(0, -60, 0));  // above the top of the travel
    EXPECT_TRUE(v.drag->RestrictWithinBounds(true));
    EXPECT_NEAR(v.panelGo->transform()->localPosition().y, startY, 0.001f);
    EXPECT_FALSE(v.drag->RestrictWithinBounds(true));
}
