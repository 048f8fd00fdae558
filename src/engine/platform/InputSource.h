#pragma once
// Where input comes from: the events queued here are taken by the world at
// the start of its next frame. Tests inject through it; the client has none
// unless one is given. Positions are screen pixels, origin bottom-left.

#include <vector>

#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Touch, Scroll };
    Kind kind = Kind::MouseMove;
    int button = 0;
    KeyCode key = KeyCode::None;
    char32_t character = 0;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;  // scroll amount
};

class InputSource {
public:
    void MouseMove(Vector2 position);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);
    // A key press; `character` is the text it types (0 for none).
    void KeyDown(KeyCode key, char32_t character = 0);
    void KeyUp(KeyCode key);
    void Touch(int fingerId, TouchPhase phase, Vector2 position);
    void Scroll(Vector2 delta);
    void Push(const InputEvent& event) { pending_.push_back(event); }

    bool empty() const noexcept { return pending_.empty(); }
    // Hands the queued events over (into `out`, replacing its contents) and
    // keeps `out`'s old storage, so that the exchange does not allocate.
    void Drain(std::vector<InputEvent>& out);

private:
    std::vector<InputEvent> pending_;
};

}  // namespace engine
