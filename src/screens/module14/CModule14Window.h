/*
 * Declares one component whose message, paging and panel methods share a single set of private
 * fields. A cell tap goes from OnCellClick to ShowDetail, which binds the detail buttons to a slot
 * or a key; their clicks then lead to SendAcquire, SendUse, GoToModule19, or OnBuyClick followed
 * by ConfirmBuy. OnUseClick and OnLockedClick join the bound slot with currentPage_ at click time,
 * so changing the page changes which entry that slot means. The flags waiting_, openDelay_,
 * dragged_ and sliding_ decide which input is accepted.
 */
#pragma once
// The module 14 collection window: the entries of table 14 in pages of six
// cells, paged by swipe or arrows. A tap on a revealed cell opens a detail
// panel that acquires (14/1), uses (14/5) or buys (19/30) the entry, or
// leads to the module 19 feature. The server names the owned entries
// (14/3, 14/4), their levels (14/7, 14/8) and the music (14/6). It keeps
// the unlock ids already seen on the device and answers the main window's
// badge questions.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

// Forward declarations are enough because this header uses these types only through pointers,
// references and Ref. An inline method that reads a row's fields would need the table's own
// header.
class CDataTable14Row;
class CImageButton;
class CSpriteFrameAnim;
class UILabel;
class UIPanel;
class UISprite;

// An entry is named in three ways: by page and slot for ownership, by row id for levels, and by
// row key for prices and module 19. All three are plain integers, so passing one in place of
// another compiles without complaint.
class CModule14Window : public CWindowBase {
    ENGINE_COMPONENT(CModule14Window, CWindowBase)
public:
    using TRows = std::vector<const CDataTable14Row*>;

    static constexpr std::uint8_t kModule = 14;
    static constexpr std::uint8_t kModule19 = 19;
    static constexpr std::uint8_t kCmdAcquire = 1;
    static constexpr std::uint8_t kCmdUse = 5;
    // Goes with kModule19, not kModule: the purchase is a module 19 command.
    static constexpr std::uint8_t kCmdBuy = 30;
    static constexpr std::int32_t kPageTotal = 100;
    static constexpr std::int32_t kCellsPerPage = 6;
    static constexpr std::int32_t kMaxMarks = 6;
    static constexpr std::int32_t kGainedState = 4;
    static constexpr float kSwipeThreshold = 100.0f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kOpenDelaySeconds = 1.0f;
    static constexpr float kMainWindowDelay = 0.2f;
    // Three cell widths make 391.5, which just fits the clip width of 392; keep the two in step
    // when either changes.
    static constexpr float kCellWidth = 130.5f;
    static constexpr float kPageOffsetX = -128.0f;
    static constexpr float kClipWidth = 392.0f;
    static constexpr float kClipHeight = 240.0f;
    static constexpr std::int32_t kPrimaryButton = 0;

    static constexpr std::int32_t kTextInfoBase = 700017;
    static constexpr std::int32_t kTextModule19Closed = 700034;
    // Takes the cost as its one placeholder, filled in by OnBuyClick.
    static constexpr std::int32_t kTextConfirmBuy = 700038;
    // Shown by OnBuyClick when the row's featureByte is not zero.
    static constexpr std::int32_t kTextNoPurchase = 700039;
    static constexpr std::int32_t kTextNotEnough = 100010;

