#pragma once
// Counts heap allocations made on the calling thread, through the global
// operator new and through malloc, calloc and realloc (the C libraries the
// client links, such as the HTTP, compression and archive ones, allocate
// with these), so that a test or a benchmark can show that a steady frame
// makes none. Threads beside the frame's (a loopback server, a download's
// worker) count apart. Sanitizer builds keep their own allocator and count
// nothing.

namespace testing_support {

// Allocations the calling thread has made since it started.
long HeapAllocations() noexcept;
// False where allocations are not counted (sanitizer builds).
bool CountsAllocations() noexcept;

}  // namespace testing_support
