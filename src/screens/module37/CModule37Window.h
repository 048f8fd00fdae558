/*
 * Keeps the state of one window: which entry, item and countdown it is working on, and references
 * to widgets found by child name under the current root. The Bind methods fill those references,
 * so they have to run before anything that writes a text or opens a dialog. The refill dialog
 * works on the selected entry, while the boost panel starts from that entry and then keeps its own
 * index and its own copy of the entry data. Both share one open flag. Requests leave through the
 * controller with an entry index, not with a pointer to the entry.
 */
#pragma once
// The module 37 screen: one of the player's ten entries at a time, with its
// picture, caption, three gauges, counters and marks, the queue of up to
// eight items with the time left of the current item and of the whole
// queue, the current item's frames and model, and the two currencies.
// Around it: paging between entries by buttons and swipes, two item lists
// from which items are tapped or dragged onto the entry, the refill dialog,
// the boost panel, the collect button and the level-up dialog. All data
// comes from the module 37 controller; its requests go through it too.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "features/module37/CModule37Controller.h"
#include "ui/CWindowBase.h"

// Forward declarations are enough because the header uses these types only through pointers,
// references and engine::Ref.
class CDataTable10Row;
class CImageButton;
class CSpriteFrameAnim;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

// Entry indices count from 1 throughout the class. Widget references can be empty when the prefab
// has no such child, so the refill and boost code tests each get() result before using it.
class CModule37Window : public CWindowBase {
    ENGINE_COMPONENT(CModule37Window, CWindowBase)
public:
    // The highest valid index, not one past it: ShowBoostEntry accepts 1 to 10 and ignores 0 and
    // 11.
    static constexpr std::int32_t kEntryCount = 10;
    static constexpr std::int32_t kQueueSlots = 8;
    // Model bundles: kind 5, completion code 33.
    static constexpr std::int32_t kModelBundleKind = 5;
    static constexpr std::int32_t kModelBundleCode = 33;

