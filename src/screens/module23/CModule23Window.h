/*
 * Lets one window display a player's record and edit the local player's, by combining a view mode,
 * a subject record and a current page. The Send methods put an edit into a message, and the
 * answers come back through the reply methods, of which those for points and profile text lead
 * into the same handlers and pages as the buttons do. Choosing a figure passes from a grid cell to
 * a list position and on to an item key. Turning the grid has its own state, apart from the page.
 * The inline setters store a value and redraw nothing, so a visible change needs ShowPage or a
 * refresh method.
 */
#pragma once
// The profile window of one player (module 23). For the local player it
// shows the figure, name, level, experience, values and profile text and
// leads to six editing pages: a new figure from the bag (pages 1 and 2,
// over a paged grid of the bag's figure items), the profile text (3),
// unspent points (4), a new name (5) and points taken back with item 10009
// (6). Opened on another player's record it shows that record read-only,
// with the module 24 list's actions and the module 40 button. It is the
// only client of module 23; the dispatcher hands it 23/1-4, 3/102 and
// 3/109. One class over four sources: the window, its pages, its messages
// and its bag grid.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

// Forward declarations are enough here because the class holds these types through pointers,
// references and Ref handles. A source that calls their members must include their headers itself.
// CPlayerInfo matters most, since the window owns one through a unique_ptr.
class CImageButton;
class CItemSlot;
class CPlayerInfo;
class CPrefabSpawnEntry;
class SpringPanel;
class UIDraggablePanel;
class UIGrid;
class UIInput;
class UILabel;
class UISprite;
struct TItemSlot;

// Three numberings run side by side and must not be mixed. viewMode_ uses 1 to 6, page_ uses 0 to
// 6, and gridPage_ starts at 1 and counts the bag grid's own pages. A "page" without "grid" in its
// name means one of the seven page constants.
class CModule23Window : public CWindowBase {
    ENGINE_COMPONENT(CModule23Window, CWindowBase)
public:
    // Who opened the window and for whom.
    static constexpr std::int32_t kOwn = 1;
    // Modes 4 to 6 each have a window name further down (kModule21WindowName,
    // kModule42ListWindowName, kModule42WindowName). Modes 2 and 3 have no such name here.
    static constexpr std::int32_t kFromModule24Window = 2;
    static constexpr std::int32_t kFromGroupPanel = 3;
    static constexpr std::int32_t kFromModule21Window = 4;
    static constexpr std::int32_t kFromModule42ListWindow = 5;
    static constexpr std::int32_t kFromModule42Window = 6;
    // Pages.
    static constexpr std::int32_t kInfoPage = 0;
    static constexpr std::int32_t kFigureListPage = 1;
    static constexpr std::int32_t kFigurePreviewPage = 2;
    static constexpr std::int32_t kProfileTextPage = 3;
    static constexpr std::int32_t kPointAllocationPage = 4;
    static constexpr std::int32_t kRenamePage = 5;
    static constexpr std::int32_t kPointReclaimPage = 6;

    static constexpr std::uint8_t kModule = 23;
    // Counts bytes, not characters. A name written in multi-byte characters reaches the limit
    // sooner: at three bytes each, four characters take 12 bytes and a fifth would make 15.
    static constexpr std::size_t kMaxNameBytes = 14;
    // A text field's length goes out as one byte.
    static constexpr std::size_t kMaxTextBytes = 255;
    static constexpr std::int32_t kMaxLevel = 150;
    static constexpr std::int32_t kRenameItem = 10008;
    // A second rename item id beside kRenameItem, while reclaiming has a single id. A test for one
    // of the two ids says nothing about a player who holds the other.
    static constexpr std::int32_t kRenameItemB = 10101;
    static constexpr std::int32_t kReclaimItem = 10009;
    // Reclaiming keeps the first value at this and the second this far above the contact count.
    static constexpr std::int32_t kReclaimFloor = 50;
    // Ten cells to a page and kCellCount at 30 give 30 / 10 = 3 pages' worth of cell objects.
    // Changing one of the two numbers without the other changes that ratio, and the size of cells_
    // follows kCellCount.
    static constexpr std::int32_t kCellsPerPage = 10;
    static constexpr std::int32_t kCellCount = 30;
    static constexpr float kGridPageWidth = 400.0f;
    static constexpr float kSpringStrength = 35.0f;
    static constexpr float kSwipeStep = 60.0f;
    static constexpr float kCellScale = 0.42f;
    static constexpr std::int32_t kLastSlotKey = 200;
    static constexpr std::int32_t kNoPortraitFlag = 64;

