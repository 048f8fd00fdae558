/*
 * Declares a paged view over inventory slots in which the tab, the page and the selected cell
 * together decide which slot a command acts on. Pages, cells and buttons are numbered from 1,
 * which is why the arrays behind them carry an extra entry at 0. Ten item widgets serve whichever
 * page is in view, while anchors and backgrounds have room for 200 positions. Button changes are
 * queued by number and reach the buttons when the queue is applied. Paging runs on one state
 * value, with the drag tracking and the wait deadline kept beside it.
 */
#pragma once
// The window of the local player's bag: the inventory's slots as pages of ten
// cells side by side in a horizontally dragged panel, under three tabs (1 the
// whole bag, 2 the items of categories 1, 3 and 2, 6 the module 49 store), a
// selection marker, eighteen command buttons and a multi-select mode. It keeps
// no item data: every cell asks the inventory for the slot at its view position.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "data/TItemSlot.h"
#include "ui/CWindowBase.h"

// Forward declarations are enough here because these types appear only behind pointers and Ref
// handles. A source file that calls into one of them has to include its full header.
class CImageButton;
class CInventory;
class CItemSlot;
class SpringPanel;
class UIDraggablePanel;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
class Transform;
}

class CBagWindow : public CWindowBase {
    ENGINE_COMPONENT(CBagWindow, CWindowBase)
public:
    static constexpr std::int32_t kCellsPerPage = 10;
    static constexpr std::int32_t kMaxPages = 20;
    // Works out to 10 * 20 = 200. The anchor and background arrays take their size from it, so
    // changing either factor resizes them too.
    static constexpr std::int32_t kMaxCells = kCellsPerPage * kMaxPages;
    static constexpr float kPageSpacing = 400.0f;
    static constexpr float kWidgetScale = 0.42f;
    static constexpr float kLabelDepth = -0.002f;
    // Equal to kMaxCells by number only. It is not derived from it, so changing the page limits
    // leaves this value at 200.
    static constexpr std::int32_t kStorageCapacity = 200;
    // The tab numbers 1, 2 and 6 have gaps, so a tab number cannot serve as an index into a
    // three-entry table.
    static constexpr std::int32_t kStoreTab = 6;
    static constexpr std::int32_t kButtonCount = 18;
    static constexpr float kDragThreshold = 60.0f;
    static constexpr float kSpringStrength = 15.0f;
    static constexpr float kPageWaitSeconds = 10.0f;

    // Paging states.
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kMoving = 1;
    static constexpr std::int32_t kArrived = 2;
    // The states are separate values, not bit flags: 3 does not mean kMoving together with
    // kArrived. Compare with ==, not with a mask.
    static constexpr std::int32_t kRefreshing = 3;

    // Texts.
    static constexpr std::int32_t kTextFlagged = 100176;
    static constexpr std::int32_t kTextNothingPicked = 100231;
    static constexpr std::int32_t kTextLockedPick = 100243;
    static constexpr std::int32_t kTextNoCell = 100250;
    static constexpr std::int32_t kTextPageEmpty = 100286;
    static constexpr std::int32_t kTextStoreAsk = 2400003;
    static constexpr std::int32_t kTextStoreAskGuarded = 2400004;
    static constexpr std::int32_t kTextGradeUpRefused = 2600004;
    static constexpr std::int32_t kTextRequestNotice = 300035;

    // Item flags the bulk selection leaves out.
    static constexpr std::int32_t kFlagNoBulk = 64;
    // Each of the two flags is a single bit, so an item may carry both (64 + 128 = 192). Test them
    // with a mask, since an equality check would miss an item that has both.
    static constexpr std::int32_t kFlagGuarded = 128;

