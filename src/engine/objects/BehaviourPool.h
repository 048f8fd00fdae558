#pragma once
// Memory for scripts, and apart from them for the parts every scene object
// has (the object, its transform, the shared life record its handles read).
// Both are carved one after another out of large blocks of their own, so
// the behaviours a frame pass calls sit together in memory in the order
// they were made instead of between every other allocation of the scene.
// Freed places are kept per size and given to the next of that size, so
// making and dropping objects in a steady scene takes nothing from the
// heap; the blocks live as long as the process. The engine runs on one
// thread.

#include <cstddef>

namespace engine {

class BehaviourPool {
public:
    // Scripts.
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
    // The parts of objects.
    static void* AllocatePart(std::size_t size);
    static void FreePart(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
