#pragma once
// Feeds a test world's input: attaches the world's input (and with it the
// immediate-mode GUI) to an input source of its own and queues events that
// the world applies at the start of its next frame. Screen points are
// pixels from the bottom-left; GuiPoint converts from GUI coordinates.

#include <memory>
#include <string_view>

#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
class World;
}

namespace testing_support {

class InputInjector {
public:
    explicit InputInjector(engine::World& world);

    engine::InputSource& source() { return *source_; }

    void Move(engine::Vector2 screenPoint);
    void Press(engine::Vector2 screenPoint, int button = 0);
    void Release(engine::Vector2 screenPoint, int button = 0);
    // A press and its release, both in the next frame.
    void Click(engine::Vector2 screenPoint, int button = 0);
    void KeyDown(engine::KeyCode key, char32_t character = 0);
    void KeyUp(engine::KeyCode key);
    // One key press and release for each character of ASCII text.
    void Type(std::string_view text);
    void Touch(int fingerId, engine::TouchPhase phase, engine::Vector2 screenPoint);

    // The screen point under a GUI point (origin top-left) on the current screen.
    static engine::Vector2 GuiPoint(float x, float y);

private:
    std::shared_ptr<engine::InputSource> source_;
};

}  // namespace testing_support
