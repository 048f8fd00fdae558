/*
 * Checks the easing curves by value, by shape and by lookup. A hand-worked table gives each
 * curve's share of the change at five sample points, and Ease fetches the curve for a kind and
 * evaluates it between a start and an end. Later tests cover progress outside 0 to 1, the
 * overshooting curves, and the mapping between kinds, numbers, names and functions. Several loops
 * cast plain integers to kinds, so they depend on the curve kinds being numbered from 0 without
 * gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

#include "tween/CTweenEasing.h"

namespace {

using EaseKind = CTweenEasing::EaseKind;

// The columns of the curve table follow this order; changing a sample point means working out that
// column again.
constexpr std::array<float, 5> kSamples = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Fraction of the change each curve has covered at the sample points, worked
// out by hand from the curve formulas.
struct CurveCase {
    EaseKind kind;
    // Entry i belongs to kSamples[i]. Values below 0 or above 1 are meant for curves that dip or
    // overshoot.
    std::array<float, 5> fraction;
};

// One row per curve. At 0.25, QuadIn gives 0.25² = 0.0625 and QuadOut gives 1 - 0.75² = 0.4375.
// The exponential rows miss 0 or 1 by 2^-10 = 0.0009765625, or by half of that for ExpoInOut, so
// those ends are not typing errors.
const CurveCase kCurveCases[] = {
    {EaseKind::QuadIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {EaseKind::QuadOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {EaseKind::QuadInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
    {EaseKind::CubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {EaseKind::CubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {EaseKind::CubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {EaseKind::QuartIn, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {EaseKind::QuartOut, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {EaseKind::QuartInOut, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {EaseKind::QuintIn, {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {EaseKind::QuintOut, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {EaseKind::QuintInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {EaseKind::SineIn, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {EaseKind::SineOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {EaseKind::SineInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {EaseKind::ExpoIn, {0.0009765625f, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {EaseKind::ExpoOut, {0, 0.8232233f, 0.96875f, 0.9944757f, 0.9990234f}},
    {EaseKind::ExpoInOut, {0.0004882812f, 0.015625f, 0.5f, 0.984375f, 0.9995117f}},
    {EaseKind::CircIn, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {EaseKind::CircOut, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {EaseKind::CircInOut, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {EaseKind::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {EaseKind::Spring, {0, 0.6633367f, 1.051016f, 0.9863451f, 1}},
    {EaseKind::BounceIn, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {EaseKind::BounceOut, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {EaseKind::BounceInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    {EaseKind::BackIn, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {EaseKind::BackOut, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {EaseKind::BackInOut, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {EaseKind::ElasticIn, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {EaseKind::ElasticOut, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {EaseKind::ElasticInOut, {0, -0.0078125f, 0.5f, 1.007812f, 1}},
};

float Ease(EaseKind kind, float start, float end, float value) {
    const auto curve = CTweenEasing::CurveFor(kind);
    if (curve == nullptr) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and cannot stand in
        // a function that returns a float. The early return also keeps a null pointer from being
        // called.
        ADD_FAILURE() << "no curve for kind " << static_cast<int>(kind);
        return 0.0f;
    }
    return curve(start, end, value);
}

TEST(EasingTest, EveryCurveGivesItsValuesAtTheSamplePoints) {
    // A curve added without a row here would otherwise go untested.
    ASSERT_EQ(std::size(kCurveCases), static_cast<std::size_t>(CTweenEasing::kCurveCount));
    // A start that is not zero and a change that is not one, rising and
    // falling, so a curve that confuses start, end and change shows.
    struct Range {
        float start, end;
    };
    // QuadOut at 0.25 must give 2 + 4 × 0.4375 = 3.75 on the rising range and 5 - 8 × 0.4375 = 1.5
    // on the falling one.
    for (const Range range : {Range{2.0f, 6.0f}, Range{5.0f, -3.0f}}) {
        const float change = range.end - range.start;
        for (const CurveCase& c : kCurveCases) {
            for (std::size_t i = 0; i < kSamples.size(); ++i) {
                EXPECT_NEAR(Ease(c.kind, range.start, range.end, kSamples[i]),
                            range.start + change * c.fraction[i], 2e-5f)
                    << CTweenEasing::EaseKindName(c.kind) << " at " << kSamples[i] << " from "
                    << range.start << " to " << range.end;
            }
        }
    }
}

TEST(EasingTest, CurvesStartAndEndOnTheirValuesExceptTheExponentialOnes) {
    for (const CurveCase& c : kCurveCases) {
        // These three never reach one or both of their ends exactly, so the strict comparison
        // below would fail for them.
        if (c.kind == EaseKind::ExpoIn || c.kind == EaseKind::ExpoOut ||
            c.kind == EaseKind::ExpoInOut)
            continue;
        EXPECT_FLOAT_EQ(Ease(c.kind, -1.5f, 7.0f, 0.0f), -1.5f)
            << CTweenEasing::EaseKindName(c.kind);
        EXPECT_FLOAT_EQ(Ease(c.kind, -1.5f, 7.0f, 1.0f), 7.0f)
            << CTweenEasing::EaseKindName(c.kind);
    }
    // The default curve stops 1/1024 of its change short of the end.
    EXPECT_FLOAT_EQ(CTweenEasing::ExpoOut(0.0f, 1024.0f, 1.0f), 1023.0f);
    // A change of 1024 turns the gap of 2^-10 into exactly 1, which a float holds without
    // rounding.
    EXPECT_FLOAT_EQ(CTweenEasing::ExpoIn(0.0f, 1024.0f, 0.0f), 1.0f);
}

TEST(EasingTest, OnlyLinearAndSpringClampTheProgress) {
    EXPECT_FLOAT_EQ(CTweenEasing::Linear(2.0f, 6.0f, 1.2f), 6.0f);
    EXPECT_FLOAT_EQ(CTweenEasing::Linear(2.0f, 6.0f, -0.5f), 2.0f);
    EXPECT_FLOAT_EQ(CTweenEasing::Spring(2.0f, 6.0f, 1.7f), 6.0f);
    EXPECT_FLOAT_EQ(CTweenEasing::Spring(2.0f, 6.0f, -0.3f), 2.0f);
    // QuadIn stands for the curves that do not clamp: 1.2² = 1.44, so the result runs past the end
    // to 7.76. Callers that need the exact end must limit the progress themselves.
    EXPECT_FLOAT_EQ(CTweenEasing::QuadIn(2.0f, 6.0f, 1.2f), 2.0f + 1.44f * 4.0f);
}

TEST(EasingTest, BackCurvesDipAndOvershoot) {
    // BackIn's lowest point lies near 0.42, below the start.
    const float low = CTweenEasing::BackIn(0.0f, 1.0f, 0.42f);
    // Comparing with a neighbour on each side shows that the curve turns near 0.42 and is not
    // simply still falling.
    EXPECT_LT(low, CTweenEasing::BackIn(0.0f, 1.0f, 0.38f));
    EXPECT_LT(low, CTweenEasing::BackIn(0.0f, 1.0f, 0.46f));
    EXPECT_NEAR(low, -0.1000f, 1e-4f);
    // BackOut mirrors BackIn: at 0.58 it is 1 minus BackIn at 0.42, or about 1.1.
    EXPECT_GT(CTweenEasing::BackOut(0.0f, 1.0f, 0.58f), 1.09f);
}

TEST(EasingTest, BounceOutTouchesTheEndAtEachArc) {
    // The curve meets the end at 1/2.75 and again at 2/2.75. Between them, at 2.25/2.75 seen from
    // the next arc, it stands at 0.9375 of the change, which is 5.75 on this range.
    EXPECT_FLOAT_EQ(CTweenEasing::BounceOut(2.0f, 6.0f, 1.0f / 2.75f), 6.0f);
    EXPECT_FLOAT_EQ(CTweenEasing::BounceOut(2.0f, 6.0f, 2.25f / 2.75f), 2.0f + 0.9375f * 4.0f);
    EXPECT_FLOAT_EQ(CTweenEasing::BounceOut(2.0f, 6.0f, 2.0f / 2.75f), 6.0f);
    // The last arc starts at 2.5/2.75 and peaks at 2.625/2.75.
    EXPECT_FLOAT_EQ(CTweenEasing::BounceOut(0.0f, 1.0f, 2.625f / 2.75f), 0.984375f);
}

TEST(EasingTest, ElasticCurvesAtTheirMiddle) {
    // The two curves mirror each other: one lies 1/64 below the start, the other 1/64 above the
    // end.
    EXPECT_NEAR(CTweenEasing::ElasticIn(0.0f, 1.0f, 0.5f), -0.015625f, 1e-6f);
    EXPECT_NEAR(CTweenEasing::ElasticOut(0.0f, 1.0f, 0.5f), 1.015625f, 1e-6f);
    // The in-out curve is continuous where its halves meet.
    EXPECT_NEAR(CTweenEasing::ElasticInOut(0.0f, 1.0f, 0.49999f), 0.5f, 2e-4f);
    // The points lie 0.00001 to either side of the middle, so a jump between the two formulas
    // would break one of the checks.
    EXPECT_NEAR(CTweenEasing::ElasticInOut(0.0f, 1.0f, 0.50001f), 0.5f, 2e-4f);
}

TEST(EasingTest, SpringOvershootsInItsMiddle) {
    float highest = 0.0f;
    // The scan includes 0.5, where the table gives 1.051016, so the bound of 1.05 is passed there
    // at the latest.
    for (int i = 0; i <= 100; ++i)
        highest =
            std::max(highest, CTweenEasing::Spring(0.0f, 1.0f, static_cast<float>(i) / 100.0f));
    EXPECT_GT(highest, 1.05f);
}

TEST(EasingTest, EachCurveKindSelectsItsOwnCurve) {
    // A set of function pointers drops repeats, so two kinds that share a function leave it
    // smaller than the number of curves.
    std::set<CTweenEasing::EaseCurveFunction> seen;
    for (int i = 0; i < CTweenEasing::kCurveCount; ++i) {
        const auto curve = CTweenEasing::CurveFor(static_cast<EaseKind>(i));
        ASSERT_NE(curve, nullptr) << i;
        seen.insert(curve);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(CTweenEasing::kCurveCount));
    // Distinct functions could still be in the wrong places; these two checks tie known kinds to
    // their functions.
    EXPECT_EQ(CTweenEasing::CurveFor(EaseKind::ExpoOut), &CTweenEasing::ExpoOut);
    EXPECT_EQ(CTweenEasing::CurveFor(EaseKind::Linear), &CTweenEasing::Linear);
}

TEST(EasingTest, PunchAndUnknownKindsSelectNoCurve) {
    // Punch has a number and a name but no curve, so callers of CurveFor must handle null even for
    // a valid kind.
    EXPECT_EQ(CTweenEasing::CurveFor(EaseKind::Punch), nullptr);
    EXPECT_EQ(CTweenEasing::CurveFor(static_cast<EaseKind>(33)), nullptr);
    // A negative number needs its own bound check, since it would index in front of a table.
    EXPECT_EQ(CTweenEasing::CurveFor(static_cast<EaseKind>(-1)), nullptr);
    EXPECT_EQ(CTweenEasing::CurveFor(static_cast<EaseKind>(1000)), nullptr);
}

TEST(EasingTest, KindsAreNumberedInTheirFixedOrder) {
    // Pinned at several places, so a kind inserted or moved in between shifts a later number and
    // fails here.
    EXPECT_EQ(static_cast<int>(EaseKind::QuadIn), 0);
    EXPECT_EQ(static_cast<int>(EaseKind::SineIn), 12);
    EXPECT_EQ(static_cast<int>(EaseKind::ExpoOut), 16);
    EXPECT_EQ(static_cast<int>(EaseKind::Linear), 21);
    EXPECT_EQ(static_cast<int>(EaseKind::ElasticInOut), 31);
    EXPECT_EQ(static_cast<int>(EaseKind::Punch), 32);
}

TEST(EasingTest, NamesParseIgnoringCase) {
    struct NameCase {
        const char* text;
        std::optional<EaseKind> kind;
    };
    // The whole name must match apart from letter case: a part of it, a trailing space or the
    // words in another order give no kind, and nothing is trimmed.
    const NameCase cases[] = {
        {"ExpoOut", EaseKind::ExpoOut},
        {"expoout", EaseKind::ExpoOut},
        {"LINEAR", EaseKind::Linear},
        {"bounceInOut", EaseKind::BounceInOut},
        {"punch", EaseKind::Punch},
        {"QuadIn", EaseKind::QuadIn},
        {"", std::nullopt},
        {"Expo", std::nullopt},
        {"ExpoOut ", std::nullopt},
        {"easeOutExpo", std::nullopt},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(CTweenEasing::ParseEaseKind(c.text), c.kind) << '"' << c.text << '"';
}

TEST(EasingTest, EveryKindsNameParsesBackToIt) {
    for (int i = 0; i < CTweenEasing::kEaseKindCount; ++i) {
        const auto kind = static_cast<EaseKind>(i);
        const std::string name(CTweenEasing::EaseKindName(kind));
        // An empty name marks an unknown kind, so it must be ruled out before the name is parsed
        // back.
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(CTweenEasing::ParseEaseKind(name), kind) << name;
    }
    EXPECT_TRUE(CTweenEasing::EaseKindName(static_cast<EaseKind>(33)).empty());
}

}  // namespace
