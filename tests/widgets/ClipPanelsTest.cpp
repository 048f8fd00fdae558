// The screen clip panel trims its content to the bounds every frame; the
// clip to reference cuts, restores or disables its panel against a
// reference panel. Both measure in the UI anchor's space, so the panels of
// these tests sit under the anchor.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/media/Camera.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CPanelClipToReference.h"
#include "widgets/CScreenClipPanel.h"

namespace {

// Sets a 1024 × 768 screen and a camera with the anchor under it, the space the panels are
// measured in. A test builds its panels under the anchor, runs Frame() so that the component acts,
// then reads the panel's enabled flag and clip range. The helpers keep the newest panel in a
// member, and panels from earlier loop passes stay in the scene, so the checks have to follow
// their own build.
class ClipPanelsTest : public CoreFixture {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1024, 768);
        auto* camera = engine::GameObject::Create(std::string(AppGlobals::kMainCameraName));
        camera->AddComponent<engine::Camera>();
        anchor = engine::GameObject::Create(std::string(AppGlobals::kUIAnchorName));
        anchor->AddComponent<UIAnchor>();
        anchor->transform()->SetParent(camera->transform(), false);
        ASSERT_EQ(AppGlobals::GetUIAnchorTransform(), anchor->transform());
    }

    // A clip range holds centre x, centre y, width and height in the panel's own space: {0, 0,
    // 200, 100} on a panel at x = 480 spans 380 to 580 on the anchor. Parenting without keeping
    // the world position makes the given place the plain offset from the anchor.
    UIPanel* Panel(const char* name, engine::Vector3 at, engine::Vector4 clip) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(anchor->transform(), false);
        go->transform()->set_localPosition(at);
        auto* panel = go->AddComponent<UIPanel>();
        panel->set_clipping(UIPanel::kAlphaClip);
        panel->set_clipRange(clip);
        return panel;
    }
    // A clip panel window whose content is 200 × 100, at x on the anchor.
    CScreenClipPanel* ClipWindow(float x, float y = 0.0f) {
        panel = Panel("Clip", {x, y, 0}, {0, 0, 200, 100});
        engine::GameObject* content = engine::GameObject::Create(std::string(CScreenClipPanel::kContentChildName));
        content->transform()->SetParent(panel->transform(), false);
        content->transform()->set_localScale({200, 100, 1});
        content->AddComponent<UISprite>();
        // Added last, so that the clipped panel and the content child, which goes by a fixed name,
        // are already there when the component first runs.
        return panel->gameObject()->AddComponent<CScreenClipPanel>();
    }

    engine::GameObject* anchor = nullptr;
    UIPanel* panel = nullptr;
};

// The ranges come out of float arithmetic on transforms, hence a tolerance instead of equality.
void ExpectClip(const UIPanel* panel, engine::Vector4 expected) {
    const engine::Vector4& c = panel->clipRange();
    EXPECT_NEAR(c.x, expected.x, 1e-3f);
    EXPECT_NEAR(c.y, expected.y, 1e-3f);
    EXPECT_NEAR(c.z, expected.z, 1e-3f);
    EXPECT_NEAR(c.w, expected.w, 1e-3f);
}

