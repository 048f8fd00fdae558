#pragma once
// Memory for scripts. Scripts are carved one after another out of large
// blocks, so the behaviours a frame pass calls sit together in memory in the
// order they were made instead of between every other allocation of the
// scene. Freed places are kept per size and given to the next script of that
// size; the blocks live as long as the process. The engine runs on one thread.

#include <cstddef>

namespace engine {

class BehaviourPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
