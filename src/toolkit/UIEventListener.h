#pragma once
// Turns the dispatcher's notifications on its object into callbacks, one
// per notification, each told the object.

#include <functional>
#include <string>

#include "engine/platform/KeyCode.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class UIEventListener : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIEventListener, engine::MonoBehaviour)
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using BoolDelegate = std::function<void(engine::GameObject*, bool)>;
    using FloatDelegate = std::function<void(engine::GameObject*, float)>;
    using VectorDelegate = std::function<void(engine::GameObject*, engine::Vector2)>;
    using ObjectDelegate = std::function<void(engine::GameObject*, engine::GameObject*)>;
    using StringDelegate = std::function<void(engine::GameObject*, const std::string&)>;
    using KeyCodeDelegate = std::function<void(engine::GameObject*, engine::KeyCode)>;

    UIEventListener() = default;

    VoidDelegate onSubmit;
    VoidDelegate onClick;
    VoidDelegate onDoubleClick;
    BoolDelegate onHover;
    BoolDelegate onPress;
    BoolDelegate onSelect;
    FloatDelegate onScroll;
    VectorDelegate onDrag;
    ObjectDelegate onDrop;
    StringDelegate onInput;
    KeyCodeDelegate onKey;

    // Runs for every click of any listener, with the clicked object.
    static std::function<void(engine::GameObject*)> clickHook;

    // The object's listener, added when it has none.
    static UIEventListener* Get(engine::GameObject* go);

    void OnSubmit();
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool selected);
    void OnScroll(float delta);
    void OnDrag(engine::Vector2 delta);
    void OnDrop(engine::GameObject* go);
    void OnInput(std::string text);
    void OnKey(engine::KeyCode key);
};
