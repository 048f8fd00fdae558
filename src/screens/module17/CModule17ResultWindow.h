#pragma once
// The module 17 item result window: shows the next record of the module 17
// controller's window state, an item as it is now against what it was. An
// effect plays first; then the stat rows come up one by one, 0.1 s apart,
// each with a sound. A tap shows every row at once; the next tap moves the
// window state on to its next record.

#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CItemResultSlotPanel;
class CItemStatComparePanel;
class UIPanel;
class UIWidget;

// The record on show.
struct CItemResultRecord {
    TItemSlot slot;
};

class CModule17ResultWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17ResultWindow, CWindowBase)
public:
    static constexpr std::string_view kClickPanelName = "ClickPanel";
    static constexpr std::string_view kLabel1Name = "Label1";
    static constexpr std::string_view kLabel2Name = "Label2";
    static constexpr std::string_view kEffectName = "Effect";
    static constexpr std::string_view kClickMethod = "OnClick";
    static constexpr std::string_view kNextRowMethod = "NextRow";
    static constexpr std::string_view kEffectSound = "ui_result";
    static constexpr std::string_view kRowSound = "ui_row";
    static constexpr float kRowDelay = 0.1f;
    static constexpr float kRootDrop = 30.0f;
    static constexpr int kEffectFramesPerSecond = 11;

    // Shows the next record of the window state.
    void Present();
    std::int32_t GetPresentCount() const noexcept { return presents_; }

    void Refresh();
    void Show() override;
    void Close() override;
    void OnClick();
    void OnEffectDone();
    void NextRow();
    void ShowNextRow();
    void ShowAllRows();
    void HideRows();

    engine::Object* GetExtra() const { return extra_.get(); }
    void SetExtra(engine::Object* extra) { extra_ = extra; }
    CItemResultSlotPanel* GetSlotPanel() const { return slotPanel_.get(); }
    CItemStatComparePanel* GetStatPanel() const { return statPanel_.get(); }
    engine::GameObject* GetEffect() const { return effect_.get(); }
    std::int32_t GetRowIndex() const noexcept { return rowIndex_; }

private:
    void Bind();
    void ShowRecord();
    void ShowSlot(const TItemSlot& before);

    CItemResultRecord record_;
    engine::Ref<UIPanel> clickPanel_;
    engine::Ref<UIWidget> label1_;
    engine::Ref<UIWidget> label2_;
    engine::Ref<CItemResultSlotPanel> slotPanel_;
    engine::Ref<CItemStatComparePanel> statPanel_;
    engine::Ref<engine::GameObject> effect_;
    std::int32_t rowIndex_ = 0;
    engine::Ref<engine::Object> extra_;
    bool bound_ = false;
    std::int32_t presents_ = 0;
};
