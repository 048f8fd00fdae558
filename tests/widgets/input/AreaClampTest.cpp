// The area clamp: while enabled it pulls its object's local place back into
// its area after the frame's moves, keeping the depth; disabled, or without
// an area, it lets the object go anywhere.

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "widgets/input/CAreaClamp.h"

namespace {

using engine::Vector3;

class AreaClampTest : public testing_support::WorldFixture {};

TEST_F(AreaClampTest, AnEnabledClampKeepsTheObjectInsideItsArea) {
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    CAreaClamp* clamp = cell->AddComponent<CAreaClamp>();
    clamp->Init();
    // x from -212.5 to 172.5, y from -203.5 to -71.5.
    clamp->SetArea(engine::Vector2(-20.0f, -137.5f), engine::Vector2(385.0f, 132.0f));
    struct TCase {
        Vector3 place;
        bool enabled;
        Vector3 kept;
    };
    const TCase cases[] = {
        {{-100.0f, -137.5f, -6.0f}, true, {-100.0f, -137.5f, -6.0f}},
        {{300.0f, -137.5f, -6.0f}, true, {172.5f, -137.5f, -6.0f}},
        {{-300.0f, 0.0f, -6.0f}, true, {-212.5f, -71.5f, -6.0f}},
        {{0.0f, -400.0f, 2.0f}, true, {0.0f, -203.5f, 2.0f}},
        {{300.0f, 0.0f, -6.0f}, false, {300.0f, 0.0f, -6.0f}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place.x << "," << c.place.y << (c.enabled ? " on" : " off"));
        clamp->set_enabled(c.enabled);
        cell->transform()->set_localPosition(c.place);
        Frame();
        EXPECT_EQ(cell->transform()->localPosition(), c.kept);
    }

    clamp->set_enabled(true);
    clamp->Init();
    cell->transform()->set_localPosition(Vector3(900.0f, 900.0f, 0.0f));
    Frame();
    EXPECT_EQ(cell->transform()->localPosition(), Vector3(900.0f, 900.0f, 0.0f)) << "no area: nothing kept";
}

}  // namespace
