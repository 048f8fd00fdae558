#include "engine/objects/Random.h"

#include <cstdint>
#include <random>

namespace engine {

namespace {

struct State {
    int seed = 0;
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
};

void Seed(State& s, int seed) {
    // Spreads the seed over the four words, as the engine's generator does,
    // so that nearby seeds give unrelated sequences.
    s.seed = seed;
    s.x = static_cast<std::uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
}

State& TheState() {
    static State state = [] {
        State s;
        Seed(s, static_cast<int>(std::random_device{}()));
        return s;
    }();
    return state;
}

std::uint32_t Next() {
    State& s = TheState();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void Random::InitState(int seed) { Seed(TheState(), seed); }

int Random::seed() { return TheState().seed; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The span of two ints always fits 32 unsigned bits.
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Next() % span);
}

float Random::Range(float min, float max) {
    float r = min + (max - min) * value();
    // Rounding must not step past either end.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : r > hi ? hi : r;
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

}  // namespace engine
