#pragma once
// The engine's one process-wide random generator (xorshift128). Seeding it
// makes every later draw reproducible.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(int seed);
    // The seed last given (one drawn from the system at start-up otherwise).
    static int seed();
    static void set_seed(int value) { InitState(value); }

    // min <= result < max; min itself when max <= min.
    static int Range(int min, int max);
    // min <= result <= max (either order).
    static float Range(float min, float max);
    // 0 <= result <= 1.
    static float value();
};

}  // namespace engine
