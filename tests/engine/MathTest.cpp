// The engine's value types and maths helpers, checked against values the
// engine itself gives.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever sign the quaternion has.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1 or
    // -1 means no difference at all.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f)
        << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

}  // namespace

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles wrap by 360 on the way back: -45 reads as 315 and 370 as 10. X 100 reads as 80 with Y
    // and Z turned by 180. With X at 90, Y 30 and Z 20 merge into Y = 30 - 20 = 10; with X at -90
    // they merge into 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, -20}, {10, 10, 340}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        // Past the top: the same rotation read back the other way round.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // The poles: Z cannot be told from Y, so it all goes into Y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The range is half open: a full turn must read as 0, not as 360.
            EXPECT_LT(e[i], 360.0f);
            // Compared as an angle, so that 359.999 counts as close to 0.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 0.01f) << "axis " << i << " = " << e[i];
        }
        // Several sets of angles can name one rotation, so the angles read back must also rebuild
        // the one they came from.
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
}

TEST(QuaternionTest, RotatesVectorsLeftHandedYUp) {
    struct Case {
        Quaternion q;
        Vector3 v, expected;
    };
    // The order of axes shows in Euler(0, 90, 90): Z turns right to up, and Y leaves up alone.
    // With Y first the result would be back. In a product the right-hand rotation applies first,
    // so forward goes down by X and then stays there under Y. AngleAxis accepts an axis of any
    // length, and a zero axis means no rotation.
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
        {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        // Z applies first, then X, then Y.
        {Quaternion::Euler(0, 90, 90), Vector3::right, Vector3::up},
        {Quaternion::Euler(90, 90, 0), Vector3::right, Vector3::back},
        {Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::AngleAxis(180, {0, 2, 0}), Vector3::right, Vector3::left},
        {Quaternion::AngleAxis(45, Vector3::zero), Vector3::right, Vector3::right},
        {Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
        {Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Vector3::right, Vector3::forward},
        {Quaternion::FromToRotation(Vector3::up, Vector3::right), Vector3::up, Vector3::right},
        {Quaternion::FromToRotation(Vector3::forward, {0, 0, -3}), Vector3::forward, Vector3::back},
        {Quaternion::FromToRotation({1, 1, 0}, {1, 1, 0}), Vector3::up, Vector3::up},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(cases[i].q * cases[i].v, cases[i].expected);
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKept) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Forward need not have unit length: {0, -5, 5} looks down by 45 degrees, which is a positive
    // X angle. A zero forward gives no rotation instead of an error. With up pointing right, the
    // view rolls by -90 degrees, written here as 270.
    const Case cases[] = {
        {Vector3::forward, Vector3::up, Quaternion::identity},
        {Vector3::right, Vector3::up, Quaternion::Euler(0, 90, 0)},
        {Vector3::back, Vector3::up, Quaternion::Euler(0, 180, 0)},
        {{1, 0, 1}, Vector3::up, Quaternion::Euler(0, 45, 0)},
        {Vector3::forward, Vector3::right, Quaternion::Euler(0, 0, 270)},
        {{0, -5, 5}, Vector3::up, Quaternion::Euler(45, 0, 0)},
        {Vector3::zero, Vector3::up, Quaternion::identity},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ExpectSameRotation(Quaternion::LookRotation(cases[i].forward, cases[i].up), cases[i].expected);
    }
    // Up parallel to forward still faces forward.
    ExpectNear(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down);
}

TEST(QuaternionTest, InterpolationTakesTheShorterArc) {
    const Quaternion q90 = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, q90, 0.5f), Quaternion::Euler(0, 45, 0));
    // The fraction is clamped, so 2.0 ends at the target and does not turn on to 180.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, q90, 2.0f), q90);
    // From 10 to 350 the short way is 20 degrees through 0. The long way round would give 180 at
    // the middle.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                       Quaternion::identity);
    // At the middle Lerp and Slerp agree, since both halve the arc.
    ExpectSameRotation(Quaternion::Lerp(Quaternion::identity, q90, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                       Quaternion::identity);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q90), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity, q90, 30), Quaternion::identity),
                30.0f, 1e-2f);
    // A step of 120 is more than the 90 degrees left, so the turn stops on the target.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, q90, 120) == q90);
    EXPECT_FALSE(Quaternion::identity == q90);
}