    // Child names of the prefab.
    static constexpr std::string_view kAutoButton = "AutoButton";
    static constexpr std::string_view kEntryCaption = "EntryCaption";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kStateGroup = "State";
    static constexpr std::string_view kTotalHours = "TotalHours";
    static constexpr std::string_view kTotalMinutes = "TotalMinutes";
    static constexpr std::string_view kTotalSeconds = "TotalSeconds";
    static constexpr std::string_view kQueueHolder = "Queue";
    static constexpr std::string_view kSlotPrefix = "Slot";
    static constexpr std::string_view kIconName = "Icon";
    static constexpr std::string_view kItemList1 = "List1";
    static constexpr std::string_view kItemList2 = "List2";
    static constexpr std::string_view kRowPrefix = "Row";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kModelHolder = "Model";
    static constexpr std::string_view kCurrentPicture = "Picture";
    static constexpr std::string_view kCurrentCountdown = "Countdown";
    static constexpr std::string_view kInfoGroup = "Info";
    static constexpr std::string_view kGaugeABar = "GaugeA";
    static constexpr std::string_view kGaugeBBar = "GaugeB";
    static constexpr std::string_view kGaugeCBar = "GaugeC";
    // The boost panel has buttons with these same two names. Lookups start from a given parent, so
    // which pair is found depends on the object passed in.
    static constexpr std::string_view kPreviousButton = "PreviousButton";
    static constexpr std::string_view kNextButton = "NextButton";
    static constexpr std::string_view kCounterALabel = "CounterA";
    static constexpr std::string_view kCounterBLabel = "CounterB";
    static constexpr std::string_view kGaugeAValue = "GaugeAValue";
    static constexpr std::string_view kGaugeAMax = "GaugeAMax";
    static constexpr std::string_view kGaugeBValue = "GaugeBValue";
    static constexpr std::string_view kGaugeBMax = "GaugeBMax";
    static constexpr std::string_view kGaugeCValue = "GaugeCValue";
    static constexpr std::string_view kGaugeCMax = "GaugeCMax";
    // In the boost panel the sprite is searched for inside this area, not in the panel itself, so
    // the page sprite has to stay below it.
    static constexpr std::string_view kPageArea = "PageArea";
    static constexpr std::string_view kPageSprite = "PageSprite";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr std::string_view kInfoMethod = "OnRefillButton";
    static constexpr std::string_view kMarkALabel = "MarkA";
    static constexpr std::string_view kMarkBLabel = "MarkB";
    static constexpr std::string_view kCurrencyGroup = "Currency";
    static constexpr std::string_view kCurrency1Label = "Currency1";
    static constexpr std::string_view kCurrency2Label = "Currency2";
    static constexpr std::string_view kDetailPanel = "Detail";
    static constexpr std::string_view kDetailTitle = "Title";
    static constexpr std::string_view kDetailRequirement = "Requirement";
    static constexpr std::string_view kDetailPrice = "Price";
    static constexpr std::string_view kDetailDuration = "Duration";
    static constexpr std::string_view kDetailNote = "Note";
    static constexpr std::string_view kDetailName = "Name";
    static constexpr std::string_view kRefillDialog = "RefillDialog";
    // This label name and the cost label's name occur in both the refill dialog and the boost
    // refill dialog; each lookup starts at its own dialog.
    static constexpr std::string_view kCurrencyText = "CurrencyLabel";
    static constexpr std::string_view kCostText = "CostLabel";
    // BindDialogs empties this label in the refill dialog and keeps no reference to it.
    static constexpr std::string_view kThirdText = "NoteLabel";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kBoostPanel = "BoostPanel";
    static constexpr std::string_view kBoostClose1 = "CloseButton";
    static constexpr std::string_view kBoostClose2 = "CloseButton2";
    static constexpr std::string_view kBoostRefillButton = "RefillButton";
    static constexpr std::string_view kBoostItemButton = "ItemButton";
    static constexpr std::string_view kBoostRefillAllButton = "RefillAllButton";
    static constexpr std::string_view kBoostCountdown = "BoostCountdown";
    static constexpr std::string_view kBoostGaugeValue = "GaugeValue";
    static constexpr std::string_view kBoostGaugeMax = "GaugeMax";
    static constexpr std::string_view kBoostGaugeBar = "GaugeBar";
    static constexpr std::string_view kBoostItemPart = "ItemPart";
    // LayoutBoostItemButtons climbs from this caption to its parent and shows or hides that whole
    // object. Moving the label deeper in the prefab would make it switch the wrong object.
    static constexpr std::string_view kBoostCaption = "ItemPart/Caption";
    static constexpr std::string_view kBoostCount10012 = "ItemPart/Count";
    // The parent of this label is the button that LayoutBoostItemButtons moves, so the label has
    // to stay a direct child of the button.
    static constexpr std::string_view kBoostCount20005 = "ItemButton/Count";
    static constexpr std::string_view kBoostRefillDialog = "BoostRefillDialog";
    static constexpr std::string_view kButtonBackground = "Background";
    // One object under this name is cloned twice in BindBoostPanel, once for each of the two boost
    // items.
    static constexpr std::string_view kBadgeObject = "shared_badge";
    static constexpr std::string_view kCollectButton = "CollectButton";
    static constexpr std::string_view kCollectLabel = "Label";
    static constexpr std::string_view kLevelUpButton = "LevelUpButton";
    static constexpr std::string_view kLevelUpDialog = "LevelUpDialog";

    // Sprite names and the other fixed texts.
    static constexpr std::string_view kPagePrefix = "m37_page_";
    static constexpr std::string_view kIconPrefix = "m37_item_";
    static constexpr std::string_view kFramePrefix = "m37_frames_";
    static constexpr std::string_view kModelHead = "m37model_";
    static constexpr std::string_view kModelMiddle = "_";
    static constexpr std::string_view kZeroText = "00";
    static constexpr std::string_view kFillText = "0";
    // Written in front of the limit, so a limit of 100 appears as "/100" in a label separate from
    // the value.
    static constexpr std::string_view kSeparator = "/";
    static constexpr std::string_view kAutoNone = "m37_auto_off";
    static constexpr std::string_view kAutoNormal = "m37_auto_on";
    static constexpr std::string_view kAutoSelected = "m37_auto_down";
    static constexpr std::string_view kCollectActive = "m37_collect_on";
    static constexpr std::string_view kCollectSelected = "m37_collect_down";
    static constexpr std::string_view kCollectInactive = "m37_collect_off";
    static constexpr std::string_view kPrefsKeyText = "_m37item_";
    static constexpr std::string_view kSelectSound = "m37_select";
    static constexpr std::string_view kPlaceSound = "m37_place";
    static constexpr std::string_view kBoostSound = "m37_boost";
    static constexpr std::string_view kFinishPageSlide = "FinishPageSlide";
    static constexpr std::string_view kFinishBoostSlide = "FinishBoostSlide";
    static constexpr std::string_view kClearBusy = "ClearBusy";
    static constexpr std::string_view kItemClickMethod = "OnItemClick";
    static constexpr std::string_view kItemPressMethod = "OnItemPress";