    // Child names of the window prefab.
    static constexpr std::string_view kContainerName = "Pages";
    static constexpr std::string_view kGridTemplateName = "GridTemplate";
    static constexpr std::string_view kCellPrefix = "Cell";
    static constexpr std::string_view kEmptyCellName = "CellEmpty";
    static constexpr std::string_view kPagePrefix = "Page";
    static constexpr std::string_view kPreviousButtonName = "PreviousPage";
    static constexpr std::string_view kNextButtonName = "NextPage";
    static constexpr std::string_view kPageLabelName = "PageLabel";
    static constexpr std::string_view kPageSeparator = " / ";
    static constexpr std::string_view kInfoPanelName = "InfoPanel";
    static constexpr std::string_view kInfoButton1Name = "InfoButton1";
    static constexpr std::string_view kInfoButton2Name = "InfoButton2";
    static constexpr std::string_view kInfoLabelPrefix = "InfoLabel";
    static constexpr std::string_view kConfirmPanelName = "ConfirmPanel";
    static constexpr std::string_view kConfirmOkName = "OkButton";
    static constexpr std::string_view kConfirmCancelName = "CancelButton";
    static constexpr std::string_view kConfirmLabelName = "ConfirmLabel";
    static constexpr std::string_view kGainPanelName = "GainPanel";
    static constexpr std::string_view kGainAnimName = "GainAnim";
    static constexpr std::string_view kDetailAName = "DetailA";
    static constexpr std::string_view kDetailBName = "DetailB";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kAcquireButtonName = "AcquireButton";
    static constexpr std::string_view kLinkButtonName = "LinkButton";
    static constexpr std::string_view kUseButtonName = "UseButton";
    static constexpr std::string_view kLevelButtonName = "LevelButton";
    static constexpr std::string_view kBuyButtonName = "BuyButton";
    // The icon of a detail panel, not to be mixed up with kIconName, the icon inside a cell.
    static constexpr std::string_view kDetailIconName = "Icon";
    // Looked up by name at each layout of detail panel A rather than kept in a field.
    static constexpr std::string_view kBackdropName = "Backdrop";
    // Inside a cell.
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kCellButtonName = "Button";
    static constexpr std::string_view kMarksName = "Marks";
    static constexpr std::string_view kMarkPrefix = "Mark";
    static constexpr std::string_view kPlaceholderName = "Placeholder";
    // ShowDetail finds this child in the tapped cell and copies its atlas and sprite name. If the
    // prefab names it differently, the detail panel still opens but has no icon to copy.
    static constexpr std::string_view kIconName = "EntryIcon";
    static constexpr std::string_view kCellKeyPrefix = "m14icon_";
    static constexpr std::string_view kOwnedNormalSprite = "m14_owned";
    static constexpr std::string_view kOwnedPressedSprite = "m14_owned_down";
    static constexpr std::string_view kLockedNormalSprite = "m14_locked";
    static constexpr std::string_view kLockedPressedSprite = "m14_locked_down";
    static constexpr std::string_view kReachedMarkSprite = "m14_mark_on";
    static constexpr std::string_view kOpenMarkSprite = "m14_mark_off";
    static constexpr std::string_view kTapSound = "ui_m14_tap";
    // The seen list's key: account text, this name, the hub's key suffix.
    static constexpr std::string_view kSeenKeyName = "_m14seen";
    static constexpr std::string_view kSeenSeparator = ";";
    static constexpr std::string_view kSeenContext = "module 14 seen list";
    // The icon bundles: kind 5, with the suffix, route 22, versioned.
    static constexpr std::int32_t kIconBundleKind = 5;
    static constexpr std::int32_t kIconRoute = 22;

    CModule14Window();
    // Declaring a copy constructor keeps the compiler from making a move constructor, so moving a
    // window runs this copy as well.
    CModule14Window(const CModule14Window& other);

