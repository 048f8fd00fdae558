#pragma once
// The timers the server sends with module 15 command 1: each has an id (0 to
// 255), a value and a remaining time in seconds that counts down every frame
// (on below zero; timers are never removed). A component on the hub's object.
// Without a callback to call every frame the counting shows only in the
// remaining times, so its Update sleeps and the frames it missed are taken
// when it runs or a timer is looked up.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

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
    // The Update runs at its next turn, for a callback set through it.
    CModule15Timer* Find(int id);
    const std::vector<CModule15Timer>& GetTimers();

    // Id, value (a double kept as float) and remaining seconds (unsigned 16
    // bits); every timer of the id takes them, or a new timer is appended.
    void OnTimerMessage(std::string_view message);

    // How long the Update sleeps at most while no timer has a callback: the
    // frames it missed must stay in the world's record of frame times.
    static constexpr double kCatchUpSeconds = 1.0;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Takes, for every timer not written since the Update last ran, the
    // steps of the frames after the last one taken through `frame` (this
    // frame or the one before), each with its own frame time.
    void CatchUp(int frame);
    void Written(std::size_t i);

    std::vector<CModule15Timer> timers_;
    // Beside each timer: its remaining time was written since the Update
    // last ran, so its steps start at that run's frame.
    std::vector<std::uint8_t> fresh_;
    // The last frame whose step the timers have taken (kOff while switched
    // off, when no step is taken) and the world's time in it.
    static constexpr int kOff = -1;
    int steppedThrough_ = 0;
    double steppedTime_ = 0.0;
};
