/*
 * Turns test calls into events on one input source, which the constructor attaches to the world.
 * Events go in call order, so a press has to come before its release.
 */
#include "support/InputInjector.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"

namespace testing_support {

InputInjector::InputInjector(engine::World& world) : source_(std::make_shared<engine::InputSource>()) {
    engine::Input::Attach(world, source_);
}

void InputInjector::Move(engine::Vector2 screenPoint) { source_->MouseMove(screenPoint); }
void InputInjector::Press(engine::Vector2 screenPoint, int button) { source_->MouseDown(button, screenPoint); }
void InputInjector::Release(engine::Vector2 screenPoint, int button) { source_->MouseUp(button, screenPoint); }

void InputInjector::Click(engine::Vector2 screenPoint, int button) {
    Press(screenPoint, button);
    Release(screenPoint, button);
}

void InputInjector::KeyDown(engine::KeyCode key, char32_t character) { source_->KeyDown(key, character); }
void InputInjector::KeyUp(engine::KeyCode key) { source_->KeyUp(key); }

void InputInjector::Type(std::string_view text) {
    for (char c : text) {
        auto key = engine::KeyCode::None;
        // Letter key codes are the lower-case ASCII values, so 'B' (66) becomes 66 - 65 + 97 = 98,
        // the key of 'b'; the character sent along keeps its case. Other characters, such as '.',
        // go out with KeyCode::None and only their text.
        if (c >= 'a' && c <= 'z') key = static_cast<engine::KeyCode>(c);
        else if (c >= 'A' && c <= 'Z') key = static_cast<engine::KeyCode>(c - 'A' + 'a');
        else if (c >= '0' && c <= '9') key = static_cast<engine::KeyCode>(c);
        else if (c == ' ') key = engine::KeyCode::Space;
        // Going through unsigned char keeps a byte above 127 from being sign-extended where char
        // is signed.
        source_->KeyDown(key, static_cast<char32_t>(static_cast<unsigned char>(c)));
        source_->KeyUp(key);
    }
}

void InputInjector::Touch(int fingerId, engine::TouchPhase phase, engine::Vector2 screenPoint) {
    source_->Touch(fingerId, phase, screenPoint);
}

// Flips the y axis: on a screen 600 high, GUI y 10 becomes screen y 590.
engine::Vector2 InputInjector::GuiPoint(float x, float y) {
    return engine::Vector2(x, static_cast<float>(engine::Screen::height()) - y);
}

}  // namespace testing_support