TEST(MatrixTest, TrsInverseAndPoints) {
    // A point is scaled, then rotated, then moved: {1, 0, 0} grows to {2, 0, 0}, turns to {0, 0,
    // -2} and lands at {1, 2, 1}.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    struct Case {
        Vector3 local, world;
    };
    const Case cases[] = {{{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {1, 2, 1}}, {{0, 0, 1}, {3, 2, 3}}, {{0, 1, 0}, {1, 4, 3}}};
    const Matrix4x4 inv = m.inverse();
    for (const Case& c : cases) {
        ExpectNear(m.MultiplyPoint(c.local), c.world);
        ExpectNear(m.MultiplyPoint3x4(c.local), c.world);
        ExpectNear(inv.MultiplyPoint(c.world), c.local);
    }
    // A direction takes scale and rotation but not the move.
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
    EXPECT_TRUE(m * inv == Matrix4x4::identity);
    // A matrix that cannot be inverted gives the zero matrix, not an exception.
    EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
    EXPECT_TRUE(m.GetColumn(3) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(m.GetRow(3) == Vector4(0, 0, 0, 1));
    EXPECT_TRUE(m.transpose().GetRow(3) == m.GetColumn(3));
    EXPECT_FLOAT_EQ(m(1, 3), 2.0f);
    // Storage runs column by column, so row 1 of column 3 is element 1 + 3 * 4 = 13. Both forms
    // read the Y of the translation.
    EXPECT_FLOAT_EQ(m[13], 2.0f);
    const Vector4 v = m * Vector4(1, 0, 0, 1);
    ExpectNear(v, {1, 2, 1});
    EXPECT_FLOAT_EQ(v.w, 1.0f);

    Matrix4x4 s = Matrix4x4::identity;
    s.SetColumn(3, {5, 6, 7, 1});
    ExpectNear(s.MultiplyPoint(Vector3::zero), {5, 6, 7});
    // Row 4 of column 0 would work out to element 4, which exists, so the row has to be checked by
    // itself and not just the final index.
    EXPECT_THROW(s(4, 0), IndexOutOfRangeError);
    EXPECT_THROW(s[16], IndexOutOfRangeError);
    EXPECT_THROW(s.GetColumn(-1), IndexOutOfRangeError);
}

TEST(MatrixTest, ProjectionsMapNearAndFarToClipDepth) {
    // The arguments are vertical field of view, width over height, near and far. View space looks
    // along -Z. At distance 1 a 90 degree view reaches 1 up and 2 sideways, so {2, 1, -1} lands in
    // the corner {1, 1} at near depth -1.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1});
    ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1});
    // Near and far are given as positive distances, so z = -0.5 lies on the near plane, and {100,
    // 50} is the middle of the 200 by 100 area.
    const Matrix4x4 o = Matrix4x4::Ortho(0, 200, 0, 100, 0.5f, 10);
    ExpectNear(o.MultiplyPoint({200, 100, -0.5f}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({100, 50, -10}), {0, 0, 1});
}

TEST(MathfTest, RoundingHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // An exact half goes to the even neighbour, so 0.5 gives 0 but 1.5 gives 2, and the negatives
    // mirror this. 2.4999998 lies just under the half and goes down. In the last case 45 * 1.8f
    // need not be exactly 81 as a float, and rounding absorbs the difference.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {2.4999998f, 2}, {2.6f, 3}, {-2.6f, -3}, {(100 - 55) * 1.8f, 81}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    // Floor goes down, not towards zero, so -0.5 gives -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // Out of range and NaN give INT_MIN instead of undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), INT_MIN);
}

TEST(MathfTest, AnglesWrapAcross360) {
    struct Case {
        float a, b, delta, halfway;
    };
    // The delta is the signed short way from a to b, and halfway is a plus half of it, left
    // unwrapped: 350 to 10 gives 20 and 360. When both ways are equally long, the delta is +180.
    const Case cases[] = {
        {350, 10, 20, 360}, {10, 350, -20, 0}, {0, 180, 180, 90}, {0, 540, 180, 90}, {-90, 90, 180, 0}, {720, 0, 0, 720},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, 0.5f), c.halfway, 1e-4f) << c.a << " -> " << c.b;
    }
    // The fraction is clamped to 1, and the result stays unwrapped: 350 + 20 = 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step of 25 exceeds the 20 degrees left, so the target comes back as it was given: 10,
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 25), 10.0f);
}

