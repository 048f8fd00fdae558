#pragma once
// A text field: while selected it takes typed text (at most maxChars
// characters, 0 for no limit), Backspace removes the last character, and
// Enter submits. Its label shows the text, or the default text when empty
// and not selected.

#include <functional>
#include <string>

#include "engine/platform/KeyCode.h"
#include "engine/objects/MonoBehaviour.h"

class UILabel;

class UIInput : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIInput, engine::MonoBehaviour)
public:
    UIInput() = default;

    engine::Ref<UILabel> label;
    int maxChars = 0;
    std::string caratChar = "|";
    bool isPassword = false;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnSubmit";
    std::function<void(const std::string&)> onSubmit;

    // The input whose submit is being reported.
    static UIInput* current;

    virtual const std::string& text() const { return text_; }
    virtual void set_text(std::string value);
    const std::string& defaultText() const noexcept { return defaultText_; }
    void set_defaultText(std::string value);
    bool selected() const noexcept { return selected_; }
    void set_selected(bool value);

    // Reports the text (to onSubmit and by name to the receiver).
    virtual void Submit();

    void OnSelect(bool isSelected);
    void OnInput(std::string input);
    void OnKey(engine::KeyCode key);

protected:
    void Start() override;

private:
    void Append(std::string_view input);
    void UpdateLabel();

    std::string text_;
    std::string defaultText_;
    bool selected_ = false;
};
