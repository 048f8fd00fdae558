#pragma once
// The module 29 exchange list: keeps what 29/1 and 29/2 bring (offer pages,
// range pages, currency displays, percentages and the schedule row), asks
// for the data each time its root is set up and shows one of four pages:
// pages 1 to 3 list offer pages 1 to 3, page 4 range page 1. It decorates
// the main window's module 29 button with the schedule's effect object.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/tables/CDataTable17.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "screens/module29/Module29Records.h"
#include "services/CGameFormula.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CModule29RowView;
class CPacketReader;
class UICheckbox;
class UILabel;
class UIPanel;

class CModule29Window : public CWindowBase {
    ENGINE_COMPONENT(CModule29Window, CWindowBase)
public:
    static constexpr std::uint8_t kModule = 29;
    static constexpr std::uint8_t kCmdData = 1;
    static constexpr std::uint8_t kCmdSchedule = 2;
    // Section types of 29/1.
    static constexpr std::uint8_t kSectionOffers = 1;
    static constexpr std::uint8_t kSectionCurrencies = 2;
    static constexpr std::uint8_t kSectionTablePercent = 5;
    static constexpr std::uint8_t kSectionRowPercents = 6;
    static constexpr std::uint8_t kSectionItemPercent = 7;
    static constexpr std::uint8_t kSectionRanges = 14;
    static constexpr std::int32_t kRangePage = 4;
    static constexpr std::int32_t kPageCount = 4;
    // The schedule row's kind that lets the main window show the button.
    static constexpr std::uint8_t kButtonKind = 1;
    // The effect name of a schedule without an effect: the same literal as
    // the number format scaled values are rounded with.
    static constexpr std::string_view kNoEffect = CGameFormula::kNumberFormat;
    // How the effect's bundle is asked for; code 26 hands it back.
    static constexpr std::int32_t kEffectBundleKind = 5;
    static constexpr std::int32_t kEffectBundleCode = 26;

    // Children of the root.
    static constexpr std::string_view kPanelName = "Panel";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kTabPrefix = "Tab";
    static constexpr std::string_view kTabMessage = "SelectPage";
    static constexpr std::string_view kInfoName = "Info";
    static constexpr std::string_view kInfoLabelName = "InfoLabel";
    static constexpr std::string_view kPeriodLabelName = "PeriodLabel";
    static constexpr std::string_view kBadgeAnchorName = "BadgeAnchor";
    static constexpr std::string_view kListName = "List";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kTemplateName = "001_row";
    static constexpr engine::Vector3 kTabOrigin{-150.0f, 88.0f, -1.0f};
    static constexpr float kTabSpacing = 105.0f;
    static constexpr std::string_view kModule42ListWindowName = "CModule42ListWindow";

    // The page builder's texts and fixed parts.
    static constexpr std::int32_t kCountJoinText = 1000010;
    static constexpr std::int32_t kRangeJoinText = 1000012;
    static constexpr std::int32_t kRangeTailText = 1100003;
    static constexpr std::int32_t kPeriodRangeHead = 1700001;
    static constexpr std::int32_t kPeriodRangeTail = 1700002;
    static constexpr std::int32_t kBalanceText = 1700003;
    static constexpr std::int32_t kPeriodHead = 1700005;
    static constexpr std::int32_t kPeriodTail = 1700006;
    static constexpr std::int32_t kState1Text = 1700007;
    static constexpr std::int32_t kRangeHeadText = 1700008;
    static constexpr std::int32_t kStandingText = 1700009;
    static constexpr std::int32_t kNoStandingText = 1700010;
    static constexpr std::int32_t kState2Text = 1700011;
    static constexpr std::int32_t kBalanceTail = 100007;
    static constexpr std::string_view kStatePrefix = "[ff4040]";
    static constexpr std::string_view kMarkupOpen = "[ffd200]";
    static constexpr std::string_view kMarkupClose = "[-]";
    static constexpr std::string_view kBadgeName = "shared_badge";
    static constexpr std::string_view kCloneSuffix = "_row";
    static constexpr std::string_view kNoRangePageWarning = "module 29 window: no range page, page 1 instead";
    static constexpr float kRowSpacing = 70.0f;
    static constexpr float kListTop = 54.0f;

    using TOfferPages = std::map<std::int32_t, CModule29OfferPage>;
    using TRangePages = std::map<std::int32_t, CModule29RangePage>;

    CModule29Window();
    CModule29Window(const CModule29Window& other);
    ~CModule29Window() override;

