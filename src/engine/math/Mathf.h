#pragma once
// The engine's single-precision maths helpers. The transcendental functions
// work in double and round once, as the engine's own wrappers do.

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "engine/objects/Errors.h"

namespace engine {

namespace detail {
// Arguments that the engine's implicit widening would send to the float form.
template <class... T>
concept MixedNumbers = (std::is_arithmetic_v<T> && ...) &&
                       !(std::same_as<T, float> && ...) && !(std::same_as<T, int> && ...);
}  // namespace detail

class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Abs(float f) noexcept { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // Like the engine, the one int without a positive counterpart is an error.
    static constexpr int Abs(int value) {
        if (value == std::numeric_limits<int>::min()) throw OverflowError("Negating the minimum value of an int is invalid");
        return value < 0 ? -value : value;
    }

    static constexpr float Min(float a, float b) noexcept { return a < b ? a : b; }
    static constexpr int Min(int a, int b) noexcept { return a < b ? a : b; }
    static constexpr float Max(float a, float b) noexcept { return a > b ? a : b; }
    static constexpr int Max(int a, int b) noexcept { return a > b ? a : b; }
    // An empty list gives 0, as in the engine.
    static constexpr float Min(std::initializer_list<float> values) noexcept { return Pick(values, true); }
    static constexpr int Min(std::initializer_list<int> values) noexcept { return Pick(values, true); }
    static constexpr float Max(std::initializer_list<float> values) noexcept { return Pick(values, false); }
    static constexpr int Max(std::initializer_list<int> values) noexcept { return Pick(values, false); }
    // Mixed int and float arguments go to the float form, as the engine's
    // implicit widening would choose.
    template <class A, class B>
        requires detail::MixedNumbers<A, B>
    static constexpr float Min(A a, B b) noexcept { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <class A, class B>
        requires detail::MixedNumbers<A, B>
    static constexpr float Max(A a, B b) noexcept { return Max(static_cast<float>(a), static_cast<float>(b)); }

    static constexpr float Clamp(float value, float min, float max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) noexcept {
        return value < min ? min : (value > max ? max : value);
    }
    template <class V, class L, class H>
        requires detail::MixedNumbers<V, L, H>
    static constexpr float Clamp(V value, L min, H max) noexcept {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) noexcept { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t) noexcept;
    static constexpr float InverseLerp(float a, float b, float value) noexcept {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) noexcept {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) noexcept;
    // The shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) noexcept;
    // Wraps t into [0, length].
    static float Repeat(float t, float length) noexcept;
    static float PingPong(float t, float length) noexcept;
    static constexpr float SmoothStep(float from, float to, float t) noexcept {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // A critically damped spring step towards target; `currentVelocity` carries
    // the state between frames. The result never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) noexcept;
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime) noexcept {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    // SmoothDamp after bringing the target within 180 degrees of current.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime) noexcept;
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime) noexcept {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }

    static constexpr bool Approximately(float a, float b) noexcept {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // 0 counts as positive.
    static constexpr float Sign(float f) noexcept { return f >= 0.0f ? 1.0f : -1.0f; }

    // Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
    static float Round(float f) noexcept;
    static float Floor(float f) noexcept { return static_cast<float>(std::floor(static_cast<double>(f))); }
    static float Ceil(float f) noexcept { return static_cast<float>(std::ceil(static_cast<double>(f))); }
    // Values outside the int range (and NaN) give INT_MIN, as the engine's
    // conversion does on x86, instead of undefined behaviour.
    static int RoundToInt(float f) noexcept;
    static int FloorToInt(float f) noexcept;
    static int CeilToInt(float f) noexcept;

    static float Sqrt(float f) noexcept { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) noexcept {
        return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
    }
    static float Exp(float power) noexcept { return static_cast<float>(std::exp(static_cast<double>(power))); }
    static float Log(float f) noexcept { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float p) noexcept;
    static float Log10(float f) noexcept { return static_cast<float>(std::log10(static_cast<double>(f))); }
    static float Sin(float f) noexcept { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) noexcept { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Tan(float f) noexcept { return static_cast<float>(std::tan(static_cast<double>(f))); }
    static float Asin(float f) noexcept { return static_cast<float>(std::asin(static_cast<double>(f))); }
    static float Acos(float f) noexcept { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan(float f) noexcept { return static_cast<float>(std::atan(static_cast<double>(f))); }
    static float Atan2(float y, float x) noexcept {
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    }

    static int ClosestPowerOfTwo(int value) noexcept;
    // 0 counts as a power of two, as in the engine.
    static constexpr bool IsPowerOfTwo(int value) noexcept {
        const auto u = static_cast<unsigned>(value);
        return (u & (u - 1u)) == 0u;
    }
    // 0 and negative values give 0; above 2^30 the result wraps to INT_MIN.
    static constexpr int NextPowerOfTwo(int value) noexcept {
        auto u = static_cast<unsigned>(value) - 1u;
        u |= u >> 16;
        u |= u >> 8;
        u |= u >> 4;
        u |= u >> 2;
        u |= u >> 1;
        return static_cast<int>(u + 1u);
    }

private:
    template <class T>
    static constexpr T Pick(std::initializer_list<T> values, bool smallest) noexcept {
        if (values.size() == 0) return T{};
        T best = *values.begin();
        for (T v : values)
            if (smallest ? v < best : v > best) best = v;
        return best;
    }
};

}  // namespace engine
