/*
 * Implements the wrapping, angle, smoothing and rounding helpers that are not inline in the class.
 * The angle functions all go through DeltaAngle, which rests on Repeat, and then hand a nearby
 * target to the plain linear versions. Only SmoothDamp carries state, in the velocity the caller
 * keeps between calls.
 */
#include "engine/math/Mathf.h"

#include <climits>

namespace engine {

namespace {

// The conversion of a double to int32 as x86 performs it: out of range and
// NaN give INT_MIN.
int ToInt(double d) noexcept {
    // Written as a negated range test so that NaN, which fails every comparison, also lands here.
    if (!(d >= static_cast<double>(INT_MIN) && d < 2147483648.0)) return INT_MIN;
    return static_cast<int>(d);
}

double RoundHalfEven(double d) noexcept {
    const double lower = std::floor(d);
    const double fraction = d - lower;
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    // An exact half goes to the even neighbour: for -2.5 the floor is -3, which is odd, so the
    // result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

float Mathf::Repeat(float t, float length) noexcept {
    // Floor rather than truncation makes negative input wrap upward: -30 with length 360 gives
    // 330. The clamp absorbs rounding errors at the ends.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) noexcept {
    t = Repeat(t, length * 2.0f);
    // Folds the doubled range into a triangle wave: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) noexcept {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, brought down to -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) noexcept {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
    const float delta = DeltaAngle(current, target);
    // Returns the target as the caller wrote it: 350 towards 10 with a step of 30 gives 10, not
    // 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) noexcept {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of e^-x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float originalTarget = target;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output lies on the far side of the target. It tests the original target, as
    // `target` was moved by the speed limit.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Arrived (or would pass the target): stop there. The velocity is
        // (output - target) / deltaTime, i.e. 0; writing 0 directly keeps a
        // paused frame (deltaTime 0) from turning it into NaN.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) noexcept {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Round(float f) noexcept { return static_cast<float>(RoundHalfEven(f)); }
int Mathf::RoundToInt(float f) noexcept { return ToInt(RoundHalfEven(f)); }
int Mathf::FloorToInt(float f) noexcept { return ToInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) noexcept { return ToInt(std::ceil(static_cast<double>(f))); }

float Mathf::Log(float f, float p) noexcept {
    if (p == 1.0f) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}

int Mathf::ClosestPowerOfTwo(int value) noexcept {
    // Widened through unsigned so that 2^31 stays positive in the comparison. For 5 the candidates
    // are 4 and 8 and 4 wins; for 6 the tie goes up to 8.
    const long long next = static_cast<unsigned>(NextPowerOfTwo(value));
    const long long previous = next >> 1;
    if (value - previous < next - value) return static_cast<int>(previous);
    return static_cast<int>(static_cast<unsigned>(next));
}

}  // namespace engine
