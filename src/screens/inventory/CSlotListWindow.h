/*
 * Holds the state of the line-up window in three layers: working lists and switches for each tab,
 * costs and marks for each position, and references to the widgets of the loaded root. Candidates
 * and placed entries travel as TItemSlot values, so bag items and module 24 entries can share the
 * placement, sorting and display methods. Position methods without a list argument work on the
 * current list, so what they answer changes with the tab. Totals are stored numbers read by plain
 * getters and must be computed anew after a list or switch changes. Positions are numbered from 1,
 * tabs and lists from 0.
 */
#pragma once
// The line-up window: the player arranges the three item mark lists (tabs
// 0, 1, 2 for lists A, B, C), ten positions each in two rows of five, from
// the bag's candidates and the module 24 entries, sees each position's cost
// against the player's capacity and cap values, switches columns and the
// back row off, and saves the lists or starts the request it was opened for.
//
// The window works on its own copy of the lists; the hub keeps the component
// whether its root is loaded or not, so other code can read the front row's
// costs at any time.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CallbackChain.h"
#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "player/CItemMarkLists.h"
#include "ui/CWindowBase.h"

// Only pointers, references and engine::Ref fields of these types appear below, so declarations
// are enough here. Code that calls through a returned pointer, such as the one from GetPageView,
// has to include that type's own header.
class CImageButton;
class CItemIcon;
class CItemPageView;
class CItemRow;
class CSlotCardView;
class CSlotTabWindow;
class UILabel;
class UISprite;
struct CModule24Entry;

// The first two layers are ordinary members and last while no root is loaded. The widget
// references are the part that depends on a root, so a method that other code may call at any time
// must not need them.
class CSlotListWindow : public CWindowBase {
    // Names the class and its base a second time, so both arguments have to follow any change to
    // the class line above.
    ENGINE_COMPONENT(CSlotListWindow, CWindowBase)
public:
    static constexpr std::int32_t kFrontCount = 5;
    static constexpr std::int32_t kBackCount = 5;
    // 5 + 5 gives 10. Arrays indexed by position are declared with kPositions + 1 elements, 11 in
    // all, so that position 10 is a valid index and a position number needs no subtraction.
    static constexpr std::int32_t kPositions = kFrontCount + kBackCount;
    static constexpr std::int32_t kColumns = CItemMarkLists::kColumns;
    static constexpr std::int32_t kTabs = 3;
    // The first number that is not a tab: tabs run from 0 to 2. It is written as a literal, so a
    // fourth tab would take the number 3 and a request for it would look like no request; change
    // it together with kTabs.
    static constexpr std::int32_t kNoPendingTab = 3;
    // The cost a front position reports to the start check when it does not count.
    static constexpr std::int32_t kNoFrontCost = 65535;
    // Press-and-move distance (|dx| + |dy|) beyond which a press drags.
    static constexpr float kDragThreshold = 25.0f;
    // Half width, lower and upper reach of a position's hit rectangle.
    static constexpr float kHitHalfWidth = 20.0f;
    static constexpr float kHitBelow = 24.0f;
    static constexpr std::int32_t kMaxTaggedEntries = 30;
    static constexpr std::uint8_t kGoModule = 31;
    static constexpr std::uint8_t kGoCommand = 2;

    // Not constexpr like the numbers around them, so these need one definition in a source file
    // and cannot be used in constant expressions. The grid has 11 elements for the 10 positions,
    // as the other position arrays do.
    static const std::array<engine::Vector3, kPositions + 1> kGridPoints;
    static const engine::Vector3 kDragOffset;
    static const engine::Vector3 kHighlightOffset;
    // Where the page view's cells are dragged out to (its swipe areas' reference).
    static const engine::Vector3 kCardAnchor;
    // The sort orders with a button, the button's id being the order.
    static constexpr std::array<std::int32_t, 5> kSortOrders{1, 2, 3, 5, 6};

