#pragma once
// The frame's clock values, as a world keeps them.

namespace engine {

struct TimeState {
    double time = 0.0;             // scaled seconds since start
    double deltaTime = 0.0;        // scaled seconds of this frame
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double levelLoadTime = 0.0;    // scaled time when the current level loaded
    double fixedTime = 0.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
