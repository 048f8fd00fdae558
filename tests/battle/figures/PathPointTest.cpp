// A path layout's point: its modes read back in range, its copy and its
// position setter.

#include <gtest/gtest.h>

#include "battle/figures/authoring/TPathPoint.h"
#include "engine/objects/Errors.h"

namespace {

// The eight float fields hold 1 to 8 without a repeat, so a copy that swaps or skips one of them
// shows up.
TPathPoint Filled() {
    TPathPoint p;
    p.SetPosition(1.0f, 2.0f, 3.0f);
    p.extraA = 4.0f;
    p.extraB = 5.0f;
    p.speed = 6.0f;
    p.waitSeconds = 7.0f;
    p.hitPercent = 8.0f;
    p.markerSprite = "marker";
    p.effectName = "effect";
    p.followMode = 1;
    p.positionMode = 2;
    p.soundName = "sound";
    p.impact = true;
    return p;
}

// The copy tests see only what is compared here. A field added to the point belongs in this list
// and in Filled(), or a copy that forgets it still passes.
bool SameFields(const TPathPoint& a, const TPathPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.extraA == b.extraA && a.extraB == b.extraB &&
           a.speed == b.speed && a.waitSeconds == b.waitSeconds && a.hitPercent == b.hitPercent &&
           a.markerSprite == b.markerSprite && a.effectName == b.effectName && a.followMode == b.followMode &&
           a.positionMode == b.positionMode && a.soundName == b.soundName && a.impact == b.impact;
}

}  // namespace

// Each stored value goes into both fields, although the position has three modes and the follow
// setting two: 2 is in range for the first and past the end for the second.
TEST(PathPointTest, ModesOutOfRangeReadAsTheLastModeAndTheFieldKeepsItsValue) {
    using P = TPathPoint::EPositionMode;
    using F = TPathPoint::EFollowMode;
    struct TCase {
        std::int32_t stored;
        P position;
        F follow;
    };
    // A negative value also reads as the last mode, not the first, so this is no plain clamp to
    // the nearest end.
    const TCase cases[] = {{0, P::Layout, F::AllAxes},       {1, P::TargetOffset, F::Sideways},
                           {2, P::MovingObject, F::Sideways}, {3, P::MovingObject, F::Sideways},
                           {100, P::MovingObject, F::Sideways}, {-1, P::MovingObject, F::Sideways}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored);
        TPathPoint p;
        p.positionMode = c.stored;
        p.followMode = c.stored;
        EXPECT_EQ(p.GetPositionMode(), c.position);
        EXPECT_EQ(p.GetFollowMode(), c.follow);
        // Reading must not write the corrected mode back.
        EXPECT_EQ(p.positionMode, c.stored);
        EXPECT_EQ(p.followMode, c.stored);
    }
    const TPathPoint fresh;
    EXPECT_EQ(fresh.GetPositionMode(), P::Layout);
    EXPECT_EQ(fresh.GetFollowMode(), F::AllAxes);
    EXPECT_FALSE(fresh.markerSprite.has_value());
}

TEST(PathPointTest, CopyTakesAllFourteenFieldsAndLeavesTheSourceAlone) {
    const TPathPoint source = Filled();
    TPathPoint copy;
    copy.CopyFrom(&source);
    EXPECT_TRUE(SameFields(copy, source));
    // Moving the copy proves that the two points share nothing.
    copy.SetPosition(2.5f, -7.25f, 0.0f);
    EXPECT_EQ(source.x, 1.0f);
    EXPECT_EQ(copy.x, 2.5f);
    EXPECT_EQ(copy.y, -7.25f);
    EXPECT_EQ(copy.z, 0.0f);
    EXPECT_EQ(copy.extraA, 4.0f) << "the position setter leaves the rest";
    EXPECT_TRUE(copy.impact);
    // Copying a point onto itself must keep its values.
    copy.CopyFrom(&copy);
    EXPECT_EQ(copy.x, 2.5f);
}

// The failure has to come before the first field is written, so the point still equals a freshly
// filled one.
TEST(PathPointTest, CopyFromNoneFailsAndChangesNothing) {
    TPathPoint p = Filled();
    EXPECT_THROW(p.CopyFrom(nullptr), engine::NullReferenceError);
    EXPECT_TRUE(SameFields(p, Filled()));
}