    // Tip texts of the placement check and the first-free placement.
    static constexpr std::int32_t kTextTagged = 100230;
    static constexpr std::int32_t kTextTaggedFull = 100228;
    static constexpr std::int32_t kTextSecondEntry = 100220;
    static constexpr std::int32_t kTextSameItem = 500200;
    static constexpr std::int32_t kTextSameFamily = 500201;
    static constexpr std::int32_t kTextIncompatible = 2600020;
    static constexpr std::int32_t kTextNoFreePosition = 500205;
    // Indexed by tab. The size comes from kTabs, so raising kTabs without adding a text still
    // compiles and leaves the new element at 0.
    static constexpr std::array<std::int32_t, kTabs> kTabTexts{1200011, 1200012, 1200013};

    // Fixed names of the prefab's children.
    static constexpr std::string_view kLineUpPanelName = "LineUpPanel";
    static constexpr std::string_view kAltPanelName = "AltPanel";
    // The names ending in Prefix are stems shared by several children, not complete names. A
    // lookup with the bare stem does not name a single child.
    static constexpr std::string_view kPositionPrefix = "Position";
    static constexpr std::string_view kSortButtonPrefix = "SortButton";
    static constexpr std::string_view kSortDirectionName = "SortDirection";
    static constexpr std::string_view kButtonSpriteName = "Icon";
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kCardViewName = "CardView";
    static constexpr std::string_view kDetailGroupName = "Detail";
    // The order matters: element i names the child for detailLabels_[i], 0 to 5. Both arrays write
    // their size as a literal 6, so a new label needs both changed.
    static constexpr std::array<std::string_view, 6> kDetailLabelNames{"Name",       "Attribute", "Level",
                                                                       "ClassLevel", "Grade",     "Class"};
    static constexpr std::string_view kDetailNamePrefix = "";
    static constexpr std::string_view kTraceLabel = "page view";
    static constexpr std::string_view kTabButtonPrefix = "TabButton";
    static constexpr std::string_view kColumnButtonPrefix = "ColumnButton";
    static constexpr std::string_view kColumnMarkerPrefix = "ColumnMarker";
    static constexpr std::string_view kListSwitchButtonName = "ListSwitchButton";
    static constexpr std::string_view kSaveButtonName = "SaveButton";
    static constexpr std::string_view kBackButtonName = "BackButton";
    static constexpr std::string_view kGoButtonName = "GoButton";
    static constexpr std::string_view kPageButtonName = "PageButton";
    static constexpr std::string_view kAltPanelButtonName = "AltPanelButton";
    static constexpr std::string_view kExtraButtonName = "ExtraButton";
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kEmptyHintName = "EmptyHint";
    static constexpr std::string_view kHeaderSpriteName = "Header";
    static constexpr std::string_view kCappedTotalName = "CappedTotal";
    static constexpr std::string_view kPlayerValuesName = "PlayerValues";
    static constexpr std::string_view kFrontTotalName = "FrontTotal";
    static constexpr std::string_view kBackTotalName = "BackTotal";
    static constexpr std::string_view kValueLabel1Name = "Value1";
    static constexpr std::string_view kValueLabel2Name = "Value2";
    // Marker children of a position widget.
    static constexpr std::string_view kCapMarkerName = "CapMarker";
    static constexpr std::string_view kInactiveName = "Inactive";
    static constexpr std::string_view kSecondMarkerName = "SecondMarker";
    static constexpr std::string_view kWarningName = "Warning";
    static constexpr std::string_view kCostLabelName = "Cost";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kCapText = "--";
    static constexpr std::string_view kTooHighPrefix = "[ff4040]";
    static constexpr std::string_view kValuesSeparator = "/";
    // Spells the name of the method OnPositionPressed declared below. The compiler does not
    // connect the string with the method, so a rename has to change both.
    static constexpr std::string_view kPositionPressMethod = "OnPositionPressed";
    static constexpr std::string_view kHeaderSprites[2] = {"lineup_header", "lineup_header_c"};
    static constexpr std::string_view kPageSprites[2] = {"page_items", "page_entries"};
    static constexpr std::string_view kColumnOnSprites[2] = {"column_on", "column_on_press"};
    static constexpr std::string_view kColumnOffSprites[2] = {"column_off", "column_off_press"};
    // Normal and selected sprite of each sort order's button, by order 0 to 6.
    static constexpr std::array<std::array<std::string_view, 2>, 7> kSortSprites{{{"", ""},
                                                                                  {"sort_class", "sort_class_on"},
                                                                                  {"sort_level", "sort_level_on"},
                                                                                  {"sort_grade", "sort_grade_on"},
                                                                                  {"", ""},
                                                                                  {"sort_value", "sort_value_on"},
                                                                                  {"sort_cost", "sort_cost_on"}}};
    static constexpr std::string_view kDirectionSprites[2] = {"sort_down", "sort_up"};
    static constexpr std::string_view kTabSound = "ui_tab";
    static constexpr std::string_view kPlaceSound = "ui_place";
    static constexpr std::string_view kRemoveSound = "ui_remove";
    static constexpr std::string_view kRefuseSound = "ui_refuse";

