/*
 * Computes the easing curves and translates between an ease kind, its name and its function.
 * Nearly all the curves take the change c = end - start and add a shaped share of it to start;
 * they keep no state, so calls do not affect one another. One table, indexed by the kind's number,
 * serves CurveFor, ParseEaseKind and EaseKindName, so its order must match EaseKind. Only Linear
 * and Spring clamp progress to 0 to 1; the other curves carry on with their formula outside that
 * range.
 */
#include "tween/CTweenEasing.h"
#include "engine/lib/TextCompare.h"

#include <array>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

constexpr float kHalfPi = Mathf::PI / 2.0f;
constexpr float kTwoPi = 2.0f * Mathf::PI;

// Overshoot of the back curves; the in-out curve scales it by 1.525.
constexpr float kBackOvershoot = 1.70158f;
// Must stay one more than the overshoot: at progress 1 the back curve gives 2.70158 - 1.70158 = 1
// and so lands on the end value. The in-out pair below follows the same rule.
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

// The elastic curves share one period and a quarter-period phase; their
// amplitude is the change itself.
constexpr float kElasticPeriod = 0.3f;
// A quarter of the period, which makes the wave start at sin(-pi/2) = -1 for u = 0. The elastic
// curves count on that value to join their ends and halves.
constexpr float kElasticPhase = 0.075f;

// Fraction of the bounce-out curve at x (0 at 0, 1 at 1, touching 1 at the
// end of each of its four arcs).
float BounceFraction(float x) {
    // This is 2.75 squared, so the first arc reaches exactly 1 at x = 1/2.75.
    constexpr float kBounce = 7.5625f;
    if (x < 1.0f / 2.75f) return kBounce * x * x;
    if (x < 2.0f / 2.75f) {
        // Centres the arc on its lowest point, 0.75. At either edge y is 0.5/2.75 in size, giving
        // 0.25 + 0.75 = 1, so neighbouring arcs meet without a jump.
        const float y = x - 1.5f / 2.75f;
        return kBounce * y * y + 0.75f;
    }
    // This one threshold is compared in double precision.
    if (static_cast<double>(x) < 2.5 / 2.75) {
        // Same build with a shallower dip: the edges give 0.0625 + 0.9375 = 1.
        const float y = x - 2.25f / 2.75f;
        return kBounce * y * y + 0.9375f;
    }
    // Last arc: at x = 1 it gives 0.015625 + 0.984375 = 1.
    const float y = x - 2.625f / 2.75f;
    return kBounce * y * y + 0.984375f;
}

float ElasticWave(float u) {
    return Mathf::Sin((u - kElasticPhase) * kTwoPi / kElasticPeriod);
}

// The name is matched and returned by the lookups below; a null curve marks a kind without one.
struct EaseEntry {
    std::string_view name;
    CTweenEasing::EaseCurveFunction curve;
};

// Indexed by the kind's number.
const std::array<EaseEntry, CTweenEasing::kEaseKindCount> kEases = {{
    {"QuadIn", &CTweenEasing::QuadIn},
    {"QuadOut", &CTweenEasing::QuadOut},
    {"QuadInOut", &CTweenEasing::QuadInOut},
    {"CubicIn", &CTweenEasing::CubicIn},
    {"CubicOut", &CTweenEasing::CubicOut},
    {"CubicInOut", &CTweenEasing::CubicInOut},
    {"QuartIn", &CTweenEasing::QuartIn},
    {"QuartOut", &CTweenEasing::QuartOut},
    {"QuartInOut", &CTweenEasing::QuartInOut},
    {"QuintIn", &CTweenEasing::QuintIn},
    {"QuintOut", &CTweenEasing::QuintOut},
    {"QuintInOut", &CTweenEasing::QuintInOut},
    {"SineIn", &CTweenEasing::SineIn},
    {"SineOut", &CTweenEasing::SineOut},
    {"SineInOut", &CTweenEasing::SineInOut},
    {"ExpoIn", &CTweenEasing::ExpoIn},
    {"ExpoOut", &CTweenEasing::ExpoOut},
    {"ExpoInOut", &CTweenEasing::ExpoInOut},
    {"CircIn", &CTweenEasing::CircIn},
    {"CircOut", &CTweenEasing::CircOut},
    {"CircInOut", &CTweenEasing::CircInOut},
    {"Linear", &CTweenEasing::Linear},
    {"Spring", &CTweenEasing::Spring},
    {"BounceIn", &CTweenEasing::BounceIn},
    {"BounceOut", &CTweenEasing::BounceOut},
    {"BounceInOut", &CTweenEasing::BounceInOut},
    {"BackIn", &CTweenEasing::BackIn},
    {"BackOut", &CTweenEasing::BackOut},
    {"BackInOut", &CTweenEasing::BackInOut},
    {"ElasticIn", &CTweenEasing::ElasticIn},
    {"ElasticOut", &CTweenEasing::ElasticOut},
    {"ElasticInOut", &CTweenEasing::ElasticInOut},
    {"Punch", nullptr},
}};

}  // namespace

