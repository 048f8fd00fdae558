#pragma once
// The one list of process-wide state that a fresh start forgets. Every static
// slot of every layer (engine, toolkit, game) adds the hook that puts it back
// to its start-up value; running them all gives a process that starts from
// nothing, which is what each test and a return to the first scene expect.

#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class ResetRegistry {
public:
    using Hook = std::function<void()>;

    // Adds a hook, run after every hook added before it. Returns true so that
    // a namespace-scope constant can add it from a static initialiser.
    static bool Add(std::string_view name, Hook hook);

    // A hook that gives each slot back the value it holds now: from a static
    // initialiser, the value it started with.
    template <class... T>
    static bool AddRestore(std::string_view name, T&... slots) {
        return Add(name, [initial = std::tuple<T...>(slots...), &slots...]() { std::tie(slots...) = initial; });
    }

    // Runs every hook once, in the order they were added. A hook must not add hooks.
    static void RunAll();

    // The hooks' names, in order.
    static std::vector<std::string_view> Names();
};

}  // namespace engine

#define ENGINE_RESET_JOIN2(a, b) a##b
#define ENGINE_RESET_JOIN(a, b) ENGINE_RESET_JOIN2(a, b)

// At namespace scope in a source file: adds `hook` (any callable) under `name`.
#define ENGINE_RESET_HOOK(name, hook)                                               \
    namespace {                                                                     \
    [[maybe_unused]] const bool ENGINE_RESET_JOIN(engineResetHook_, __COUNTER__) = \
        ::engine::ResetRegistry::Add(name, hook);                                   \
    }

// At namespace scope in a source file: the slots go back to their start-up values.
#define ENGINE_RESET_SLOTS(name, ...)                                               \
    namespace {                                                                     \
    [[maybe_unused]] const bool ENGINE_RESET_JOIN(engineResetHook_, __COUNTER__) = \
        ::engine::ResetRegistry::AddRestore(name, __VA_ARGS__);                     \
    }
