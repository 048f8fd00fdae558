/*
 * Pins down the spline that tweens follow when they are given a list of nodes. The nodes are first
 * padded with one extra control point at each end, and a section between two nodes is then a cubic
 * through four neighbouring points, so the curve meets the nodes themselves. A fraction from 0 to
 * 1 is spread evenly over the sections, not over the length. Known points, lengths and range
 * errors are checked, and the shared straight path keeps the expected values easy to work out by
 * hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/objects/Errors.h"
#include "engine/math/Vector3.h"
#include "tween/CTweenPaths.h"

namespace {

using engine::Vector3;

void ExpectPointNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const std::vector<Vector3> kStraight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

TEST(PathTest, StraightPathIsPaddedByReflection) {
    const std::vector<Vector3> c = CTweenPaths::BuildControlPoints(kStraight);
    ASSERT_EQ(c.size(), 5u);
    ExpectPointNear(c[0], {-1, 0, 0});
    ExpectPointNear(c[1], {0, 0, 0});
    ExpectPointNear(c[2], {1, 0, 0});
    ExpectPointNear(c[3], {2, 0, 0});
    ExpectPointNear(c[4], {3, 0, 0});
}

TEST(PathTest, StraightPathIsWalkedEvenly) {
    struct Case {
        float fraction;
        Vector3 point;
    };
    // Two sections share the fraction: 0.25 * 2 = 0.5 is halfway along the first, and 1.25 * 2 =
    // 2.5 runs the second section on to 1.5 times its own span.
    const Case cases[] = {
        {0.0f, {0, 0, 0}},
        {0.25f, {0.5f, 0, 0}},
        {0.5f, {1, 0, 0}},
        {0.75f, {1.5f, 0, 0}},
        {1.0f, {2, 0, 0}},
        // Past the end the last section's cubic goes on beyond the last node.
        {1.25f, {2.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        ExpectPointNear(CTweenPaths::PathPointAt(kStraight, c.fraction), c.point);
    }
}

TEST(PathTest, CurvedPathPassesThroughEveryNode) {
    const std::vector<Vector3> nodes = {{0, 0, 0}, {2, 3, 0}, {5, 1, 4}, {6, 6, 6}};
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectPointNear(CTweenPaths::PathPointAt(nodes, static_cast<float>(k) / 3.0f), nodes[k]);
    }
}

TEST(PathTest, CurvedPathBendsBetweenItsNodes) {
    // A peak: the curve rises above the straight lines between the nodes.
    const std::vector<Vector3> peak = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    // Halfway through a section the spline weighs its four control points -1, 9, 9, -1 over 16.
    // Reflection puts y = -1 in front, so y is (1 + 0 + 9 - 0) / 16 = 0.625, against 0.5 on a
    // straight line.
    ExpectPointNear(CTweenPaths::PathPointAt(peak, 0.25f), {0.5f, 0.625f, 0});
    ExpectPointNear(CTweenPaths::PathPointAt(peak, 0.75f), {1.5f, 0.625f, 0});
}

TEST(PathTest, ClosedPathTakesItsPaddingAcrossTheJoint) {
    const std::vector<Vector3> loop = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    const std::vector<Vector3> c = CTweenPaths::BuildControlPoints(loop);
    ASSERT_EQ(c.size(), 6u);
    ExpectPointNear(c[0], {1, 1, 0});
    for (std::size_t i = 0; i < loop.size(); ++i) ExpectPointNear(c[i + 1], loop[i]);
    ExpectPointNear(c[5], {1, 0, 0});

    // The curve leaves the first node in the direction it arrives in:
    // straight down, towards the third node's side of the joint.
    const float step = 1e-3f;
    const Vector3 leaving =
        CTweenPaths::PathPointAt(loop, step) - CTweenPaths::PathPointAt(loop, 0.0f);
    const Vector3 arriving =
        CTweenPaths::PathPointAt(loop, 1.0f) - CTweenPaths::PathPointAt(loop, 1.0f - step);
    // The step is three thousandths of a section, where the curve has already turned sideways by
    // about 0.015, so the tolerance has to be wider than the usual one.
    ExpectPointNear(leaving / Vector3::Distance(leaving, Vector3{}), {0, -1, 0}, 0.03f);
    ExpectPointNear(arriving / Vector3::Distance(arriving, Vector3{}), {0, -1, 0}, 0.03f);
}

TEST(PathTest, TwoNodesMakeOneStraightSection) {
    const std::vector<Vector3> nodes = {{0, 0, 0}, {3, 4, 0}};
    const Vector3 end = CTweenPaths::PathPointAt(nodes, 1.0f);
    EXPECT_EQ(end.x, 3.0f);
    EXPECT_EQ(end.y, 4.0f);
    EXPECT_EQ(end.z, 0.0f);
    ExpectPointNear(CTweenPaths::PathPointAt(nodes, 1.5f), {4.5f, 6, 0});
    EXPECT_NEAR(CTweenPaths::MeasurePath(nodes), 5.0f, 1e-4f);
}

TEST(PathTest, LengthOfKnownPaths) {
    EXPECT_NEAR(CTweenPaths::MeasurePath(kStraight), 2.0f, 1e-4f);
    // A right angle: the curve goes through the corner node and swings out
    // a little on either side of it, so it is somewhat longer than its legs.
    const std::vector<Vector3> corner = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    EXPECT_NEAR(CTweenPaths::MeasurePath(corner), 8.1712f, 1e-3f);
}

TEST(PathTest, SplineKeepsItsOwnCopyOfThePoints) {
    std::vector<Vector3> c = CTweenPaths::BuildControlPoints(kStraight);
    const CTweenPaths::TweenSpline spline(c);
    // The size stays the same, so the vector overwrites its storage in place; a spline that only
    // pointed there would now return nines.
    c.assign(c.size(), Vector3{9, 9, 9});
    ASSERT_EQ(spline.points.size(), 5u);
    ExpectPointNear(spline.Interpolate(0.25f), {0.5f, 0, 0});
    ExpectPointNear(spline.Interpolate(1.0f), {2, 0, 0});
}

TEST(PathTest, TooFewNodesOrAFractionBelowZeroAreRangeErrors) {
    const std::vector<Vector3> none;
    const std::vector<Vector3> one = {{1, 2, 3}};
    EXPECT_THROW(CTweenPaths::BuildControlPoints(none), engine::IndexOutOfRangeError);
    EXPECT_THROW(CTweenPaths::PathPointAt(one, 0.5f), engine::IndexOutOfRangeError);
    EXPECT_THROW(CTweenPaths::MeasurePath(one), engine::IndexOutOfRangeError);
    EXPECT_THROW(CTweenPaths::PathPointAt(kStraight, -0.01f), engine::IndexOutOfRangeError);
    // Every ordered comparison with NaN is false, so a check for fraction < 0 alone would let it
    // through.
    EXPECT_THROW(CTweenPaths::PathPointAt(kStraight, std::numeric_limits<float>::quiet_NaN()),
                 engine::IndexOutOfRangeError);
    // A single node can still be padded; the error comes only when a section is asked for.
    const CTweenPaths::TweenSpline spline(CTweenPaths::BuildControlPoints(one));
    EXPECT_THROW(spline.Interpolate(0.0f), engine::IndexOutOfRangeError);
}

TEST(PathTest, AHugeFractionStaysOnTheLastSection) {
    const Vector3 far = CTweenPaths::PathPointAt(kStraight, 1e6f);
    // Floats near 2,000,000 are 0.125 apart, hence the wide tolerance. The even spacing cancels
    // the square and cubic terms, which would otherwise swamp the result.
    EXPECT_NEAR(far.x, 1e6f * 2.0f, 1.0f);
    EXPECT_EQ(far.y, 0.0f);
}

}  // namespace
