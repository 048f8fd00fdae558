#pragma once
// The module 31 window: the rows of the unlock table in two tabs (rows with
// a category on the first, rows without on the second), each row listed once
// its direct prerequisites are unlocked. The player selects a row to see its
// details and rewards; the row's buttons then learn it (an event token) or
// use it (31/1). The count of rows still to learn on each tab shows on the
// tabs and, through the hub, on the main window's first badge.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CDataTable07.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CItemIcon;
class CModule31NodeView;
class UICheckbox;
class UILabel;
class UIPanel;
class UISprite;

class CModule31Window : public CWindowBase {
    ENGINE_COMPONENT(CModule31Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule31Window";
    static constexpr std::int32_t kOrderText = 1000006;
    static constexpr std::int32_t kMissingItemText = 500005;
    static constexpr std::uint16_t kCurrencyItem = 21000;
    // The first button's window when the player holds too few of the currency item.
    static constexpr std::string_view kShortWindowName = "CModule27Window";

    static constexpr std::string_view kHeaderName = "Header";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kTab1Name = "Tab1";
    static constexpr std::string_view kTab2Name = "Tab2";
    static constexpr std::string_view kBadgeName = "Badge";
    static constexpr std::string_view kTab1CountPath = "Header/Tab1/Badge/Count";
    static constexpr std::string_view kTab2CountPath = "Header/Tab2/Badge/Count";
    static constexpr std::string_view kContentName = "Content";
    static constexpr std::string_view kDetailsName = "Details";
    static constexpr std::string_view kOrderLabelPath = "Content/Details/OrderLabel";
    static constexpr std::string_view kNameLabelPath = "Content/Details/NameLabel";
    static constexpr std::string_view kOrderMarkPath = "Content/Details/OrderMark";
    static constexpr std::string_view kOrderLabelName = "OrderLabel";
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kOrderMarkName = "OrderMark";
    static constexpr std::string_view kIconName = "Icon";
    static constexpr std::string_view kCurrencyName = "Currency";
    static constexpr std::string_view kCurrencyCountName = "Count";
    static constexpr std::string_view kCurrencyCountPath = "Content/Details/Currency/Count";
    static constexpr std::string_view kRewardPrefix = "Reward";
    static constexpr std::string_view kListName = "List";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kEntryFormat = "Entry{}";
    static constexpr std::string_view kShowTabMethod = "ShowTab";
    static constexpr std::string_view kSelectMethod = "SelectEntry";
    static constexpr std::string_view kOrderMarkSprite = "order_mark";
    // Entry names, which the grid sorts: the open prefix never occurs in the other.
    static constexpr std::string_view kOpenPrefix = "A_open_";
    static constexpr std::string_view kDonePrefix = "B_done_";
    static constexpr std::string_view kSeparatorA = "_";
    static constexpr std::string_view kSeparatorB = "-";
    static constexpr std::string_view kCloneSuffix = "_c";
    static constexpr std::string_view kMissingRewardText = "module 31: no reward row ";
    static constexpr std::string_view kMissingPrerequisiteText = "module 31: a prerequisite has no row";
    static constexpr float kEntryStep = 100.0f;
    static constexpr float kListY = -15.0f;
    static constexpr float kListClipY = -10.5f;

    CModule31Window();
    CModule31Window(const CModule31Window& other);
    ~CModule31Window() override;

    void Show() override;
    void Close() override;
    using CWindowBase::Show;
    void Init() override { Bind(); }
    void Bind();
    void ShowTab(std::int32_t tab);
    void SelectEntry(std::int32_t index);
    void HighlightEntry(std::int32_t index);
    CModule31NodeView* FindEntry(std::int32_t index) const;
    void ShowDetails(const CModule31NodeView* entry);
    void Reload();
    void CountOpenEntries();
    void AddDeveloperButtons();
    void RemoveDeveloperButtons();
    // Whether the entry's row index is among the listed rows.
    bool ListsRow(const CModule31NodeView& entry) const noexcept;
    // The category a category-0 row takes from its prerequisites; -1 for
    // none. A row met again on its own prerequisite chain is a cycle of the
    // table: that branch gives -1 instead of recursing forever.
    static std::int32_t InheritedCategory(const TDataTable07Row* row);
    static std::int32_t Max3(std::int32_t a, std::int32_t b, std::int32_t c) noexcept;
    void ClearReferences();

    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    void SetCurrentTab(std::int32_t tab) noexcept { currentTab_ = tab; }
    std::int32_t GetTab1Open() const noexcept { return tab1Open_; }
    void SetTab1Open(std::int32_t n) noexcept { tab1Open_ = n; }
    std::int32_t GetTab2Open() const noexcept { return tab2Open_; }
    void SetTab2Open(std::int32_t n) noexcept { tab2Open_ = n; }
    bool GetOpenOnTab2() const noexcept { return openOnTab2_; }
    void SetOpenOnTab2(bool value) noexcept { openOnTab2_ = value; }
    const std::vector<std::int32_t>& GetRowIds() const noexcept { return rowIds_; }
    const std::vector<std::unique_ptr<CModule31NodeView>>& GetEntries() const noexcept { return entries_; }

    // What the window reads of a table 07 row. The category is the unlock
    // tree's group byte (the goal list's key), the currency need the
    // threshold the unlock check holds the currency count against, the
    // token value the row's event.
    static std::int32_t Category(const TDataTable07Row& row) noexcept { return row.key3; }
    static std::int32_t Order(const TDataTable07Row& row) noexcept { return row.requiredLevel; }
    static std::int32_t CurrencyNeed(const TDataTable07Row& row) noexcept { return row.thresholdB; }
    static std::int32_t TokenValue(const TDataTable07Row& row) noexcept { return row.reverseFlag; }
    static std::int32_t RewardId(const TDataTable07Row& row) noexcept { return row.windowValue; }
    static const std::string& Icon(const TDataTable07Row& row) noexcept { return row.text9; }
    static bool ListHidden(const TDataTable07Row& row) noexcept { return row.closed != 0; }

    // The row is unlocked with its whole prerequisite chain (`includeSelf`),
    // or only its chain; false without a local player.
    static bool IsUnlocked(std::int32_t id, bool includeSelf);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CollectRowIds();
    void FillRowIds(std::vector<std::int32_t>& ids) const;
    void BindChildren();
    // Steps 3.1 and 3.2 of a tab's build: whether the row is listed, with
    // the counters raised for an open one.
    bool CountRow(const TDataTable07Row& row, bool& open);
    void AutoSelect();
    void DestroyClones();

    std::array<engine::Ref<UICheckbox>, 3> tabToggles_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> orderLabel_;
    engine::Ref<UISprite> iconSprite_;
    engine::Ref<UISprite> orderMark_;
    std::array<engine::Ref<engine::GameObject>, 3> rewardViews_;
    std::array<engine::Ref<CItemIcon>, 3> rewardPanels_;
    engine::Ref<engine::GameObject> listGrid_;
    engine::Ref<UIPanel> tab1Badge_;
    engine::Ref<UIPanel> tab2Badge_;
    engine::Ref<UILabel> tab1CountLabel_;
    engine::Ref<UILabel> tab2CountLabel_;
    engine::Ref<UIPanel> listPanel_;
    std::vector<std::int32_t> rowIds_;
    engine::Ref<engine::GameObject> entryTemplate_;
    std::vector<engine::Ref<engine::GameObject>> entryClones_;
    std::vector<std::unique_ptr<CModule31NodeView>> entries_;
    engine::Ref<engine::GameObject> currencyArea_;
    engine::Ref<UILabel> currencyLabel_;
    std::int32_t currentTab_ = 0;
    std::int32_t tab1Open_ = 0;
    std::int32_t tab2Open_ = 0;
    bool openOnTab2_ = false;
};
