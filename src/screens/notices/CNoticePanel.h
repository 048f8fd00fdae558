#pragma once
// A panel that shows one server notice with a close button. The notice's
// message handler writes the text and shows the panel; the close button
// hides it again. It starts hidden.

#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class UILabel;

class CNoticePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNoticePanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kContentName = "Content";
    static constexpr std::string_view kLabelName = "Label";
    static constexpr std::string_view kCloseName = "Close";

    void Start() override;
    // Hides the panel's own object.
    void Close();
    // Sets the label's text; the caller shows the panel itself.
    void SetText(std::string_view text);

    UILabel* GetLabel() const { return label_.get(); }
    CImageButton* GetCloseButton() const { return closeButton_.get(); }

private:
    void BindParts();

    engine::Ref<UILabel> label_;
    engine::Ref<CImageButton> closeButton_;
};
