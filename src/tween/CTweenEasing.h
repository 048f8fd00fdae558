#pragma once
// The tween engine's easing curves: each turns a tween's linear progress into
// the value of the moment between a start and an end value. Vectors, colours
// and rectangles are eased one component at a time by the callers.
// The tween component derives from this class, so the curves and the types
// below are also reachable as members of the component.

#include <cstdint>
#include <optional>
#include <string_view>

class CTweenEasing {
  public:
    // Values 0 to 31 select a curve; Punch selects none, because the punch
    // kind eases with a rule of its own. The numbers are part of the tween
    // arguments and must not change.
    enum class EaseKind : std::int32_t {
        QuadIn = 0,
        QuadOut = 1,
        QuadInOut = 2,
        CubicIn = 3,
        CubicOut = 4,
        CubicInOut = 5,
        QuartIn = 6,
        QuartOut = 7,
        QuartInOut = 8,
        QuintIn = 9,
        QuintOut = 10,
        QuintInOut = 11,
        SineIn = 12,
        SineOut = 13,
        SineInOut = 14,
        ExpoIn = 15,
        ExpoOut = 16,
        ExpoInOut = 17,
        CircIn = 18,
        CircOut = 19,
        CircInOut = 20,
        Linear = 21,
        Spring = 22,
        BounceIn = 23,
        BounceOut = 24,
        BounceInOut = 25,
        BackIn = 26,
        BackOut = 27,
        BackInOut = 28,
        ElasticIn = 29,
        ElasticOut = 30,
        ElasticInOut = 31,
        Punch = 32,
    };
    static constexpr int kCurveCount = 32;
    static constexpr int kEaseKindCount = 33;

    // A curve reads nothing but its arguments, so a plain function pointer
    // serves: binding one costs nothing and null means "no curve".
    using EaseCurveFunction = float (*)(float start, float end, float value);

    static float QuadIn(float start, float end, float value);
    static float QuadOut(float start, float end, float value);
    static float QuadInOut(float start, float end, float value);
    static float CubicIn(float start, float end, float value);
    static float CubicOut(float start, float end, float value);
    static float CubicInOut(float start, float end, float value);
    static float QuartIn(float start, float end, float value);
    static float QuartOut(float start, float end, float value);
    static float QuartInOut(float start, float end, float value);
    static float QuintIn(float start, float end, float value);
    static float QuintOut(float start, float end, float value);
    static float QuintInOut(float start, float end, float value);
    static float SineIn(float start, float end, float value);
    static float SineOut(float start, float end, float value);
    static float SineInOut(float start, float end, float value);
    static float ExpoIn(float start, float end, float value);
    static float ExpoOut(float start, float end, float value);
    static float ExpoInOut(float start, float end, float value);
    static float CircIn(float start, float end, float value);
    static float CircOut(float start, float end, float value);
    static float CircInOut(float start, float end, float value);
    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float BounceIn(float start, float end, float value);
    static float BounceOut(float start, float end, float value);
    static float BounceInOut(float start, float end, float value);
    static float BackIn(float start, float end, float value);
    static float BackOut(float start, float end, float value);
    static float BackInOut(float start, float end, float value);
    static float ElasticIn(float start, float end, float value);
    static float ElasticOut(float start, float end, float value);
    static float ElasticInOut(float start, float end, float value);

    // The curve a kind selects; null for Punch and for any value outside
    // 0 to 31, so a caller keeps whatever curve it had.
    static EaseCurveFunction CurveFor(EaseKind kind);

    // The kind whose member name is `name`, ignoring case ("expoout" gives
    // ExpoOut); empty when no member has that name.
    static std::optional<EaseKind> ParseEaseKind(std::string_view name);

    // The member name of a kind; empty for a value outside the enumeration.
    static std::string_view EaseKindName(EaseKind kind);
};