    // ---- state and messages
    void Setup();
    void StartUp();
    void BindEvents() override;
    void Show() override;
    void Close() override;
    void OpenFromEvent();
    void ReopenAndResend();
    bool IsOpen() const;
    // The message is a view of the caller's text, so whatever has to outlive the call must be
    // copied.
    void OnModule14Message(std::string_view message);
    // Click handler of the acquire button in both detail panels. It is handed the slot alone, not
    // the page.
    void SendAcquire(std::int32_t slot);
    // Page and slot are bytes here, while the click handlers work with 32-bit values; OnUseClick
    // narrows both, so they must lie within 0 to 255.
    void SendUse(std::uint8_t page, std::uint8_t slot);
    // Bound to the confirmation's OK button with the slot that OnBuyClick priced; the cost itself
    // is not passed along.
    void ConfirmBuy(std::int32_t slot);
    // The price in the first currency of the module 19 entry of the key; -1
    // (with a warning) without a table 21 row or when not positive.
    static std::int32_t ComputeCost(std::uint32_t linkKey);
    // OnBuyClick treats a result below 1 as no price and opens no confirmation, so the -1 of an
    // entry without a price never reaches the player as a number.
    std::int32_t GetCost(std::int32_t slot) const;
    // The price of finishing a module 19 entry at once: the cost of the
    // entry's key (its id is its table 21 key); -1 when it cannot be priced.
    static std::int32_t GetFinishPrice(std::int32_t entryId) {
        // The cast wraps a negative id to a large unsigned key: -1 becomes 4294967295.
        return ComputeCost(static_cast<std::uint32_t>(entryId));
    }
    // Whether the unlocked ids hold the id (false while none are listed).
    bool ListContains(std::int32_t id) const;
    // Shows the level received for the entry of the key (AcknowledgeLevel).
    void RecordKey(std::int32_t key);
    // The current page's row whose slot is the value; none, with a warning.
    const CDataTable14Row* FindRowOnPage(std::int32_t slot) const;
    void AddOwned(std::uint8_t page, std::uint8_t slot);
    // For a table row, the page is its level field and the slot its subValue field; ShowDetail
    // passes them in that order.
    bool IsOwned(std::int32_t page, std::int32_t slot) const;
    // Takes the row's id, whereas RecordKey takes the row's key.
    void AcknowledgeLevel(std::uint16_t entryId);
    std::uint8_t GetShownLevel(std::uint16_t entryId) const;
    void AddUnlocked(std::int32_t unlockId);
    std::int32_t CountUnseen() const;
    // Stores the badge count; answers false in every case.
    bool UpdateBadgeCount();
    void MarkAllSeen();
    void SaveSeenList();
    void LoadSeenList();
    void ReloadSeenList() { LoadSeenList(); }
    static std::string SeenKey();
    void Reset();
    void ShowMainWindow();
    bool RemovePendingIcon(std::string_view key);

    bool GetKeepPage() const noexcept { return keepPage_; }
    void SetKeepPage(bool on) noexcept { keepPage_ = on; }
    bool GetResendUse() const noexcept { return resendUse_; }
    void SetResendUse(bool on) noexcept { resendUse_ = on; }
    // The module 19 window's names for the two flags its choice sets.
    void SetKeepList(bool on) noexcept { SetKeepPage(on); }
    // Both aliases write the same fields as the setters they call: after SetKeepList(true),
    // GetKeepPage() answers true.
    void SetSendOnShow(bool on) noexcept { SetResendUse(on); }

    // ---- pages, cells and swipe
    void BuildPageRows();
    void RebuildPageRows(std::int32_t page);
    void ComputeStartPage();
    void JumpToFirstNewPage();
    void SelectLastUnownedPage();
    void RefreshPage();
    void BuildAdjacentPages();
    void BuildPage(std::int32_t page);
    void DestroyPage(std::int32_t page);
    void RefreshPageCells();
    void MarkCellOwned(std::uint8_t page, std::uint8_t slot);
    void AttachIcon(std::string_view key);
    void PreviousPage();
    void NextPage();
    void SlideToPage();
    void FollowClip();
    void OnSlideDone();
    void HighlightCell(std::int32_t slot);
    void UnhighlightCell(std::int32_t slot);

    // ---- detail, buy and gain panels
    void OnCellClick(std::int32_t slot);
    // Expects a slot that belongs to the given row; the row supplies the panel's content, and the
    // slot is what the buttons send later.
    void ShowDetail(const CDataTable14Row& row, std::int32_t slot);
    void OnUseClick(std::int32_t slot);
    void OnLockedClick(std::int32_t slot);
    void GoToModule19(std::int32_t linkKey);
    void OnBuyClick(std::int32_t slot);
    // Deliberately empty. ShowDetail binds it to the level button when the shown level equals the
    // row's enabled value, which replaces the GoToModule19 handler an earlier entry may have left
    // on that button.
    void OnInertClick(std::int32_t value) { (void)value; }
    // The buy button appears only if both arguments are true: showBuy says the entry is not owned,
    // mayBuy that its featureByte is zero.
    void LayoutDetailPanel(bool showBuy, bool mayBuy);
    void HideDetailA();
    void HideDetailB();
    void HideConfirm();
    void PlayGainAnimation();
    void HideGainAnimation();

