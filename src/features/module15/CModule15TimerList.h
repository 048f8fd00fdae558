#pragma once
// The timers the server sends with module 15 command 1: each has an id (0 to
// 255), a value and a remaining time in seconds that counts down every frame
// (on below zero; timers are never removed). A component on the hub's object.
// A timer stays where it is while others are added, so a callback (or whoever
// holds a timer) may add timers and still use its own.

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CModule15Timer {
public:
    CModule15Timer() = default;
    explicit CModule15Timer(std::uint8_t timerId) : id(timerId) {}

    // Copies the remaining time and the value.
    void CopyFrom(const CModule15Timer& other) {
        remaining = other.remaining;
        value = other.value;
    }

    std::uint8_t id = 0;
    float value = 0.0f;
    float remaining = 0.0f;
    // Called every frame with the timer, when set.
    std::function<void(CModule15Timer&)> onTick;
};

class CModule15TimerList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule15TimerList, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 15;
    static constexpr std::uint8_t kCommandTimer = 1;
    static constexpr int kMaxId = 255;

    // A new timer with that id appended; none for an id above 255.
    CModule15Timer* Register(int id);
    // The first timer with that id; none for an id above 255 or an empty list.
    CModule15Timer* Find(int id);
    const std::deque<CModule15Timer>& GetTimers() const noexcept { return timers_; }

    // Id, value (a double kept as float) and remaining seconds (unsigned 16
    // bits); every timer of the id takes them, or a new timer is appended.
    void OnTimerMessage(std::string_view message);

protected:
    void Update() override;

private:
    // The length of timers_, counted where a timer is added (none is ever
    // removed), so the every-frame pass reads the list's front and no more.
    std::size_t count_ = 0;
    std::deque<CModule15Timer> timers_;
};