    // The layout's parts.
    static constexpr std::array<std::string_view, kButtonCount + 1> kButtonNames = {
        "",           "Module12Button", "HandOnButton", "MultiSelectButton", "UseButton",   "CloseButton",
        "ExpandButton", "InfoButton",   "LeaveMultiButton", "SellButton",    "PageSellButton", "LockButton",
        "UnlockButton", "FilterOffButton", "FilterOnButton", "StoreButton", "StorageTabButton", "BagTabButton",
        "TakeOutButton"};
    // The position in the list is not the value: entry 1 holds 4, while entries 2, 3 and 4 hold 1,
    // 2 and 3. Entries 0, 5 and 6 match their position.
    static constexpr std::array<std::int32_t, 7> kSortValues = {0, 4, 1, 2, 3, 5, 6};
    static constexpr std::string_view kBackdropName = "Backdrop";
    // This text, like kSortMessage and kCellMessage, is spelled exactly as a public method of the
    // class. Renaming the method does not change the string, so both must be edited together.
    static constexpr std::string_view kBackdropMessage = "OnBackdrop";
    static constexpr std::string_view kSortPanelName = "SortPanel";
    static constexpr std::string_view kSortCheckboxFormat = "SortPanel/Sort{}";
    static constexpr std::string_view kSortMessage = "OnSortChosen";
    static constexpr std::string_view kPreviousPageName = "PreviousPage";
    static constexpr std::string_view kNextPageName = "NextPage";
    static constexpr std::string_view kCellPanelName = "CellPanel";
    // This is the path that kPagePathFormat yields for page 1, so the template is the first page
    // of the layout itself.
    static constexpr std::string_view kPageTemplatePath = "CellPanel/Page1";
    static constexpr std::string_view kPagePathFormat = "CellPanel/Page{}";
    static constexpr std::string_view kPageNameFormat = "Page{}";
    // The first placeholder takes the page and the second the cell. With kCellBackgroundSuffix
    // appended, page 3 and cell 7 give CellPanel/Page3/Cell7/Background.
    static constexpr std::string_view kCellPathFormat = "CellPanel/Page{}/Cell{}";
    static constexpr std::string_view kCellBackgroundSuffix = "/Background";
    static constexpr std::string_view kCellMessage = "OnCellClicked";
    static constexpr std::string_view kWidgetName = "ItemWidget";
    static constexpr std::string_view kMarkerName = "SelectionMarker";
    static constexpr std::string_view kPageLabelName = "PageLabel";
    static constexpr std::string_view kUsageLabelName = "UsageLabel";
    static constexpr std::string_view kCurrencyLabelName = "CurrencyLabel";
    static constexpr std::string_view kSelectionValueLabelName = "MultiSelectPanel/ValueLabel";
    static constexpr std::string_view kSelectionCountLabelName = "MultiSelectPanel/CountLabel";
    // The value and count label paths above spell this name out again as their prefix, so renaming
    // the panel means changing all three strings.
    static constexpr std::string_view kMultiSelectPanelName = "MultiSelectPanel";
    static constexpr std::string_view kRequestNoticeName = "RequestNotice";
    static constexpr std::string_view kRequestNoticeLabelName = "Label";
    static constexpr std::string_view kStorageMarkName = "StorageMark";
    static constexpr std::string_view kStorageLabelName = "StorageLabel";
    static constexpr std::string_view kStorageLabel2Name = "StorageMark/StorageCount";
    static constexpr std::string_view kStorageExtraName = "StorageExtra";
    static constexpr std::string_view kExtraObjectName = "ExtraPanel";
    static constexpr std::string_view kPageSound = "ui_page";
    static constexpr std::string_view kPairSeparator = "/";
    // The window button 2 hands the item to.
    static constexpr std::string_view kHandOnWindow = "CModule17ItemWindow";

    // Has to be requested explicitly, because declaring the copy constructor below suppresses the
    // implicit default constructor.
    CBagWindow() = default;
    // Declaring it also means that no move constructor is generated, so constructing from a
    // temporary window copies through this one.
    CBagWindow(const CBagWindow& other);

    // Window framework.
    void Init() override;
    void Show() override;
    void Close() override;
    void RequestClose() override;

    // Refreshes called by the inventory and the controllers.
    void RefreshTab() { SelectTab(tab_); }
    void RefreshAfterChange();
    void SelectTab(std::int32_t t);
    std::int32_t GetTab() const noexcept { return tab_; }
    void SelectCell(std::int32_t c);
    // Cell 0 stands for no cell, so clearing goes through the same path as selecting.
    void ClearSelection() { SelectCell(0); }
    void ShowStorageUsage();
    void UpdateStorageButton();
    void UpdatePageSelectButton();
    void SetCurrencyLabel(std::uint32_t value);
    void SetSelectionValueLabel(std::int32_t value);
    void SetSelectionCountLabel(std::int32_t value);
    void RefreshMarks();
    void ShowRequestNotice() { SetRequestNoticeShown(true); }
    void HideRequestNotice() { SetRequestNoticeShown(false); }

