// The drag-pan view on injected input: its limits from the content's and
// the view's sizes, direct and smooth drags, the view rectangle rule and the
// placing operations.

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "widgets/input/CDragPanView.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// MakeView builds a layer with a picture under it, puts CDragPanView on the layer and runs one
// frame so that the view sets itself up. The tests then drag with injected input or call the
// placing methods, and compare the layer's local position with the target and limits the view
// reports. In direct mode the layer follows the pointer at once; in smooth mode the target moves
// first and a tween brings the layer after it.
class DragPanViewTest : public PointerFixture {
protected:
    CDragPanView* MakeView(Vector3 contentSize, float viewWidth, float viewHeight, std::int32_t mode = 0,
                           bool restrict = false) {
        GameObject* layer = GameObject::Create("Layer");
        GameObject* content = GameObject::Create("Picture");
        content->transform()->SetParent(layer->transform(), false);
        content->transform()->set_localScale(contentSize);
        // Off the origin on purpose, so the limits test can see the view put its content back to
        // (0, 0, 0).
        content->transform()->set_localPosition(Vector3(7, 7, 0));
        auto* view = layer->AddComponent<CDragPanView>();
        view->content = content;
        view->viewWidth = viewWidth;
        view->viewHeight = viewHeight;
        view->mode = mode;
        view->restrictToView = restrict;
        // The sizes and the mode have to be set before this frame, in which the view works out its
        // limits.
        Frame();
        return view;
    }
    // The layer carries the view and is what moves; the picture only goes along as its child.
    static Vector3 At(const CDragPanView* view) { return view->transform()->localPosition(); }
};

TEST_F(DragPanViewTest, TheLimitsComeFromTheContentBeyondTheView) {
    struct TCase {
        Vector3 content;
        float minX, maxX, minY, maxY;
    };
    // Each limit is half of what the content has beyond the view: (800 - 400) / 2 = 200 and (600 -
    // 400) / 2 = 100. Content of 300 in a view of 400 gives 0 and not -50.
    const TCase cases[] = {
        {{800, 600, 1}, -200, 200, -100, 100},
        {{300, 600, 1}, 0, 0, -100, 100},  // narrower than the view: x keeps its limits
        {{400, 400, 1}, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        CDragPanView* view = MakeView(c.content, 400, 400);
        EXPECT_FLOAT_EQ(view->GetMinX(), c.minX) << c.content.x;
        EXPECT_FLOAT_EQ(view->GetMaxX(), c.maxX) << c.content.x;
        EXPECT_FLOAT_EQ(view->GetMinY(), c.minY) << c.content.y;
        EXPECT_FLOAT_EQ(view->GetMaxY(), c.maxY) << c.content.y;
        GameObject* content = view->content.get();
        EXPECT_EQ(content->transform()->localPosition(), Vector3(0, 0, 0));
        ASSERT_NE(content->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(content->GetComponent<engine::BoxCollider>()->size(), Vector3(c.content.x, c.content.y, 1));
    }
}

TEST_F(DragPanViewTest, ADirectDragFollowsThePointerWithinTheLimits) {
    CDragPanView* view = MakeView({800, 600, 1}, 400, 400);
    Press(0, 0);
    HoldAt(50, 30);
    EXPECT_EQ(At(view), Vector3(50, 30, 0));
    HoldAt(400, -300);  // far past both limits
    EXPECT_EQ(At(view), Vector3(200, -100, 0));
    Release(400, -300);
    HoldAt(0, 0);  // no button: nothing moves
    EXPECT_EQ(At(view), Vector3(200, -100, 0));
}

TEST_F(DragPanViewTest, OutsideTheViewADirectDragKeepsItsLastPointAndThenJumps) {
    CDragPanView* view = MakeView({800, 600, 1}, 400, 400, CDragPanView::kModeDirect, true);
    // A view of 400 by 400 reaches 200 to each side of the centre, so x = 300 lies outside it.
    Press(300, 0);  // outside the view rectangle
    HoldAt(300, 50);
    EXPECT_EQ(At(view), Vector3(0, 0, 0));
    EXPECT_EQ(view->GetLastPointer(), Vector3(300, 0, 0));
    // 150 - 300 = -150, which is within the limit of -200. The move made outside was not stored,
    // so its 50 in y leaves no trace.
    HoldAt(150, 0);  // inside: the whole way from (300, 0)
    EXPECT_EQ(At(view), Vector3(-150, 0, 0));
}

TEST_F(DragPanViewTest, ASmoothDragTweensTowardsATargetThatIgnoresTheViewRectangle) {
    CDragPanView* view = MakeView({800, 600, 1}, 400, 400, CDragPanView::kModeSmooth, true);
    Press(300, 0);
    // Both points are outside the view rectangle and the restriction is on, yet the target still
    // moves by 340 - 300 = 40.
    HoldAt(340, 0);
    Release(340, 0);
    EXPECT_FLOAT_EQ(view->GetTargetX(), 40.0f);
    // The release does not stop the tween, which needs this time to bring the layer to the target.
    Seconds(0.4);
    EXPECT_NEAR(At(view).x, 40.0f, 1e-3f);
}

TEST_F(DragPanViewTest, PlacingClampsOrMovesFreelyAndPullsTheTarget) {
    CDragPanView* view = MakeView({800, 600, 1}, 400, 400);
    view->SetPositionClamped(500, -20);
    EXPECT_EQ(At(view), Vector3(200, -20, 0));
    // MoveTo puts the layer past the limits as asked, but the target is clamped: -350 becomes -200
    // and 150 becomes 100.
    view->MoveTo(-350, 150);
    EXPECT_EQ(At(view), Vector3(-350, 150, 0));
    EXPECT_FLOAT_EQ(view->GetTargetX(), -200.0f);
    EXPECT_FLOAT_EQ(view->GetTargetY(), 100.0f);
    // The edge itself counts as inside, here at a corner; half a unit further is outside.
    EXPECT_TRUE(view->IsInsideView(200, -200));
    EXPECT_FALSE(view->IsInsideView(200.5f, 0));
}

}  // namespace