TEST(MathfTest, ScalarHelpers) {
    // Zero counts as positive, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The result stays within 0 to the length for negative input too: -1 in a length of 3 is 2,
    // where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1.0f);
    // The value climbs to 3 and comes back, so 4 is one step down from the top.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1.0f);
    // A range of no width gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Max(1, 0.5f), 1.0f);
    EXPECT_EQ(Mathf::Max({1, 5, 3}), 5);
    EXPECT_FLOAT_EQ(Mathf::Min({2.5f, -1.0f}), -1.0f);
    // An empty list gives 0 and does not throw.
    EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000), 3.0f);
    // The positive counterpart of INT_MIN does not fit in an int.
    EXPECT_THROW(Mathf::Abs(INT_MIN), OverflowError);

    struct PowerCase {
        int value, next, closest;
        bool isPower;
    };
    // 5 is nearer to 4 than to 8, while 6 lies midway and goes up. Zero counts as a power of two;
    // negative values give 0 and do not.
    const PowerCase powers[] = {{0, 0, 0, true}, {1, 1, 1, true}, {5, 8, 4, false}, {6, 8, 8, false},
                                {7, 8, 8, false}, {64, 64, 64, true}, {-3, 0, 0, false}};
    for (const PowerCase& c : powers) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    // The last case is limited to 4 units a second, so its 10 units need at least 2.5 of the 5
    // seconds simulated below.
    const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity}, {10, -5, 0.1f, Mathf::Infinity}, {0, 10, 0.3f, 4.0f}};
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " max " << c.maxSpeed);
        float value = c.from, velocity = 0.0f;
        // Multiplying by this sign lets the same two checks serve for rising and falling values.
        const float direction = Mathf::Sign(c.to - c.from);
        for (int frame = 0; frame < 60 * 5; ++frame) {
            // The velocity is passed by reference and carries the motion from one call to the
            // next, so it must be kept together with its value.
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, dt);
            // No frame may step back, and by the next check none may pass the target.
            EXPECT_GE((next - value) * direction, 0.0f) << "frame " << frame;
            EXPECT_LE((next - c.to) * direction, 0.0f) << "frame " << frame;
            // With an infinite speed this limit is infinite too and holds trivially; it matters
            // for the capped case.
            EXPECT_LE(std::fabs(next - value), c.maxSpeed * dt + 1e-4f);
            value = next;
        }
        EXPECT_NEAR(value, c.to, 0.01f);
    }

    // A paused frame at rest on the target keeps a usable velocity.
    float velocity = 0.0f;
    // The time step is 0 here; a velocity worked out by dividing by it would be NaN and spoil
    // every later call. The call after the checks shows that motion still starts.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3, 3, velocity, 0.2f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    EXPECT_GT(Mathf::SmoothDamp(3, 4, velocity, 0.2f, dt), 3.0f);

    // The angle form heads the short way, up through 360.
    float angle = 350, angularVelocity = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        // The angle is not wrapped on the way, so it can rise steadily from 350 to 370, which
        // stands for 10.
        const float next = Mathf::SmoothDampAngle(angle, 10, angularVelocity, 0.2f, dt);
        EXPECT_GE(next, angle);
        EXPECT_LE(next, 370.0f);
        angle = next;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 0.01f);
}

TEST(VectorTest, EngineSemantics) {
    // Equality allows a small error: a difference of 0.000005 passes and one of 0.00002 does not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000005f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.0001f));
    // A vector this short becomes zero instead of being scaled up from mostly rounding noise.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).normalized() == Vector3::zero);
    ExpectNear(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::right), 90.0f);
    // A zero vector has no direction; the angle is then given as 0.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::up, -Vector2::up), 180.0f);
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4) == Vector3(4, 0, 0));
    // The step of 4 is longer than the way left, so the move ends on the target.
    EXPECT_TRUE(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 4) == Vector3(10, 0, 0));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
    EXPECT_TRUE(Vector3::Lerp(Vector3::zero, Vector3::one, 2) == Vector3::one);
    EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2) == Vector3(2, 2, 2));
    EXPECT_TRUE(Vector3::ClampMagnitude({0, 10, 0}, 2) == Vector3(0, 2, 0));
    EXPECT_TRUE(Vector3::Project({3, 4, 0}, {2, 0, 0}) == Vector3(3, 0, 0));
    // Projecting on a zero vector gives zero rather than a division by zero.
    EXPECT_TRUE(Vector3::Project({3, 4, 0}, Vector3::zero) == Vector3::zero);
    EXPECT_TRUE(Vector3::Reflect({1, -1, 0}, Vector3::up) == Vector3(1, 1, 0));
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 2, 2}) == Vector3(2, 4, 6));
    EXPECT_TRUE(Vector3::Max({1, 5, 0}, {2, 3, 0}) == Vector3(2, 5, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 0, 0}, {4, 4, 0}), 5.0f);
    EXPECT_TRUE(Vector3(2, 4, 6) / 2 == 0.5f * Vector3(2, 4, 6));

    // Vector types convert implicitly: missing components become 0, including w, and surplus ones
    // are dropped.
    const Vector3 fromFlat = Vector2(1, 2);
    EXPECT_TRUE(fromFlat == Vector3(1, 2, 0));
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(flat == Vector2(1, 2));
    const Vector4 four = Vector3(1, 2, 3);
    EXPECT_TRUE(four == Vector4(1, 2, 3, 0));
    const Vector3 three = Vector4(1, 2, 3, 4);
    EXPECT_TRUE(three == Vector3(1, 2, 3));

    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v[2], 9.0f);
    // The index is checked against each type's own size, below zero as well.
    EXPECT_THROW(v[3], IndexOutOfRangeError);
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeError);
    EXPECT_THROW(Vector4()[4], IndexOutOfRangeError);
}