    // Pages.
    std::int32_t GetPage() const noexcept { return page_; }
    void SetPage(std::int32_t p);
    std::int32_t GetPageCount() const noexcept { return pageCount_; }
    void SetPageCount(std::int32_t n);
    void UpdatePageCount();
    static std::int32_t PagesForCapacity(std::int32_t capacity);
    // Static, so the caller names the page and may ask about one that is not in view.
    // ViewPositionOnPage takes only a cell and leaves the page to the window's own state.
    static std::int32_t ToViewPosition(std::int32_t page, std::int32_t cell);
    std::uint16_t ViewPositionOnPage(std::int32_t c) const;
    std::int32_t GetSelectedCell() const noexcept { return selectedCell_; }
    std::int32_t GetPendingCell() const noexcept { return pendingCell_; }
    // Stores the value as given, with no range check and no refresh of the display.
    void SetPendingCell(std::int32_t c) noexcept { pendingCell_ = c; }
    void SetWidgetShown(bool on, std::int32_t n);
    engine::GameObject* GetCellAnchor(std::int32_t p, std::int32_t c) const;
    UISprite* GetCellBackground(std::int32_t p, std::int32_t c) const;
    CItemSlot* GetItemWidget(std::int32_t c) const;

    // Button-state queue, applied once a frame.
    void SetButtonState(std::int32_t n, std::int32_t value);
    std::int32_t GetButtonState(std::int32_t n) const;
    // The queue holds one integer per button, so it cannot keep two changes for the same button:
    // of a hide and a show queued before this runs, only one can remain.
    void ApplyButtonStates();
    CImageButton* GetButton(std::int32_t n) const;

    // Paging and the frame loop.
    void OnCellClicked(std::int32_t c);
    void PreviousPage();
    void NextPage();
    void OnPageArrived();
    void OnSnapBack();
    void SetDragTracking(bool on);
    bool IsDragTracking() const noexcept { return dragging_; }
    bool IsPointerHeld() const noexcept { return pointerHeld_; }
    void SetPointerHeld(bool on);
    std::int32_t GetPagingState() const noexcept { return pagingState_; }
    void SetPagingState(std::int32_t s);
    // Any deadline of zero or less counts as no wait, so zero is the resting value of
    // waitDeadline_.
    bool IsWaitPending() const noexcept { return waitDeadline_ > 0.0f; }
    float GetWaitDeadline() const noexcept { return waitDeadline_; }
    void SetPageWait(bool on);
    void EndPageWait();
    float GetDragDistance() const noexcept { return dragDistance_; }

