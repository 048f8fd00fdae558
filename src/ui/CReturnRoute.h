#pragma once
// A way back from one window to another: the window the player left (the
// source) and the window opened from it (the target), with the source's
// callbacks that the target runs when it is left (kind 1: come back and
// show, kind 2: close for good).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/objects/Object.h"

class CWindowBase;

class CReturnRoute {
public:
    using Callback = std::function<void()>;
    static constexpr std::int32_t kShowKind = 1;
    static constexpr std::int32_t kCloseKind = 2;

    CReturnRoute(CWindowBase* source, CWindowBase* target);

    // Kinds other than 1 and 2 and an empty callback are ignored.
    void AddCallback(Callback callback, std::int32_t kind);
    // Runs every callback of the kind, in the order they were added.
    void Run(std::int32_t kind) const;

    CWindowBase* GetSource() const;
    CWindowBase* GetTarget() const;
    const std::vector<std::int32_t>& GetKinds() const noexcept { return kinds_; }

private:
    engine::Ref<CWindowBase> source_;
    engine::Ref<CWindowBase> target_;
    std::vector<Callback> callbacks_;
    std::vector<std::int32_t> kinds_;
};