    // The markers a position widget shows.
    struct TPositionMarks {
        // All marks start off. The members share the type bool so that SetMark can take the one to
        // change as a member pointer, for example &TPositionMarks::cap; a mark of another type
        // would not fit that signature.
        bool cap = false;
        bool inactive = false;
        bool second = false;
        bool warning = false;
        bool shown = false;
    };
    using TPositionList = CItemMarkLists::TList;
    using TSwitches = CItemMarkLists::TFlags;

    CSlotListWindow();
    // Declaring a copy constructor suppresses the implicit move constructor, so constructing from
    // a temporary window also comes here. Keep its definition in mind when adding a field to the
    // class.
    CSlotListWindow(const CSlotListWindow& other);

    // ---- opening, closing and requests
    void Open(std::uint16_t requestId, std::uint8_t openMode);
    void Show() override;
    void Close() override;
    void RequestClose() override;
    // Stores the flag and tells nobody; the comparison only skips a write of the same value. Code
    // that depends on the flag has to ask IsEventPending.
    void SetEventPending(bool pending) noexcept {
        if (eventPending_ != pending) eventPending_ = pending;
    }
    bool IsEventPending() const noexcept { return eventPending_; }
    bool IsPresetRequest() const noexcept { return presetRequest_; }
    std::uint16_t GetRequestId() const noexcept { return requestId_; }
    std::uint8_t GetOpenMode() const noexcept { return openMode_; }
    void SetOpenMode(std::uint8_t mode) noexcept { openMode_ = mode; }
    bool IsDebugOpen() const noexcept;
    std::int32_t GetPage() const noexcept { return page_; }
    // Sets the number alone. No candidates are rebuilt and no button or page view is redrawn by
    // this call, unlike what a caller may expect from the similar name SetPage.
    void SetPageValue(std::int32_t page) noexcept { page_ = page; }
    const std::string& GetReturnWindow() const noexcept { return returnWindow_; }
    void SetReturnWindow(std::string name) { returnWindow_ = std::move(name); }
    // Returns the stored total without computing anything, so it can be older than the lists.
    // GetCappedCostNow is the separate call for a current value.
    std::int32_t GetCappedCost() const noexcept { return cappedCost_; }
    // The two calls ending in Now are not const, while the plain getters are. They can therefore
    // change the window's stored state and cannot be used through a const reference.
    std::int32_t GetFrontCostNow();
    std::int32_t GetCappedCostNow();
    void RequestTab(std::int32_t type) noexcept;
    // Puts the value 3 back. Readers of GetPendingTab must compare with kNoPendingTab and not with
    // 0, because 0 is a real tab, the one for list A.
    void ClearTabRequest() noexcept { pendingTab_ = kNoPendingTab; }
    std::int32_t GetPendingTab() const noexcept { return pendingTab_; }
    void RefreshIfShown();
    void LoadFromMarkLists();
    bool IsRequestOpen() const;
    void SetRootZ(float z);
    engine::Vector3 GetRootPosition() const;
    // The page view's drag not yet applied to its strip; 0 without it.
    float GetPageDragOffset() const;

