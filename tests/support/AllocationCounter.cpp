#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef CLIENT_COUNT_ALLOCATIONS
#define CLIENT_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> g_allocations{0};
}

namespace testing_support {
long HeapAllocations() noexcept { return g_allocations.load(std::memory_order_relaxed); }
bool CountsAllocations() noexcept { return CLIENT_COUNT_ALLOCATIONS != 0; }
}  // namespace testing_support

#if CLIENT_COUNT_ALLOCATIONS
namespace {
void* Counted(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
// Out of line, so that the compiler does not pair the replaced forms with free.
[[gnu::noinline]] void Released(void* p) noexcept { std::free(p); }
}  // namespace

// Every plain form is replaced, so that each allocation meets its own release.
void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { Released(p); }
void operator delete[](void* p) noexcept { Released(p); }
void operator delete(void* p, std::size_t) noexcept { Released(p); }
void operator delete[](void* p, std::size_t) noexcept { Released(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Released(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Released(p); }
#endif