    // Texts.
    static constexpr std::int32_t kMaxPrefixText = 1000001;
    static constexpr std::int32_t kDetailTitleText = 2420001;
    // The requirement, price and duration texts each contain a placeholder; BindDialogs fills it
    // with "0" so that the raw mark is not displayed.
    static constexpr std::int32_t kRequirementText = 2420002;
    static constexpr std::int32_t kPriceText = 2420003;
    static constexpr std::int32_t kDurationText = 2420004;
    static constexpr std::int32_t kDetailNoteText = 2420005;
    static constexpr std::int32_t kGaugeShortText = 2420006;
    static constexpr std::int32_t kCurrency2ShortText = 2420007;
    static constexpr std::int32_t kQueueFullText = 2420008;
    static constexpr std::int32_t kCountdownText = 2420009;
    static constexpr std::int32_t kNoDataText = 2420010;
    static constexpr std::int32_t kRefillCostText = 2420011;
    static constexpr std::int32_t kCurrencyHeldText = 2420012;
    // Shared tip for a gauge with nothing left to refill, used by the refill dialog, the boost
    // item button, the boost refill dialog and the refill of all entries.
    static constexpr std::int32_t kGaugeFullText = 2420013;
    static constexpr std::int32_t kCurrency1ShortText = 2420014;
    // Opening part of the boost countdown; the numbers and their units are appended behind it, not
    // put into a placeholder.
    static constexpr std::int32_t kBoostTimeText = 2420015;
    static constexpr std::int32_t kItemCountText = 2420016;
    static constexpr std::int32_t kBoostCaptionText = 2420019;
    static constexpr std::int32_t kRefillAllAskText = 2420020;
    static constexpr std::int32_t kBoostRefillCostText = 2420021;
    static constexpr std::int32_t kCollectRefusedText = 2420022;
    static constexpr std::int32_t kCollectEmptyText = 2420023;
    // The unit texts are joined to the numbers with nothing between them, so any space wanted
    // there has to be part of the texts.
    static constexpr std::int32_t kHoursText = 100261;
    static constexpr std::int32_t kMinutesText = 100262;
    static constexpr std::int32_t kSecondsText = 100263;
    static constexpr std::int32_t kLevelUpCostText = 2600016;
    static constexpr std::int32_t kLevelUpCostTail = 2600017;
    static constexpr std::int32_t kLevelUpCurrencyText = 2600018;

    static constexpr std::int32_t kAutoUnlock = 15005;
    // At least one of this item must be held before UseBoostItem sends its request.
    static constexpr std::int32_t kBoostItem = 20005;
    // Whether any of this item is held decides the layout of the boost panel: with none, its part
    // is hidden and the other item's button moves left.
    static constexpr std::int32_t kBoostItemB = 10012;
    // Currency 1 charged per missing gauge point: a gauge at 60 of 100 lacks 40 points and costs
    // 72.
    static constexpr float kRefillRate = 1.8f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kFinishSeconds = 0.5f;
    static constexpr std::int32_t kPrimaryButtonKey = 323;
    static constexpr float kPanelLeftBound = -126.0f;

    CModule37Window();
    CModule37Window(const CModule37Window& other) = default;