    // Texts by id.
    static constexpr std::int32_t kRefusedNameTip = 100014;
    static constexpr std::int32_t kTakenNameTip = 100016;
    static constexpr std::int32_t kLongNameTip = 100017;
    static constexpr std::int32_t kRefusedNameTipB = 100019;
    static constexpr std::int32_t kRenamedTip = 100267;
    static constexpr std::int32_t kRemoveQuestionHead = 100208;
    static constexpr std::int32_t kRemoveQuestionTail = 100209;
    static constexpr std::int32_t kExpSuffix = 1000002;
    static constexpr std::int32_t kMaxLevelText = 2600025;
    static constexpr std::int32_t kNoNumberText = 1100008;
    static constexpr std::int32_t kNoReclaimHead = 1300002;
    static constexpr std::int32_t kNoReclaimTail = 1300003;

    // Children of the root, found by name at any depth.
    static constexpr std::string_view kValueRowAnchor = "ValueRowAnchor";
    static constexpr std::string_view kDecorSprite = "Decor";
    static constexpr std::string_view kInfoPanel = "InfoPanel";
    static constexpr std::string_view kInfoCloseButton = "InfoCloseButton";
    static constexpr std::string_view kProfileTextButton = "ProfileTextButton";
    static constexpr std::string_view kFigureListButton = "FigureListButton";
    static constexpr std::string_view kPointsButton = "PointsButton";
    static constexpr std::string_view kRenameEntry = "RenameEntry";
    static constexpr std::string_view kRenameButton = "RenameButton";
    static constexpr std::string_view kLevelLabel = "LevelLabel";
    static constexpr std::string_view kExpLabel = "ExpLabel";
    // A lookup depends on the string, not on the constant's name, and the two can differ:
    // kProfileNumberLabel looks for "NumberLabel". When an object is renamed, the string is what
    // has to follow.
    static constexpr std::string_view kProfileNumberLabel = "NumberLabel";
    static constexpr std::string_view kFramedNameLabel = "FramedNameLabel";
    static constexpr std::string_view kProfileTextLabel = "ProfileTextLabel";
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kModule40Button = "Module40Button";
    static constexpr std::string_view kLeaveButton = "LeaveButton";
    static constexpr std::string_view kRemoveButton = "RemoveButton";
    static constexpr std::string_view kReturnButton = "ReturnButton";
    static constexpr std::string_view kAcceptButton = "AcceptButton";
    static constexpr std::string_view kAddButton = "AddButton";
    static constexpr std::string_view kRejectButton = "RejectButton";
    // "PointsBadge" is spelled out because kPointsBadge is declared further down and can't be used
    // in this initializer yet. The two strings must stay equal, or the list and the badge code
    // address different objects.
    static constexpr std::array<std::string_view, 4> kOwnViewControls = {"PointsBadge", "OwnControls", kFigureListButton,
                                                                        kPointsButton};
    static constexpr std::string_view kProgressPanel = "ProgressPanel";
    static constexpr std::string_view kProgressLabel = "ProgressLabel";
    static constexpr std::string_view kProgressFill = "ProgressFill";
    static constexpr std::string_view kPointsBadge = "PointsBadge";
    static constexpr std::string_view kPointsBadgeLabel = "PointsBadgeLabel";
    static constexpr std::string_view kPointsBadgeText = "!";
    static constexpr std::string_view kGridArea = "GridArea";
    static constexpr std::string_view kGridPanel = "GridPanel";
    static constexpr std::string_view kPreviewPanel = "PreviewPanel";
    static constexpr std::string_view kProfilePanel = "ProfilePanel";
    static constexpr std::string_view kPointsPanel = "PointsPanel";
    static constexpr std::string_view kRenamePanel = "RenamePanel";
    static constexpr std::string_view kBottomBar = "BottomBar";
    static constexpr std::string_view kChosenItemLabel = "ChosenItemLabel";
    static constexpr std::string_view kProfileFramedNameLabel = "ProfileFramedName";
    static constexpr std::string_view kProfileInput = "ProfileInput";
    static constexpr std::string_view kStat2Label = "Stat2Label";
    static constexpr std::string_view kStat4Label = "Stat4Label";
    static constexpr std::string_view kStat5Label = "Stat5Label";
    static constexpr std::string_view kAddStat2Button = "AddStat2";
    static constexpr std::string_view kSubStat2Button = "SubStat2";
    static constexpr std::string_view kAddStat4Button = "AddStat4";
    static constexpr std::string_view kSubStat4Button = "SubStat4";
    static constexpr std::string_view kPointsSpentSprite = "PointsSpent";
    static constexpr std::array<std::string_view, 3> kAllocSprites = {"AllocA", "AllocB", "AllocC"};
    static constexpr std::array<std::string_view, 3> kReclaimSprites = {"ReclaimA", "ReclaimB", "ReclaimC"};
    static constexpr std::string_view kReclaimTabButton = "ReclaimTab";
    static constexpr std::string_view kAllocateTabButton = "AllocateTab";
    static constexpr std::string_view kReclaimItemCountLabel = "ReclaimCount";
    static constexpr std::string_view kSuggestNameButton = "SuggestButton";
    static constexpr std::string_view kRenameOwnNameLabel = "RenameOwnName";
    static constexpr std::string_view kRenameInput = "RenameInput";
    static constexpr std::string_view kActionButton = "ActionButton";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    // The bag grid.
    static constexpr std::string_view kGridPagePrefix = "GridPage";
    // The number goes into the braces, so 7 gives "Holder7". The page prefix above takes its
    // number at the end instead, and "GridPageLabel" starts with that same prefix, so a search by
    // prefix alone would also match the label.
    static constexpr std::string_view kCellHolderFormat = "Holder{}";
    // kPopupFrame has the same string, so the name "Frame" does not tell a cell's frame from the
    // popup's. A search has to start at the cell or at the popup to find the right one.
    static constexpr std::string_view kCellFrame = "Frame";
    static constexpr std::string_view kCellName = "Cell";
    static constexpr std::string_view kGridDragPanel = "GridDrag";
    // Has the same string as kGridDragPanel, so both lookups address the same object name. If that
    // object is renamed, both constants must change together.
    static constexpr std::string_view kGridClipPanel = "GridDrag";
    static constexpr std::string_view kGridBackButton = "GridBack";
    static constexpr std::string_view kGridForwardButton = "GridForward";
    static constexpr std::string_view kGridPageLabel = "GridPageLabel";
    static constexpr std::string_view kBagCountLabel = "BagCountLabel";
    // Joins two values with a slash: 2 and 3 become "2/3". The order of the arguments is the order
    // on screen.
    static constexpr std::string_view kTwoValueFormat = "{}/{}";
    static constexpr std::string_view kSelectionMarker = "SelectionMarker";
    static constexpr std::array<std::string_view, 2> kItemButtons = {"ItemButtonA", "ItemButtonB"};
    static constexpr std::string_view kPopupFrame = "Frame";
    // Spells the name of the method OnCellClicked, as kPopupMessage does for OnItemPopupClicked.
    // The compiler does not connect a string with a method, so renaming either method calls for a
    // look at its string too.
    static constexpr std::string_view kCellMessage = "OnCellClicked";
    static constexpr std::string_view kPopupMessage = "OnItemPopupClicked";
    static constexpr std::string_view kSelectSound = "se_select";
    static constexpr std::string_view kTurnSound = "se_page";
    static constexpr std::string_view kArrivedSound = "se_page_end";
    // The figure.
    static constexpr std::string_view kNoFigureMarker = "none";
    static constexpr std::string_view kDefaultFigureName = "model_0";
    static constexpr std::string_view kDefaultFigurePath = "Default";
    // Two depths for the figure, 3 units apart on the z axis (-15 and -12). The second one is for
    // the placed figure, the state that figurePlaced_ records.
    static constexpr float kFigureZ = -15.0f;
    static constexpr float kPlacedFigureZ = -12.0f;
    // The module 40 button's sprites.
    static constexpr std::string_view kModule40On = "btn_write_on";
    static constexpr std::string_view kModule40Down = "btn_write_down";
    static constexpr std::string_view kModule40Off = "btn_write_off";
    // The remove question's fragments around the name.
    static constexpr std::string_view kQuestionBeforeName = "<";
    static constexpr std::string_view kQuestionAfterName = "";
    // The windows a return goes back to.
    static constexpr std::string_view kModule21WindowName = "CModule21Window";
    // These are window class names kept as strings, so renaming a class does not produce a compile
    // error here.
    static constexpr std::string_view kModule42ListWindowName = "CModule42ListWindow";
    static constexpr std::string_view kModule42WindowName = "CModule42Window";
    // The percent sign is plain text in this format style and needs no doubling: 45 becomes "45%".
    static constexpr std::string_view kProgressFormat = "{}%";
    // Ends in a space so that the mode can be appended directly.
    static constexpr std::string_view kTraceText = "module 23 window view mode: ";