    // ---- read by callers and tests
    std::int32_t GetCurrentPage() const noexcept { return currentPage_; }
    // Writes the number only: it neither checks the range nor rebuilds or moves a page.
    void SetCurrentPage(std::int32_t page) noexcept { currentPage_ = page; }
    std::int32_t GetStartPage() const noexcept { return startPage_; }
    bool IsWaiting() const noexcept { return waiting_; }
    bool IsSliding() const noexcept { return sliding_; }
    bool IsOpenDelay() const noexcept { return openDelay_; }
    bool IsDragged() const noexcept { return dragged_; }
    // The count last stored, not a fresh one; UpdateBadgeCount is what stores it.
    std::int32_t GetBadgeCount() const noexcept { return badgeCount_; }
    // This getter and the container getters after it hand out references to the live fields, not
    // copies. A caller that keeps an iterator or element reference can lose it when the window
    // changes the container.
    const std::vector<std::int32_t>& GetUnlockedIds() const noexcept { return unlocked_; }
    const std::vector<std::int32_t>& GetSeenIds() const noexcept { return seen_; }
    const std::map<std::int32_t, TRows>& GetPageRows() const noexcept { return pageRows_; }
    const std::map<std::uint8_t, std::vector<std::uint8_t>>& GetOwned() const noexcept { return owned_; }
    const std::map<std::uint8_t, std::vector<std::uint8_t>>& GetRevealed() const noexcept { return revealed_; }
    // Tells whether the page has an entry in the map, even if the Ref stored there no longer
    // yields an object.
    bool HasPage(std::int32_t page) const { return pages_.count(page) != 0; }
    engine::GameObject* GetPageObject(std::int32_t page) const;
    const std::vector<std::string>& GetPendingIcons() const noexcept { return pendingIcons_; }
    std::uint8_t GetLastGainedPage() const noexcept { return lastPage_; }
    std::uint8_t GetLastGainedSlot() const noexcept { return lastSlot_; }
    // The panel getters return plain pointers that may be null; the caller does not own the
    // object.
    engine::GameObject* GetDetailA() const { return detailA_.get(); }
    engine::GameObject* GetDetailB() const { return detailB_.get(); }
    engine::GameObject* GetConfirmPanel() const { return confirmPanel_.get(); }
    engine::GameObject* GetGainPanel() const { return gainPanel_.get(); }
    // The key under which cells_ files a cell. ShowDetail throws when cells_ is not empty but
    // lacks the row's key, so code that fills cells_ must build its keys with this method.
    static std::string CellKey(const CDataTable14Row& row);

protected:
    void Start() override;
    void Update() override;

private:
    // Searches by slot number, not by position. If a page holds slots 1, 2 and 4, slot 4 is its
    // third row, so indexing with the slot would give the wrong entry.
    const CDataTable14Row* FindRow(std::int32_t page, std::int32_t slot) const;
    bool IsUnlockChainOpen(const CDataTable14Row& row) const;
    // The gate for OnCellClick: a tap on a cell that is not revealed does nothing, not even play
    // the tap sound.
    bool IsRevealed(std::int32_t page, std::int32_t slot) const;
    // Every enabled entry of the table by page and slot, with its unlock id,
    // until the visitor answers true (then true).
    bool WalkListedEntries(const std::function<bool(std::int32_t, std::uint8_t, std::int32_t)>& visit) const;
    void DrawMarks(engine::GameObject* cell, const CDataTable14Row& row, bool unlocked) const;
    void SetCellButton(engine::GameObject* cell, const CDataTable14Row& row, bool owned);
    void SetClip(float containerX);
    float ClipWidth() const;
    void Send(const std::string& message);
    void ToggleThrottle();
    // True as soon as one of the four flags is set. Only some handlers need the full test:
    // OnCellClick uses it, OnUseClick checks waiting_ and openDelay_, OnLockedClick just waiting_,
    // and OnBuyClick just openDelay_. A new blocking flag added here therefore does not reach the
    // other three.
    bool InputBlocked() const { return waiting_ || openDelay_ || dragged_ || sliding_; }