TEST_F(ClipPanelsTest, TheScreenClipPanelCutsTheOverflowTowardTheBoundsCentre) {
    struct TCase {
        float x, y;
        bool enabled;
        engine::Vector4 clip;
    };
    // The screen reaches 512 to each side and 384 up and down. At x = 480 the right edge lies at
    // 580, 68 too far: the width drops to 200 - 68 = 132 and the centre moves by the whole 68, not
    // by half of it. At y = 350 the top edge is 400, 16 too far, giving 84 and -16. At x = 800
    // even the left edge, 700, is outside, so the panel is disabled and its range left as it was.
    const TCase cases[] = {
        {0, 0, true, {0, 0, 200, 100}},
        {480, 0, true, {-68, 0, 132, 100}},
        {-480, 0, true, {68, 0, 132, 100}},
        {0, 350, true, {0, -16, 200, 84}},
        {800, 0, false, {0, 0, 200, 100}},
        {0, -700, false, {0, 0, 200, 100}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ClipWindow(c.x, c.y);
        Frame();
        EXPECT_EQ(panel->enabled(), c.enabled);
        ExpectClip(panel, c.clip);
    }
}

TEST_F(ClipPanelsTest, TheBoundsTakeTheAbsoluteSizeAndAPanelWithoutClippingOrRangeIsNeverTouched) {
    CScreenClipPanel* window = ClipWindow(150);
    Frame();
    // Bounds of width -400 count as 400 and reach to x = 200. The window's right edge is at 150 +
    // 100 = 250, so 50 is cut: width 150, centre -50. Under the screen's own 512 the frame before
    // had nothing to cut.
    window->SetBounds(0, 0, -400, 768);
    Frame();
    ExpectClip(panel, {-50, 0, 150, 100});

    struct TCase {
        const char* what;
        int clipping;
        engine::Vector4 range;
    };
    for (const TCase& c : {TCase{"clipping off", UIPanel::kNone, {5, 5, 200, 100}},
                           TCase{"zero width", UIPanel::kAlphaClip, {5, 5, 0, 100}},
                           TCase{"zero height", UIPanel::kAlphaClip, {5, 5, 200, 0}}}) {
        SCOPED_TRACE(c.what);
        // At x = 900 the window starts at 800, wholly past the bounds, so a panel that took part
        // in the trim would be disabled. Staying enabled with an unchanged range after two frames
        // shows that it was passed over.
        ClipWindow(900);
        panel->set_clipping(c.clipping);
        panel->set_clipRange(c.range);
        Frame();
        Frame();
        EXPECT_TRUE(panel->enabled());
        ExpectClip(panel, c.range);
    }
}

TEST_F(ClipPanelsTest, WithoutTheAnchorTheTrimIsLoggedAndTheGameGoesOn) {
    ClipWindow(480);
    // Only the component goes; the object with the anchor's name stays. The lookup thus has to
    // fail for want of the component, and the range must keep its full size.
    engine::Object::DestroyImmediate(anchor->GetComponent<UIAnchor>());
    Frame();
    ExpectClip(panel, {0, 0, 200, 100});
    bool logged = HasLine("the UI anchor is missing");
    // Also accepts the message as a part of a longer console line.
    for (const std::string& line : console) logged = logged || line.find("the UI anchor is missing") != std::string::npos;
    EXPECT_TRUE(logged) << "the failure is logged";
}

// Adds a second panel to measure against. Make() builds both and runs the first frame, in which
// the component takes its initial clip; MoveTo() then shifts the own panel and runs one more frame
// for the update to see it.
class ClipToReferenceTest : public ClipPanelsTest {
protected:
    // The reference spans (-200, 150) to (200, -150); the own panel is 100 × 60.
    CPanelClipToReference* Make(engine::Vector3 at, bool autoUpdate = true) {
        UIPanel* ref = Panel("Viewport", {0, 0, 0}, {0, 0, 400, 300});
        own = Panel("Own", at, {0, 0, 100, 60});
        auto* clip = own->gameObject()->AddComponent<CPanelClipToReference>();
        // Reference and flag are set before the first frame, because with autoUpdate off the
        // measurement at start is the only one.
        clip->reference = ref;
        clip->autoUpdate = autoUpdate;
        Frame();
        return clip;
    }
    void MoveTo(engine::Vector3 at) {
        own->transform()->set_localPosition(at);
        Frame();
    }
    UIPanel* own = nullptr;
};

TEST_F(ClipToReferenceTest, EachPlaceGetsItsClipRange) {
    struct TCase {
        const char* what;
        engine::Vector3 at;
        std::int32_t state;
        bool enabled;
        engine::Vector4 clip;
    };
    // Here the centre moves by half the cut, so the uncut edge stays in place. At y = -140 the
    // panel runs from -110 to -170 and the reference ends at -150: 40 units remain, centred on
    // -130, which is 10 above the panel's own centre. At x = -180 it runs from -230 to -130, of
    // which -200 to -130 remains: width 70, centre 15.
    const TCase cases[] = {
        {"inside keeps the initial clip", {0, 0, 0}, CPanelClipToReference::kInside, true, {0, 0, 100, 60}},
        // The lower third below: the visible part runs from the reference's bottom to the own top.
        {"the bottom edge is the reference's", {0, -140, 0}, CPanelClipToReference::kPartial, true,
         {0, 10, 100, 40}},
        {"the top edge is the reference's", {0, 140, 0}, CPanelClipToReference::kPartial, true, {0, -10, 100, 40}},
        {"the left edge is the reference's", {-180, 0, 0}, CPanelClipToReference::kPartial, true,
         {15, 0, 70, 60}},
        {"bottom and right at once: only the right edge is cut", {180, -140, 0}, CPanelClipToReference::kPartial,
         true, {-15, 0, 70, 60}},
        {"wholly right is disabled", {300, 0, 0}, CPanelClipToReference::kOutside, false, {0, 0, 100, 60}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.at);
        CPanelClipToReference* clip = own->GetComponent<CPanelClipToReference>();
        EXPECT_EQ(clip->GetState(), c.state);
        EXPECT_EQ(own->enabled(), c.enabled);
        ExpectClip(own, c.clip);
        // A second frame must give the same range. Measuring from the already cut one, which ends
        // exactly at the reference's edge, could lose the cut again.
        Frame();
        ExpectClip(own, c.clip);
    }
}

TEST_F(ClipToReferenceTest, APanelThatLeavesAndReturnsGetsItsInitialClipBack) {
    CPanelClipToReference* clip = Make({0, 0, 0});
    MoveTo({0, -140, 0});
    ExpectClip(own, {0, 10, 100, 40});
    MoveTo({300, 0, 0});
    EXPECT_FALSE(own->enabled());
    // The previous state is the one before the last change, here the cut at the bottom edge.
    EXPECT_EQ(clip->GetPreviousState(), CPanelClipToReference::kPartial);
    MoveTo({0, 0, 0});
    EXPECT_TRUE(own->enabled());
    // The full 60 units of height return although the last visible range was cut to 40, so the
    // initial range has to be kept apart from the current one.
    ExpectClip(own, {0, 0, 100, 60});
    EXPECT_EQ(clip->GetState(), CPanelClipToReference::kInside);
}

TEST_F(ClipToReferenceTest, WithAutoUpdateOffNothingChangesAfterTheStart) {
    Make({0, -140, 0}, false);
    ExpectClip(own, {0, 10, 100, 40});
    MoveTo({300, 0, 0});
    MoveTo({0, 0, 0});
    EXPECT_TRUE(own->enabled());
    // The range is the telling check: with updates running, the panel would also be enabled again
    // at the origin, but with its full {0, 0, 100, 60}.
    ExpectClip(own, {0, 10, 100, 40});
}

TEST_F(ClipToReferenceTest, WithoutAReferenceTheRectangleStaysAtZero) {
    own = Panel("Own", {0, 0, 0}, {0, 0, 100, 60});
    auto* clip = own->gameObject()->AddComponent<CPanelClipToReference>();
    Frame();
    EXPECT_EQ(clip->GetRefRect(), engine::Vector4());
    // Every side of a 100 × 60 panel round the origin passes the zero rectangle, which it overlaps.
    EXPECT_EQ(clip->GetState(), CPanelClipToReference::kPartial);
}

}  // namespace