    // The constructors and the destructor are defined in a source file because CPlayerInfo is
    // incomplete here, and destroying the unique_ptr that owns one needs the full type. The copy
    // constructor is written by hand since a unique_ptr member rules out the implicit one; a field
    // added later must be considered there as well.
    CModule23Window();
    CModule23Window(const CModule23Window& other);
    ~CModule23Window() override;

    // Diagnostic: with the debug flag, start and show log the view mode.
    bool traceViewMode = false;
    // The openers' request to start on a page other than 0.
    bool hasPendingPage = false;
    // Has a meaning while hasPendingPage is set. The flag is separate because 0 is itself a valid
    // page and could not stand for "no request".
    std::int32_t pendingPage = 0;

    std::int32_t GetViewMode() const noexcept { return viewMode_; }
    // Stores the mode alone and leaves the subject and the controls as they are. Mode and subject
    // are set by separate calls, so an opener must keep them in agreement; ResetToOwn sets the two
    // together for the local player.
    void SetViewMode(std::int32_t mode) noexcept { viewMode_ = mode; }
    // The record shown: the local player's, or another one the window keeps.
    CPlayerInfo* GetSubject() const;
    // Takes ownership: the caller moves the record in, and its own pointer is empty afterwards. A
    // raw pointer obtained earlier from GetSubject must not be kept across a change of subject.
    void SetSubject(std::unique_ptr<CPlayerInfo> record);
    void SetSubjectToSession();
    // View mode 1 with the local player's record.
    void ResetToOwn();

