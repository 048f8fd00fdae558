// Counts heap allocations so that a test can show a steady UI frame makes
// none. Sanitizer builds keep their own allocator, and count nothing.
#include <atomic>
#include <cstdlib>
#include <new>

std::atomic<long> g_toolkitTestAllocations{0};

#if defined(__SANITIZE_ADDRESS__)
extern const bool g_toolkitCountsAllocations;
const bool g_toolkitCountsAllocations = false;
#else
extern const bool g_toolkitCountsAllocations;
const bool g_toolkitCountsAllocations = true;

void* operator new(std::size_t size) {
    g_toolkitTestAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