TEST(RectTest, ContainsMinEdgesButNotMaxEdges) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The rectangle spans x 10 to 40 and y 20 to 60. Its corner {10, 20} is inside, while x = 40
    // or y = 60 is outside, so rectangles side by side never share a point.
    const Case cases[] = {{{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false},
                          {{9.9f, 30}, false}, {{25, 40}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(r.Contains(Vector3(25, 40, -100)));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    // Touching along x = 40 is not an overlap.
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_TRUE(Rect::MinMaxRect(10, 20, 40, 60) == r);
    EXPECT_TRUE(r.center() == Vector2(25, 40));
    EXPECT_TRUE(r.size() == Vector2(30, 40));

    Rect moved = r;
    // Moving the left edge leaves the right one at 40, so the width grows from 30 to 40.
    moved.set_xMin(0);
    EXPECT_FLOAT_EQ(moved.xMax(), 40.0f);
    EXPECT_FLOAT_EQ(moved.width, 40.0f);
    // Setting the centre keeps the size: a height of 40 around 0 starts at -20.
    moved.set_center({0, 0});
    EXPECT_FLOAT_EQ(moved.yMin(), -20.0f);
}

TEST(BoundsTest, ContainmentAndRays) {
    // The second argument is the full size, so this box runs from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.min() == Vector3(-1, -1, -1));
    // Unlike Rect, the box includes its maximum faces, and boxes that merely touch do intersect.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));

    struct RayCase {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distance is measured along the normalised direction, so the diagonal ray enters at {-1, -1,
    // 0} after 4 * sqrt(2). From inside the box it is negative, back to the face where the line
    // enters: -1. The last ray has already risen to y = 2 when it reaches x = 1, so it misses.
    const RayCase rays[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},
        {{-5, -5, 0}, {1, 1, 0}, true, 4 * std::sqrt(2.0f)},
        {{0, 0, 0}, {0, 0, 1}, true, -1},
        {{0, 0, -5}, {0, 0, -1}, false, 0},
        {{0, 3, -5}, {0, 0, 1}, false, 0},
        {{5, 0, 0}, {-1, 0.5f, 0}, false, 0},
    };
    for (const RayCase& c : rays) {
        float distance = 0;
        const Ray ray(c.origin, c.direction);
        EXPECT_EQ(b.IntersectRay(ray, distance), c.hit);
        // On a miss only the result counts; the distance is not checked.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
    // The ray normalises its direction, so a length of 5 does not stretch the distance.
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 5}).GetPoint(2) == Vector3(0, 0, 2));

    // Only the side that is too short moves: x now runs from -1 to 3, which shifts the centre to
    // 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.max() == Vector3(3, 1, 1));
    EXPECT_TRUE(b.center == Vector3(1, 0, 0));
    // The added box is centred at z = -4 with size 1, so it reaches down to -4.5.
    b.Encapsulate(Bounds({0, 0, -4}, {1, 1, 1}));
    EXPECT_TRUE(b.min() == Vector3(-1, -1, -4.5f));
    // The amount is added to the full size, so each face moves out by 1.
    b.Expand(2);
    EXPECT_TRUE(b.max() == Vector3(4, 2, 2));
    b.SetMinMax({0, 0, 0}, {4, 2, 2});
    EXPECT_TRUE(b.size() == Vector3(4, 2, 2));
}

TEST(ColorTest, ChannelsAndConversions) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3) == Color::white);
    // Scaling, subtracting and dividing act on alpha as well, so half of red is also half
    // transparent.
    EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Color(0.5f, 1, 1, 1) * Color::red == Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(Color::white - Color::red == Color(0, 1, 1, 0));
    EXPECT_TRUE(Color::white / 2 == Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Color::grey == Color::gray);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::red.grayscale(), 0.299f);

    // Channels are clamped to 0 to 1, multiplied by 255 and cut off, not rounded: 0.5 gives 127.5
    // and so 127, and 0.999 gives 254.
    EXPECT_TRUE(Color32(Color(0.5f, 1.5f, -1, 0.999f)) == Color32(127, 255, 0, 254));
    // The way back divides by 255, so 51 becomes 0.2.
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back == Color(1, 0, 0.2f, 1));
}