    std::int32_t GetPage() const noexcept { return page_; }
    void SetPage(std::int32_t page) noexcept;
    std::int32_t GetPreviousPage() const noexcept { return previousPage_; }
    void SetPreviousPage(std::int32_t page) noexcept { previousPage_ = page; }
    std::uint8_t GetGridPage() const noexcept { return gridPage_; }
    // Stores the number unchecked. The parameter is one byte, so going below 0 wraps to 255 and
    // 256 becomes 0; callers must check against GetGridPageCount in a wider type before the call.
    void SetGridPage(std::uint8_t page) noexcept { gridPage_ = page; }
    std::uint8_t GetGridPageCount() const noexcept { return gridPageCount_; }
    std::uint8_t GetSelectedCell() const noexcept { return selectedCell_; }
    // Returns a reference to the field, so its text changes with the next SetFigureName. Copy it
    // if the old name is still needed afterwards.
    const std::string& GetFigureName() const noexcept { return figureName_; }
    void SetFigureName(std::string name) { figureName_ = std::move(name); }
    bool IsFigurePlaced() const noexcept { return figurePlaced_; }
    void SetFigurePlaced(bool placed) noexcept { figurePlaced_ = placed; }
    std::int32_t GetStat2Points() const noexcept { return stat2Points_; }
    // Sets this counter alone. The other counter and the budget stay unchanged, so code that moves
    // a point between them must update both sides itself, and the labels need RefreshPointPage.
    void SetStat2Points(std::int32_t n) noexcept { stat2Points_ = n; }
    std::int32_t GetStat4Points() const noexcept { return stat4Points_; }
    void SetStat4Points(std::int32_t n) noexcept { stat4Points_ = n; }
    std::int32_t GetPointBudget() const noexcept { return pointBudget_; }
    void SetPointBudget(std::int32_t n) noexcept { pointBudget_ = n; }
    std::int32_t GetGridMotion() const noexcept { return gridMotion_; }
    void SetGridMotion(std::int32_t motion) noexcept { gridMotion_ = motion; }
    bool IsAwaitingNameSuggestion() const noexcept { return awaitingNameSuggestion_; }
    std::int32_t GetSwipeSteps() const noexcept { return swipeSteps_; }
    bool IsGridTurnReady() const noexcept { return gridTurnReady_; }
    // Forgets the figure entry without releasing it.
    void ClearFigureEntry() noexcept { hasFigureEntry_ = false; }

