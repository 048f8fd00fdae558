#pragma once
// Drives the real front end without a screen: waits for an object path to
// be active, types into a toolkit input and clicks objects through the UI
// camera's dispatcher (a real raycast at the object's collider, a press in
// one frame and the release in the next). Tests call it frame by frame;
// the client's --drive FILE runs the same steps from a text file:
//
//     # a comment
//     wait PATH [SECONDS]      the object at PATH is active (10 s by default)
//     waitgone PATH [SECONDS]  the object at PATH is no longer active: inactive,
//                              destroyed or never there (10 s by default)
//     click PATH               press and release on it
//     type PATH TEXT           click it, erase its text, type the rest of the line (ASCII)
//     confirm                  press the message box's confirm button
//     drag FROM TO [FRAMES]    press at FROM, move to TO over FRAMES frames (10 by
//                              default) and release there; FROM and TO are object
//                              paths or screen points X,Y
//     key NAME                 press and release a key (a letter, a digit, Return,
//                              Escape, Space, Tab, Backspace, Delete, Up, Down,
//                              Left, Right, Home, End, PageUp, PageDown, F1 to F12)
//     hold PATH SECONDS        press on it, keep it pressed, release
//     press LABEL              press and release the immediate-mode button drawn
//                              with that label (the debug menu's, for one)
//     show PATH                log each shown object under PATH (under each shown
//                              object so named for a bare name), PATH itself first,
//                              one a line: "drive: show" and its path, then
//                              label "TEXT" for a label and sprite NAME for a sprite
//                              ("" for none), control bytes as \xNN
//     sleep SECONDS
//     quit                     ends the application
//
// A step with an object waits for it to be shown (10 s) and fails naming its
// line and its text when it is not, with the roots shown instead. A drive file starts with its first step: a file that
// is not a regular file, is larger than kMaxFileBytes or holds no step is refused.
// Test and play tooling, not a game feature.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/KeyCode.h"

namespace engine {
class GameObject;
class InputSource;
}  // namespace engine

namespace testing_support {

class HeadlessDriver {
public:
    enum class EKind : std::uint8_t { Wait, WaitGone, Click, Type, Confirm, Drag, Key, Hold, Sleep, Quit, Press, Show };
    // Where a drag starts or ends: an object's path or a screen point.
    struct TTarget {
        std::string path;  // empty: the point
        engine::Vector2 point{};
    };
    struct TStep {
        EKind kind = EKind::Wait;
        std::string path;
        std::string text;
        double seconds = 0;
        int line = 0;
        std::string source;  // the line as written, for failures
        TTarget from;  // drag
        TTarget to;    // drag
        int frames = 0;  // drag
        engine::KeyCode key = engine::KeyCode::None;  // key
        char32_t character = 0;  // key: the text it types
    };
    enum class EStatus : std::uint8_t { Running, Done, Failed };

    static constexpr double kDefaultWait = 10.0;
    static constexpr int kDefaultDragFrames = 10;
    static constexpr int kMaxDragFrames = 6000;
    // The confirm step's target: the main controller's message box's confirm button.
    static constexpr std::string_view kConfirmPath = "MessageBox/ConfirmButton";
    // The longest drive of the sample content is a few kilobytes; its steps
    // take some 40 times their text's size once parsed.
    static constexpr std::uint64_t kMaxFileBytes = 1u << 20;

    // Throws std::runtime_error naming the first line that is not a step. A
    // byte-order mark before the first line is skipped.
    static std::vector<TStep> Parse(std::string_view script);
    // Throws std::runtime_error when the path is not a regular file, cannot
    // be read, is larger than kMaxFileBytes or holds no step.
    static std::vector<TStep> Load(const std::string& file);
    // The text with its control bytes written as \xNN, for messages that
    // quote a drive file.
    static std::string Printable(std::string_view text);

    // The object at the path when it is active; paths as GameObject::Find takes them.
    static engine::GameObject* FindActive(std::string_view path);
    // Where the dispatcher's raycast meets the object: its collider's centre
    // through the camera that draws its layer; none without either.
    static std::optional<engine::Vector2> ScreenPointOf(engine::GameObject* go);
    // The screen point of the middle of the immediate-mode button drawn last
    // frame with that label; none when no such button was drawn.
    static std::optional<engine::Vector2> GuiButtonPoint(std::string_view label);
    // The names of the shown windows' roots (the window host's shown
    // children, else the scene's shown roots), comma-separated.
    static std::string ShownRoots();
    // The show step's lines for the object at that path and its shown descendants.
    static void ShowLines(engine::GameObject* go, const std::string& path,
                          const std::function<void(const std::string&)>& out);

    HeadlessDriver(engine::InputSource& input, std::function<void(const std::string&)> log = {});
    void SetSteps(std::vector<TStep> steps);

    // Once a frame, before the world steps, with the real time in seconds.
    // A sleep under way is answered here, from the few fields it reads.
    EStatus Tick(double now) {
        if (sleeping_ && now - stepStart_ < sleepSeconds_) return status_;
        return TickStep(now);
    }
    EStatus Status() const noexcept { return status_; }
    const std::string& Failure() const noexcept { return failure_; }

private:
    enum class EPhase : std::uint8_t { Start, Pressed, Released, Typing };

    static constexpr std::string_view kNoColliderText = " has no collider seen by a UI camera";
    static std::string NotShownText(std::string_view path, double seconds);
    static std::string StillShownText(std::string_view path, double seconds);
    bool StartClick(engine::GameObject* go);
    // The target's screen point; false (the step failed or waits) when it is not shown yet.
    bool Resolve(const TTarget& target, double waited, double limit, engine::Vector2& out);
    EStatus TickStep(double now);
    void TickDrag(const TStep& step, double now);
    void TickHold(const TStep& step, double now);
    void Next();
    void Fail(const std::string& reason);
    void Log(const std::string& line) const;

    // What a frame of a sleep reads, side by side.
    EStatus status_ = EStatus::Done;
    bool sleeping_ = false;  // the step under way is a sleep that has begun
    double stepStart_ = -1;
    double sleepSeconds_ = 0;  // the sleep's length while sleeping_
    engine::InputSource& input_;
    std::function<void(const std::string&)> log_;
    std::vector<TStep> steps_;
    std::size_t index_ = 0;
    EPhase phase_ = EPhase::Start;
    double pressStart_ = -1;  // hold: when the press began
    int frame_ = 0;           // drag: frames since the press
    engine::Vector2 point_{};
    engine::Vector2 endPoint_{};
    std::string failure_;
};

}  // namespace testing_support