float CTweenEasing::QuadIn(float start, float end, float value) {
    const float c = end - start;
    return start + c * value * value;
}

// The share is 2v - v*v, so progress 0.5 from 0 to 10 gives 7.5, where QuadIn gives 2.5.
float CTweenEasing::QuadOut(float start, float end, float value) {
    const float c = end - start;
    return start - c * value * (value - 2.0f);
}

// Runs the in curve over the first half and the out curve over the second, each covering half the
// change.
float CTweenEasing::QuadInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start + c / 2.0f * w * w;
    // Here u runs from 0 to 1, unlike the w - 2 of the higher powers. From 0 to 10 at progress
    // 0.75, w is 1.5 and u is 0.5, giving 8.75.
    const float u = w - 1.0f;
    return start - c / 2.0f * (u * (u - 2.0f) - 1.0f);
}

float CTweenEasing::CubicIn(float start, float end, float value) {
    const float c = end - start;
    return start + c * value * value * value;
}

float CTweenEasing::CubicOut(float start, float end, float value) {
    const float c = end - start;
    // u runs from -1 to 0, so the cube climbs from -1 to 0 and the added 1 turns it into a share
    // from 0 to 1. Progress 0.5 gives 0.875.
    const float u = value - 1.0f;
    return start + c * (u * u * u + 1.0f);
}

float CTweenEasing::CubicInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start + c / 2.0f * w * w * w;
    // At w = 1, u is -1 and the bracket is 1, so both halves meet at start + c/2.
    const float u = w - 2.0f;
    return start + c / 2.0f * (u * u * u + 2.0f);
}

float CTweenEasing::QuartIn(float start, float end, float value) {
    const float c = end - start;
    return start + c * value * value * value * value;
}

float CTweenEasing::QuartOut(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    // An even power loses the sign of u, so the term falls from 1 to 0 and is subtracted, where
    // the cubic and quintic forms add. Progress 0.5 gives 0.9375.
    return start - c * (u * u * u * u - 1.0f);
}

float CTweenEasing::QuartInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start + c / 2.0f * w * w * w * w;
    const float u = w - 2.0f;
    // Subtracted for the same reason; at w = 1 the bracket is 1 - 2 = -1, which again gives start
    // + c/2.
    return start - c / 2.0f * (u * u * u * u - 2.0f);
}

float CTweenEasing::QuintIn(float start, float end, float value) {
    const float c = end - start;
    return start + c * value * value * value * value * value;
}

float CTweenEasing::QuintOut(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    // The odd power keeps its sign, as in CubicOut; progress 0.5 gives 0.96875.
    return start + c * (u * u * u * u * u + 1.0f);
}

float CTweenEasing::QuintInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start + c / 2.0f * w * w * w * w * w;
    const float u = w - 2.0f;
    return start + c / 2.0f * (u * u * u * u * u + 2.0f);
}