    // The window.
    void Init() override { Start23(); }
    void Show() override;
    void Close() override;
    void SetModule40ButtonState(bool enabled);
    void RefreshProgressBar();
    void SetProgressVisible(bool visible);
    void RefreshPointsBadge();
    void OnModule40Button();
    void OnLeaveButton();
    void OnReturnButton();
    void OnAddEntryButton();
    void OnRejectEntryButton();
    void OnRemoveEntryButton();
    void OnRemoveEntryConfirmed();
    // Asks for the close through the base class and does nothing about the opener, which is the
    // concern of LeaveTo.
    void CloseWindow() { RequestClose(); }

    // Pages.
    void ShowPage(std::int32_t page);
    void HidePages();
    void FillPlayerInfo(const CPlayerInfo* record);
    void ShowFigure(std::uint16_t itemId);
    void ReleaseFigure();
    void OnFigureListButton();
    void OnProfileTextButton();
    void OnPointsButton();
    void OnRenameButton();
    void OnReclaimTabButton();
    // Goes straight to the page, while OnPointsButton is a handler of its own that the point
    // replies also run. A step added to OnPointsButton therefore does not happen when the player
    // switches tabs here.
    void OnAllocateTabButton() { ShowPage(kPointAllocationPage); }
    void OnBackButton();
    void OnActionButton();
    void OnConfirmButton();
    void OnAddStat2Point();
    void OnSubStat2Point();
    void OnAddStat4Point();
    void OnSubStat4Point();
    void ShowFigurePreviewPage() { ShowPage(kFigurePreviewPage); }
    void ShowProfileTextAndBack();
    void ResetFigurePreview();
    void RefreshProfileText();
    void ClearNameInput();
    void ResetPointCounters();
    void RefreshPointPage();
    void ConfirmFigureChoice();

    // Messages.
    void SendPointAllocation();
    void SendProfileText();
    void SendFigureChoice();
    void SendPointReclaim();
    void SendRename();
    void RequestNameSuggestion();
    // Replays the points button once the server has answered, so the page is set up by the same
    // path as a click. Any change to OnPointsButton also affects what happens after an allocation.
    void OnPointAllocationReply() { Guard([this] { OnPointsButton(); }); }
    void OnProfileTextReply() { Guard([this] { ShowProfileTextAndBack(); }); }
    void OnFigureReply();
    // Leads to the points button's handler and not to OnReclaimTabButton, so a completed reclaim
    // takes the same way on as a completed allocation.
    void OnPointReclaimReply() { Guard([this] { OnPointsButton(); }); }
    // The view does not own its text and is valid as long as the caller's buffer. Whatever must
    // outlast this call has to be copied into a string, and the same holds for OnRenameReply.
    void OnNameSuggestion(std::string_view message);
    void OnRenameReply(std::string_view message);

