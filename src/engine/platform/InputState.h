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
    void BeginFrame(float deltaTime);
    void Apply(const InputEvent& event);

    std::shared_ptr<InputSource> source;
    std::vector<InputEvent> frameEvents;
    std::bitset<kKeyCodeCount> held, down, up;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    bool multiTouchEnabled = true;

private:
    void Press(int code);
    void Release(int code);
    Touch* FindTouch(int fingerId);
    void TouchEvent(const InputEvent& event, bool fromMouse);

    float deltaTime_ = 0.0f;
    bool mouseTouch_ = false;  // the touch with finger 0 is the primary button's
    bool edges_ = false;       // a key went down or up since the last frame began
};

}  // namespace engine
