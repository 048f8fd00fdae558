#pragma once
// Puts the window shown last in front of the others: every registered window
// object has an entry, and the pushed ones are placed by the time of their
// last push, the newest with the smallest local z, in steps of kStepZ.

#include <cstdint>
#include <vector>

#include "ui/CWindowDepthEntry.h"

namespace engine {
class GameObject;
}

class CWindowDepthStack {
public:
    static constexpr float kStepZ = -2.0f;

    CWindowDepthStack();

    // Registers a window object carrying a UI panel and the drag-object
    // component; an object already registered keeps its entry.
    void Add(engine::GameObject* go);
    // The object's own entry (never another object's of the same name); null
    // when it has none or has lost its drag-object component (the entry goes).
    CWindowDepthEntry* GetEntry(engine::GameObject* go);
    // Stamps the entry with the game clock, marks it pushed and relays out.
    void BringToFront(engine::GameObject* go);
    // Restores the entry's base z and takes it out of the order.
    void SendBack(engine::GameObject* go);
    // Places the pushed windows: the oldest at its base z, each newer one
    // kStepZ further.
    void Relayout();

    std::size_t size() const noexcept { return entries_.size(); }

private:
    void PurgeDead();

    std::vector<CWindowDepthEntry> entries_;
    std::vector<CWindowDepthEntry*> pushed_;
    std::uint64_t pushCount_ = 0;
};
