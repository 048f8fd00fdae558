#pragma once
// The hub's popup of one text and one close button, shared by several
// screens: a caller shows a text with an optional callback that runs when
// the player closes the popup.

#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class UILabel;

class CTextPopup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTextPopup, engine::MonoBehaviour)
public:
    static constexpr std::string_view kShownLine = "Popup: ";
    static constexpr std::string_view kPrefabName = "TextPopup";
    static constexpr std::string_view kButtonPath = "Button";
    static constexpr std::string_view kLabelPath = "Label";
    static constexpr float kDepth = -58.0f;

    CTextPopup() = default;
    CTextPopup(const CTextPopup& other) : MonoBehaviour(other) {}

    // Nothing without the popup's prefab; a second show replaces text and callback.
    void ShowText(std::string text, std::function<void()> callback);
    // Forgets the callback without running it.
    void Hide();
    bool IsShown() const;
    // The close button: hides and runs the kept callback.
    void OnCloseClicked();
    void Press() { OnCloseClicked(); }
    const std::string& GetText() const noexcept { return text_; }
    bool HasCallback() const noexcept { return static_cast<bool>(callback_); }
    engine::GameObject* GetRoot() const { return root_.get(); }
    UILabel* GetLabel() const { return label_.get(); }
    CImageButton* GetCloseButton() const { return closeButton_.get(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> root_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> label_;
    std::function<void()> callback_;
    std::string text_;
};
