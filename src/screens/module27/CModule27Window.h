#pragma once
// The goods window of module 27: tab 1 lists the module 27 offers (currency
// 1), tab 2 the module 39 offers (currency 2), tab 3 (only when the module
// 27 controller's list was on at set-up) the controller's entries as rows.
// Around them both currencies, a close, a shop and a link button, a badge
// with a saved count and a marker of the daily flag. Lines are rebuilt from
// the two goods lists on every build; the root is released on close.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "player/TModule27Entry.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CModule27Controller;
class CModule27Entry;
class CModule27Row;
class CModule39Entry;
class UIGrid;
class UILabel;
class UIPanel;
class UIWidget;

class CModule27Window : public CWindowBase {
    ENGINE_COMPONENT(CModule27Window, CWindowBase)
public:
    static constexpr engine::Vector3 kLinkButtonPosition{213.0f, -51.0f, 0.0f};
    static constexpr float kLinePitch = 85.0f;
    static constexpr float kPanelRestY = 97.04995f;
    static constexpr engine::Vector3 kIconPosition{-167.5f, 12.0f, -5.0f};
    static constexpr float kPushedBackZ = -15.0f;
    static constexpr std::string_view kLinkWindowClass = "CModule42ListWindow";
    static constexpr std::string_view kBadgeCountKey = "module27_badge";
    static constexpr std::string_view kIconName = "shared_badge";

    // Children of the root.
    static constexpr std::string_view kHeaderName = "Header";
    static constexpr std::string_view kShopButtonName = "ShopButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kLinkButtonName = "LinkButton";
    static constexpr std::string_view kTab1ButtonName = "Tab1Button";
    static constexpr std::string_view kTab2ButtonName = "Tab2Button";
    static constexpr std::string_view kTab3ButtonName = "Tab3Button";
    static constexpr std::string_view kStatusName = "Status";
    static constexpr std::string_view kCurrency1LabelName = "Currency1Label";
    static constexpr std::string_view kCurrency2LabelName = "Currency2Label";
    static constexpr std::string_view kTab1TitleName = "Tab1Title";
    static constexpr std::string_view kTab2TitleName = "Tab2Title";
    static constexpr std::string_view kStatusExtraName = "StatusExtra";
    static constexpr std::string_view kList1Name = "List1";
    static constexpr std::string_view kList2Name = "List2";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kLineName = "Line";
    // The first module 39 line keeps this name, which sorts before the numbered ones.
    static constexpr std::string_view kList2LineName = "000_offer";
    static constexpr std::string_view kRowsPageName = "RowsPage";
    static constexpr std::string_view kFurtherButtonName = "FurtherButton";
    static constexpr std::string_view kRowsLabelName = "Label";
    static constexpr std::string_view kRowHolderName = "RowHolder";
    static constexpr std::string_view kRowTemplateName = "RowTemplate";
    static constexpr std::string_view kBadgePath = "Badge";
    static constexpr std::string_view kBadgeSpriteName = "BadgeSprite";
    static constexpr std::string_view kBadgeLabelName = "BadgeLabel";
    static constexpr std::string_view kDailyMarkerPath = "Header/DailyMarker";
    // A line's name: its 1-based position and the list's suffix, so that the
    // grids' name order is the list order.
    static constexpr std::string_view kList1Suffix = "_goods";
    static constexpr std::string_view kList2Suffix = "_offer";

    // The hub's; none without it.
    static CModule27Window* Find();
    // The main controller's; none without it.
    static CModule27Controller* GetModule27Controller();
    // The object's row with its index set; one added (keeping its index)
    // when it has none; none for a missing object.
    static CModule27Row* GetOrAddRow(engine::GameObject* object, std::int32_t index);
    // Moves the panel by dy in local y and its clip centre by -dy.
    static void ScrollPanelBy(UIPanel* panel, float dy);

    CModule27Window();
    CModule27Window(const CModule27Window& other);
    ~CModule27Window() override;

    // The set-up of a loaded root, then the lists.
    void Init() override;
    void Show() override;
    void Close() override;
    using CWindowBase::Show;

    void SetTab(std::int32_t tab);
    std::int32_t GetTab() const noexcept { return tab_; }
    void ApplyTab();
    void SetBadge(bool show, std::string_view text);
    void RefreshDailyMarker();
    void RefreshEntries();
    void RefreshModule39Entries();
    void RefreshRows();
    void ShowRowEntry(const TModule27Entry& entry);
    std::int32_t GetPendingRow() const noexcept { return pendingRow_; }
    void SetPendingRow(std::int32_t row) noexcept { pendingRow_ = row; }
    void SetPushedBack(std::int32_t value) noexcept { pushedBack_ = value; }
    std::int32_t GetPushedBack() const noexcept { return pushedBack_; }
    // The goods id the tab-1 list scrolls to when shown; 0 for none.
    void SetValue(std::int32_t goodsId) noexcept { pendingGoodsId_ = goodsId; }
    std::int32_t GetValue() const noexcept { return pendingGoodsId_; }

