/*
 * Steps a spring on a clipped panel once to catch it under way, then for three seconds to see it
 * arrive, call back once and switch itself off.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIPanel.h"

using namespace engine;

class SpringPanelTest : public ToolkitFixture {};

TEST_F(SpringPanelTest, SpringPanelArrivesAndRunsItsCallbackOnce) {
    GameObject* go = GameObject::Create("Panel");
    UIPanel* panel = go->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kAlphaClip);
    panel->set_clipRange(Vector4(0, 0, 100, 100));
    SpringPanel* sp = SpringPanel::Begin(go, Vector3(0, 120, 0), 10);
    int finished = 0;
    sp->onFinished = [&] { ++finished; };
    Frame();
    const float early = go->transform()->localPosition().y;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 120.0f);
    Seconds(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 120, 0));
    // The clip centre moves against the panel, 0 - 120 = -120, so the window stays in place while
    // its content slides.
    EXPECT_NEAR(panel->clipRange().y, -120.0f, 0.001f);
    EXPECT_FALSE(sp->enabled());
}