    // Callbacks of callers; all five cleared on Close.
    VoidCallback afterSave;
    // Because closing clears the callbacks, a caller has to set them again for each opening; one
    // set before an earlier Close no longer fires.
    VoidCallback onClose;
    VoidCallback afterShow;
    VoidCallback beforeGo;
    VoidCallback onGo;

    // ---- tabs, pages and panels
    std::int32_t GetTab() const noexcept { return tab_; }
    void SelectTab(std::int32_t tab);
    void ChooseTab();
    void CopyListAToC();
    void TogglePage();
    void SetPage(std::int32_t page);
    void ShowLineUpPanel();
    void OnAltPanelButton();
    void OnBackButton();
    void OnExtraButton();
    void OnSaveButton();
    void OnGoButton();
    std::int32_t GetActiveList() const noexcept { return activeList_; }

    // ---- costs, switches and totals
    bool GetPresetCost(const TItemSlot& slot, std::int32_t& cost) const;
    std::int32_t GetEntryCap(std::int32_t position) const;
    // Returns nothing; callers read the totals afterwards through GetFrontCost, GetBackCost and
    // GetCappedCost. Those only return fields, so after a placement, a swap or a switch change
    // this has to run before they are read.
    void RecomputeTotals();
    void ShowStatLabel();
    // The number of counted front positions; minValue receives the smallest
    // counted front cost (0 when none is counted).
    std::int32_t SumSlotValues(std::int32_t& minValue);
    void UpdateGuideWarning(std::int32_t sum) const;
    static void NotifyGuideWarning(bool flag);
    // Reads the flag last stored and compares nothing itself, so its answer is as old as the last
    // SetOverCapacity.
    bool IsOverCapacity() const noexcept { return overCapacity_; }
    void SetOverCapacity(bool value);
    bool IsSwitchOn(std::int32_t index) const noexcept;
    void OnColumnButton(std::int32_t column);
    void OnListSwitchButton(std::int32_t id);
    void RefreshColumn(std::int32_t column);
    void RefreshAllColumns();
    void SetColumnMarkers(bool shown);
    // A position that does not count reports kNoFrontCost, 65535, which is a marker and not a
    // cost. It does no harm when looking for the smallest value but must be left out of a sum: 40
    // plus one such marker would give 65575.
    std::int32_t GetFrontPresetCost(std::int32_t position) const noexcept;
    std::int32_t GetFrontCost() const noexcept { return frontCost_; }
    std::int32_t GetBackCost() const noexcept { return backCost_; }
    std::int32_t GetPositionCost(std::int32_t position) const noexcept;
    // Gives a reference and not a copy, so marks changed later can show through it. Copy the
    // struct to compare the state before and after a change.
    const TPositionMarks& GetMarks(std::int32_t position) const;

