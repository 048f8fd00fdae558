#pragma once
// A window in which the player draws on a set of pictures through the
// texture eraser: one picture at a time, the drawn pixels of every visited
// picture kept so that browsing away and back restores them. A tool bar
// opens the drawing panel and moves between pictures; the panel saves and
// closes, closes the window, clears the picture and switches the tool, and
// a cursor sprite follows the pointer.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "ui/CWindowBase.h"

class CTextureEraser;
class UISprite;

class CCanvasWindow : public CWindowBase {
    ENGINE_COMPONENT(CCanvasWindow, CWindowBase)
public:
    static constexpr std::string_view kCanvasName = "Canvas";
    static constexpr std::string_view kToolBarName = "ToolBar";
    static constexpr std::string_view kPanelName = "DrawPanel";
    static constexpr std::string_view kMaskName = "Mask";
    // Tool bar: show panel, previous, next.
    static constexpr std::string_view kToolBarButtons[] = {"ShowPanelButton", "PreviousButton", "NextButton"};
    // Drawing panel: done, save, close, clear, tool; then the cursor.
    static constexpr std::string_view kPanelButtons[] = {"DoneButton", "SaveButton", "CloseButton", "ClearButton",
                                                         "ToolButton"};
    static constexpr std::string_view kCursorName = "Cursor";
    static constexpr std::string_view kPicturePrefix = "CanvasPicture_";
    static constexpr std::size_t kPrefixLength = 14;
    static constexpr std::string_view kToolA = "brush_white";
    static constexpr std::string_view kToolB = "brush_black";
    static constexpr std::string_view kCursorIdle = "cursor_idle";
    static constexpr std::string_view kCursorOver = "cursor_draw";
    static constexpr float kRootZ = -100.0f;
    static constexpr std::string_view kNoPictureError = "canvas: there is no picture to show";

    void RequestOpen() override;
    void RequestClose() override;
    void OnShowPanel(engine::GameObject* button);
    void OnPrevious(engine::GameObject* button);
    void OnNext(engine::GameObject* button);
    void OnHidePanel(engine::GameObject* button);
    void OnSwitchTool(engine::GameObject* button);
    void OnToggleCanvas();
    void ShowCurrent();
    void SaveCurrent();
    void ResetCurrent();

    const std::string& GetToolName() const noexcept { return toolName_; }
    std::int32_t GetCurrent() const noexcept { return current_; }
    std::size_t GetPictureCount() const noexcept { return pictures_.size(); }
    std::string_view GetCurrentName() const;
    CTextureEraser* GetMask() const noexcept { return mask_.get(); }
    UISprite* GetCursor() const noexcept { return cursor_.get(); }
    bool HasSaved(std::string_view name) const { return saved_.find(std::string(name)) != saved_.end(); }
    bool IsPanelShown() const;
    bool IsCanvasShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::GameObject* Group(std::string_view name) const;
    using THandler = std::function<void(CCanvasWindow*, engine::GameObject*)>;
    void Wire(engine::GameObject* group, std::string_view button, THandler handler);
    void ShowGroups(bool canvas, bool toolBar, bool panel);

    std::string toolName_{kToolA};
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> toolBar_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<CTextureEraser> mask_;
    engine::Ref<UISprite> cursor_;
    std::vector<engine::Ref<engine::Transform>> pictures_;
    std::map<std::string, std::vector<engine::Color>, std::less<>> saved_;
    std::int32_t current_ = 0;
};
