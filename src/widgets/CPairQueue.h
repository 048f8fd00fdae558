#pragma once
// A first-in first-out queue of value pairs, each packed in one 32-bit word:
// the 16-bit first value in the low half, the second in the high half. It
// starts empty, so pairs pushed before its start are kept.

#include <cstdint>
#include <deque>

#include "engine/objects/MonoBehaviour.h"

class CPairQueue : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPairQueue, engine::MonoBehaviour)
public:
    bool HasAny() const noexcept { return !Pairs.empty(); }
    void Push(std::uint16_t first, std::uint16_t second) {
        Pairs.push_back(static_cast<std::uint32_t>(first) | (static_cast<std::uint32_t>(second) << 16));
    }
    // The oldest word, 0 when empty.
    std::uint32_t PeekFront() const noexcept { return Pairs.empty() ? 0u : Pairs.front(); }
    void PopFront() {
        if (!Pairs.empty()) Pairs.pop_front();
    }

private:
    std::deque<std::uint32_t> Pairs;
};
