#pragma once
// Where the world reads the time: the system's steady clock in the client,
// a clock the test moves by hand in tests.

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, never decreasing.
    virtual double Now() = 0;
    // Waits until Now() reaches `seconds` (frame pacing); a manual clock jumps.
    virtual void WaitUntil(double seconds) = 0;
    // The system's steady clock, in seconds, at the moment `now` was read
    // from this clock: for the steady clock worked out from that reading; a
    // clock moved by hand reads the steady clock.
    virtual double SteadySeconds(double now);
};

class SteadyClock final : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() override;
    // Sleeps to that reading without reading the clock first.
    void WaitUntil(double seconds) override;
    double SteadySeconds(double now) override;

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void WaitUntil(double seconds) override {
        if (seconds > now_) now_ = seconds;
    }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
