// The clip scaler scales a clipping panel's range around its centre and puts
// it back; a panel that does not clip is dropped.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "toolkit/UIPanel.h"
#include "widgets/CPanelClipScaler.h"

// Scales a soft-clipped panel's range through a scaler and checks that Restore puts it back. Every
// test starts from centre (10, 20) and size 200 × 100, with x and y holding the centre and z and w
// the size. The order is Attach, Capture, then scaling, since Restore returns to the range that
// Capture saw.
class PanelClipScalerTest : public CoreFixture {
protected:
    UIPanel* ClipPanel(int clipping) {
        auto* p = engine::GameObject::Create("Clipped")->AddComponent<UIPanel>();
        p->set_clipping(clipping);
        p->set_clipRange(engine::Vector4(10, 20, 200, 100));
        return p;
    }
};

TEST_F(PanelClipScalerTest, ScalingWorksOnTheAxesItsModeAllows) {
    struct Case {
        const char* name;
        bool perAxis;
        void (*act)(CPanelClipScaler&);
        engine::Vector4 expected;
    };
    // With perAxis set, ScaleWidth and ScaleHeight work and ScaleBoth does nothing; without it, it
    // is the other way round. The refused cases use a factor of 3, so a call let through would
    // show at once as 600 or 300.
    const Case cases[] = {
        {"width then height", true, [](CPanelClipScaler& s) { s.ScaleWidth(0.5f); s.ScaleHeight(2.0f); },
         {10, 20, 100, 200}},
        {"both together", false, [](CPanelClipScaler& s) { s.ScaleBoth(1.5f); }, {10, 20, 300, 150}},
        {"both is refused per axis", true, [](CPanelClipScaler& s) { s.ScaleBoth(3.0f); }, {10, 20, 200, 100}},
        {"an axis is refused together", false, [](CPanelClipScaler& s) { s.ScaleWidth(3.0f); },
         {10, 20, 200, 100}},
        {"height back, width kept", true, [](CPanelClipScaler& s) { s.ScaleWidth(0.5f); s.ScaleHeight(2.0f); s.RestoreHeight(); },
         {10, 20, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIPanel* p = ClipPanel(UIPanel::kSoftClip);
        CPanelClipScaler scaler;
        scaler.perAxis = c.perAxis;
        scaler.Attach(p->gameObject());
        scaler.Capture();
        c.act(scaler);
        EXPECT_EQ(p->clipRange(), c.expected);
        scaler.Restore();
        EXPECT_EQ(p->clipRange(), engine::Vector4(10, 20, 200, 100));
        EXPECT_EQ(scaler.GetCurrent(), scaler.GetInitial());
    }
}

TEST_F(PanelClipScalerTest, APanelThatDoesNotClipIsDropped) {
    UIPanel* p = ClipPanel(UIPanel::kNone);
    CPanelClipScaler scaler;
    scaler.perAxis = true;
    scaler.Attach(p->gameObject());
    EXPECT_FALSE(scaler.HasNoPanel());
    // Attach accepts the panel whatever its clipping; it is Capture that looks at the mode and
    // lets the panel go. The scaling and Restore after it must then leave the range alone.
    scaler.Capture();
    EXPECT_TRUE(scaler.HasNoPanel());
    scaler.ScaleWidth(0.5f);
    scaler.Restore();
    EXPECT_EQ(p->clipRange(), engine::Vector4(10, 20, 200, 100));
    scaler.Attach(nullptr);
    EXPECT_TRUE(scaler.HasNoPanel());
}
