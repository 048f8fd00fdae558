#pragma once
// A fresh world on a manual clock with a temporary data folder, after every
// process-wide slot went back to its start-up value; frames and seconds
// advance only when the test says so. Logged lines and reported
// errors are kept for the test to read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "support/TempDir.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WorldFixture();
    ~WorldFixture() override;

    // One frame of `dt` seconds.
    void Frame(double dt = kFrame);
    void Frames(int count, double dt = kFrame);
    // Frames of kFrame until at least `seconds` have passed.
    void Seconds(double seconds);

    bool Logged(const std::string& fragment) const;

    // The interface camera the fixtures share: orthographic, one world unit
    // per pixel of a 768-high screen, looking at the origin from z = -100.
    // The caller adds its dispatcher (a UICamera or a subclass).
    static engine::GameObject* MakeUiCameraObject(const char* name = "UI Camera");

    engine::ManualClock clock;
    TempDir dataDir;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> logs;    // "level: text"
    std::vector<std::string> errors;  // "context: what"
};

}  // namespace testing_support
