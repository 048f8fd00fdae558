#pragma once
// A piece of work the engine finishes over later frames (a level load). A
// coroutine can wait for it: `co_await operation;` with the shared pointer.

namespace engine {

class AsyncOperation {
public:
    bool isDone() const noexcept { return done_; }
    // 0 when asked for, 1 when done.
    float progress() const noexcept { return progress_; }

    // For the engine's loaders.
    void SetProgress(float value) noexcept { progress_ = value; }
    void Finish(float finalProgress = 1.0f) noexcept {
        progress_ = finalProgress;
        done_ = true;
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
