#pragma once
// One coroutine run by the coroutine manager: its owner (the routine stops
// when the owner is destroyed), its time-out, its status and, once it ended,
// how. It can be awaited by another routine (co_await *coroutine), which is
// how managed routines nest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

class CoroutineManager;

enum class ECoroutineStatus : std::uint8_t {
    Queued,    // waiting for the manager's frame budget
    Running,
    Finished,  // the routine ran to its end
    Stopped,   // stopped by Stop, by its owner's destruction or with the manager
    TimedOut,
    Failed,    // the routine threw; error() says what
};

class CoroutineEx {
public:
    using DoneCallback = std::function<void(CoroutineEx& coroutine)>;

    // What StartCoroutineEx takes beside the routine.
    struct TOptions {
        // The routine stops when this object is destroyed; none: no owner.
        engine::Object* owner = nullptr;
        // Seconds of real time from the start; 0 or less: no time-out.
        float timeout = 0.0f;
        // Called once when the routine ends in any way.
        DoneCallback onDone;
    };

    ECoroutineStatus status() const noexcept { return status_; }
    bool isDone() const noexcept { return status_ > ECoroutineStatus::Running; }
    bool IsRunning() const noexcept { return status_ == ECoroutineStatus::Running; }
    // The failure's description when status() is Failed.
    const std::string& error() const noexcept { return error_; }
    engine::Object* owner() const noexcept { return owner_.get(); }
    bool hasOwner() const noexcept { return hasOwner_; }
    float timeout() const noexcept { return timeout_; }
    // Real time (since start-up) of the first step; 0 while queued.
    double startedAt() const noexcept { return startedAt_; }

    // Ends the routine at once (after its current step when called from it).
    void Stop() { EndWith(ECoroutineStatus::Stopped); }

private:
    friend class CoroutineManager;

    CoroutineEx(engine::Routine routine, TOptions options);

    void EndWith(ECoroutineStatus status, std::string error = {});

    ECoroutineStatus status_ = ECoroutineStatus::Queued;
    engine::Routine routine_;  // held while queued
    engine::Ref<engine::Object> owner_;
    bool hasOwner_ = false;
    float timeout_ = 0.0f;
    double startedAt_ = 0.0;
    DoneCallback onDone_;
    std::string error_;
    engine::Ref<CoroutineManager> manager_;
    engine::Coroutine handle_;
};

using CoroutineExPtr = std::shared_ptr<CoroutineEx>;
