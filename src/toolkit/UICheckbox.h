#pragma once
// A toggle: clicking flips isChecked. Checkboxes sharing a radio-group root
// (a transform above them) act as one choice: checking one unchecks the
// others. The check sprite shows while checked.

#include <functional>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class UIWidget;

class UICheckbox : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UICheckbox, engine::MonoBehaviour)
public:
    UICheckbox() = default;

    engine::Ref<UIWidget> checkSprite;
    bool startsChecked = true;
    engine::Ref<engine::Transform> radioButtonRoot;
    // In a radio group, whether clicking the checked one unchecks it.
    bool optionCanBeNone = false;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnActivate";
    std::function<void(bool)> onStateChange;

    // The checkbox whose change is being reported.
    static UICheckbox* current;

    bool isChecked() const noexcept { return started_ ? checked_ : startsChecked; }
    void set_isChecked(bool value);

    void OnClick();

protected:
    void Start() override;

private:
    void Set(bool state);
    bool checked_ = true;
    bool started_ = false;
};