    // The window's set-up once its root exists: widgets, 29/1, the collider.
    void Init() override;
    void Show() override;
    void Close() override;
    // Mode 4 (the module 42 list window's button) opens the range page.
    void ApplyOpenMode(std::int32_t mode) override;

    void BindWidgets();
    void SendRequest();
    // A collider of the screen's size on the root takes every touch.
    static void CoverScreen(engine::GameObject* root);
    // Pages 1 to 4 build; other values do nothing.
    void SelectPage(std::int32_t page);
    void LayoutTabs();
    void BuildPage(std::int32_t page);

    // 29/1 and 29/2, module byte first.
    void OnDataMessage(std::string_view message);
    void OnScheduleMessage(std::string_view message);
    void ClearData();
    void ClearAll();
    void FillSampleRangePage();

    void ShowEntryEffect(std::string_view effectName);
    void OnEntryEffectLoaded(std::string_view bundleName);
    // A schedule row of kind 1 while the module 19 window is hidden.
    bool IsEntryButtonVisible() const;

    // The store, for the other parts of the client.
    std::uint8_t GetTablePercent() const noexcept { return tablePercent_; }
    std::uint8_t GetItemValuePercent() const noexcept { return itemValuePercent_; }
    const CModule29RowPercent* FindRowPercent(std::int32_t rowId) const;
    const std::vector<CModule29CurrencyDisplay>& GetCurrencyDisplays() const noexcept { return currencyDisplays_; }
    const std::vector<CModule29RowPercent>& GetRowPercents() const noexcept { return rowPercents_; }
    // The key of the first offer page (in key order) that prices an offer in the currency; -1 when none.
    std::int32_t FindPageOfCurrency(std::int32_t currencyId) const;
    void SetPendingCurrency(std::int32_t currencyId) noexcept { pendingCurrency_ = currencyId; }
    std::int32_t GetPendingCurrency() const noexcept { return pendingCurrency_; }
    const std::optional<TDataTable17Row>& GetScheduleRow() const noexcept { return scheduleRow_; }
    void SetScheduleRow(std::optional<TDataTable17Row> row) { scheduleRow_ = std::move(row); }
    const TOfferPages& GetOfferPages() const noexcept { return offerPages_; }
    TOfferPages& GetOfferPages() noexcept { return offerPages_; }
    const TRangePages& GetRangePages() const noexcept { return rangePages_; }
    TRangePages& GetRangePages() noexcept { return rangePages_; }
    std::int32_t GetCurrentPage() const noexcept { return currentPage_; }
    void SetCurrentPage(std::int32_t page) noexcept { currentPage_ = page; }
    std::int32_t GetBuiltPage() const noexcept { return builtPage_; }
    const std::vector<std::unique_ptr<CModule29RowView>>& GetRowViews() const noexcept { return rowViews_; }
    UICheckbox* GetTab(std::int32_t n) const;

    // The schedule row's fields as this feature reads them.
    static std::string_view EffectNameOf(const TDataTable17Row& row) { return row.text1; }
    static std::uint8_t KindOf(const TDataTable17Row& row) { return row.windowByte; }
    static std::string_view PeriodStartOf(const TDataTable17Row& row) { return row.text3; }
    static std::string_view PeriodOf(const TDataTable17Row& row) { return row.text4; }
    static std::string_view PeriodEndOf(const TDataTable17Row& row) { return row.text5; }

private:
    void ApplyData(CPacketReader& in);
    void ScheduleStep(std::string_view message, std::int32_t& step);
    void MakeRows(std::int32_t page);
    void FillRow(CModule29RowView& view);
    void ShowInfo(const CModule29RowView* last);
    void PlaceList();

    std::optional<TDataTable17Row> scheduleRow_;
    TOfferPages offerPages_;
    std::vector<CModule29CurrencyDisplay> currencyDisplays_;
    std::uint8_t tablePercent_ = 0;
    std::vector<CModule29RowPercent> rowPercents_;
    std::uint8_t itemValuePercent_ = 0;
    TRangePages rangePages_;
    std::int32_t currentPage_ = 1;
    std::int32_t builtPage_ = 0;
    std::array<engine::Ref<UICheckbox>, kPageCount + 1> tabs_{};
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> infoLabel_;
    engine::Ref<UILabel> periodLabel_;
    engine::Ref<engine::GameObject> templateRow_;
    std::vector<engine::Ref<engine::GameObject>> rowClones_;
    std::vector<std::unique_ptr<CModule29RowView>> rowViews_;
    engine::Ref<engine::GameObject> gridObject_;
    engine::Ref<UIPanel> listPanel_;
    engine::Ref<UIPanel> badgeAnchor_;
    std::int32_t pendingCurrency_ = 0;
};
