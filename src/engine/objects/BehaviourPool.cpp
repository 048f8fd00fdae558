#include "engine/objects/BehaviourPool.h"

#include <new>

namespace engine {

namespace {

// The sanitizer build leaves scripts to the global heap so that it still sees
// every use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger scripts go to the global heap
constexpr std::size_t kBlockBytes = 256 * 1024;

struct FreePlace {
    FreePlace* next;
};

struct PoolState {
    FreePlace* free[kLargest / kGrain + 1] = {};
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

// Never destroyed: scripts of worlds torn down at exit may still return here.
PoolState& ScriptPoolState() {
    static PoolState* state = new PoolState;
    return *state;
}

PoolState& PartPoolState() {
    static PoolState* state = new PoolState;
    return *state;
}

constexpr std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

void* PoolAllocateIn(PoolState& state, std::size_t size) {
    const std::size_t rounded = Rounded(size);
    if (!kPooled || rounded > kLargest) return ::operator new(size);
    FreePlace*& head = state.free[rounded / kGrain];
    if (head) {
        FreePlace* place = head;
        head = place->next;
        return place;
    }
    if (static_cast<std::size_t>(state.end - state.cursor) < rounded) {
        // The tail of the old block stays unused; scripts are far smaller than a block.
        state.cursor = static_cast<std::byte*>(::operator new(kBlockBytes));
        state.end = state.cursor + kBlockBytes;
    }
    void* place = state.cursor;
    state.cursor += rounded;
    return place;
}

void PoolFreeIn(PoolState& state, void* memory, std::size_t size) noexcept {
    if (!memory) return;
    const std::size_t rounded = Rounded(size);
    if (!kPooled || rounded > kLargest) {
        ::operator delete(memory);
        return;
    }
    FreePlace*& head = state.free[rounded / kGrain];
    head = new (memory) FreePlace{head};
}

}  // namespace

void* BehaviourPool::Allocate(std::size_t size) { return PoolAllocateIn(ScriptPoolState(), size); }

void BehaviourPool::Free(void* memory, std::size_t size) noexcept { PoolFreeIn(ScriptPoolState(), memory, size); }

void* BehaviourPool::AllocatePart(std::size_t size) { return PoolAllocateIn(PartPoolState(), size); }

void BehaviourPool::FreePart(void* memory, std::size_t size) noexcept { PoolFreeIn(PartPoolState(), memory, size); }

}  // namespace engine
