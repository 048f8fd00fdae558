// The small panel components: the straight-line mover, the slot payload,
// the clip-height tween and the edge clipper against its bounding strip.

#include <gtest/gtest.h>

#include "engine/math/Vector4.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "support/WorldFixture.h"
#include "engine/media/Texture2D.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CClipHeightTween.h"
#include "widgets/CLinearMover.h"
#include "widgets/CPanelEdgeClipper.h"
#include "widgets/CSlotPayload.h"

namespace {

using engine::Vector3;

class PanelComponentsTest : public testing_support::WorldFixture {};

TEST_F(PanelComponentsTest, TheMoverWalksTheLineAndEndsExactlyOnItsEnd) {
    engine::GameObject* go = engine::GameObject::Create("Piece");
    go->transform()->set_localPosition(Vector3(7, 7, 9));
    auto* mover = go->AddComponent<CLinearMover>();
    Frame();  // its start resets it
    // The arguments are start x and y, end x and y, and seconds. From (10, 20) to (30, -20) in 1 s
    // the speeds are (30 - 10) / 1 = 20 and (-20 - 20) / 1 = -40. The piece's earlier place, (7,
    // 7), plays no part.
    mover->MoveTo(10, 20, 30, -20, 1.0);
    EXPECT_DOUBLE_EQ(mover->velocityX, 20.0);
    EXPECT_DOUBLE_EQ(mover->velocityY, -40.0);
    // Half the time gives x = 10 + 20 × 0.5 = 20 and y = 20 - 40 × 0.5 = 0. The y tolerance is
    // twice that of x because y moves twice as fast, so a frame more or less shifts it twice as
    // far.
    Seconds(0.5);
    EXPECT_NEAR(go->transform()->localPosition().x, 20.0f, 0.5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1.0f);
    EXPECT_EQ(go->transform()->localPosition().z, 0.0f) << "z is always 0";
    EXPECT_TRUE(mover->IsMoving());
    // Two frames of 0.3 s bring the total to 1.1 s. Unclamped, the speeds would carry the piece to
    // about (32, -24), so the exact comparison proves that the end is set and not summed up.
    Frames(2, 0.3);  // the last frame comes late: it lands on the end, not beyond
    EXPECT_EQ(go->transform()->localPosition(), Vector3(30, -20, 0));
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(PanelComponentsTest, AMoveToItsOwnPlaceStaysAndStopsAfterItsTime) {
    engine::GameObject* go = engine::GameObject::Create("Piece");
    auto* mover = go->AddComponent<CLinearMover>();
    Frame();
    // Start and end are equal, so both speeds are 0 and the position can't tell when the move is
    // over. Only the time can: it still moves at 0.1 s and has stopped at 0.25 s, past its 0.2 s.
    mover->MoveTo(5, 5, 5, 5, 0.2);
    Seconds(0.1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 5, 0));
    EXPECT_TRUE(mover->IsMoving());
    Seconds(0.15);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 5, 0));
}

TEST_F(PanelComponentsTest, ThePayloadKnowsItsObjectAndCopiesItsSlotWhole) {
    engine::GameObject* go = engine::GameObject::Create("Cell");
    auto* payload = go->AddComponent<CSlotPayload>();
    EXPECT_EQ(payload->GetOwnerObject(), go);
    TItemSlot slot;
    slot.ItemId = 301;
    slot.Name = "Lamp";
    payload->SetSlot(slot);
    // Changing the local slot after SetSlot shows that the payload holds its own copy and not a
    // reference to the caller's.
    slot.Name = "changed";
    EXPECT_EQ(payload->GetSlot().Name, "Lamp");
    EXPECT_EQ(payload->GetSlot().ItemId, 301);
}

TEST_F(PanelComponentsTest, TheClipHeightOpensOverItsDurationAndHoldsItsEnd) {
    engine::GameObject* go = engine::GameObject::Create("Pose");
    // Duration, start height and end height: 2 s from 0 to 100, so 1 s in the height (w) is about
    // 50. The object has no panel yet, which lets the test see that Attach adds one.
    CClipHeightTween* tween = CClipHeightTween::Attach(go, 2.0f, 0.0f, 100.0f);
    ASSERT_NE(tween, nullptr);
    ASSERT_NE(go->GetComponent<UIPanel>(), nullptr) << "a panel is added";
    EXPECT_EQ(CClipHeightTween::Attach(go, 2.0f, 0.0f, 100.0f), tween) << "one component per object";
    Seconds(1.0);
    const engine::Vector4 half = go->GetComponent<UIPanel>()->clipRange();
    EXPECT_NEAR(half.w, 50.0f, 1.0f);
    EXPECT_EQ(half.x, 0.0f);
    EXPECT_EQ(half.z, 0.0f) << "the whole screen width";
    // The clock is now at 3 s, one second past the duration. The height must be exactly 100, where
    // an unclamped tween would have reached 150.
    Seconds(2.0);
    EXPECT_EQ(go->GetComponent<UIPanel>()->clipRange().w, 100.0f);
    EXPECT_TRUE(tween->running) << "it keeps applying the end height";
}

