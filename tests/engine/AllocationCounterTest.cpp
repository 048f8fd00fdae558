#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "support/AllocationCounter.h"

namespace {

// Kept where the compiler cannot see it go unused, so no allocation is elided.
void* volatile g_kept = nullptr;

// The C allocator's entry points count as operator new does, and only on
// the thread that allocates: a frame's count is not moved by a server or
// worker thread beside it.
TEST(AllocationCounter, CountsTheCAllocatorAndNewOnTheCallingThreadOnly) {
    if (!testing_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    struct TCase {
        const char* what;
        void (*allocate)();
    };
    const TCase cases[] = {
        {"malloc", [] { g_kept = std::malloc(24); std::free(g_kept); }},
        {"calloc", [] { g_kept = std::calloc(3, 8); std::free(g_kept); }},
        {"realloc", [] {
             g_kept = std::realloc(nullptr, 8);
             g_kept = std::realloc(g_kept, 4096);
             std::free(g_kept);
         }},
        {"new", [] {
             auto* p = new int(1);
             g_kept = p;
             delete p;
         }},
    };
    const long counts[] = {1, 1, 2, 1};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const long before = testing_support::HeapAllocations();
        cases[i].allocate();
        EXPECT_EQ(testing_support::HeapAllocations() - before, counts[i]) << cases[i].what;
    }
    const long before = testing_support::HeapAllocations();
    std::thread other([] {
        for (int i = 0; i < 100; ++i) {
            g_kept = std::malloc(64);
            std::free(g_kept);
        }
    });
    other.join();
    // Starting a thread allocates its control block here; the 100 are its own.
    EXPECT_LT(testing_support::HeapAllocations() - before, 10);
}

}  // namespace
