/*
 * Shows, moves and hides the marker of CHoldMarker, which keeps one marker object at a time and
 * makes a new one, at the origin, after a hide.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "feedback/CHoldMarker.h"

namespace {

class HoldMarkerTest : public CoreFixture {};

TEST_F(HoldMarkerTest, ShowingMovesTheOneMarkerAndHidingDestroysIt) {
    MakeMainController();
    CHoldMarker* hold = MakeHub()->GetHoldMarker();
    ASSERT_NE(hold, nullptr);
    hold->SetShown(false);  // nothing to hide
    hold->SetShownAt(true, 10, 60, -62);
    engine::GameObject* first = hold->GetMarker();
    ASSERT_NE(first, nullptr);
    hold->SetShownAt(true, 30, 70, -62);
    EXPECT_EQ(hold->GetMarker(), first) << "moved, not made twice";
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(30, 70, -62));
    // The Ref turns false once the object is destroyed; the plain pointer would dangle. The frame
    // after the hide lets the destruction take effect.
    engine::Ref<engine::GameObject> gone(first);
    hold->SetShown(false);
    Frame();
    EXPECT_FALSE(gone);
    hold->SetShown(true);
    ASSERT_NE(hold->GetMarker(), nullptr) << "a new marker after a hide";
    EXPECT_EQ(hold->GetMarker()->transform()->localPosition(), engine::Vector3(0, 0, 0));
}

}  // namespace