    // ---- the window (state, start, show, close, countdowns)
    void Init() override;
    void Show() override;
    void Close() override;
    void ShowState(std::int32_t index);
    std::int32_t GetSelectedIndex() const noexcept { return selectedIndex_; }
    // Only the number changes. Nothing is redrawn, and the pending and boost indices keep their
    // values.
    void ResetSelectedIndex() noexcept { selectedIndex_ = 1; }
    std::int32_t GetBoostEntryIndex() const noexcept { return boostEntryIndex_; }
    // A stored request only. OpenBoostPanel resets it to 0 as its first step, so it is used up
    // even when the panel then does not open.
    void SetOpenBoostOnStart(std::int32_t value) noexcept { openBoostOnStart_ = value; }
    std::int32_t GetOpenBoostOnStart() const noexcept { return openBoostOnStart_; }
    std::int32_t GetArmedItemKey() const noexcept { return armedItemKey_; }
    void SetArmedItemKey(std::int32_t key) noexcept { armedItemKey_ = key; }
    void RefreshCurrency1Label();
    void RefreshCurrency2Label();
    void OnModelBundleReady(std::string_view name);
    void OnModelBundleFailed();
    void AttachModel();
    std::uint16_t GetCurrentCountdown() const noexcept { return currentCountdown_; }
    std::uint16_t GetTotalCountdown() const noexcept { return totalCountdown_; }
    // Refers to the member itself, so the text a caller sees changes with it; copy it if the old
    // name is still needed later.
    const std::string& GetPendingModelName() const noexcept { return pendingModelName_; }
    // A plain pointer without ownership; keep an engine::Ref instead if the object has to be
    // remembered.
    engine::GameObject* GetModelObject() const { return modelObject_.get(); }
    // One countdown step (the update runs it when the wall clock's second changes).
    void TickSecond();

    // ---- paging
    void ShowNextEntry();
    void ShowPreviousEntry();
    // Takes -1 for the previous entry and 1 for the next, the values bound to the two buttons in
    // BindBoostPanel.
    void ShowBoostNeighbour(std::int32_t direction);
    void OnPageAreaPress();
    void OnBoostAreaPress();
    // The sprite reference is taken as non-const, so the method is able to make the window point
    // at a different sprite.
    void SlidePage(engine::Ref<UISprite>& pageSprite, std::int32_t index, bool fromRight,
                   const engine::Vector3& base);
    void FinishPageSlide();
    void FinishBoostSlide();
    void ClearBusy();
    void SetPagingVisible(bool visible);
    bool IsBusy() const noexcept { return busy_; }
    bool IsPagePressed() const noexcept { return pagePressed_; }
    std::int32_t GetPendingIndex() const noexcept { return pendingIndex_; }

    // ---- item lists and placement
    void BuildItemList(engine::GameObject* list, std::int32_t type);
    void OnItemClick(std::int32_t key);
    void OnItemPress(std::int32_t key);
    void ClearSelection();
    void ShowItemDetail(std::int32_t key);
    void PlaceDetailPanel(std::int32_t key);
    static bool IsInDropZone(float x, float y) noexcept;
    bool CanPlaceItem(std::int32_t key);
    void PlaceItem(std::int32_t key);
    void RefreshAutoButton();
    void OnAutoPlace();
    std::int32_t GetRememberedItem(std::int32_t entryIndex) const;
    std::int32_t GetHeldItemKey() const noexcept { return heldItemKey_; }
    engine::GameObject* GetItemRow(std::int32_t key) const;

    // ---- refill dialog and boost panel
    void OnRefillButton();
    void OpenRefillDialog();
    // Works out the price again from the entry as it is at that moment, not from the text shown in
    // the dialog.
    void ConfirmRefill();
    void CloseRefillDialog();
    void OpenBoostPanel();
    void CloseBoostPanel();
    // Has to run before the other boost actions, because it fills the entry copy and the item
    // counts they test. An index outside the range leaves the panel as it was.
    void ShowBoostEntry(std::int32_t index);
    // Gives an empty text when the entry's timer is 0, which clears the label.
    static std::string FormatCountdownText(std::int32_t index);
    void LayoutBoostItemButtons(std::int32_t count10012);
    // Acts only on the value 2, the number given to the item button when it is bound; other values
    // do nothing unless the gauge is full, when the tip appears first.
    void OnUseBoostItem(std::int32_t value);
    // Checks the item count but not the gauge. The full-gauge test is in OnUseBoostItem, so a
    // direct call skips it.
    void UseBoostItem();
    void OnRefillAll();
    void OpenBoostRefillDialog();
    void ConfirmBoostRefill();
    void CloseBoostRefillDialog();
    // With false it returns at once and does not put back positions changed by an earlier call
    // with true.
    void LayoutBoostButtons(bool levelAbove9);
    // The boost refill dialog does not touch this flag: it lies inside the boost panel, which has
    // already set it.
    bool IsDialogOpen() const noexcept { return dialogOpen_; }

