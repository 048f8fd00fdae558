#pragma once
// The immediate-mode GUI of one world: runs OnGUI once per event of the
// frame (Layout, then the frame's mouse and key events, then Repaint), keeps
// the per-call state the GUI functions read, and records what the Repaint
// pass draws so that it can be read back. The record buffers are reused
// from frame to frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/gui/Event.h"
#include "engine/objects/Object.h"
#include "engine/math/Rect.h"
#include "engine/gui/TextAnchor.h"

namespace engine {

class GUISkin;
class GuiReplay;
class GUIStyle;
class MonoBehaviour;
class Texture;
class WorldSystems;

enum class GuiDrawKind { Label, Box, Button, TextField, Toggle, Texture };

struct GuiDrawCall {
    GuiDrawKind kind = GuiDrawKind::Label;
    Rect rect;
    std::string text;
    Color color;            // GUI::color at the call
    Color textColor;        // the style's normal text colour
    int fontSize = 0;       // the style's, 0 for the default
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool on = false;        // a toggle's value
    const Texture* image = nullptr;
};

class GuiState {
public:
    GuiState();

    void Drive(WorldSystems& systems, const std::vector<MonoBehaviour*>& behaviours);

    // What the last Repaint pass of this frame drew; empty in a frame without one.
    std::span<const GuiDrawCall> Drawn() const;
    GuiDrawCall& Record(GuiDrawKind kind, const Rect& rect, std::string_view text, const GUIStyle& style);

    // The state of the OnGUI call in progress (reset before each call).
    Color color = Color::white;
    Color backgroundColor = Color::white;
    Color contentColor = Color::white;
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    GUISkin* skin = nullptr;

    // Controls by (behaviour, order within its call).
    struct ControlId {
        int owner = 0;
        int index = 0;
        friend bool operator==(const ControlId&, const ControlId&) = default;
    };
    ControlId NextControl();
    ControlId hotControl;       // the control the held button pressed
    ControlId keyboardControl;  // the text field with the focus

    // Automatic layout.
    struct GroupRecord {
        float fixed = 0.0f;  // along the group's axis
        float cross = 0.0f;  // largest across it
        int flexible = 0;
    };
    struct Group {
        bool horizontal = false;
        Rect rect;
        float cursor = 0.0f;
        std::size_t record = 0;
        float flexUnit = 0.0f;
        bool ownsRect = false;  // an area: its size does not count in the parent
    };
    bool layoutPass() const noexcept { return current_ && current_->type() == EventType::Layout; }
    void BeginGroup(bool horizontal, const Rect* area);
    void EndGroup();
    Rect Allocate(float width, float height, bool fullWidth, bool fullHeight);
    void AddSpace(float pixels);
    void AddFlexibleSpace();

    // The GUI state of the world whose OnGUI is running; null outside OnGUI.
    static GuiState* Active() noexcept;

    // For GuiReplay: whether the call in progress may stand on what the
    // replay kept under `key` (and if so, puts it back), and keeping what the
    // call draws once it ends.
    bool Replay(GuiReplay& replay, std::uint64_t key);
    void KeepAtEnd(GuiReplay& replay);
    // For MonoBehaviour::SleepGUI: the Repaint call in progress of `mb` sleeps
    // until `dueRealtime` once it ends.
    void SleepCall(const MonoBehaviour& mb, bool onScene, double dueRealtime);
    void WakeAll() noexcept;

private:
    void RunEvent(WorldSystems& systems, Event& event);
    void BeginCall(std::size_t index, int owner);
    void EndCall();
    bool ToGuiEvent(const struct InputEvent& in, float screenHeight, Event& out);
    GroupRecord* RecordFor(std::size_t index);
    bool Stands(std::size_t index, MonoBehaviour& mb, EventType type);
    void Capture(GuiReplay& replay);

    std::vector<GuiDrawCall> calls_;
    std::size_t callCount_ = 0;
    int frame_ = -1;

    // The world's GUI list (a member of the world, kept from the first
    // frame's GUI on), read by place at each call, and its length at the
    // start of the frame's GUI.
    const std::vector<MonoBehaviour*>* behaviours_ = nullptr;
    std::size_t behaviourCount_ = 0;
    MonoBehaviour* BehaviourAt(std::size_t i) const noexcept { return (*behaviours_)[i]; }
    // Per place in the list: the layout groups of its behaviour, the first
    // `used` of `list` (the rest is room kept, so that a call kept from the
    // last frame can stand on its records), and the draw calls of its last
    // Repaint call, which a sleeping behaviour stands on.
    struct Records {
        std::vector<GroupRecord> list;
        std::size_t used = 0;
        int owner = 0;  // the behaviour whose Repaint call drew `drawnFirst`..
        std::size_t drawnFirst = 0;
        std::size_t drawnCount = 0;
    };
    std::vector<Records> records_;
    std::vector<Group> groups_;
    std::size_t behaviourIndex_ = 0;
    std::size_t groupCounter_ = 0;
    int owner_ = 0;
    int controlCounter_ = 0;
    unsigned buttons_ = 0;  // mouse buttons held, as the GUI events tell them
    int touchFinger_ = -1;  // the finger that drives GUI mouse events
    Event* current_ = nullptr;

    // Kept calls: every pass and every call has a serial unique in the
    // process, so a replay of another state, pass or call never matches.
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::uint64_t callSerial_ = 0;
    std::uint64_t passSerial_ = 0;
    std::uint64_t lastLayoutSerial_ = 0, lastRepaintSerial_ = 0;  // the passes of the last frame
    std::uint64_t layoutSerial_ = 0, repaintSerial_ = 0;          // of this frame
    std::size_t callStart_ = 0;  // the draw calls before the call in progress
    std::size_t keptUsed_ = 0;   // the call's layout records of the last frame
    GroupRecord keptRoot_;
    GuiReplay* keeping_ = nullptr;  // kept when the call in progress ends
    double sleepDue_ = 0;           // asked by the Repaint call in progress
    bool sleepAsked_ = false;
    bool sleepOnScene_ = false;
    std::uint64_t scene_ = 0;       // the world's scene changes at this frame's GUI
    double now_ = 0;                // the world's real time of this frame's GUI
    // Every script slept at the end of the last frame's GUI: with no wake,
    // event, new screen or new script since and none due, there is nothing
    // to run.
    bool allAsleep_ = false;
    std::uint64_t asleepWakes_ = 0;
    std::size_t asleepCount_ = 0;
    double asleepDue_ = 0;
    bool asleepOnScene_ = false;  // one of them wakes on a scene change
    std::uint64_t asleepScene_ = 0;
};

}  // namespace engine
