#pragma once
// The module 42 list window: the module 42 controller's two ranked lists in
// three tabs (the first 30 of the first list, the rest of it, the second
// list), the own rank and value, the player's currencies and gauges, and
// buttons to the module 3/103, 19 and 29 windows. While its root is loaded
// the server is told so (42/1). Tapping another player's row asks for that
// player's summary (24/9) and shows it in the module 23 window. Its row
// objects outlive the root: clones of the template row are pooled, parked
// under the UI anchor while the window is closed, and re-skinned with the
// next root's atlas and fonts.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/ranking/CModule42ListRow.h"
#include "screens/ranking/CRankingHeader.h"
#include "ui/CWindowBase.h"

class UIAtlas;
class UICheckbox;
class UIPanel;
class UISprite;

class CModule42ListWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule42ListWindow, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule42ListWindow";
    // The tab that shows the second list.
    static constexpr std::int32_t kSecondListTab = 3;
    // Tab 1 shows the first list's first 30 entries, tab 2 the rest.
    static constexpr std::size_t kFirstPageSize = 30;
    static constexpr std::uint16_t kNoIconItem = 10000;
    // The scroll panel's local y of the top state.
    static constexpr float kTopY = 113.0027f;
    // Groups of the root and their children.
    static constexpr std::string_view kBodyGroup = "Body";
    static constexpr std::string_view kScrollGroup = "Scroll";
    static constexpr std::string_view kNoticeGroup = "Notice";
    static constexpr std::string_view kModule19ButtonName = "Module19Button";
    static constexpr std::string_view kSecondButtonName = "SecondButton";
    static constexpr std::string_view kModule29ButtonName = "Module29Button";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::array<std::string_view, 4> kTabNames = {"", "Tab1", "Tab2", "Tab3"};
    static constexpr std::string_view kOwnValueName = "OwnValue";
    static constexpr std::string_view kOwnValueSpriteName = "OwnValueSprite";
    static constexpr std::string_view kOwnRankName = "OwnRank";
    static constexpr std::string_view kOwnRankSpriteName = "OwnRankSprite";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kTemplateRowName = "Row";
    static constexpr std::string_view kNoticeSpriteName = "Sprite";
    // Clones are named so that the grid's name order is the row order.
    static constexpr std::string_view kCloneNameFormat = "Row{:03}{}";
    static constexpr std::string_view kCloneNameSuffix = "_pooled";
    static constexpr std::string_view kTabMethod = "OnTabSelected";
    // Sprites of this atlas keep it when the pool is re-skinned.
    static constexpr std::string_view kKeptAtlasName = "ItemIcons";
    static constexpr std::string_view kModule19ClassName = "CModule19Window";
    static constexpr std::string_view kModule29ClassName = "CModule29Window";
    static constexpr std::int32_t kModule19OpenMode = 2;
    static constexpr std::int32_t kModule29OpenMode = 4;
    // The icon's place on its row.
    static constexpr float kIconX = -188.0f;
    static constexpr float kIconScale = 0.8f;

    CModule42ListWindow() = default;
    CModule42ListWindow(const CModule42ListWindow& other);
    ~CModule42ListWindow() override;

    // Tells the server, binds the layout and shows tab 1 at the top state
    // behind a screen-sized collider.
    void BindEvents() override;
    void Show() override;
    // Tells the server, parks the pool under the UI anchor, releases the root.
    void Close() override;
    // The root's collider shrunk to nothing.
    void CollapseBlocker();

    void BindLayout();
    void ResetScrollMemory();
    void RebuildList(std::int32_t tab);
    void RestoreScroll();
    // The pool's objects under the parent, with the atlas (or none) on
    // their buttons and sprites and, with an atlas, the template's fonts.
    void AttachPooledRows(engine::GameObject* parent, std::shared_ptr<UIAtlas> atlas);
    // The tab buttons' message.
    void OnTabSelected(std::int32_t tab);
    void UpdateTabChecks(std::int32_t tab);

    std::int32_t GetTab() const noexcept { return tab_; }
    void SetTab(std::int32_t tab) noexcept;
    std::int32_t GetPreviousTab() const noexcept { return previousTab_; }
    std::int32_t GetSelectedRank() const noexcept { return selectedRank_; }
    void SetSelectedRank(std::int32_t rank) noexcept { selectedRank_ = rank; }
    engine::GameObject* GetListGrid() const { return listGrid_.get(); }
    void SetListGrid(engine::GameObject* grid) { listGrid_ = grid; }
    bool ReturnFromModule29 = false;

    // The player record's setters of values 1 to 4 and the binding.
    void ShowGauge1Current(std::uint16_t value);
    void ShowGauge1Max(std::uint16_t value);
    void ShowGauge2Current(std::uint16_t value);
    void ShowGauge2Max(std::uint16_t value);
    void OnGauge1Button();
    void OnGauge2Button();
    void OnModule19Button();
    void OnModule29Button();

    CModule42ListRow* FindRowByRank(std::int32_t rank) const;
    // The module 24 command 9 answer, handed on by the module 24 controller.
    void OnPlayerSummary(std::string_view message);

    const std::vector<std::unique_ptr<CModule42ListRow>>& GetRows() const noexcept { return rows_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetPool() const noexcept { return pool_; }
    engine::GameObject* GetTemplateRow() const { return templateRow_.get(); }
    UIPanel* GetScrollPanel() const;
    const std::pair<float, float>& GetScrollMemory(std::size_t index) const { return scrollMemory_.at(index); }

private:
    void PlaceIcons();
    // The template row, the pool objects beyond the rows and the notice as
    // the rows and the tab want them.
    void ApplyVisibility();
    void ClearRows();

    std::int32_t selectedRank_ = 0;
    std::int32_t tab_ = 1;
    std::int32_t previousTab_ = 0;
    std::array<engine::Ref<UICheckbox>, 4> tabs_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> module19Button_;
    engine::Ref<CImageButton> secondButton_;
    engine::Ref<CImageButton> module29Button_;
    CRankingHeader header_;
    engine::Ref<UILabel> ownRankLabel_;
    engine::Ref<UISprite> ownRankSprite_;
    engine::Ref<UILabel> ownValueLabel_;
    engine::Ref<UISprite> ownValueSprite_;
    engine::Ref<engine::GameObject> templateRow_;
    std::vector<engine::Ref<engine::GameObject>> pool_;
    std::vector<std::unique_ptr<CModule42ListRow>> rows_;
    engine::Ref<UIPanel> scrollPanel_;
    engine::Ref<engine::GameObject> listGrid_;
    engine::Ref<UIPanel> noticePanel_;
    engine::Ref<UISprite> noticeSprite_;
    std::array<std::pair<float, float>, 4> scrollMemory_{};
};
