#pragma once
// A popup with one label and a close button, made from its prefab: the
// server's messages show in it.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UILabel;

class CMessagePopup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMessagePopup, engine::MonoBehaviour)
public:
    static constexpr std::string_view kLabelChild = "Label";
    static constexpr std::string_view kCloseButtonChild = "CloseButton";

    // Sets the label's text; errors are logged.
    void SetText(std::string_view text);
    const UILabel* GetLabel() const { return label_.get(); }
    // The close button's press: the popup's object is hidden.
    void Close();

protected:
    void Awake() override;

private:
    void FindParts();

    engine::Ref<UILabel> label_;
};