float CTweenEasing::SineIn(float start, float end, float value) {
    const float c = end - start;
    // The cosine falls from 1 to 0 over the quarter turn, so the subtracted part shrinks from c to
    // nothing.
    return start + c - c * Mathf::Cos(value * kHalfPi);
}

float CTweenEasing::SineOut(float start, float end, float value) {
    const float c = end - start;
    return start + c * Mathf::Sin(value * kHalfPi);
}

float CTweenEasing::SineInOut(float start, float end, float value) {
    const float c = end - start;
    // The cosine goes from 1 to -1 over the half turn, so the bracket goes from 0 to -2 and the
    // share from 0 to 1.
    return start - c / 2.0f * (Mathf::Cos(Mathf::PI * value) - 1.0f);
}

// The exponential curves never quite reach their ends: ExpoIn starts c/1024
// above the start and ExpoOut stops c/1024 short of the end.
float CTweenEasing::ExpoIn(float start, float end, float value) {
    const float c = end - start;
    return start + c * Mathf::Pow(2.0f, 10.0f * (value - 1.0f));
}

float CTweenEasing::ExpoOut(float start, float end, float value) {
    const float c = end - start;
    return start + c * (1.0f - Mathf::Pow(2.0f, -10.0f * value));
}

// Each half spans c/2, so the gaps at the ends are c/2048, half those of ExpoIn and ExpoOut. The
// halves meet at start + c/2.
float CTweenEasing::ExpoInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start + c / 2.0f * Mathf::Pow(2.0f, 10.0f * (w - 1.0f));
    const float u = w - 1.0f;
    return start + c / 2.0f * (2.0f - Mathf::Pow(2.0f, -10.0f * u));
}

// Needs progress between -1 and 1, or the root is taken of a negative number. Progress 0.6 gives a
// root of 0.8 and a share of 0.2.
float CTweenEasing::CircIn(float start, float end, float value) {
    const float c = end - start;
    return start - c * (Mathf::Sqrt(1.0f - value * value) - 1.0f);
}

float CTweenEasing::CircOut(float start, float end, float value) {
    const float c = end - start;
    // Shifting by 1 keeps the root's argument from going negative for progress 0 to 2.
    const float u = value - 1.0f;
    return start + c * Mathf::Sqrt(1.0f - u * u);
}

float CTweenEasing::CircInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f) return start - c / 2.0f * (Mathf::Sqrt(1.0f - w * w) - 1.0f);
    const float u = w - 2.0f;
    return start + c / 2.0f * (Mathf::Sqrt(1.0f - u * u) + 1.0f);
}

float CTweenEasing::Linear(float start, float end, float value) {
    const float c = end - start;
    return start + c * Mathf::Clamp01(value);
}

float CTweenEasing::Spring(float start, float end, float value) {
    const float c = end - start;
    const float t = Mathf::Clamp01(value);
    // The swing fades with (1 - t) and is gone at t = 1, where the share is exactly 1. Before that
    // the curve can pass the end: t = 0.5 gives a share of about 1.05.
    const float wave =
        Mathf::Sin(t * Mathf::PI * (0.2f + 2.5f * t * t * t)) * Mathf::Pow(1.0f - t, 2.2f);
    return start + c * ((wave + t) * (1.0f + 1.2f * (1.0f - t)));
}

// BounceOut run backwards and upside down: at progress 0 the fraction is 1 and cancels c, leaving
// start.
float CTweenEasing::BounceIn(float start, float end, float value) {
    const float c = end - start;
    return start + c - c * BounceFraction(1.0f - value);
}

float CTweenEasing::BounceOut(float start, float end, float value) {
    const float c = end - start;
    return start + c * BounceFraction(value);
}

float CTweenEasing::BounceInOut(float start, float end, float value) {
    const float c = end - start;
    // Progress 0.25 looks up the fraction at 0.5, which is 0.765625, for a share of about 0.117.
    // Near 0.5 the fraction nears 0, joining the second half at start + c/2.
    if (value < 0.5f) return start + 0.5f * (c - c * BounceFraction(1.0f - value * 2.0f));
    return start + 0.5f * c + 0.5f * c * BounceFraction(value * 2.0f - 1.0f);
}

