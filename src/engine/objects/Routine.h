#pragma once
// Coroutines of the engine. A routine returns engine::Routine and co_awaits
// NextFrame{}, WaitForSeconds{s} (scaled time), WaitForEndOfFrame{},
// WaitForFixedUpdate{}, WaitUntil{predicate}, another routine, or any object
// with a `bool isDone() const` member (web requests, level loads). The world
// resumes them on the main thread at the points of the frame the wait names.

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class World;

namespace detail {
struct CoroutineEntry;
}

enum class WaitKind : unsigned char { None, NextFrame, Seconds, EndOfFrame, FixedUpdate, Until };

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> done;
};

template <class T>
concept HasIsDone = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends the routine until the world says its wait is over.
    struct WaitAwaiter {
        WaitKind kind;
        float seconds = 0.0f;
        std::function<bool()> until;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    // Runs a nested routine inside the caller until it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    struct promise_type {
        detail::CoroutineEntry* entry = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0.0f, {}}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame, 0.0f, {}}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { return {WaitKind::FixedUpdate, 0.0f, {}}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {WaitKind::Seconds, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitUntil w) {
            return {WaitKind::Until, 0.0f, std::move(w.done)};
        }
        NestedAwaiter await_transform(Routine&& r) { return {r.handle_}; }
        NestedAwaiter await_transform(Routine& r) { return {r.handle_}; }
        template <HasIsDone T>
        WaitAwaiter await_transform(T& t) {
            const T* p = &t;
            return {WaitKind::Until, 0.0f, [p] { return static_cast<bool>(p->isDone()); }};
        }
        template <HasIsDone T>
        WaitAwaiter await_transform(T* t) {
            return await_transform(*t);
        }
        template <HasIsDone T>
        WaitAwaiter await_transform(const std::unique_ptr<T>& t) {
            return await_transform(*t);
        }
        template <HasIsDone T>
        WaitAwaiter await_transform(const std::shared_ptr<T>& t) {
            std::shared_ptr<T> keep = t;
            return {WaitKind::Until, 0.0f, [keep] { return static_cast<bool>(keep->isDone()); }};
        }
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const noexcept { return static_cast<bool>(handle_); }
    bool done() const noexcept { return !handle_ || handle_.done(); }
    // Hands the coroutine frame to the caller (the world's scheduler).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    void Reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started coroutine, as StartCoroutine returns it; stop it with StopCoroutine.
struct Coroutine {
    unsigned id = 0;
    explicit operator bool() const noexcept { return id != 0; }
};

}  // namespace engine
