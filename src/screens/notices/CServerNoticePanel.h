#pragma once
// The panel that shows a server notice (module 22 command 10) with one button
// that closes it. It lives on the hub's object; its visible part is a UI
// prefab made on the first notice and destroyed by its button or by the end
// of a wait for a server reply. A second notice while open replaces the text.

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class UILabel;

class CServerNoticePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CServerNoticePanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "ServerNoticePanel";
    static constexpr std::string_view kCloseName = "CloseButton";
    static constexpr std::string_view kLabelName = "NoticeLabel";
    static constexpr engine::Vector3 kPanelAt{95.0f, 105.0f, -80.0f};

    // Makes the panel when missing, then shows the text in it.
    void Show(std::string_view text);
    void Create();
    void SetText(std::string_view text);
    void Close();

    // None until the first notice and again once closed.
    engine::GameObject* GetPanel() const { return panel_.get(); }
    UILabel* GetLabel() const { return label_.get(); }
    CImageButton* GetCloseButton() const { return closeButton_.get(); }

private:
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> label_;
};
