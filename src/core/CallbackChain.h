#pragma once
// The delegate types the windows and managers hand each other: a chain of
// callables run in the order they were added, each optionally tied to an
// engine object. A callable whose object has been destroyed is skipped, as
// its object no longer exists to receive the call.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/MessageArg.h"
#include "engine/objects/Object.h"
#include "engine/math/Vector3.h"

class TEventContent;
struct TItemSlot;

template <class Signature>
class CallbackChain;

template <class R, class... Args>
class CallbackChain<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    CallbackChain() = default;
    CallbackChain(Function fn) { Add(std::move(fn)); }  // NOLINT: a single delegate converts
    CallbackChain(engine::Object* target, Function fn) { Add(target, std::move(fn)); }

    void Add(Function fn) { Add(nullptr, std::move(fn)); }
    // Ties the callable to `target`: it is skipped once the target is destroyed
    // and removed with Remove(target).
    void Add(engine::Object* target, Function fn) {
        if (!fn) return;
        entries_.push_back(Entry{engine::Ref<engine::Object>(target), target != nullptr,
                                 std::make_shared<const Function>(std::move(fn))});
    }
    // Removes every callable tied to `target`.
    void Remove(const engine::Object* target) {
        for (auto& e : entries_)
            if (e.hasTarget && e.target.get() == target) e.fn.reset();
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.fn.reset();
        Compact();
    }

    bool empty() const {
        for (const auto& e : entries_)
            if (Live(e)) return false;
        return true;
    }
    explicit operator bool() const { return !empty(); }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (Live(e)) ++n;
        return n;
    }

    // Runs every live callable in order and returns the last one's result (a
    // default value when none ran). Callables added while the chain runs wait
    // for the next invocation; removed ones are not called any more.
    R Invoke(Args... args) {
        const std::size_t count = entries_.size();
        ++depth_;
        struct Leave {
            CallbackChain* self;
            ~Leave() {
                if (--self->depth_ == 0) self->Compact();
            }
        } leave{this};
        if constexpr (std::is_void_v<R>) {
            for (std::size_t i = 0; i < count; ++i)
                if (Live(entries_[i])) {
                    auto fn = entries_[i].fn;  // the callable may remove itself
                    (*fn)(args...);
                }
        } else {
            R result{};
            for (std::size_t i = 0; i < count; ++i)
                if (Live(entries_[i])) {
                    auto fn = entries_[i].fn;
                    result = (*fn)(args...);
                }
            return result;
        }
    }
    R operator()(Args... args) { return Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        engine::Ref<engine::Object> target;
        bool hasTarget = false;
        std::shared_ptr<const Function> fn;
    };

    static bool Live(const Entry& e) { return e.fn && (!e.hasTarget || e.target.get() != nullptr); }

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};

// A target's method without arguments or result.
using VoidCallback = CallbackChain<void()>;
using BoolCallback = CallbackChain<bool()>;
// (object, number): the item icon list calls it with (bundle name, 1 or 0).
using ObjectIntHandler = CallbackChain<void(const engine::MessageArg&, std::int32_t)>;
// Event handler chains answer the last delegate's result.
using EventConditionHandler = CallbackChain<std::int32_t(TEventContent&)>;
using EventContentHandler = CallbackChain<std::int32_t(TEventContent&, std::int32_t)>;
// Returns an object that callers ignore.
using ItemAtIndexHandler = CallbackChain<engine::MessageArg(std::int32_t)>;
using SlotAtIndexHandler = CallbackChain<TItemSlot(std::int32_t)>;
// Result kinds of the slot handlers.
enum ESlotActionResult : int { kSlotActionNothing = 0, kSlotActionItemLeft = 1, kSlotActionKeepAndRefresh = 2 };
using SlotActionHandler = CallbackChain<int(std::int32_t)>;
// The item page view's drop handler: slot index and the drop position.
using SlotDropHandler = CallbackChain<int(std::int32_t, const engine::Vector3&)>;
using IndexToIntHandler = CallbackChain<std::int32_t(std::int32_t)>;
// The item grid selector's drop and activation callbacks.
using IndexResultHandler = CallbackChain<std::int32_t(std::int32_t)>;
