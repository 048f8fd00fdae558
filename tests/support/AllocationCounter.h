#pragma once
// Counts heap allocations made through the global operator new, so that a
// test or a benchmark can show that a steady frame makes none. Sanitizer
// builds keep their own allocator and count nothing.

namespace testing_support {

// Allocations since the process started.
long HeapAllocations() noexcept;
// False where allocations are not counted (sanitizer builds).
bool CountsAllocations() noexcept;

}  // namespace testing_support
