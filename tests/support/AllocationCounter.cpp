#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define CLIENT_COUNT_ALLOCATIONS 0
#endif
#endif
#if !defined(CLIENT_COUNT_ALLOCATIONS) && !defined(__GLIBC__)
#define CLIENT_COUNT_ALLOCATIONS 0
#endif
#ifndef CLIENT_COUNT_ALLOCATIONS
#define CLIENT_COUNT_ALLOCATIONS 1
#endif

namespace {
// Each thread's own count: a plain number in the thread's static block, so
// the allocator's entry points can touch it at any time without a lock.
thread_local long g_allocations [[gnu::tls_model("initial-exec")]] = 0;
}  // namespace

namespace testing_support {
long HeapAllocations() noexcept { return g_allocations; }
bool CountsAllocations() noexcept { return CLIENT_COUNT_ALLOCATIONS != 0; }
}  // namespace testing_support

#if CLIENT_COUNT_ALLOCATIONS
// The C allocator's entry points are replaced by counting ones that hand on
// to the C library's own, so free, memalign and the rest stay the library's
// and match them.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    ++g_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++g_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (size != 0) ++g_allocations;
    return __libc_realloc(p, size);
}
}

namespace {
void* Counted(std::size_t size) noexcept {
    ++g_allocations;
    return __libc_malloc(size ? size : 1);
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