    // The bag grid.
    void RefreshFigureGrid();
    void LayoutGridPages();
    void CreateGridPage(std::int32_t n);
    void RefreshGridPageLabel();
    void RefreshBagCountLabel();
    // Second half of the way from a cell to an item: CellToListPosition turns the cell into a
    // position in the list, and this turns a position into the item's key. Cell, position and key
    // are three different numbers, although all are plain integers.
    std::int32_t FindFigureItemKey(std::int32_t position) const;
    std::uint16_t CellToListPosition(std::int32_t cell) const;
    void OnCellClicked(std::int32_t cell);
    // Takes one byte, while OnCellClicked receives a 32-bit number. The range must be checked
    // before the value is narrowed, since 257 would arrive here as cell 1.
    void SelectCell(std::uint8_t cell);
    void ShowSelectionMarker(std::int32_t cell, bool show);
    void SetNamedButtonActive(std::string_view name, bool active);
    void SetCellActive(bool active, std::int32_t n);
    void ClearSelection();
    // The record is passed by reference and the frame as a plain pointer, so the call takes
    // ownership of neither. dx and dy are separate from the frame, which lets callers place the
    // popup differently for the same cell.
    void ShowItemPopup(engine::GameObject* frame, const TItemSlot& record, float dx, float dy);
    void CreateItemPopup();
    void HideItemPopup();
    void OnItemPopupClicked();
    void OnGridBackButton();
    void OnGridForwardButton();
    void StartGridTurn(std::int32_t direction);
    // The callback decides what happens at the end of the spring motion, so one routine can serve
    // both a completed turn and a spring back. It must be a method of this class that takes no
    // arguments and returns nothing, as OnGridTurnArrived and OnGridSpringBack do.
    void SpringToGridPage(void (CModule23Window::*callback)());
    // Records the arrival and does no other work. Finishing the turn is left to code that reads
    // gridMotion_, which keeps the callback itself short.
    void OnGridTurnArrived() { gridMotion_ = 2; }
    void OnGridSpringBack();
    void FinishGridTurn();
    void ResetGrid();
    // Lends the cell without giving up the window's handle. Numbers outside cells_, such as 31,
    // have no entry.
    CItemSlot* GetCell(std::int32_t n) const;
    engine::GameObject* GetItemPopup() const { return itemPopup_.get(); }

    // Logs the mode and the subject, then opens as every window does.
    void RequestOpen() override;
    // Has three placeholders: the mode first, then two values for the player. A call must pass
    // them in this order.
    static constexpr std::string_view kOpenLogFormat = "module 23 window: mode {}, player {} {}";

protected:
    void Awake() override;
    void Update() override;

private:
    void Start23();
    void BindChildren();
    void BindGrid();
    // Not called by SetViewMode, which is a plain store; changing the mode on a window already in
    // use does not by itself rearrange the controls.
    void SwitchViewMode();
    // Closes the window and goes back to its opener (return) or leaves it too.
    void LeaveTo(bool returning);
    void RearrangeForOther();
    void TraceViewMode() const;
    void SetChildActive(std::string_view name, bool active) const;
    void ShowFigureObject();
    // Looks the entry up anew instead of caching a pointer, so the result should be used at once
    // and not stored in a field.
    CPrefabSpawnEntry* FigureEntry() const;
    // A std::string carries its own length, so the payload may contain zero bytes. Building it
    // from a plain C string would cut it off at the first one.
    void SendPacket(const std::string& payload) const;
    void ShowTip(std::string_view text) const;
    std::string RemoveQuestion(std::string_view name) const;
    // The first and last visible grid pages for the current one.
    void VisiblePages(std::int32_t& first, std::int32_t& last) const;
    std::int32_t Capacity() const;
    engine::GameObject* CellHolder(std::int32_t gridPage, std::int32_t cell) const;
    engine::GameObject* Find(std::string_view name) const;
    // The body is not in this header, so a source that calls it with some T needs the definition
    // in view or an explicit instantiation elsewhere. Otherwise the call compiles and fails at
    // link time.
    template <class T>
    T* FindPart(std::string_view name) const;

