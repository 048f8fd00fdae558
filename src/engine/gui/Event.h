#pragma once
// The immediate-mode GUI event being handled. OnGUI runs once per event of
// the frame; Event::current() is that event, null outside OnGUI. Mouse
// positions are GUI pixels: origin top-left, y downward.

#include "engine/gui/EventType.h"
#include "engine/platform/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Event {
public:
    Event() = default;
    explicit Event(EventType type) : type_(type), rawType_(type) {}

    static Event* current() noexcept;
    // Set by the GUI driver around each OnGUI pass.
    static void set_current(Event* event) noexcept;

    EventType type() const noexcept { return type_; }
    void set_type(EventType value) noexcept { type_ = value; }
    // The type before Use.
    EventType rawType() const noexcept { return rawType_; }
    const Vector2& mousePosition() const noexcept { return mousePosition_; }
    void set_mousePosition(const Vector2& value) noexcept { mousePosition_ = value; }
    const Vector2& delta() const noexcept { return delta_; }
    void set_delta(const Vector2& value) noexcept { delta_ = value; }
    int button() const noexcept { return button_; }
    void set_button(int value) noexcept { button_ = value; }
    int clickCount() const noexcept { return clickCount_; }
    void set_clickCount(int value) noexcept { clickCount_ = value; }
    KeyCode keyCode() const noexcept { return keyCode_; }
    void set_keyCode(KeyCode value) noexcept { keyCode_ = value; }
    char32_t character() const noexcept { return character_; }
    void set_character(char32_t value) noexcept { character_ = value; }
    bool shift() const noexcept { return shift_; }
    void set_shift(bool value) noexcept { shift_ = value; }
    bool control() const noexcept { return control_; }
    void set_control(bool value) noexcept { control_ = value; }
    bool alt() const noexcept { return alt_; }
    void set_alt(bool value) noexcept { alt_ = value; }

    bool isMouse() const noexcept;
    bool isKey() const noexcept { return type_ == EventType::KeyDown || type_ == EventType::KeyUp; }
    // Marks the event handled: later controls and scripts see it as Used.
    void Use() noexcept { type_ = EventType::Used; }

private:
    EventType type_ = EventType::Ignore;
    EventType rawType_ = EventType::Ignore;
    Vector2 mousePosition_;
    Vector2 delta_;
    int button_ = 0;
    int clickCount_ = 0;
    KeyCode keyCode_ = KeyCode::None;
    char32_t character_ = 0;
    bool shift_ = false;
    bool control_ = false;
    bool alt_ = false;
};

}  // namespace engine
