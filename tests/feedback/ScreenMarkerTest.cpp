// The screen marker: it stands where the followed object shows on the
// screen, seen through the UI camera, keeps its own depth, follows the object
// frame by frame and stays put while the object is behind the world camera.

#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CScreenMarker.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

class ScreenMarkerTest : public testing_support::WorldFixture {
protected:
    static engine::Camera* Camera(const char* name, float size) {
        engine::Camera* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(size);
        camera->set_nearClipPlane(0.1f);
        camera->set_farClipPlane(1000.0f);
        return camera;
    }
};

TEST_F(ScreenMarkerTest, TheMarkerStandsWhereTheObjectShowsAndFollowsIt) {
    // The world seen ten times larger than the UI: a world place maps to a tenth of it.
    engine::Camera* world = Camera("WorldCamera", 10.0f);
    engine::Camera* ui = Camera("UiCamera", 1.0f);
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->set_position(Vector3(5.0f, 2.5f, 10.0f));
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform()->set_position(Vector3(0.0f, 0.0f, -3.0f));
    CScreenMarker* screen = marker->AddComponent<CScreenMarker>();
    screen->SetTarget(target->transform(), world, ui);

    struct TStep {
        Vector3 target;
        float x, y;
    };
    const TStep steps[] = {
        {{5.0f, 2.5f, 10.0f}, 0.5f, 0.25f},
        {{-8.0f, 4.0f, 20.0f}, -0.8f, 0.4f},
        {{3.0f, 3.0f, -5.0f}, -0.8f, 0.4f},  // behind the world camera: the marker stays
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.target.x);
        target->transform()->set_position(s.target);
        Frame();
        const Vector3 at = marker->transform()->position();
        EXPECT_NEAR(at.x, s.x, 1e-4f);
        EXPECT_NEAR(at.y, s.y, 1e-4f);
        EXPECT_FLOAT_EQ(at.z, -3.0f) << "its own depth";
        EXPECT_TRUE(marker->activeSelf());
    }

    screen->SetTarget(nullptr);
    target->transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
    Frame();
    EXPECT_NEAR(marker->transform()->position().x, -0.8f, 1e-4f) << "no target: left where it was";
}

}  // namespace
