#pragma once
// Sends a method name to a target object when its own object is clicked,
// hovered, left, pressed, released or double-clicked; no receiver required.
// The argument is `value` when it is 0 or more, else the object itself
// (BuildArgument may be changed by a subclass). A static hook sees every click.

#include <functional>
#include <string>

#include "engine/objects/MessageArg.h"
#include "engine/objects/MonoBehaviour.h"

class UIButtonMessage : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIButtonMessage, engine::MonoBehaviour)
public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4, OnDoubleClick = 5 };

    UIButtonMessage() = default;

    // Null sends to the object itself.
    engine::Ref<engine::GameObject> target;
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    int value = -1;
    // Sends to the target's children too.
    bool includeChildren = false;

    void set_trigger(int t) { trigger = static_cast<Trigger>(t < 0 || t > 5 ? 0 : t); }

    // Runs for every click of any button message, with the clicked object.
    static std::function<void(engine::GameObject*)> clickHook;
    // Runs for this component's clicks only, after the static hook.
    std::function<void(engine::GameObject*)> onClickCallback;

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();

protected:
    void OnEnable() override;
    // The argument sent with the message.
    virtual engine::MessageArg BuildArgument();
    void Send();

private:
    bool started_ = false;
    bool highlighted_ = false;
};
