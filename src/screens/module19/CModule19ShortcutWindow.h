#pragma once
// A two-button window whose content lives in its prefab: its go button
// closes a shown module 31 window and opens the module 19 window on its
// first sub-panel; its close button only closes it. Opened by class name.

#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;

class CModule19ShortcutWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule19ShortcutWindow, CWindowBase)
public:
    static constexpr std::string_view kGoButtonName = "GoButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kModule19WindowName = "CModule19Window";
    static constexpr float kRootZ = -21.0f;
    static constexpr std::int32_t kSubPanelMode = 1;

    CModule19ShortcutWindow();

    void Init() override;
    void Close() override;
    void FindButtons();
    void BindButtons();
    void OpenModule19SubPanel1();
    void OnCloseButton();

    CImageButton* GetGoButton() const { return goButton_.get(); }
    CImageButton* GetCloseButton() const { return closeButton_.get(); }

private:
    engine::Ref<CImageButton> goButton_;
    engine::Ref<CImageButton> closeButton_;
};
