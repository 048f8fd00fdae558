/*
 * Tests ray casts against box colliders, body moves at fixed steps, contact entries and the search
 * for a collider's body. Tests place boxes with a small helper, then either cast rays and compare
 * the names of what was hit, or step frames and read what a CollisionRecorder noted. Time matters
 * in the second kind: a move asked of a Rigidbody shows only after a fixed step, so the frame
 * lengths are part of those tests. Several tests loop over tables of cases whose distances and
 * positions follow from the box sizes given beside them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collision.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class PhysicsTest : public testing_support::WorldFixture {
protected:
    // Fixes the screen so that pixel (512, 384) is its centre; the pixel positions in the ray
    // tests are counted from there.
    void SetUp() override { Screen::SetResolution(1024, 768); }

    // Half the view height is 384 units on a screen 768 pixels high, so one pixel equals one world
    // unit. Pixel (512 + 150, 384) thus looks along x = 150, y = 0, straight down the z axis.
    Camera* UiCamera() {
        auto* go = GameObject::Create("UI Camera");
        go->transform()->set_position(Vector3(0, 0, -10));
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(384);
        return cam;
    }

    // The position goes to the object and the size to the collider, whose centre stays at its
    // default, so the box lies evenly around the position.
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size) {
        auto* go = GameObject::Create(name);
        go->transform()->set_position(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }

    // Keeps the order of the hits, so comparing the joined text checks their sorting as well as
    // their number.
    static std::string Names(const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits) out += (out.empty() ? "" : ",") + h.gameObject()->name();
        return out;
    }
};

TEST_F(PhysicsTest, UiCameraRaysHitStackedCollidersNearestFirst) {
    Camera* cam = UiCamera();
    Box("front", Vector3(0, 0, 0), Vector3(200, 200, 0));
    Box("back", Vector3(0, 0, 5), Vector3(400, 100, 0));
    Box("side", Vector3(300, 0, 2), Vector3(100, 100, 0));
    Box("window", Vector3(0, 0, 8), Vector3(1024, 768, 1));  // a blocking window root
    // The distances show that rays start at z = -9.7, which is 0.3 in front of the camera. The
    // front box is a flat plate at z = 0, hence 9.7. The back one at z = 5 gives 14.7. The window
    // is 1 deep around z = 8, so its near face is at 7.5 and gives 17.2. In the second case x =
    // 150 passes the front box, which ends at 100, but meets the back one, which ends at 200. In
    // the third, y = 99 passes the back box, which ends at 50.
    struct Case {
        Vector2 screen;
        const char* hits;
        float firstDistance;
    } cases[] = {
        {{512, 384}, "front,back,window", 9.7f},
        {{512 + 150, 384}, "back,window", 14.7f},
        {{512 - 99, 384 + 99}, "front,window", 9.7f},
        {{512 + 300, 384 - 49}, "side,window", 11.7f},
        {{512, 384 + 150}, "window", 17.2f},
        {{512 + 600, 384}, "", 0.0f},  // outside the view and every box
    };
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        const Ray ray = cam->ScreenPointToRay(Vector3(c.screen.x, c.screen.y, 0));
        Physics::RaycastAll(ray, hits);
        EXPECT_EQ(Names(hits), c.hits) << c.screen.x << "," << c.screen.y;
        RaycastHit nearest;
        // The single cast must agree with the full list: it answers true exactly when the list has
        // entries, and then gives the first of them.
        ASSERT_EQ(Physics::Raycast(ray, nearest), !hits.empty());
        if (hits.empty()) continue;
        EXPECT_EQ(nearest.collider, hits.front().collider);
        EXPECT_NEAR(nearest.distance, c.firstDistance, 1e-3f);
        EXPECT_NEAR(nearest.point.z, ray.origin().z + c.firstDistance, 1e-3f);
        EXPECT_EQ(nearest.transform(), hits.front().collider->transform());
    }
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsInTheMaskWithinReach) {
    BoxCollider* a = Box("a", Vector3(0, 0, 2), Vector3(1, 1, 1));
    BoxCollider* b = Box("b", Vector3(0, 0, 4), Vector3(1, 1, 1));
    BoxCollider* c = Box("c", Vector3(0, 0, 6), Vector3(1, 1, 1));
    // The mask in the second cast has only bit 5 set, so it lets through layer 5 and nothing else.
    b->gameObject()->set_layer(5);
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll(ray, hits), 3);
    // The vector still holds three hits from the call before, and afterwards only "b", so
    // RaycastAll replaces its contents rather than adding to them.
    EXPECT_EQ(Physics::RaycastAll(ray, hits, Mathf::Infinity, 1 << 5), 1);
    EXPECT_EQ(Names(hits), "b");
    // The near faces are at 1.5, 3.5 and 5.5, each half a unit before its centre. A reach of 4
    // therefore takes in b, although b's centre lies right at the limit and its far side beyond
    // it.
    EXPECT_EQ(Physics::RaycastAll(ray, hits, 4.0f), 2);  // c begins at 5.5
    a->set_enabled(false);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), "b");
    // Gone at once, with no frame in between, so the very next cast must find nothing.
    Object::DestroyImmediate(b->gameObject());
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObjects) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->set_localScale(Vector3(2, 2, 2));
    BoxCollider* box = Box("bar", Vector3(0, 0, 0), Vector3(100, 10, 1));
    box->set_center(Vector3(0, 5, 0));
    // Passing false keeps the local values as they are, so the parent's scale of 2 really enlarges
    // the box.
    box->transform()->SetParent(parent->transform(), false);
    // Before the turn the box spans x -50..50 and y 0..10. A quarter turn takes (x, y) to (-y, x),
    // giving x -10..0 and y -50..50, and the parent's scale doubles both.
    box->transform()->set_localRotation(Quaternion::Euler(0, 0, 90));
    // Turned upright and doubled: x -10..10 (shifted by the centre to -20..0), y -100..100.
    auto hitsAt = [](float x, float y) {
        return Physics::Raycast(Ray(Vector3(x, y, -5), Vector3(0, 0, 1)));
    };
    EXPECT_TRUE(hitsAt(-10, 90));
    EXPECT_TRUE(hitsAt(-19, -99));
    EXPECT_FALSE(hitsAt(5, 0));
    EXPECT_FALSE(hitsAt(-10, 105));
    const Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.center.x, -10, 1e-3f);
    EXPECT_NEAR(bounds.size().x, 20, 1e-3f);
    EXPECT_NEAR(bounds.size().y, 200, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-10, 0, -5), Vector3(0, 0, 1)), hit));
    // The depth of 1 is doubled too, so the near face is at z = -1, four units from the ray's
    // start at -5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
}

TEST_F(PhysicsTest, RayStartingInsideABoxDoesNotHitIt) {
    Box("around", Vector3(0, 0, 0), Vector3(10, 10, 10));
    // The far wall at z = 5 lies on the ray's way, but leaving a box does not count as a hit.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))));
}

TEST_F(PhysicsTest, RigidbodyMovesTakeEffectAtTheNextFixedStep) {
    auto* go = GameObject::Create("body");
    auto* body = go->AddComponent<Rigidbody>();
    // The frames add up: 0.01, then 0.015, then 0.025. Only the third passes 0.02, so only there
    // may the position and rotation change.
    Frame(0.01);
    body->MovePosition(Vector3(3, 0, 0));
    body->MoveRotation(Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    Frame(0.005);  // no fixed step yet (fixed steps are 0.02 s)
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    Frame(0.01);
    EXPECT_EQ(go->transform()->position(), Vector3(3, 0, 0));
    EXPECT_EQ(go->transform()->rotation(), Quaternion::Euler(0, 0, 45));
}

class CollisionRecorder : public MonoBehaviour {
    ENGINE_COMPONENT(CollisionRecorder, MonoBehaviour)
public:
    std::vector<std::string> touched;

protected:
    // The collision names the other party, so the mover's log gets "wall" and the wall's log gets
    // "mover".
    void OnCollisionEnter(const Collision& collision) override {
        touched.push_back(collision.gameObject()->name());
    }
};

ENGINE_REGISTER(CollisionRecorder);

TEST_F(PhysicsTest, CollisionEnterWhenAMovedBoxStartsToOverlap) {
    BoxCollider* mover = Box("mover", Vector3(0, 0, 0), Vector3(1, 1, 1));
    // One body between the two boxes is enough for a contact: the wall has none, yet its recorder
    // is called as well.
    mover->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* moverLog = mover->gameObject()->AddComponent<CollisionRecorder>();
    BoxCollider* wall = Box("wall", Vector3(5, 0, 0), Vector3(1, 4, 4));
    auto* wallLog = wall->gameObject()->AddComponent<CollisionRecorder>();
    Box("far", Vector3(50, 0, 0), Vector3(1, 1, 1));

    Frames(3);
    EXPECT_TRUE(moverLog->touched.empty());
    // At x = 4.2 the mover reaches to 4.7 and the wall begins at 4.5, so they overlap by 0.2.
    mover->GetComponent<Rigidbody>()->MovePosition(Vector3(4.2f, 0, 0));
    Frames(3);
    EXPECT_EQ(moverLog->touched, std::vector<std::string>{"wall"});
    EXPECT_EQ(wallLog->touched, std::vector<std::string>{"mover"});
    // Staying in contact is not a new entry; leaving and coming back is.
    Frames(3);
    mover->GetComponent<Rigidbody>()->MovePosition(Vector3(0, 0, 0));
    Frames(3);
    // Comes back through the transform rather than the body. At y = 1.5 the mover is still within
    // the wall, which spans -2..2, so this counts as a new entry.
    mover->transform()->set_position(Vector3(5, 1.5f, 0));
    Frames(2);
    EXPECT_EQ(moverLog->touched, (std::vector<std::string>{"wall", "wall"}));
}

// Between changes the contact pass is skipped: each change that can part two
// boxes or bring them together still shows as an entry in the frame after it.
TEST_F(PhysicsTest, EachKindOfChangeBringsItsEntryInTheNextFrame) {
    BoxCollider* mover = Box("mover", Vector3(0, 0, 0), Vector3(1, 1, 1));
    auto* moverLog = mover->gameObject()->AddComponent<CollisionRecorder>();
    BoxCollider* wall = Box("wall", Vector3(0.5f, 0, 0), Vector3(1, 4, 4));
    // Puts a body into the world, but not on either overlapping box. The mover and the wall must
    // still not report each other until one of them has a body.
    Box("far", Vector3(50, 0, 0), Vector3(1, 1, 1))->gameObject()->AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_TRUE(moverLog->touched.empty()) << "no body, no contact";
    // Nothing moves here. The boxes have overlapped from the start, so the new body alone has to
    // wake the contact pass.
    auto* body = mover->gameObject()->AddComponent<Rigidbody>();
    Frame();
    EXPECT_EQ(moverLog->touched.size(), 1u) << "a body added";
    // Each case has one change that separates the mover from the wall and one that undoes it.
    // Moving the mover to x = 9 puts it at 8.5..9.5, and shifting the wall's centre by 5 puts the
    // wall at 5..6, both well clear of the other box.
    struct Case {
        const char* what;
        std::function<void()> part, join;
    } cases[] = {
        {"moved", [&] { mover->transform()->set_position(Vector3(9, 0, 0)); },
         [&] { mover->transform()->set_position(Vector3(0, 0, 0)); }},
        {"moved by its body", [&] { body->MovePosition(Vector3(9, 0, 0)); },
         [&] { body->MovePosition(Vector3(0, 0, 0)); }},
        {"object switched", [&] { wall->gameObject()->SetActive(false); },
         [&] { wall->gameObject()->SetActive(true); }},
        {"collider switched", [&] { wall->set_enabled(false); }, [&] { wall->set_enabled(true); }},
        {"made a trigger", [&] { wall->set_isTrigger(true); }, [&] { wall->set_isTrigger(false); }},
        {"box moved on its object", [&] { wall->set_center(Vector3(5, 0, 0)); },
         [&] { wall->set_center(Vector3(0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t entries = moverLog->touched.size();
        // Quiet frames first, so that the pass has nothing pending and the change itself must set
        // it going again.
        Frames(3);
        c.part();
        Frames(2);
        // Parting adds no entry; only the later joining may.
        EXPECT_EQ(moverLog->touched.size(), entries);
        c.join();
        // Slightly longer than a fixed step of 0.02 s, so a step falls in this frame whatever time
        // was left over. The body's move could not show without one.
        Frame(0.021);  // a fixed step comes in this frame
        EXPECT_EQ(moverLog->touched.size(), entries + 1);
        Frames(3);
        EXPECT_EQ(moverLog->touched.size(), entries + 1) << "staying in contact";
    }
}

// A collider's body is looked for again after each change of parents or
// bodies that can give it another, and kept (no new look) while things move
// or switch. The box starts under `from` and has found its body before the
// change.
TEST_F(PhysicsTest, AttachedRigidbodyFollowsEachChangeOfParentsAndBodies) {
    struct Scene {
        GameObject* holder;  // has a body
        GameObject* other;   // has none; `inner` below it
        GameObject* inner;
        BoxCollider* box;
    };
    struct Case {
        const char* what;
        const char* from;
        std::function<void(Scene&)> change;
        // What the collider should report afterwards: the body on the object of this name, or none
        // if no object has it.
        const char* owner;  // the object whose body the box has after it; "" none
        bool looksAgain;
    } cases[] = {
        {"put under a body", "", [](Scene& s) { s.box->transform()->SetParent(s.holder->transform()); },
         "holder", true},
        {"taken away from its body", "holder",
         [](Scene& s) { s.box->transform()->SetParent(s.other->transform()); }, "", true},
        {"an ancestor put under a body", "inner",
         [](Scene& s) { s.other->transform()->SetParent(s.holder->transform()); }, "holder", true},
        {"a body added on a parent", "inner", [](Scene& s) { s.other->AddComponent<Rigidbody>(); }, "other",
         true},
        {"its body destroyed", "holder",
         [](Scene& s) { Object::DestroyImmediate(s.holder->GetComponent<Rigidbody>()); }, "", true},
        {"its body destroyed at the frame's end", "holder",
         [this](Scene& s) {
             // Destroy waits for the end of the frame, so the body is only gone once Frame() has
             // run.
             Object::Destroy(s.holder->GetComponent<Rigidbody>());
             Frame();
         },
         "", true},
        {"its object destroyed and a new box made", "holder",
         [this](Scene& s) {
             Object::DestroyImmediate(s.box->gameObject());
             // The scene must take the new box, since the checks after the change read s.box. It
             // has no parent and so no body, although the old box had found one.
             s.box = Box("box", Vector3(0, 0, 0), Vector3(1, 1, 1));
         },
         "", false},
        {"its body's object moved", "holder",
         [](Scene& s) { s.holder->transform()->set_position(Vector3(3, 1, 0)); }, "holder", false},
        {"its body's object switched off", "holder", [](Scene& s) { s.holder->SetActive(false); }, "holder",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s{GameObject::Create("holder"), GameObject::Create("other"), GameObject::Create("inner"),
                Box("box", Vector3(0, 0, 0), Vector3(1, 1, 1))};
        // Answers null for a name none of the three objects has, which bodyOf then passes on as
        // "no body".
        const auto named = [&s](std::string_view name) -> GameObject* {
            for (GameObject* go : {s.holder, s.other, s.inner})
                if (go->name() == name) return go;
            return nullptr;
        };
        const auto bodyOf = [&](std::string_view name) {
            GameObject* go = named(name);
            return go ? go->GetComponent<Rigidbody>() : nullptr;
        };
        s.holder->AddComponent<Rigidbody>();
        s.inner->transform()->SetParent(s.other->transform());
        if (GameObject* from = named(c.from)) s.box->transform()->SetParent(from->transform());
        // This also makes the collider look for its body before the counter is read, so that first
        // search is not taken for one caused by the change. Starting under "inner" gives no body,
        // because neither it nor "other" has one yet.
        ASSERT_EQ(s.box->attachedRigidbody(), bodyOf(c.from == std::string_view("holder") ? "holder" : ""));
        const std::uint64_t before = Physics::attachmentChanges();
        c.change(s);
        EXPECT_EQ(s.box->attachedRigidbody(), bodyOf(c.owner));
        EXPECT_EQ(Physics::attachmentChanges() != before, c.looksAgain);
        // Empties the world for the next case, which makes its own objects with the same names.
        for (GameObject* root : world->RootObjects()) Object::DestroyImmediate(root);
    }
}

TEST_F(PhysicsTest, CollidersAtOneDistanceKeepTheOrderTheyCameInWhenOthersGo) {
    // Many boxes at one place: a ray meets them all at one distance, so the
    // hits come in the order the boxes were made. Taking most of them down
    // (every other one, then all but a few) must leave the rest in order.
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 300; ++i) boxes.push_back(Box(("b" + std::to_string(i)).c_str(), Vector3(0, 0, 2), Vector3(1, 1, 1)));
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        // Removes the even numbers and the multiples of 7. Of 300 boxes 129 stay, beginning b1,
        // b3, b5, b9, and enough go to make any tidying of the collider list happen in mid-test.
        if (i % 2 == 0 || i % 7 == 0) {
            Object::DestroyImmediate(boxes[static_cast<std::size_t>(i)]->gameObject());
            continue;
        }
        expected += (expected.empty() ? "" : ",") + std::string("b") + std::to_string(i);
    }
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), expected);
    // A box made after the removals must come last, not take a place freed earlier in the order.
    BoxCollider* late = Box("late", Vector3(0, 0, 2), Vector3(1, 1, 1));
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), expected + ",late");
    // Switched off first and then destroyed, the collider leaves twice; the second time must not
    // take out or move another one.
    late->set_enabled(false);
    Object::DestroyImmediate(late);
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), expected);
}

}  // namespace