    // ---- candidates, placement and dragging
    TItemSlot GetCandidateAt(std::int32_t index) const;
    std::int32_t GetCandidateCount() const noexcept;
    // Turns an entry id into the same slot type that bag items use. This is what lets one set of
    // placement methods handle both kinds of candidate.
    TItemSlot SlotFromEntry(std::int32_t entryId) const;
    // Takes no list number, so the same position can give another slot after a tab change. The
    // result is a copy, and a caller can clear the position and still hand the slot on, for
    // example to ReturnToCandidates.
    TItemSlot GetPositionSlot(std::int32_t position) const;
    // The slot at a 1-based position of the current list; empty outside the positions.
    TItemSlot GetSlotAt(std::int32_t position) const { return GetPositionSlot(position); }
    std::int32_t GetPositionKey(std::int32_t position) const noexcept;
    void ShowSlotAt(std::int32_t position, const TItemSlot& slot);
    void RefreshPosition(std::int32_t position);
    void RefreshAllPositions();
    void ClearPositionLabels(std::int32_t position);
    std::int32_t FindFreePosition() const noexcept;
    std::int32_t CountFreeFrontPositions() const noexcept;
    bool CanPlace(std::int32_t index, std::int32_t position);
    void PlaceCandidate(std::int32_t index, std::int32_t position);
    void ReturnToCandidates(std::int32_t position, const TItemSlot& slot);
    void RemoveCandidateAt(std::int32_t index);
    void ClearPosition(std::int32_t position);
    void SwapPositions(std::int32_t a, std::int32_t b);
    // Static, so it decides from the point and the class constants alone. It cannot know whether a
    // position is filled or whether its widget is being dragged. The half width of 20 makes each
    // hit rectangle 40 wide around its centre.
    static std::int32_t HitTestPosition(float x, float y) noexcept;
    void RemoveEntry(std::int32_t entryId);
    bool HasGroupInFront(std::int32_t itemId) const;
    bool CanAddItem(std::int32_t itemId, std::int32_t list, bool tip);
    bool PlaceAtFirstFree(std::int32_t index);
    std::int32_t DropCandidate(std::int32_t index, float x, float y);
    void BuildItemCandidates();
    void BuildEntryCandidates();
    void SortCandidates();
    // The page view from the candidate at start (page 0: from the first) /
    // again from its current index; nothing without it.
    void ShowPage(std::int32_t start);
    void RefreshPage();
    void OnSortButton(std::int32_t order);
    void ToggleSortDirection();
    void SetSortButtonState(std::int32_t order, bool selected);
    static void SetButtonSprite(CImageButton* button, std::string_view name, bool all);
    bool IsSortAscending() const noexcept { return sortAscending_; }
    std::int32_t GetSortOrder() const noexcept { return sortOrder_; }
    void ShowCandidateDetail(std::int32_t index);
    void OpenCandidateInfo(std::int32_t index);
    void ShowRoot();
    void OnInfoButton();
    void SetCardArea(engine::GameObject* infoButton);
    // Tests against cardArea_, whose four numbers are 0 until SetCardArea has stored a rectangle.
    // Before that the area has no width or height.
    bool IsPointInCardArea(float x, float y) const noexcept;
    void ResetCardView();
    void OnPositionPressed(std::int32_t position);
    std::int32_t GetPressedPosition() const noexcept { return pressedPosition_; }
    std::int32_t GetSelectedPosition() const noexcept { return selectedPosition_; }
    CItemPageView* GetPageView() const;
    CSlotCardView* GetCardView() const;
    CSlotTabWindow* GetAltView() const;

    // ---- what the guide uses
    void SetGuideWaiting() noexcept { guideWaiting_ = true; }
    bool IsGuideWaiting() const noexcept { return guideWaiting_; }
    void GuideSelectCell();
    void GuidePointAtSave();
    void SetHintForced(bool forced);
    bool IsHintForced() const noexcept { return hintForced_; }
    void SetCellOption(std::int32_t option);
    std::int32_t GetCellOption() const noexcept { return cellOption_; }
    void ShowCandidateByItem(std::int32_t itemId);
    // A placement or a save the guide waited for: clears the wait and moves
    // the guide on, once.
    void OnGuidedUse();