    std::int32_t viewMode_ = kOwn;
    bool ownSubject_ = true;
    std::unique_ptr<CPlayerInfo> otherSubject_;
    engine::Ref<UISprite> decorSprite_;
    // The spawner's entry of the figure is looked up by its name at each use.
    bool hasFigureEntry_ = false;
    engine::Ref<engine::Transform> valueRowAnchor_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> expLabel_;
    engine::Ref<UILabel> profileNumberLabel_;
    engine::Ref<UILabel> framedNameLabel_;
    engine::Ref<UILabel> profileTextLabel_;
    engine::Ref<UILabel> nameLabel_;
    // One entry more than there are cells, so cell numbers 1 to 30 can be used as indexes without
    // subtracting 1. The highest valid index is 30.
    std::array<engine::Ref<CItemSlot>, kCellCount + 1> cells_{};
    engine::Ref<UIGrid> firstGridPage_;
    engine::Ref<UIDraggablePanel> gridDragPanel_;
    engine::Ref<SpringPanel> gridSpring_;
    engine::Vector3 gridRestPosition_{};
    engine::Ref<UILabel> chosenItemLabel_;
    engine::Ref<UILabel> profileFramedNameLabel_;
    engine::Ref<UILabel> profileEditLabel_;
    bool focusProfileInput_ = false;
    engine::Ref<UILabel> stat2Label_;
    engine::Ref<UILabel> stat4Label_;
    engine::Ref<UILabel> stat5Label_;
    engine::Ref<CImageButton> addStat2Button_;
    engine::Ref<CImageButton> subStat2Button_;
    engine::Ref<CImageButton> addStat4Button_;
    engine::Ref<CImageButton> subStat4Button_;
    engine::Ref<UISprite> pointsSpentSprite_;
    engine::Ref<UILabel> renameOwnNameLabel_;
    engine::Ref<UIInput> renameInput_;
    engine::Ref<CImageButton> actionButton_;
    engine::Ref<CImageButton> confirmButton_;
    engine::Ref<CImageButton> backButton_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> reclaimTabButton_;
    engine::Ref<CImageButton> allocateTabButton_;
    engine::Ref<UILabel> reclaimItemCountLabel_;
    engine::Ref<engine::GameObject> itemPopup_;
    engine::Vector2 itemPopupSize_{};
    std::int32_t page_ = kInfoPage;
    std::int32_t previousPage_ = 0;
    // Counts from 1, as does the page count, so a new window starts on page 1 of 1. Both are
    // single bytes and can't represent more than 255 pages.
    std::uint8_t gridPage_ = 1;
    std::uint8_t gridPageCount_ = 1;
    // Starts at 0, which lies below the cell numbers 1 to 30 and so can mean that no cell is
    // selected.
    std::uint8_t selectedCell_ = 0;
    // The spawner's entry is found by name, so the figure should be released before this changes.
    // With a new name in place, the lookup no longer leads to the old entry.
    std::string figureName_;
    std::string figurePath_;
    bool figurePlaced_ = false;
    engine::Ref<UIInput> profileInput_;
    // This counter, stat4Points_ and pointBudget_ are signed and start at 0. The setters accept
    // negative values, so the limits must be kept by the code that changes them.
    std::int32_t stat2Points_ = 0;
    std::int32_t stat4Points_ = 0;
    std::int32_t pointBudget_ = 0;
    // Its start value (0, 0) is also a real position, so pressed_ is needed to tell whether a
    // press is in progress.
    engine::Vector2 pressPosition_{};
    std::int32_t swipeSteps_ = 0;
    bool pressed_ = false;
    bool awaitingNameSuggestion_ = false;
    // Owns its text, so the name survives after the call that stored it has returned and its
    // message buffer is gone.
    std::string pendingName_;
    // Starts at 0 and becomes 2 when the spring reports arrival. It is separate from
    // gridTurnReady_, which starts as true, so resetting one leaves the other as it was.
    std::int32_t gridMotion_ = 0;
    bool gridTurnReady_ = true;
};