    // ---- collect and level-up
    void BindCollectButton();
    void RefreshCollectButton(const TModule37Entry& entry);
    void OnCollect();
    void OpenLevelUpDialog();
    void ConfirmLevelUp();
    void CloseLevelUpDialog();
    void SetLevelUpDialogVisible(bool visible);
    void SetLevelUpButtonVisible(bool visible);

    // The one rule of the queue's durations: the row's minutes, 15 and 25
    // for keys 2000 and 2001 on an entry of value type 4.
    static double ItemMinutes(const CDataTable10Row& row, std::uint16_t valueType);
    // Hands out a reference, so there is no null to test. The answer callback in OnRefillAll,
    // which runs later, uses CModule37Controller::Find and tests its result instead.
    static CModule37Controller& Controller();

protected:
    void Update() override;

private:
    struct TSavedPositions {
        engine::Vector3 row;
        engine::Vector3 panel;
    };

    // Returns a reference. ShowBoostEntry assigns it to boostEntry_ and so takes a copy, while the
    // refill dialog reads the entry directly each time.
    const TModule37Entry& EntryAt(std::int32_t index) const;
    const TModule37Entry& SelectedEntry() const { return EntryAt(selectedIndex_); }
    void BindStateGroup(engine::GameObject* root);
    void BindInfoGroup(engine::GameObject* root);
    // Finds the detail panel and the refill dialog, fills their first texts and hides both.
    void BindDialogs(engine::GameObject* root);
    // Fills the references used by the boost methods and by the last two elements of
    // pagingButtons_.
    void BindBoostPanel(engine::GameObject* root);
    void BindLevelUp(engine::GameObject* root);
    void ShowQueueAndModel(const TModule37Entry& entry);
    void ShowCurrentItem(const TModule37Entry& entry, std::uint16_t key);
    void DestroyModel();
    void WriteTotals(std::string_view hours, std::string_view minutes, std::string_view seconds);
    void TurnPage(bool next);
    void TrackSwipe(bool& pressed, engine::Ref<UISprite>& pageSprite, const engine::Vector3& base, bool boostPage);
    void TrackDrag();
    void HideMarkers();
    void ShowMarker(std::int32_t key);
    void SetRememberedItem(std::int32_t entryIndex, std::int32_t key);
    std::string RememberKey(std::int32_t entryIndex) const;
    void ShowTip(std::int32_t textId) const;
    // Accepts only methods without parameters. Buttons that must pass a number, such as the boost
    // item and paging buttons, are bound through CCommonUtil::BindImageButton.
    void BindClick(engine::GameObject* parent, std::string_view name, void (CModule37Window::*method)());
    static const CDataTable10Row* ItemRow(std::int32_t key);
    // ShowBoostEntry passes the pointer from its reference without testing it, so null is a
    // possible argument.
    static void SetSprite(UISprite* sprite, std::string_view prefix, std::int32_t number);

