#pragma once
// The engine's input for the current frame: keys, mouse and touches. The
// primary mouse button is key Mouse0 and also reads as one touch; a first
// touch moves the mouse and holds the primary button, as on the phone.
// Presses and releases last exactly one frame.

#include <memory>
#include <span>
#include <string_view>

#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class World;

class Input {
public:
    // Makes the world read input at the start of each frame (from `source`,
    // when given) and run the immediate-mode GUI over its events. The client
    // and the tests call it once per world.
    static void Attach(World& world, std::shared_ptr<InputSource> source = {});
    static void SetSource(World& world, std::shared_ptr<InputSource> source);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons 0 (primary) to 6; another index throws ArgumentError.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner of the screen; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    // A named input axis: kAxisScrollWheel is the scroll amount of this
    // frame (vertical); an unknown name throws ArgumentError, as the engine
    // refuses axes it was not configured with.
    static constexpr const char* kAxisScrollWheel = "Mouse ScrollWheel";
    static float GetAxis(std::string_view axisName);

    static int touchCount();
    static Touch GetTouch(int index);  // throws IndexOutOfRangeError
    static std::span<const Touch> touches();
    static bool multiTouchEnabled();
    static void set_multiTouchEnabled(bool value);
};

}  // namespace engine
