#pragma once
// The stat rows of the module 17 result window: each row's first line shows
// the record (before), its second the inventory's item (now) in a font that
// marks a change; the first row gives the experience gained in percent of
// levels and the second a level progress bar.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class CLabelGroup;
class CWindowBase;
class UIFont;
class UIPanel;
class UISprite;
struct TItemSlot;

class CItemStatComparePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemStatComparePanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPanelName = "StatPanel";
    static constexpr std::string_view kRowPrefix = "Row";
    static constexpr std::string_view kBarHolderName = "BarHolder";
    static constexpr std::string_view kBarName = "Bar";
    static constexpr std::string_view kRankMarkerName = "RankMarker";
    static constexpr std::string_view kPercentSuffix = "%";
    static constexpr std::string_view kNoRootText = "item stat panel: the window has no root";
    static constexpr std::string_view kNoItemRowText = "item stat panel: no item row for slot ";
    static constexpr std::string_view kLevelDropText = "item stat panel: the level fell";
    static constexpr std::string_view kPartLog = "item stat panel: gain part ";
    static constexpr std::string_view kTotalLog = "item stat panel: gain total ";
    static constexpr std::string_view kProgressLog = "item stat panel: level progress ";
    static constexpr std::int32_t kRows = 8;

    // Log the computed values.
    bool debugLog = false;

    void Bind(CWindowBase* window);
    void BindRows();
    void ShowComparison(const TItemSlot& before, const TItemSlot& now);
    void ShowBefore(const TItemSlot& before, const TItemSlot& now);
    void ShowNow(const TItemSlot& before, const TItemSlot& now);
    void ShowGain(const TItemSlot& before, const TItemSlot& now);
    // The experience gained from `before` to `now` in percent of levels,
    // floored; a level whose step is off the cost curve counts nothing.
    std::int32_t GainPercent(const TItemSlot& before, const TItemSlot& now) const;
    void SetRowFont(std::int32_t row, bool changed);
    void ClearRows();
    void ReleaseRows();
    // Hides the panel.
    void Close();

    CWindowBase* GetWindow() const { return window_.get(); }
    void SetWindow(CWindowBase* window);
    CLabelGroup* GetRow(std::int32_t n) const;
    std::int32_t GetRowCount() const noexcept { return rowCount_; }
    UISprite* GetBar() const { return bar_.get(); }
    UISprite* GetRankMarker() const { return rankMarker_.get(); }

private:
    engine::Ref<UIPanel> panel_;
    std::array<engine::Ref<CLabelGroup>, kRows + 1> rows_{};
    bool rowsBound_ = false;
    engine::Ref<engine::GameObject> barHolder_;
    engine::Ref<UISprite> bar_;
    std::shared_ptr<UIFont> fontSame_;
    std::shared_ptr<UIFont> fontChanged_;
    engine::Ref<UISprite> rankMarker_;
    std::int32_t rowCount_ = 0;
    engine::Ref<CWindowBase> window_;
};
