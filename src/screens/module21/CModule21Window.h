/*
 * Holds two server-fed lists, ranking_ and featured_, and shows one tab of them at a time with
 * widgets looked up in the window's root. BindWidgets finds those widgets and wires the clicks; a
 * tab click ends in SelectTab, which records the tab left and the tab entered before it calls
 * ShowPage. RestoreScroll depends on that pair of tab numbers, so they must be up to date before
 * it runs. The pooled row objects are not tied to one root: RehomeRowPool moves them and swaps the
 * atlas and fonts they borrow from it. Widgets are kept as engine::Ref and tested before use,
 * because a root may lack some of them.
 */
#pragma once
// The module 21 ranking window: three tabs over the lists the server sends
// (places 1 to 30, the featured entries the player can challenge, places 31
// to 100), one pooled row object per shown entry, the local player's place,
// the shown number, the currencies and two stat bars, and buttons to the
// result summary, the slot list window and the gauge window. It tells the
// server when it starts and when it is closed (21/2); the lists outlive the
// root but every close resets them, and the row pool lives in the component.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/module21/CModule21Entry.h"
#include "screens/ranking/CRankingHeader.h"
#include "ui/CWindowBase.h"

namespace engine {
class GameObject;
}
class CImageButton;
class CModule21Row;
class CStatusBadge;
class UIAtlas;
class UICheckbox;
class UILabel;
class UIPanel;
class UISprite;

