#pragma once
// The process-wide counts and switches that every frame reads, kept together
// on one cache line, with the current world on the line beside it: the
// world's pass compares the move counts after each call while a sleeper
// waits for a move, the GUI pass reads the screen's size and the GUI wakes,
// the frame loop the switches, the scripts the frame's time, the entry
// points the current world. After the pacing sleep each distinct line a
// frame touches is a miss of its own, so they share one (and the aligned
// pair of lines, which the processor fetches together). The classes that own
// them (Transform, Physics, Screen, Camera, MonoBehaviour, Application) read
// and write them here; the world made current sets `current` and points
// `time` at its own.

#include <cstddef>
#include <cstdint>

#include "engine/objects/TimeState.h"

namespace engine {

class World;

namespace detail {

// What the frame's time reads while no world is current.
inline TimeState g_stillTime;

struct alignas(128) FrameCounts {
    // Each only grows; their sum is what a sleeper that waits for a move compares.
    std::uint64_t transformChanges = 0;  // Transform::worldChanges
    std::uint64_t physicsScene = 0;      // Physics::sceneChanges
    std::uint64_t screenChanges = 0;     // Screen::changes
    std::uint64_t cameraSettings = 0;    // Camera::settingsChanges
    std::uint64_t guiWakes = 0;          // sleeping GUIs woken, in every world
    // The current world's time, or the still time read while no world is current.
    TimeState* time = &g_stillTime;
    int screenWidth = 1024;
    int screenHeight = 768;
    int targetFrameRate = -1;
    bool quit = false;
    // On the second line.
    World* current = nullptr;
};
static_assert(sizeof(FrameCounts) == 128 && offsetof(FrameCounts, current) == 64,
              "the frame's counts fill one cache line, the current world starts the next");

inline FrameCounts g_frameCounts;

}  // namespace detail
}  // namespace engine