    // ---- the working lists (list 0..2), for the hub's readers and tests
    const TPositionList& GetPositionList(std::int32_t list) const { return positionLists_.at(Index(list)); }
    // Two kinds of position meet here: position is the place in the line-up, 1 to 10, while
    // inventoryPosition is what the list stores there. SetPositionEntry(2, 7, 130) concerns place
    // 7 of list C and inventory position 130, not an item with id 130.
    void SetPositionEntry(std::int32_t list, std::int32_t position, std::uint16_t inventoryPosition);
    // The reference is to the live working switches, so it follows later edits. A list number
    // outside 0 to 2 makes at() throw std::out_of_range instead of reading past the array.
    const TSwitches& GetColumnSwitches(std::int32_t list) const { return columnSwitches_.at(Index(list)); }
    std::uint8_t GetListSwitch(std::int32_t list) const { return listSwitch_.at(Index(list)); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Converts for indexing and checks nothing. A negative number becomes a very large one, so
    // Index(-1) is rejected by at() but would run far outside an array indexed with square
    // brackets.
    static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i); }
    void StartWindow();
    void BindChildren(engine::GameObject& root);
    void ShowTabState();
    void RefreshPageButton();
    void UpdateEmptyHint();
    void SaveLineUp();
    void HandlePointer();
    void FinishPress();
    void ResetCardViewOnPress(const engine::Vector3& point);
    void SetUpPageView(engine::GameObject& root);
    void ShowHighlightAt(float x, float y);
    void HideHighlight();
    void ReleaseWidgets();
    void SendGo();
    void ApplyMarks(std::int32_t position);
    // The member pointer selects which mark to change, so one method serves all the marks:
    // SetMark(3, &TPositionMarks::warning, true) concerns the warning of position 3.
    void SetMark(std::int32_t position, bool TPositionMarks::*mark, bool value);
    void ShowWidget(std::int32_t position, bool shown);
    // The point comes from the caller, so the same call can serve a widget that follows the
    // pointer and one that goes back to its place in kGridPoints.
    void PlaceWidgetAt(std::int32_t position, const engine::Vector3& point);
    void ShowTip(std::int32_t textId) const;
    static void PlaySound(std::string_view name);
    // Hands out the vector itself. Adding, removing or rebuilding candidates can invalidate
    // references and iterators taken from it, so do not keep one across such a call or pass an
    // element by reference to a method that changes the vector.
    std::vector<TItemSlot>& CurrentCandidates();
    const std::vector<TItemSlot>& CurrentCandidates() const;
    // Takes only a list number, so there is room for one marked entry in each list and not one for
    // each position.
    std::int32_t MarkEntry(std::int32_t list) const;
    std::int32_t MarkPosition(std::int32_t list) const;
    // Sets the entry and its position in one call. The two belong together, and changing them
    // separately would leave a moment in which the entry is paired with the wrong place.
    void SetMarkPair(std::int32_t list, std::int32_t entryId, std::int32_t position);
    static const CItemRow* RowOf(std::uint16_t itemId);
    static TItemSlot SlotFromEntryRecord(const CModule24Entry& entry);

    std::int32_t tab_ = 0;
    std::int32_t pendingTab_ = kNoPendingTab;
    std::int32_t cappedCost_ = 0;
    std::int32_t frontCost_ = 0;
    std::int32_t backCost_ = 0;
    bool sortAscending_ = true;
    std::int32_t sortOrder_ = 1;
    // One list for each tab, in the player's own list type, so a whole list can be copied by plain
    // assignment. The same type also means that a change to the player's list layout reaches this
    // window.
    std::array<TPositionList, kTabs> positionLists_{};
    std::array<TSwitches, kTabs> columnSwitches_{};
    std::array<std::uint8_t, kTabs> listSwitch_{};
    // Bag and entry candidates are kept apart, each with one vector for each tab, six in all.
    // Removing a candidate from one vector leaves the others as they are, so a change that
    // concerns several tabs has to touch each of them.
    std::array<std::vector<TItemSlot>, kTabs> itemCandidates_;
    std::array<std::vector<TItemSlot>, kTabs> entryCandidates_;
    std::uint16_t requestId_ = 0;
    std::string returnWindow_;
    std::int32_t page_ = 1;
    std::uint8_t openMode_ = 0;
    // Element 0 belongs to no position and is there only so that positions 1 to 10 can index
    // directly. Loops over positions should start at 1.
    std::array<std::int32_t, kPositions + 1> positionCosts_{};
    std::array<TPositionMarks, kPositions + 1> marks_{};
    std::int32_t savedPriority_ = 0;
    // Starts at 0, which is no position because positions begin at 1. Test for 0 before using it
    // to find a widget or a slot.
    std::int32_t pressedPosition_ = 0;
    bool dragMoved_ = false;
    bool guideWaiting_ = false;
    bool eventPending_ = false;
    bool presetRequest_ = false;
    // The drag distance is the sum of both differences from this point, not the straight line. A
    // move of 15 and 10 gives 25 and is still a press; 15 and 11 gives 26 and drags.
    engine::Vector3 pressPoint_{};
    bool hintForced_ = false;
    bool overCapacity_ = false;
    // Unsigned 16-bit, while the totals are 32-bit signed. In a comparison it is widened to int,
    // so large totals are not cut down to 16 bits; keep sums in the wider type.
    std::uint16_t capacity_ = 0;
    std::int32_t selectedPosition_ = 0;
    bool noAutoTab_ = false;
    // Separate from tab_ and with another starting value, 1 where tab_ starts at 0. Do not use one
    // number in place of the other.
    std::int32_t activeList_ = 1;
    std::int32_t cellOption_ = 0;
    bool infoShown_ = false;
    bool infoState_ = false;
    bool skipCardReset_ = false;
    // The info button's rectangle (x, y, width, height) in its parent's space.
    std::array<float, 4> cardArea_{};

    // Parts of the loaded root, found again after each load.
    engine::Ref<engine::GameObject> boundRoot_;
    // These references are empty until a root has been bound, and the window's data can be used
    // before that. Code that can run without a root has to allow for each of them being unset.
    engine::Ref<engine::GameObject> lineUpPanel_;
    engine::Ref<engine::GameObject> altPanel_;
    engine::Ref<engine::GameObject> highlight_;
    engine::Ref<engine::GameObject> emptyHint_;
    std::array<engine::Ref<engine::GameObject>, kPositions + 1> widgets_;
    std::array<engine::Ref<UILabel>, kPositions + 1> valueLabels1_;
    std::array<engine::Ref<UILabel>, kPositions + 1> valueLabels2_;
    // Sized like the position arrays, with one element more than there are columns, so that a
    // column number counted from 1 is a valid index up to kColumns.
    std::array<engine::Ref<engine::GameObject>, kColumns + 1> columnMarkers_;
    std::array<engine::Ref<CImageButton>, kColumns + 1> columnButtons_;
    // Indexed by sort order, so order 6 needs 7 elements although there are only five buttons.
    // Orders 0 and 4 are not in kSortOrders; loop over that array and not over 0 to 6.
    std::array<engine::Ref<CImageButton>, 7> sortButtons_;
    engine::Ref<CImageButton> sortDirectionButton_;
    engine::Ref<CImageButton> infoButton_;
    engine::Ref<engine::GameObject> marker_;
    engine::Ref<CItemPageView> pageView_;
    engine::Ref<CSlotCardView> cardView_;
    engine::Ref<CSlotTabWindow> altView_;
    std::array<engine::Ref<UILabel>, 6> detailLabels_;
    // No extra element here, because tabs count from 0. Index it with the tab number itself.
    std::array<engine::Ref<UISprite>, kTabs> tabSprites_;
    engine::Ref<UISprite> headerSprite_;
    engine::Ref<CImageButton> listSwitchButton_;
    engine::Ref<CImageButton> saveButton_;
    engine::Ref<CImageButton> backButton_;
    engine::Ref<CImageButton> goButton_;
    engine::Ref<CImageButton> pageButton_;
    engine::Ref<CImageButton> altPanelButton_;
    engine::Ref<CImageButton> extraButton_;
    engine::Ref<UILabel> cappedTotalLabel_;
    engine::Ref<UILabel> playerValuesLabel_;
    engine::Ref<UILabel> frontTotalLabel_;
    engine::Ref<UILabel> backTotalLabel_;
    // Plain text owned by the window, unlike the references above, so it does not depend on a
    // loaded root.
    std::string labelText_;
};
