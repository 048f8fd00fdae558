#pragma once
// Memory for scripts and for the parts every scene object has (the object,
// its transform, the shared life record its handles read). They are carved
// one after another out of large blocks, so the behaviours a frame pass
// calls sit together in memory in the order they were made instead of
// between every other allocation of the scene. Freed places are kept per
// size and given to the next part of that size, so making and dropping
// objects in a steady scene takes nothing from the heap; the blocks live as
// long as the process. The engine runs on one thread.

#include <cstddef>

namespace engine {

class BehaviourPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
