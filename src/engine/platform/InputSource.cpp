/*
 * Builds one InputEvent per call and queues it through Push; nothing is applied until Drain hands
 * the batch over. Fields a method does not set keep the defaults of InputEvent, so each kind of
 * event should be read only for its own fields.
 */
#include "engine/platform/InputSource.h"

#include <utility>

namespace engine {

void InputSource::MouseMove(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Push(e);
}

void InputSource::MouseDown(int button, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.button = button;
    e.position = position;
    Push(e);
}

void InputSource::MouseUp(int button, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseUp;
    e.button = button;
    e.position = position;
    Push(e);
}

void InputSource::KeyDown(KeyCode key, char32_t character) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    e.character = character;
    Push(e);
}

void InputSource::KeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    Push(e);
}

void InputSource::Touch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    Push(e);
}

void InputSource::Scroll(Vector2 delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.delta = delta;
    Push(e);
}

void InputSource::Drain(std::vector<InputEvent>& out) {
    // Clearing must come before the swap: the queue then receives an empty vector with its
    // capacity kept. Otherwise the previous batch would return to the queue and be applied again.
    out.clear();
    std::swap(out, pending_);
}

}  // namespace engine
