#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldFixture {
protected:
    void SetUp() override { Screen::SetResolution(1024, 768); }

    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    // One world unit per pixel, the view centred on the origin.
    Camera* UiCamera() {
        auto* go = GameObject::Create("UI Camera");
        go->transform()->set_position(Vector3(0, 0, -10));
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(384);
        return cam;
    }
};

TEST_F(CameraTest, OrthographicConversions) {
    Camera* cam = UiCamera();
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 0}, {512, 384, 10}},
        {{100, 50, 0}, {612, 434, 10}},
        {{-512, -384, 5}, {0, 0, 15}},
        {{512, 384, -5}, {1024, 768, 5}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(cam->WorldToViewportPoint(Vector3(100, 50, 0)), Vector3(612.0f / 1024, 434.0f / 768, 10));
    Ray ray = cam->ScreenPointToRay(Vector3(612, 434, 0));
    ExpectNear(ray.origin(), Vector3(100, 50, -10 + 0.3f));
    ExpectNear(ray.direction(), Vector3(0, 0, 1));
}

TEST_F(CameraTest, PerspectiveConversions) {
    auto* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->set_fieldOfView(90);
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 10}, {512, 384, 10}},
        {{10, 0, 10}, {512 + 512 * 0.75f, 384, 10}},
        {{0, 10, 10}, {512, 768, 10}},
        {{0, -5, 20}, {512, 384 - 96, 20}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
    Ray ray = cam->ScreenPointToRay(Vector3(1024, 768, 0));
    ExpectNear(ray.direction(), Vector3(4.0f / 3.0f, 1, 1).normalized());
}

TEST_F(CameraTest, TurnedCameraAndViewportRect) {
    auto* go = GameObject::Create("Camera");
    go->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(1);
    cam->set_rect(Rect(0.5f, 0, 0.5f, 1));  // the right half: 512 x 768
    EXPECT_EQ(cam->pixelRect(), Rect(512, 0, 512, 768));
    // Its right is world -z; half the view's width is aspect (2/3) units.
    ExpectNear(cam->WorldToScreenPoint(Vector3(3, 0, 0)), Vector3(768, 384, 3));
    ExpectNear(cam->WorldToScreenPoint(Vector3(3, 1, -2.0f / 3.0f)), Vector3(1024, 768, 3));
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndAllAreInDepthOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto make = [](const char* name, float depth) {
        auto* cam = GameObject::Create(name)->AddComponent<Camera>();
        cam->set_depth(depth);
        return cam;
    };
    Camera* high = make("high", 5);
    Camera* low = make("low", -1);
    Camera* mid = make("mid", 2);
    EXPECT_EQ(Camera::main(), low);  // none tagged: the first in depth order
    mid->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), mid);

    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, mid, high}));
    low->set_enabled(false);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{mid}));
    Object::DestroyImmediate(mid->gameObject());
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
