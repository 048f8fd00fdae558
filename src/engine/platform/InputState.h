#pragma once
// The input as one world sees it during a frame: held keys, the keys pressed
// and released in this frame, the mouse and the touches. Filled from the
// input source at the start of each frame; the engine's Input reads it.

#include <bitset>
#include <memory>
#include <vector>

#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputState {
public:
    InputState();

    // Ends the previous frame's presses and releases and applies the events
    // queued since; the events stay readable (frameEvents) until the next call.
    // True when the frame has input: an event, a touch, or a key held.
    bool BeginFrame(float deltaTime) {
        deltaTime_ = deltaTime;
        // A frame after one with nothing held, touched or queued has nothing
        // to end: no press, release, scroll or touch is left from it.
        if (quiet_ && (!source || source->empty())) return false;
        return BeginBusyFrame();
    }
    void Apply(const InputEvent& event);
    // No event, touch or held key in this frame.
    bool quiet() const noexcept { return quiet_; }

    std::shared_ptr<InputSource> source;

private:
    // Beside the source, so that a frame without input reads one line here.
    float deltaTime_ = 0.0f;
    bool quiet_ = true;
    bool mouseTouch_ = false;  // the touch with finger 0 is the primary button's
    bool edges_ = false;       // a key went down or up since the last frame began

public:
    std::vector<InputEvent> frameEvents;
    std::bitset<kKeyCodeCount> held, down, up;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    bool multiTouchEnabled = true;

private:
    bool BeginBusyFrame();
    void Press(int code);
    void Release(int code);
    Touch* FindTouch(int fingerId);
    void TouchEvent(const InputEvent& event, bool fromMouse);
};

}  // namespace engine
