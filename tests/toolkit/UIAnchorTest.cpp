/*
 * Places an object at the top right corner of the screen and checks that it sleeps while nothing
 * changes, yet follows each change within one frame. The cases run on one scene and are not
 * undone, so each starts from what the last one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ToolkitFixture.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIAnchor.h"

using namespace engine;

class UIAnchorTest : public ToolkitFixture {};

TEST_F(UIAnchorTest, AStandingAnchorSleepsAndEachChangeOfItsPlaceIsTakenInThatFrame) {
    UICamera* dispatcher = MakeCamera();
    Camera* cam = dispatcher->cachedCamera();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Anchored");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->set_position({0, 0, 10});
    UIAnchor* anchor = go->AddComponent<UIAnchor>();
    anchor->side = UIAnchor::Side::TopRight;
    anchor->pixelOffset = Vector2(-20, -10);
    // Where the anchor stands on the screen: the top right corner less its offset.
    const auto expectPlaced = [&] {
        // Going through the camera gives screen pixels, so one check holds for every view: (1004,
        // 758) at 1024 × 768 and (780, 590) at 800 × 600.
        const Vector3 at = cam->WorldToScreenPoint(go->transform()->position());
        EXPECT_NEAR(at.x, static_cast<float>(Screen::width()) - 20.0f, 0.01f);
        EXPECT_NEAR(at.y, static_cast<float>(Screen::height()) - 10.0f, 0.01f);
        EXPECT_NEAR(go->transform()->position().z, 10.0f, 0.01f) << "the depth is kept";
    };
    Frames(2);
    expectPlaced();
    ASSERT_TRUE(anchor->updateAsleep());

    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"it is moved", [&] { go->transform()->set_localPosition({5, 5, 10}); }},
        {"its parent moves", [&] { parent->transform()->set_position({40, -30, 0}); }},
        {"the camera moves", [&] { cam->transform()->set_position({100, 50, -100}); }},
        {"the camera's view widens", [&] { cam->set_orthographicSize(500.0f); }},
        {"the screen changes", [&] { Screen::SetResolution(800, 600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is made while the anchor sleeps, so it has to wake for the very next frame.
        c.change();
        Frame();
        expectPlaced();
        // A second frame without a change lets the anchor fall asleep again before the next case.
        Frame();
        EXPECT_TRUE(anchor->updateAsleep());
    }
}
