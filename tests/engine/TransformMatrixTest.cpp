/*
 * Checks that the world matrices Transform keeps stay equal to ones composed anew from the local
 * values, and that changes are numbered on the right transforms. A kept matrix goes stale when its
 * transform or one above it changes, so the tests read matrices first, make a change, then
 * compare. Comparison is by bits, which means the reference must multiply in the same order as the
 * engine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// The world matrix made afresh from the local values, root first, as the
// kept one is composed.
Matrix4x4 Composed(const Transform* t) {
    const Matrix4x4 own = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // Parent times own, applied from the root down. Floating-point products depend on grouping, so
    // composing from the leaf up could differ in the last bits.
    return t->parent() ? Composed(t->parent()) * own : own;
}

// Stricter than comparing numbers: even 0 and -0 count as different.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two branches under one root let a test see that a change in one leaves the other alone. The turn
// on arm and the uneven scale on hand make the order of multiplication matter.
class TransformMatrixTest : public testing_support::WorldFixture {
protected:
    // root ─ arm ─ hand ─ finger, and root ─ side ─ leaf.
    TransformMatrixTest() {
        root = Make("Root", nullptr, Vector3(10, -4, 2));
        arm = Make("Arm", root, Vector3(3, 1, 0));
        hand = Make("Hand", arm, Vector3(0, 2, 0.5f));
        finger = Make("Finger", hand, Vector3(-1, 0.25f, 0));
        side = Make("Side", root, Vector3(-7, 0, 0));
        leaf = Make("Leaf", side, Vector3(0.5f, 0.5f, 0));
        arm->set_localRotation(Quaternion::Euler(0, 0, 30));
        hand->set_localScale(Vector3(2, 0.5f, 1));
    }

    // The place is local to the parent, since it is set after attaching.
    Transform* Make(const char* name, Transform* parent, const Vector3& place) {
        Transform* t = GameObject::Create(name)->transform();
        if (parent) t->SetParent(parent, false);
        t->set_localPosition(place);
        return t;
    }

    std::vector<Transform*> All() const { return {root, arm, hand, finger, side, leaf}; }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Transform* finger = nullptr;
    Transform* side = nullptr;
    Transform* leaf = nullptr;
};

TEST_F(TransformMatrixTest, KeptMatricesEqualTheComposedOnesAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on each other: each starts from the tree the one before it left. The order
    // matters for the reparenting, as arm can go under hand only because hand has already moved
    // from arm to leaf.
    const Case cases[] = {
        {"the root moves", [&] { root->set_localPosition(Vector3(-3, 8, 1)); }},
        {"a middle transform turns", [&] { arm->set_localRotation(Quaternion::Euler(10, 20, 75)); }},
        {"a middle transform scales", [&] { hand->set_localScale(Vector3(0.3f, 4, 2)); }},
        {"Euler angles", [&] { hand->set_localEulerAngles(Vector3(0, 45, 5)); }},
        {"a world position", [&] { finger->set_position(Vector3(1, 2, 3)); }},
        {"a world rotation", [&] { hand->set_rotation(Quaternion::Euler(0, 0, -60)); }},
        {"a translation in its own space", [&] { arm->Translate(1, 1, 0); }},
        {"a translation in the world", [&] { arm->Translate(Vector3(0, -2, 0), Space::World); }},
        {"a rotation in its own space", [&] { side->Rotate(0, 0, 15); }},
        {"a rotation in the world", [&] { side->Rotate(Vector3(0, 0, 1), 40, Space::World); }},
        {"a look at a point", [&] { leaf->LookAt(Vector3(5, 5, 5)); }},
        {"a reparent keeping the world place", [&] { finger->SetParent(side, true); }},
        {"a reparent keeping the local place", [&] { hand->SetParent(leaf, false); }},
        {"a move to the top", [&] { arm->SetParent(nullptr); }},
        {"a move back under a scaled parent", [&] { arm->SetParent(hand, true); }},
        {"the children let go", [&] { root->DetachChildren(); }},
        {"a value set again unchanged", [&] { side->set_localPosition(side->localPosition()); }},
    };
    for (const Case& c : cases) {
        // Every matrix is asked for before the change, so that a kept one
        // that is not marked stale would show.
        for (Transform* t : All()) (void)t->worldToLocalMatrix();
        c.change();
        for (Transform* t : All()) {
            const Matrix4x4 composed = Composed(t);
            EXPECT_TRUE(SameBits(t->localToWorldMatrix(), composed)) << c.what << ": " << t->gameObject()->name();
            // The inverse is kept as well, and has to match one taken from the fresh matrix.
            EXPECT_TRUE(SameBits(t->worldToLocalMatrix(), composed.inverse()))
                << c.what << ": " << t->gameObject()->name() << " (inverse)";
            const Vector3 p(0.25f, -1, 3);
            EXPECT_EQ(t->InverseTransformPoint(t->TransformPoint(p)), p) << c.what;
        }
    }
}

TEST_F(TransformMatrixTest, ACopyOfATreeComposesItsOwnMatrices) {
    // Fills the originals' matrices before copying, so a copy that took them over as valid would
    // be caught at its new position and rotation.
    for (Transform* t : All()) (void)t->localToWorldMatrix();
    auto* copy = static_cast<GameObject*>(
        Object::Instantiate(arm->gameObject(), Vector3(4, 4, 0), Quaternion::Euler(0, 0, 90)));
    Transform* copyRoot = copy->transform();
    Transform* copyFinger = copyRoot->Find("Hand/Finger");
    ASSERT_NE(copyFinger, nullptr);
    for (const Transform* t : {copyRoot, copyFinger->parent(), copyFinger})
        EXPECT_TRUE(SameBits(t->localToWorldMatrix(), Composed(t))) << t->gameObject()->name();
    // Changes the copy after its matrices were read: the new scale has to reach the grandchild,
    // but not the tree it was copied from.
    copyRoot->set_localScale(Vector3(3, 3, 3));
    EXPECT_TRUE(SameBits(copyFinger->localToWorldMatrix(), Composed(copyFinger)));
    EXPECT_TRUE(SameBits(finger->localToWorldMatrix(), Composed(finger))) << "the original keeps its own";
}

TEST_F(TransformMatrixTest, AChangeIsCountedOnItsTreeAboveAndItsMatricesBelow) {
    // Reading brings every matrix up to date, so the next change has something to mark stale on
    // each transform it affects.
    for (Transform* t : All()) (void)t->localToWorldMatrix();
    const std::uint64_t before = Transform::worldChanges();
    hand->set_localPosition(Vector3(0, 3, 0));
    // The counter's value after the single change is the number expected on the transforms it
    // touched.
    const std::uint64_t change = Transform::worldChanges();
    EXPECT_GT(change, before);
    // Above: what holds a moved transform sees it in its tree's count.
    for (const Transform* t : {hand, arm, root}) EXPECT_EQ(t->subtreeChangedAt(), change) << t->gameObject()->name();
    // finger's matrix did change, but nothing in the subtree below it did, so its tree count stays
    // old.
    for (const Transform* t : {finger, side, leaf}) EXPECT_LT(t->subtreeChangedAt(), change) << t->gameObject()->name();
    // Below: the moved transform's matrix and those under it changed.
    for (const Transform* t : {hand, finger}) EXPECT_EQ(t->worldChangedAt(), change) << t->gameObject()->name();
    for (const Transform* t : {root, arm, side, leaf}) EXPECT_LT(t->worldChangedAt(), change) << t->gameObject()->name();

    // A value set again unchanged is no change.
    hand->set_localPosition(Vector3(0, 3, 0));
    EXPECT_EQ(Transform::worldChanges(), change);
    // A second change before anyone looked keeps the first count below,
    // which is still later than every look.
    root->set_localPosition(Vector3(1, 1, 1));
    // finger's matrix hasn't been read since hand moved, so it is still stale and keeps that
    // number. leaf was up to date until root moved, so it takes the newest one.
    EXPECT_EQ(finger->worldChangedAt(), change);
    EXPECT_EQ(leaf->worldChangedAt(), Transform::worldChanges());
}

}  // namespace
