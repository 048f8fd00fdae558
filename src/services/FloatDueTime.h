#pragma once
// The real time at which a sleeping Update (MonoBehaviour::SleepUpdate) is due
// when its script counts on a float clock (the game clock, or
// Time::realtimeSinceStartup() as a float): a little early, since the float
// sums of the script's own check may come out due before the exact time. An
// early wake finds nothing due and sleeps again on the passed time, which
// wakes it the next frame, so the work is never a frame late.

inline constexpr double kFloatDueWakeMargin = 0.05;

inline double FloatDueRealtime(float due) noexcept { return static_cast<double>(due) - kFloatDueWakeMargin; }