float CTweenEasing::BackIn(float start, float end, float value) {
    const float c = end - start;
    // The bracket is negative until progress passes about 0.63, so the value first backs away from
    // the end: 0.5 gives a share of about -0.088.
    return start + c * value * value * (kBackOvershootPlusOne * value - kBackOvershoot);
}

float CTweenEasing::BackOut(float start, float end, float value) {
    const float c = end - start;
    const float u = value - 1.0f;
    // Mirrors BackIn, so it overshoots the end before settling: progress 0.5 gives a share of
    // about 1.088.
    return start + c * (u * u * (kBackOvershootPlusOne * u + kBackOvershoot) + 1.0f);
}

float CTweenEasing::BackInOut(float start, float end, float value) {
    const float c = end - start;
    const float w = value * 2.0f;
    if (w < 1.0f)
        return start + c / 2.0f * (w * w * (kBackInOutOvershootPlusOne * w - kBackInOutOvershoot));
    // At w = 1 both forms give a bracket of 1, so the halves join at start + c/2.
    const float u = w - 2.0f;
    return start +
           c / 2.0f * (u * u * (kBackInOutOvershootPlusOne * u + kBackInOutOvershoot) + 2.0f);
}

// The elastic curves test their ends for exact equality and return the start
// or end value there; elsewhere the wave does not pass through them.
float CTweenEasing::ElasticIn(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + c;
    const float u = value - 1.0f;
    // As progress nears 1 the power nears 1 and the wave -1, so the leading minus brings the value
    // to start + c, in step with the exact test above.
    return start - c * Mathf::Pow(2.0f, 10.0f * u) * ElasticWave(u);
}

float CTweenEasing::ElasticOut(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.0f) return start;
    // Without this test the wave would leave the value about c/2048 away from the end.
    if (value == 1.0f) return start + c;
    return start + c + c * Mathf::Pow(2.0f, -10.0f * value) * ElasticWave(value);
}

float CTweenEasing::ElasticInOut(float start, float end, float value) {
    const float c = end - start;
    if (value == 0.0f) return start;
    const float w = value * 2.0f;
    // Doubling a float is exact, so this holds just when progress is exactly 1.
    if (w == 2.0f) return start + c;
    const float u = w - 1.0f;
    // At the middle u is 0 and the wave is -1, so this form and the next both approach start +
    // c/2.
    if (w < 1.0f) return start - 0.5f * c * Mathf::Pow(2.0f, 10.0f * u) * ElasticWave(u);
    return start + c + 0.5f * c * Mathf::Pow(2.0f, -10.0f * u) * ElasticWave(u);
}

CTweenEasing::EaseCurveFunction CTweenEasing::CurveFor(EaseKind kind) {
    const auto index = static_cast<std::int32_t>(kind);
    // Checks the number before it becomes an index, as an EaseKind may hold any cast integer. The
    // limit is kCurveCount, which leaves Punch out.
    if (index < 0 || index >= kCurveCount) return nullptr;
    return kEases[static_cast<std::size_t>(index)].curve;
}

std::optional<CTweenEasing::EaseKind> CTweenEasing::ParseEaseKind(std::string_view name) {
    for (std::size_t i = 0; i < kEases.size(); ++i) {
        // The table position is the kind's number. Punch is found as well, so a parsed kind may
        // still have no curve in CurveFor.
        if (engine::text::EqualsIgnoreCase(kEases[i].name, name)) return static_cast<EaseKind>(i);
    }
    return std::nullopt;
}

std::string_view CTweenEasing::EaseKindName(EaseKind kind) {
    const auto index = static_cast<std::int32_t>(kind);
    // Uses the larger kEaseKindCount so that Punch has a name. The returned view refers to a
    // string literal and stays valid.
    if (index < 0 || index >= kEaseKindCount) return {};
    return kEases[static_cast<std::size_t>(index)].name;
}