    // A Ref may yield null, so code that calls through one tests get() first; a missing button or
    // label then costs only its own part of the window.
    engine::Ref<CImageButton> previousButton_;
    engine::Ref<CImageButton> nextButton_;
    engine::Ref<UILabel> pageLabel_;
    engine::Ref<engine::GameObject> container_;
    engine::Ref<UIPanel> containerPanel_;
    engine::Ref<engine::GameObject> gridTemplate_;
    engine::Ref<engine::GameObject> cellTemplate_;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> pages_;
    // Keyed by CellKey. std::less<> lets find take a string_view without building a std::string.
    // An empty map is a valid state for ShowDetail, which then opens the panel without an icon.
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> cells_;
    std::vector<std::string> pendingIcons_;
    // Holds plain pointers to table rows the window does not own, so the lists must be rebuilt if
    // those rows are ever replaced.
    std::map<std::int32_t, TRows> pageRows_;
    // Starts at 1, as startPage_ does, not at 0.
    std::int32_t currentPage_ = 1;
    bool sliding_ = false;
    bool pressed_ = false;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
    // From page to the slots owned on it: page 2 with slots 1 and 4 is stored as 2 -> {1, 4}.
    std::map<std::uint8_t, std::vector<std::uint8_t>> owned_;
    std::map<std::uint8_t, std::vector<std::uint8_t>> revealed_;
    std::vector<std::int32_t> unlocked_;
    std::vector<std::int32_t> seen_;
    // Keyed by row id. A missing id is not the same as a stored level: ShowDetail takes it as no
    // match and keeps the level button leading to module 19.
    std::map<std::uint16_t, std::uint8_t> shownLevels_;
    std::map<std::uint16_t, std::uint8_t> pendingLevels_;
    engine::Ref<engine::GameObject> infoPanel_;
    engine::Ref<CImageButton> infoButton1_;
    engine::Ref<CImageButton> infoButton2_;
    // Valid indexes are 0 to 4.
    engine::Ref<UILabel> infoLabels_[5];
    engine::Ref<engine::GameObject> confirmPanel_;
    engine::Ref<CImageButton> confirmOk_;
    engine::Ref<CImageButton> confirmCancel_;
    engine::Ref<UILabel> confirmLabel_;
    engine::Ref<engine::GameObject> gainPanel_;
    engine::Ref<CSpriteFrameAnim> gainAnim_;
    // Panel A serves rows whose enabled value is not zero, panel B the others. ShowDetail hides
    // one before it activates the other, so the two are not open together.
    engine::Ref<engine::GameObject> detailA_;
    engine::Ref<UISprite> detailAIcon_;
    engine::Ref<CImageButton> detailAClose_;
    engine::Ref<CImageButton> acquireA_;
    engine::Ref<CImageButton> linkA_;
    // useA_ and levelA_ take turns: an owned entry shows the first, an entry not owned the second.
    engine::Ref<CImageButton> useA_;
    engine::Ref<CImageButton> levelA_;
    engine::Ref<CImageButton> buyA_;
    // Panel B has no link, use, level or buy button, so ShowDetail needs no ownership test for it.
    engine::Ref<engine::GameObject> detailB_;
    engine::Ref<UISprite> detailBIcon_;
    engine::Ref<CImageButton> detailBClose_;
    engine::Ref<CImageButton> acquireB_;
    // While set, taps on cells, use clicks and locked clicks are dropped, not queued.
    bool waiting_ = false;
    bool firstShow_ = true;
    bool keepPage_ = false;
    std::uint8_t lastPage_ = 0;
    std::uint8_t lastSlot_ = 0;
    bool resendUse_ = false;
    // While set, taps on cells, use clicks and buy clicks are dropped; OnLockedClick does not test
    // it.
    bool openDelay_ = false;
    float openDelayTimer_ = 0.0f;
    std::int32_t startPage_ = 1;
    std::int32_t badgeCount_ = 0;
    bool dragged_ = false;
    bool started_ = false;
};
