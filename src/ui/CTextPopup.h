#pragma once
// The hub's popup of one text and one button: the button runs the callback
// it was shown with and closes the popup. So far it keeps its text, callback
// and shown state; its prefab comes with the shared widgets.
// joins: CTextPopup

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CTextPopup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTextPopup, engine::MonoBehaviour)
public:
    static constexpr std::string_view kShownLine = "Popup: ";

    CTextPopup() = default;
    CTextPopup(const CTextPopup& other) : MonoBehaviour(other) {}

    void ShowText(std::string text, std::function<void()> callback);
    // The popup's button.
    void Press();
    bool IsShown() const noexcept { return shown_; }
    const std::string& GetText() const noexcept { return text_; }
    bool HasCallback() const noexcept { return static_cast<bool>(callback_); }

protected:
    void Awake() override;

private:
    std::string text_;
    std::function<void()> callback_;
    bool shown_ = false;
};