// A 512 × 384 screen (scale 1) seen by a main camera that maps one world
// unit to one pixel, world (0, 0) at the screen's centre.
class EdgeClipperTest : public testing_support::WorldFixture {
protected:
    EdgeClipperTest() {
        engine::Screen::SetResolution(512, 384);
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->transform()->set_position(Vector3(0, 0, -100));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->set_orthographic(true);
        // The orthographic size is half the height of the view, so 384 / 2 = 192 makes one world
        // unit one pixel. The strip and clip numbers below all rest on this.
        cam->set_orthographicSize(192.0f);
        cam->set_nearClipPlane(0.1f);
        cam->set_farClipPlane(1000.0f);
    }
    // A clipper at world x (screen x = x + 256) whose measured size is 100 × 40.
    // It measures only once its position differs from the zero it starts with.
    CPanelEdgeClipper* MakeClipper(float x) {
        engine::GameObject* go = engine::GameObject::Create("Cell");
        go->AddComponent<UIPanel>();
        engine::GameObject* child = engine::GameObject::Create(std::string(CPanelEdgeClipper::kMeasureChildName));
        child->transform()->SetParent(go->transform(), false);
        // The child's scale is what gives the clipper its measured size of 100 × 40, so the
        // expected clips change with it.
        child->transform()->set_localScale(Vector3(100, 40, 1));
        auto* sprite = child->AddComponent<UISprite>();
        auto tex = std::make_shared<engine::Texture2D>(4, 4);
        sprite->set_atlas(UIAtlas::FromDescription(
            "Atlas", R"({"texture":"t","sprites":[{"name":"s","x":0,"y":0,"w":4,"h":4}]})", tex));
        sprite->set_spriteName("s");
        go->transform()->set_position(Vector3(x, 0, 0));
        auto* clipper = go->AddComponent<CPanelEdgeClipper>();
        // The clip is only set during a frame. Without this one the caller would read the panel's
        // range before any measuring.
        Frame();
        return clipper;
    }
    // A bounding panel whose strip spans screen x 156 to 356.
    void SetStrip() {
        engine::GameObject* go = engine::GameObject::Create("List");
        auto* panel = go->AddComponent<UIPanel>();
        panel->set_clipRange(engine::Vector4(0, 0, 200, 100));
        // The bounding panel is set on the class, not on one clipper, so it holds for each clipper
        // made afterwards.
        CPanelEdgeClipper::SetBoundingPanel(panel);
    }
    static engine::Vector4 Clip(const CPanelEdgeClipper* c) { return c->panel.get()->clipRange(); }
};

TEST_F(EdgeClipperTest, WithoutABoundingPanelTheStripIsTheWholeScreen) {
    EXPECT_EQ(CPanelEdgeClipper::GetBoundingPanel(), nullptr);
    EXPECT_EQ(CPanelEdgeClipper::GetStripLeft(), 0.0f);
    EXPECT_EQ(CPanelEdgeClipper::GetStripRight(), 512.0f);
    // World x is 1 because a clipper at the zero position would not measure. It spans screen x 207
    // to 307, well inside 0 to 512, and keeps its full size.
    CPanelEdgeClipper* inside = MakeClipper(1);
    EXPECT_EQ(Clip(inside), engine::Vector4(0, 0, 100, 40));
}

TEST_F(EdgeClipperTest, TheClipIsCutWhereTheObjectLeavesTheStrip) {
    SetStrip();
    EXPECT_NEAR(CPanelEdgeClipper::GetStripLeft(), 156.0f, 1e-3f);
    EXPECT_NEAR(CPanelEdgeClipper::GetStripRight(), 356.0f, 1e-3f);
    struct Case {
        const char* what;
        float worldX;
        engine::Vector4 clip;
    };
    // At world 60 the clipper spans screen x 266 to 366, 10 past the strip's right edge at 356.
    // The width drops to 90 and the centre moves by half the cut, to -5, so the left edge stays in
    // place. At world -400 it spans -194 to -94, and the cut from 156 is 350: the centre moves by
    // 175, and the width, which would be -250, is held at kMinWidth.
    const Case cases[] = {
        {"inside", 1, {0, 0, 100, 40}},
        // screen x 206: its left edge (156 - 10) lies 10 beyond the strip
        {"10 beyond the left edge", -60, {5, 0, 90, 40}},
        {"10 beyond the right edge", 60, {-5, 0, 90, 40}},
        {"entirely outside", -400, {175, 0, CPanelEdgeClipper::kMinWidth, 40}},
    };
    for (const Case& c : cases) {
        CPanelEdgeClipper* clipper = MakeClipper(c.worldX);
        const engine::Vector4 got = Clip(clipper);
        EXPECT_NEAR(got.x, c.clip.x, 1e-2f) << c.what;
        EXPECT_EQ(got.y, c.clip.y) << c.what;
        EXPECT_NEAR(got.z, c.clip.z, 1e-3f) << c.what;
        EXPECT_EQ(got.w, c.clip.w) << c.what;
    }
}

}  // namespace