    // Cast to 8 bits when a refill is requested, which loses nothing for indices 1 to 10.
    std::int32_t selectedIndex_ = 1;
    std::int32_t pendingIndex_ = 1;
    // Copied from selectedIndex_ when the panel opens and changed alone by ShowBoostEntry, so
    // boost requests can concern another entry than the one selected behind the panel.
    std::int32_t boostEntryIndex_ = 1;
    std::int32_t openBoostOnStart_ = 0;
    std::uint16_t currentCountdown_ = 0;
    // Sixteen bits reach 65535, which as seconds is 18 hours, 12 minutes and 15 seconds; a larger
    // value would wrap.
    std::uint16_t totalCountdown_ = 0;
    std::uint8_t lastSecond_ = 0;
    bool busy_ = false;
    bool pagePressed_ = false;
    bool boostPagePressed_ = false;
    engine::Vector2 pressPosition_;
    // Set when the refill dialog or the boost panel opens and cleared when either closes. It does
    // not tell which of them is open.
    bool dialogOpen_ = false;
    engine::Vector3 pageBasePosition_;
    // Local position of the boost page sprite as found when the panel is bound; it keeps its
    // earlier value if there is no such sprite.
    engine::Vector3 boostPageBasePosition_;
    engine::Ref<engine::GameObject> oldPageSprite_;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> itemRows_;
    // One element more than there are slots, so index 8 is valid and slot numbers counted from 1
    // need no subtraction.
    std::array<engine::Ref<engine::GameObject>, kQueueSlots + 1> queueSlots_{};
    std::vector<engine::Ref<engine::GameObject>> list1Rows_;
    std::vector<engine::Ref<engine::GameObject>> list2Rows_;
    std::int32_t armedItemKey_ = 0;
    std::int32_t heldItemKey_ = 0;
    TSavedPositions saved_;
    engine::Vector3 dragOffset_{0.0f, 30.0f, 0.0f};
    engine::Ref<engine::GameObject> modelObject_;
    std::string pendingModelName_;
    // A snapshot taken by ShowBoostEntry. Prices and full-gauge tests in the panel use it, so
    // changes in the controller's data count there only after the entry is shown again.
    TModule37Entry boostEntry_{};
    // Number of item 20005 held when ShowBoostEntry last ran; UseBoostItem tests this number and
    // does not count again.
    std::int32_t boostItemCount_ = 0;
    // The same kind of count for item 10012, used for its label and for the button layout.
    std::int32_t boostItemCountB_ = 0;
    // Measured from the parent of the item's label, not from the panel, so both badges take the
    // same offset within their own parts.
    engine::Vector3 badgePosition_{-167.5f, -106.5f, -1.0f};

    // Widgets of the current root.
    engine::Ref<CImageButton> autoButton_;
    engine::Ref<UILabel> entryCaption_;
    engine::Ref<UISprite> background_;
    std::array<engine::Ref<UILabel>, 3> totalLabels_{};
    engine::Ref<engine::GameObject> modelHolder_;
    engine::Ref<UISprite> currentPicture_;
    engine::Ref<CSpriteFrameAnim> currentAnimation_;
    engine::Ref<UILabel> currentCountdownLabel_;
    engine::Ref<engine::GameObject> infoGroup_;
    std::array<engine::Ref<UISprite>, 3> gaugeBars_{};
    std::array<engine::Ref<UILabel>, 8> valueLabels_{};
    std::array<engine::Ref<UILabel>, 2> markLabels_{};
    engine::Ref<UISprite> pageSprite_;
    engine::Ref<UILabel> currency1Label_;
    engine::Ref<UILabel> currency2Label_;
    // Elements 2 and 3 are the previous and next buttons of the boost panel; an element stays
    // unset by BindBoostPanel if its button is not found.
    std::array<engine::Ref<engine::GameObject>, 4> pagingButtons_{};
    engine::Ref<engine::GameObject> detailPanel_;
    engine::Ref<UISprite> detailBackground_;
    // Held in the order title, requirement, price, duration, note, name. The index constants of
    // module37_parts are used to reach them, so that order and the constants have to change
    // together.
    std::array<engine::Ref<UILabel>, 6> detailLabels_{};
    engine::Ref<engine::GameObject> refillDialog_;
    engine::Ref<UILabel> refillCurrencyLabel_;
    engine::Ref<UILabel> refillCostLabel_;
    // Assigned even when the lookup finds nothing, so a root without the panel leaves no reference
    // to the panel of an earlier root.
    engine::Ref<engine::GameObject> boostPanel_;
    engine::Ref<UILabel> boostCountdownLabel_;
    engine::Ref<UILabel> boostGaugeValueLabel_;
    engine::Ref<UILabel> boostGaugeMaxLabel_;
    engine::Ref<UILabel> boostCaptionLabel_;
    engine::Ref<UILabel> boostCount10012Label_;
    engine::Ref<UILabel> boostCount20005Label_;
    engine::Ref<UISprite> boostGaugeBar_;
    engine::Ref<UISprite> boostPageSprite_;
    engine::Ref<engine::GameObject> boostRefillDialog_;
    engine::Ref<UILabel> boostRefillCostLabel_;
    engine::Ref<UILabel> boostRefillCurrencyLabel_;
    engine::Ref<CImageButton> collectButton_;
    engine::Ref<UILabel> collectLabel_;
    engine::Ref<CImageButton> levelUpButton_;
    engine::Ref<engine::GameObject> levelUpDialog_;
};