    void Rebuild() { BuildLists(); }
    void BuildLists();
    void ScrollToPendingGoods();
    CModule27Row* CreateRow(engine::GameObject* templateObject, std::int32_t index);
    std::int32_t FindRowByIndex(std::int32_t index) const;

    void OnShopButton();
    void OnLinkButton();
    void OnTab1Button();
    void OnTab2Button();
    void OnTab3Button();

    UILabel* GetCurrency1Label() const { return currency1Label_.get(); }
    UILabel* GetCurrency2Label() const { return currency2Label_.get(); }
    void SetCurrency1Label(UILabel* label);
    void SetCurrency2Label(UILabel* label);
    std::vector<engine::Ref<CModule27Row>>& GetRowList() { return rows_; }
    void SetRowList(std::vector<engine::Ref<CModule27Row>> rows) { rows_ = std::move(rows); }
    std::vector<engine::Vector3>& GetPositionList() { return headerPositions_; }
    const std::vector<std::unique_ptr<CModule27Entry>>& GetModule27Entries() const noexcept { return entries27_; }
    const std::vector<std::unique_ptr<CModule39Entry>>& GetModule39Entries() const noexcept { return entries39_; }
    // The 1-based position of a goods id in the tab-1 list; 0 when it has none.
    std::int32_t GetPosition(std::int32_t goodsId) const;
    UIPanel* GetList1Panel() const { return list1Panel_.get(); }
    UIPanel* GetList2Panel() const { return list2Panel_.get(); }
    engine::GameObject* GetList1Template() const { return list1Template_.get(); }
    engine::GameObject* GetList2Template() const { return list2Template_.get(); }
    UIPanel* GetRowsPage() const { return rowsPage_.get(); }
    CImageButton* GetTab3Button() const { return tab3Button_.get(); }
    engine::GameObject* GetRowTemplate() const;

protected:
    void Awake() override;

private:
    void SetupWidgets();
    void SetupRowsPage(CModule27Controller* controller);
    void LayoutList(UIPanel* panel, engine::GameObject* grid, engine::GameObject* lineTemplate, bool any);
    engine::GameObject* MakeLine(engine::GameObject* lineTemplate, std::int32_t n, std::string_view suffix);
    void AddIcon(engine::GameObject* line, std::int32_t goodsId, std::uint8_t iconMode);
    void ClearLists();

    engine::Ref<CImageButton> shopButton_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> linkButton_;
    engine::Ref<CImageButton> tab2Button_;
    engine::Ref<CImageButton> tab1Button_;
    engine::Ref<CImageButton> tab3Button_;
    std::vector<engine::Vector3> headerPositions_;
    engine::Ref<UILabel> currency1Label_;
    engine::Ref<UILabel> currency2Label_;
    engine::Ref<engine::GameObject> tab1Title_;
    engine::Ref<engine::GameObject> tab2Title_;
    engine::Ref<engine::GameObject> list1Template_;
    std::vector<engine::Ref<engine::GameObject>> lineObjects_;
    std::vector<std::unique_ptr<CModule27Entry>> entries27_;
    std::map<std::int32_t, std::int32_t> positionByGoods_;
    engine::Ref<engine::GameObject> list2Template_;
    std::vector<std::unique_ptr<CModule39Entry>> entries39_;
    engine::Ref<UIPanel> list1Panel_;
    engine::Ref<engine::GameObject> list1Grid_;
    engine::Ref<UIPanel> list2Panel_;
    engine::Ref<engine::GameObject> list2Grid_;
    std::int32_t pendingRow_ = -1;
    engine::Ref<UIPanel> rowsPage_;
    engine::Ref<UIGrid> rowsGrid_;
    engine::Ref<CImageButton> rowsShopButton_;
    engine::Ref<CImageButton> rowsTab2Button_;
    engine::Ref<CImageButton> rowsFurtherButton_;
    engine::Ref<CImageButton> rowsTab1Button_;
    engine::Ref<UILabel> rowsLabel_;
    engine::Ref<engine::GameObject> rowHolder_;
    engine::Ref<UIWidget> rowTemplate_;
    std::vector<engine::Ref<CModule27Row>> rows_;
    std::int32_t pushedBack_ = 0;
    std::int32_t tab_ = 1;
    std::int32_t pendingGoodsId_ = 0;
};