    // Commands.
    void HandleCellClick();
    void OnButton(std::int32_t n);
    void OnSortChosen(std::int32_t k);
    void OnStoreConfirmed();
    void SetMultiSelect(bool on);
    void SetFilterOn();
    void SetFilterOff();
    void SelectWholePage();
    void UseSelected();
    void ShowSelectedInfo();
    void ActOnSelection();
    void ActOnWholePage();
    void SendLockList();
    void SendUnlockList();
    void RequestModule16Cmd7();
    // Calls Close directly and does not pass through RequestClose.
    void OnBackdrop() { Close(); }
    std::int32_t GetConfirmCell() const noexcept { return confirmCell_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Bind(engine::GameObject* root);
    void BindPages();
    void CreatePage(std::int32_t i);
    engine::GameObject* CreateItemWidget();
    void RefreshCells();
    void PlaceWidgets();
    void ShowSlotUsage();
    void PlaceMarker(std::int32_t c);
    void UpdateStoreButton();
    // Button 18 is TakeOutButton, the last entry of kButtonNames. Inserting a name earlier in that
    // list would shift the number and make this line drive another button. The change is only
    // queued here.
    void UpdateTakeOutButton() { SetButtonState(18, tab_ == kStoreTab ? 1 : 0); }
    void SetExtraObjectShown(bool on);
    void SetRequestNoticeShown(bool on);
    void ResetState();
    std::int32_t CellOfPosition(std::int32_t position) const;
    // Takes a view position, not a cell number. The two agree only on page 1: cell 3 of page 2 is
    // position 13.
    void ToggleCellMark(std::int32_t position);
    // The slot shown in cell c of the page; the empty record for no cell.
    TItemSlot SlotOfCell(std::int32_t c) const;
    void ShowTip(std::int32_t textId) const;

    bool IconsSettled() const;
    bool IsServerBusy() const;
    bool FinishPageArrival();
    bool CheckPageWait();
    void UpdateDrag();
    void AccumulateDrag();
    void MoveToPage(std::int32_t direction);
    void SpringToPage(bool arrive, bool sound);
    engine::Vector3 PointerPosition() const;

    // Only declared here, so the definition must be visible in the source file that instantiates
    // it.
    template <class T>
    T* Find(std::string_view path) const;

    std::int32_t tab_ = 1;
    std::int32_t page_ = 1;
    std::int32_t firstPosition_ = 1;
    // Both bounds are inclusive, so page 1 covers positions 1 to 10. Counted the same way, page 3
    // covers 21 to 30, and position 23 is its third cell.
    std::int32_t lastPosition_ = kCellsPerPage;
    // Starts at 0 while page_ starts at 1, so page_ <= pageCount_ does not hold until a count has
    // been set.
    std::int32_t pageCount_ = 0;
    std::int32_t selectedCell_ = 0;
    std::int32_t pagingState_ = kIdle;
    float waitDeadline_ = 0.0f;
    std::int32_t stepRequest_ = 0;
    bool dragging_ = false;
    // Kept apart from dragging_, so the pointer can be recorded as held without a drag being
    // tracked.
    bool pointerHeld_ = false;
    float dragDistance_ = 0.0f;
    engine::Vector2 lastPointer_;
    // Rests at -1, unlike selectedCell_, where 0 already means no cell. Check each against its own
    // empty value.
    std::int32_t pendingCell_ = -1;
    // Unsigned, so it cannot hold the -1 that pendingCell_ uses. GetConfirmCell widens it to a
    // signed 32-bit value.
    std::uint16_t confirmCell_ = 0;
    engine::Vector3 springBase_;

    engine::Ref<engine::GameObject> boundRoot_;
    engine::Ref<engine::GameObject> requestNotice_;
    engine::Ref<UILabel> requestNoticeLabel_;
    engine::Ref<engine::Transform> pageTemplate_;
    engine::Ref<UIDraggablePanel> cellPanel_;
    engine::Ref<SpringPanel> spring_;
    engine::Ref<UISprite> marker_;
    engine::Ref<UILabel> pageLabel_;
    engine::Ref<UISprite> storageMark_;
    engine::Ref<UILabel> storageLabel_;
    engine::Ref<UILabel> storageLabel2_;
    engine::Ref<UISprite> storageExtra_;
    // One widget per cell of a single page, not per position. The same ten have to be placed again
    // under other anchors when the page changes, so a widget pointer does not identify a slot.
    std::array<engine::Ref<CItemSlot>, kCellsPerPage + 1> itemWidgets_{};
    std::array<engine::Ref<engine::Transform>, kMaxPages + 1> pages_{};
    // A flat array over all pages, although GetCellAnchor takes a page and a cell: the pair must
    // be turned into one index first, as in page 2, cell 5 giving 15.
    std::array<engine::Ref<engine::GameObject>, kMaxCells + 1> cellAnchors_{};
    std::array<engine::Ref<UISprite>, kMaxCells + 1> cellBackgrounds_{};
    // Shares its numbering with kButtonNames and buttonStates_, so one number reaches a button's
    // name, its object and its queued state.
    std::array<engine::Ref<CImageButton>, kButtonCount + 1> buttons_{};
    // Entry 0 counts the queued changes; entry n: -1 none, 0 hide, 1 show.
    std::array<std::int32_t, kButtonCount + 1> buttonStates_{};
};
