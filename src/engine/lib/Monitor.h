#pragma once
// The engine's monitor lock: re-entrant for the thread that holds it, so a
// method holding it may call another that takes it again. Exit by a thread
// that does not hold it is an error, as in the engine, not undefined
// behaviour.

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/objects/Errors.h"

namespace engine {

class Monitor {
public:
    Monitor() = default;
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void Enter() {
        mutex_.lock();
        Acquired();
    }

    bool TryEnter() {
        if (!mutex_.try_lock())
            return false;
        Acquired();
        return true;
    }

    void Exit() {
        if (!IsHeldByCurrentThread())
            throw InvalidOperationError("Monitor.Exit by a thread that does not hold the lock");
        if (--depth_ == 0)
            owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }

    bool IsHeldByCurrentThread() const noexcept {
        return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    // Lockable, so std::scoped_lock and std::unique_lock take it too.
    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Exit(); }

    // Holds the monitor for the enclosing scope.
    class Scope {
    public:
        explicit Scope(Monitor& monitor) : monitor_(monitor) { monitor_.Enter(); }
        ~Scope() { monitor_.Exit(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Monitor& monitor_;
    };

private:
    void Acquired() noexcept {
        owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        ++depth_;
    }

    std::recursive_mutex mutex_;
    // Written only by the holder; read by any thread to answer "is it mine".
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;
};

}  // namespace engine