class CModule21Window : public CWindowBase {
    ENGINE_COMPONENT(CModule21Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule21Window";
    static constexpr std::uint8_t kModule = 21;
    static constexpr std::uint8_t kCmdRankingPart = 1;
    static constexpr std::uint8_t kCmdPresence = 2;
    static constexpr std::uint8_t kCmdFeatured = 3;
    static constexpr std::uint8_t kCmdMarkerLevel = 8;
    static constexpr std::uint8_t kFirstPart = 1;
    static constexpr std::uint8_t kEndPart = 255;
    // Tabs are numbered from 1 in the order the window lists them, so 2 is the featured list and 1
    // and 3 are the two halves of the ranking.
    static constexpr std::int32_t kFeaturedTab = 2;
    // The ranking is one list split over two tabs: place 30 is the last on tab 1 and place 31 the
    // first on tab 3.
    static constexpr std::size_t kFirstPageLast = 30;
    static constexpr float kRowStep = 105.0f;
    // Local y that RestoreScroll gives the list panel as its home position. The clip range is
    // shifted by the opposite amount, so the same rows stay in view.
    static constexpr float kScrollHomeY = 113.0027f;
    static constexpr float kScreenBlockSeconds = 0.5f;
    static constexpr std::int32_t kNoPlaceText1 = 1100005;
    static constexpr std::int32_t kNoPlaceText2 = 1100006;
    static constexpr std::int32_t kNoPlaceNumber = 3;
    static constexpr std::int32_t kNoticeText = 1100009;
    static constexpr float kIconX = -188.0f;
    static constexpr float kIconScale = 0.8f;

    // Fixed names of the screen design.
    static constexpr std::string_view kControlsGroup = "Controls";
    static constexpr std::string_view kListGroup = "List";
    static constexpr std::string_view kNoticeGroup = "Notice";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kRowTemplateName = "Row001";
    static constexpr std::string_view kRowNamePattern = "Row{:03}";
    static constexpr std::string_view kRowNameSuffix = "";
    // A sprite whose direct parent has this name keeps its atlas when RehomeRowPool swaps the
    // others.
    static constexpr std::string_view kIconHolderName = "Icon";
    // Matched against a whole atlas name or the last part of a path, so sprites drawn from this
    // atlas are left alone by RehomeRowPool.
    static constexpr std::string_view kKeptAtlasName = "ItemIcons";
    static constexpr std::string_view kSlotListButtonName = "SlotListButton";
    static constexpr std::string_view kSummaryButtonName = "SummaryButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    // Indexed by tab number. BindWidgets starts at 1, so slot 0 only keeps the numbering straight.
    static constexpr std::array<std::string_view, 4> kTabNames = {"", "Tab1", "Tab2", "Tab3"};
    static constexpr std::string_view kShownNumberName = "ShownNumber";
    static constexpr std::string_view kSecondPlaceSpriteName = "PlaceMark";
    static constexpr std::string_view kPlaceLabelName = "Place";
    static constexpr std::string_view kPlaceSpriteName = "PlaceSprite";
    static constexpr std::string_view kStatusBadgeName = "StatusBadge";
    static constexpr std::string_view kNoticeLabel1Name = "Label1";
    static constexpr std::string_view kNoticeLabel2Name = "Label2";
    // The tab buttons get this name instead of a function pointer, so renaming SelectTab means
    // changing the string as well.
    static constexpr std::string_view kSelectTabMethod = "SelectTab";
    static constexpr std::string_view kReleaseBlockMethod = "ReleaseScreenBlock";
    static constexpr std::string_view kNoOwnerError = "module 21 window: the asked entry has no owner";
    static constexpr std::string_view kOtherOwnerError = "module 21 window: the owner answer is about another player";

    CModule21Window();
    // Has to be written out, because the unique_ptr member deletes the implicit copy. A field
    // added to the class needs a decision in its definition too.
    CModule21Window(const CModule21Window& other);
    ~CModule21Window() override;

    // The set-up once a root is attached: widgets, presence, the first page,
    // the screen block, the bars.
    void Init() override;
    void Show() override;
    void Close() override;
    // The close request also withdraws the presence (21/2 false).
    void RequestClose() override;

    // SelectTab calls this after it has updated currentTab_ and previousTab_, so both can be read
    // here.
    void ShowPage(std::int32_t tab);
    // 21/1, 21/3 and 21/8, module byte first.
    void OnRankingPart(std::string_view message);
    void OnFeaturedList(std::string_view message);
    // Static because it needs no window state, yet the message route calls it only while the hub
    // holds a window.
    static void OnMarkerLevel(std::string_view message);
    void OnMarkerLevelChanged(std::uint8_t previous);
    // The 24/9 answer about the asked entry's owner.
    void OnOwnerInfo(std::string_view message);
    // Returned by value, so the result is not a pointer into lists that a later message can
    // replace.
    CModule21Entry FindEntry(std::int32_t entryId) const;
    void RefreshBadgeValue();
    void RefreshBadgeItemCount();
    void ResetRankingList();
    void ResetFeaturedList();
    static void SendPresence(bool present);

    // ---- layout and controls
    void BindWidgets();
    void ResetScrollMemory();
    void UpdateTabButtons(std::int32_t tab);
    void SelectTab(std::int32_t tab);
    void RestoreScroll();
    // Stats 1 and 2 are the current value and the maximum of the first bar, stats 3 and 4 the same
    // pair for the second.
    void ShowStat1(std::uint16_t value);
    void ShowStat2(std::uint16_t value);
    void ShowStat3(std::uint16_t value);
    void ShowStat4(std::uint16_t value);
    void ReleaseScreenBlock();
    void OpenSlotList();
    void OpenSubWindow();
    void OnFirstBarButton();
    void OnSecondBarButton();
    void RehomeRowPool(engine::GameObject* parent, const std::shared_ptr<UIAtlas>& atlas);

    void SetKeepTab(bool on) noexcept { keepTab_ = on; }
    bool GetKeepTab() const noexcept { return keepTab_; }
    void SetAfterBattle(bool on) noexcept { afterBattle_ = on; }
    bool GetAfterBattle() const noexcept { return afterBattle_; }
    void SetAskedEntryId(std::int32_t id) noexcept { askedEntryId_ = id; }
    std::int32_t GetAskedEntryId() const noexcept { return askedEntryId_; }
    void SetCurrentTab(std::int32_t tab);
    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    std::int32_t GetPreviousTab() const noexcept { return previousTab_; }
    void SetGridObject(engine::GameObject* grid);
    engine::GameObject* GetGridObject() const;
    void SetRankingList(std::vector<CModule21Entry> list) { ranking_ = std::move(list); }
    const std::vector<CModule21Entry>& GetRankingList() const noexcept { return ranking_; }
    // Stores a fresh copy and frees the one before, so a pointer taken earlier from
    // GetFeaturedList must not be used after this call.
    void SetFeaturedList(const CModule21Entry::TFeatured& list) { featured_ = std::make_unique<CModule21Entry::TFeatured>(list); }
    // Null while no featured list is held; callers have to test it.
    const CModule21Entry::TFeatured* GetFeaturedList() const noexcept { return featured_.get(); }
    std::uint16_t GetShownNumber() const noexcept { return shownNumber_; }
    const std::vector<std::shared_ptr<CModule21Row>>& GetRows() const noexcept { return rows_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetRowPool() const noexcept { return rowPool_; }
    engine::GameObject* GetRowTemplate() const;
    UIPanel* GetListPanel() const;
    const std::array<std::pair<float, float>, 4>& GetScrollMemory() const noexcept { return scroll_; }
    CRankingHeader& GetHeader() noexcept { return header_; }

private:
    static std::int32_t Place();
    void BuildRows(std::int32_t tab);
    engine::GameObject* RowObjectFor(std::size_t k);
    void PlaceIcons();
    void CoverScreen(engine::GameObject& root);

    std::vector<CModule21Entry> ranking_;
    std::unique_ptr<CModule21Entry::TFeatured> featured_;
    std::int32_t askedEntryId_ = 0;
    std::int32_t currentTab_ = 1;
    // The 0 means no tab has been left yet. It differs from the starting currentTab_ of 1, so the
    // first RestoreScroll does its work but saves nothing.
    std::int32_t previousTab_ = 0;
    std::uint16_t shownNumber_ = 0;
    // Indexed by tab number like kTabNames; slot 0 stays empty.
    std::array<engine::Ref<UICheckbox>, 4> tabs_;
    engine::Ref<CImageButton> summaryButton_;
    engine::Ref<CImageButton> slotListButton_;
    engine::Ref<CImageButton> closeButton_;
    CRankingHeader header_;
    engine::Ref<UILabel> placeLabel_;
    engine::Ref<UISprite> placeSprite_;
    engine::Ref<UIPanel> noticePanel_;
    engine::Ref<UILabel> noticeLabel1_;
    engine::Ref<UILabel> noticeLabel2_;
    engine::Ref<UILabel> shownNumberLabel_;
    engine::Ref<UISprite> secondPlaceSprite_;
    engine::Ref<CStatusBadge> statusBadge_;
    // BindWidgets overwrites this only when the new grid holds a template; otherwise the earlier
    // reference stays.
    engine::Ref<engine::GameObject> rowTemplate_;
    // An entry can refer to an object that no longer exists, so each one is tested before use.
    std::vector<engine::Ref<engine::GameObject>> rowPool_;
    std::vector<std::shared_ptr<CModule21Row>> rows_;
    engine::Ref<UIPanel> listPanel_;
    engine::Ref<engine::GameObject> grid_;
    // Raised by OpenSlotList before it closes this window.
    bool keepTab_ = false;
    bool afterBattle_ = false;
    // Each slot holds the list panel's local y and its clip range y. Slots 1 to 3 keep the
    // position each tab was left at, slot 0 the home position. A pair of zeros means nothing has
    // been kept yet.
    std::array<std::pair<float, float>, 4> scroll_{};
};
