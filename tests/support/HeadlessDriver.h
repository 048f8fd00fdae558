#pragma once
// Drives the real front end without a screen: waits for an object path to
// be active, types into a toolkit input and clicks objects through the UI
// camera's dispatcher (a real raycast at the object's collider, a press in
// one frame and the release in the next). Tests call it frame by frame;
// the client's --drive FILE runs the same steps from a text file:
//
//     # a comment
//     wait PATH [SECONDS]      the object at PATH is active (10 s by default)
//     click PATH               press and release on it
//     type PATH TEXT           click it, erase its text, type the rest of the line (ASCII)
//     confirm                  press the message box's confirm button
//     sleep SECONDS
//     quit                     ends the application
//
// Test and play tooling, not a game feature.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class InputSource;
}  // namespace engine

namespace testing_support {

class HeadlessDriver {
public:
    enum class EKind : std::uint8_t { Wait, Click, Type, Confirm, Sleep, Quit };
    struct TStep {
        EKind kind = EKind::Wait;
        std::string path;
        std::string text;
        double seconds = 0;
        int line = 0;
    };
    enum class EStatus : std::uint8_t { Running, Done, Failed };

    static constexpr double kDefaultWait = 10.0;
    // The confirm step's target: the main controller's message box's confirm button.
    static constexpr std::string_view kConfirmPath = "MessageBox/ConfirmButton";

    // Throws std::runtime_error naming the first line that is not a step.
    static std::vector<TStep> Parse(std::string_view script);
    static std::vector<TStep> Load(const std::string& file);

    // The object at the path when it is active; paths as GameObject::Find takes them.
    static engine::GameObject* FindActive(std::string_view path);
    // Where the dispatcher's raycast meets the object: its collider's centre
    // through the camera that draws its layer; none without either.
    static std::optional<engine::Vector2> ScreenPointOf(engine::GameObject* go);

    HeadlessDriver(engine::InputSource& input, std::function<void(const std::string&)> log = {});
    void SetSteps(std::vector<TStep> steps);

    // Once a frame, before the world steps, with the real time in seconds.
    EStatus Tick(double now);
    EStatus Status() const noexcept { return status_; }
    const std::string& Failure() const noexcept { return failure_; }

private:
    enum class EPhase : std::uint8_t { Start, Pressed, Released, Typing };

    bool StartClick(engine::GameObject* go);
    void Next();
    void Fail(const std::string& reason);
    void Log(const std::string& line) const;

    engine::InputSource& input_;
    std::function<void(const std::string&)> log_;
    std::vector<TStep> steps_;
    std::size_t index_ = 0;
    EPhase phase_ = EPhase::Start;
    double stepStart_ = -1;
    engine::Vector2 point_{};
    EStatus status_ = EStatus::Done;
    std::string failure_;
};

}  // namespace testing_support
