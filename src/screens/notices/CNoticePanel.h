#pragma once
// A panel that shows one server notice with a close button: the server
// message host (module 2 command 55) writes the text and shows the panel;
// the close button hides it again. It starts hidden.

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

    // Binds the parts and hides the panel, unless a notice came first.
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
    bool bound_ = false;
    // A notice set before the panel's first frame (the handler makes the
    // panel and shows it at once) is neither emptied nor hidden by Start.
    bool noticeSet_ = false;
};
