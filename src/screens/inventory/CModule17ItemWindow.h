/*
 * Declares the window as the owner of its slot, material and detail objects, while engine widgets
 * are held through Refs and slots are passed around as raw pointers. The candidate list feeds the
 * page view by index, and the slots report hovering, dragging and dropping back through the On
 * methods. The cost, the guide flags and the input lock are state shared by these groups of
 * methods, so a change to one group can show up in another.
 */
#pragma once
// The module 17 item window: the player puts one inventory item into the
// main slot and up to five more into the material slots, by dragging them
// from a page of candidates and between the slots, sees the price in
// currency 2 and the grade headroom, and asks the server to feed the
// materials to the main item (17/5). The hub makes it; the bag window's
// second button opens it for the chosen item; the guide's item lesson
// drives it through its guide hooks.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/TItemSlot.h"
#include "engine/math/Rect.h"
#include "engine/objects/GameObject.h"
#include "ui/CWindowBase.h"

// Names are enough here, since the class holds these types by pointer, Ref or unique_ptr; code
// that uses their members includes the full headers.
class CButtonRow;
class CCheckboxRow;
class CCommandPanel;
class CGuideController;
class CItemPageView;
class CLabelGroup;
class CModule17ItemDetail;
class CModule17MainSlot;
class CModule17MaterialSet;
class CModule17MaterialSlot;
class CSlotCardView;
class CWorldMarkerList;
class IModule17Slot;
class UILabel;
class UIPanel;

// The contents have a shorter life than the window: a set-up or refresh with a root makes them and
// Close lets them go. Between Close and the next set-up the getters for the slot, material and
// detail objects return null, so callers have to check.
class CModule17ItemWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17ItemWindow, CWindowBase)
public:
    // Children of the root.
    static constexpr std::string_view kPageAnchorName = "PageAnchor";
    // Switched off by BindWidgets whenever the root has it.
    static constexpr std::string_view kHiddenName = "Hidden";
    static constexpr std::string_view kHintName = "HintPanel";
    static constexpr std::string_view kButtonsName = "Buttons";
    static constexpr std::string_view kSortTabsName = "SortTabs";
    static constexpr std::string_view kMainSlotName = "MainSlot";
    static constexpr std::string_view kMaterialsName = "Materials";
    static constexpr std::string_view kDetailName = "Detail";
    static constexpr std::string_view kSlotCardName = "SlotCard";
    static constexpr std::string_view kReadyMarkName = "ReadyMark";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kUsageLabelName = "UsageLabel";
    static constexpr std::string_view kDragAreaName = "DragArea";
    static constexpr std::string_view kDragSourceName = "DragSource";
    static constexpr std::string_view kEvolveMarkName = "EvolveMark";
    static constexpr std::string_view kLabelPrefix = "Label";
    // Goes with the cost line while the balance is below the cost.
    static constexpr std::string_view kShortMarker = "!";
    // Has to equal the method name registered with ENGINE_METHOD; renaming one without the other
    // breaks the tabs.
    static constexpr std::string_view kSortMethod = "SelectSortTab";
    static constexpr std::string_view kPlaceSound = "ui_place";
    static constexpr std::string_view kReturnSound = "ui_return";
    static constexpr std::string_view kSetUpLog = "module 17 item window: page view set up";
    // Texts of the dialogs.
    static constexpr std::string_view kNameOpen = "[";
    static constexpr std::string_view kNameClose = "] ";
    static constexpr std::string_view kEntryPrefix = "*";
    static constexpr std::string_view kEntrySeparator = ", ";

    // Module and command go out as single raw bytes and not as digits, as in the message Close
    // sends.
    static constexpr std::uint8_t kModule = 17;
    static constexpr std::uint8_t kExecuteCommand = 5;
    static constexpr std::uint8_t kCloseCommand = 7;
    static constexpr std::uint8_t kRequest10Command = 10;
    static constexpr std::uint8_t kDeveloperModule = 1;
    static constexpr std::uint8_t kDeveloperCommand = 63;
    static constexpr std::int32_t kCurrencyKind = 2;
    static constexpr std::int32_t kLastPosition = 200;
    // These three values are distinct single bits, so one number can carry several of them at
    // once.
    static constexpr std::int32_t kFlagMaterialRefused = 4;
    static constexpr std::int32_t kFlagMainRefused = 8;
    static constexpr std::int32_t kFlagValuable = 128;
    static constexpr std::int32_t kLevelRuleKind = 4;
    static constexpr std::int32_t kOfferEntry = 40009;
    static constexpr std::int32_t kTipDeveloper = 501014;
    static constexpr std::int32_t kTipLocked = 100242;
    static constexpr std::int32_t kTipLevelCap = 1400005;
    static constexpr std::int32_t kTextValuable = 1400006;
    static constexpr std::int32_t kTextConfirmEnd = 1400007;
    static constexpr std::int32_t kTextShort = 1400008;
    static constexpr std::int32_t kTipPaired = 1400009;
    static constexpr std::int32_t kTextMismatch = 1410001;
    static constexpr std::int32_t kTipGuideShort = 1900011;
    static constexpr std::int32_t kTipGuideCap = 1900012;
    static constexpr std::int32_t kMarkerMain = 2;
    static constexpr std::int32_t kMarkerMaterial = 1;
    static constexpr float kPageOriginX = -150.0f;
    static constexpr float kPageOriginY = 200.0f;

    CModule17ItemWindow();
    // Written by hand because the unique_ptr members rule out a defaulted copy. Only the base part
    // is copied; flags, cost and candidates take their defaults.
    CModule17ItemWindow(const CModule17ItemWindow& other);
    ~CModule17ItemWindow() override;

    // Does nothing without a root; showing rebuilds the contents through Refresh.
    void SetVisible(bool visible);
    void Init() override;
    void Show() override;
    void Close() override;
    // Asks for the close and trims the asset caches, but keeps the pending use position, unlike
    // OnCloseButton.
    void RequestHide();
    // A shown window's contents made again from the inventory.
    void Refresh();
    // Returns a copy, empty when there is no main slot.
    TItemSlot GetMainSlotRecord() const;
    // The member is unsigned; the cast leaves values up to 2147483647 unchanged.
    std::int32_t GetCost() const noexcept { return static_cast<std::int32_t>(cost_); }
    // Redraws at once, which needs a player record when the cost labels exist.
    void SetCost(std::uint32_t cost);
    // The amount is signed and only feeds the announcement; the balance shown is read from the
    // player record.
    void OnExecuteResult(std::int32_t amount);
    void OnCurrencyChanged();
    void RefreshPanels();
    std::int32_t GetPageSelection() const;

    // Guide hooks.
    void SetGuideWaiting() noexcept { guideWaiting_ = true; }
    void GuideExpectMain();
    // Only raises its flag, whereas GuideExpectMain also registers the page view's cells with the
    // guide.
    void GuideExpectMaterial() noexcept { guideExpectsMaterial_ = true; }
    // Locks input and marks the guide as waiting, until Show or Refresh undoes both.
    void GuidePointAtExecute();
    // Zero turns the option off and any other value turns it on.
    void SetPageViewOption(std::int32_t value);
    void ShowCandidateByItemId(std::uint16_t itemId);
    void OnCloseButton();
    bool IsGuideWaiting() const noexcept { return guideWaiting_; }
    bool GuideExpectsMain() const noexcept { return guideExpectsMain_; }
    bool GuideExpectsMaterial() const noexcept { return guideExpectsMaterial_; }
    bool IsInputLocked() const noexcept { return inputLocked_; }

    // Cost, buttons and execute.
    void UpdateCost();
    void UpdateButtons();
    void UpdateGradeHint();
    void OnExecuteButton();
    void SendExecute();
    void SendExecuteStepwise();
    void SendRequest10();
    void SendDeveloperExecute();
    CCommandPanel* GetDeveloperPanel() const;
    void OnMismatchConfirmed();
    void OnValuableConfirmed();
    void OnConfirmCancelled();
    void OnBuyCurrency();
    void OnBuyCurrencyCancelled();
    void LockPageView();
    void UnlockPageView();
    // True: the request may not go out (the tip shows).
    bool ValidateLevelCap(std::int32_t mainPosition, std::vector<std::int32_t>& positions);

    // Candidates.
    void BuildCandidateList();
    void SelectSortTab(std::int32_t tab);
    void SortCandidates(std::int32_t key, std::int32_t repaint, std::int32_t flag);
    TItemSlot GetCandidateSlot(std::int32_t index) const;
    std::int32_t PlaceCandidate(std::int32_t index);
    void OnCandidateFocus(std::int32_t index);
    void OnCandidateOpen(std::int32_t index);
    void OnInfoButton();
    void ReturnSlotItem(IModule17Slot* slot, bool skip, bool keepOut);
    static std::int32_t SortKeyOfTab(std::int32_t tab) noexcept;
    // Refers to the live list, which Close empties, so copy what has to outlast the window's
    // contents.
    const std::vector<TItemSlot>& GetCandidates() const noexcept { return candidates_; }
    std::int32_t GetSortKey() const noexcept { return sortKey_; }

    // Pointer input and the slots' callbacks.
    void OnSlotHoverEnter(IModule17Slot* dragged, IModule17Slot* slot);
    void OnSlotHoverExit(IModule17Slot* dragged, IModule17Slot* slot);
    void OnSlotDragStart(IModule17Slot* slot);
    void OnSlotDragCancel(IModule17Slot* slot);
    void OnSlotDrop(IModule17Slot* source, IModule17Slot* target);
    void OnMainSlotChanged(IModule17Slot* slot, std::int32_t flag);
    void HideMarker();
    static void SwapSlotItems(IModule17Slot* a, IModule17Slot* b);
    IModule17Slot* FindSlotAtScreenPoint(const engine::Vector3& point);
    // Borrowed, as is the dragged slot below; both are null after a set-up, a refresh or Close.
    IModule17Slot* GetHoveredSlot() const noexcept { return hoveredSlot_; }
    IModule17Slot* GetDraggedSlot() const noexcept { return draggedSlot_; }

    // The window keeps ownership of this and the next two, so don't store the pointers past Close.
    CModule17MainSlot* GetMainSlot() const { return mainSlot_.get(); }
    CModule17MaterialSet* GetMaterialSet() const { return materialSet_.get(); }
    CModule17ItemDetail* GetDetail() const { return detail_.get(); }
    CItemPageView* GetPageView() const;
    CLabelGroup* GetCostLabels() const;
    UIPanel* GetReadyMark() const;
    CButtonRow* GetButtonRow() const;

protected:
    void Start() override;
    void Update() override;
    void Awake() override;

private:
    // Shared by Start and Init; without a root it leaves everything untouched.
    void SetUp();
    void InitState();
    // Runs again on each refresh, so a widget added here needs either a check for an existing one
    // or a release of the old one.
    void BindWidgets();
    void SetUpPageView();
    // The cost and hint labels at their start, the pending item as the main item.
    void ShowStartPanels(std::int32_t pending);
    void InitListAndSort();
    // Draws cost_ against the current balance and changes neither.
    void ShowCost();
    void UpdateUsageLabel();
    void MeasureInfoButton(engine::GameObject* object);
    bool IsPointerOverInfoButton() const;
    void ShowRoot();
    void AdvanceGuide();
    static CGuideController* Guide();
    void ShowTip(std::int32_t textId) const;
    // Sends the payload as given, so the caller has to put the module and command bytes in front.
    // Throws without a connection.
    void Send(const std::string& payload) const;
    std::string RequestBody(std::uint8_t command) const;
    bool CheckMaterialMismatch();
    void CheckValuableMaterials();
    bool CheckCostAndLevel();
    // Throws when there is no player record, so it belongs in code that can stand an exception.
    std::uint32_t Currency2() const;
    bool CandidateListed(std::uint16_t position) const;
    bool SlotHolds(std::int32_t kind, std::uint16_t itemId) const;
    void UpdateHover();
    void BeginSlotDrag();
    void DragSlot();
    void EndSlotDrag();
    void UpdateIdleClicks();
    std::vector<CModule17MaterialSlot*> MaterialSlots() const;

    // Owned together with materialSet_ and detail_. InitState fills whichever is null, and slots_
    // points into the first two.
    std::unique_ptr<CModule17MainSlot> mainSlot_;
    std::unique_ptr<CModule17MaterialSet> materialSet_;
    engine::Ref<CCheckboxRow> sortTabs_;
    engine::Ref<UIPanel> pageAnchor_;
    engine::Ref<CItemPageView> pageView_;
    // Outlives a refresh, so the order holds while the window is in use; Close sets it to 0.
    std::int32_t sortKey_ = 0;
    engine::Ref<CButtonRow> buttonRow_;
    // Not owned: the main slot first, then materials 1 to 5. InitState empties it and BindWidgets
    // fills it again; destroying a slot object without clearing this leaves a dangling pointer.
    std::vector<IModule17Slot*> slots_;
    IModule17Slot* draggedSlot_ = nullptr;
    std::unique_ptr<CModule17ItemDetail> detail_;
    // Two lines: the cost, then the balance.
    engine::Ref<CLabelGroup> costLabels_;
    engine::Ref<CLabelGroup> hintLabels_;
    engine::Ref<CSlotCardView> slotCard_;
    engine::Ref<UIPanel> readyMark_;
    engine::Ref<CWorldMarkerList> marker_;
    engine::Ref<UILabel> usageLabel_;
    // Means the guide waits for the window to appear again. Show and Refresh clear it just before
    // they advance the guide.
    bool guideWaiting_ = false;
    bool guideExpectsMain_ = false;
    bool guideExpectsMaterial_ = false;
    // Set by GuidePointAtExecute; a set-up or refresh lifts it, as does Show when the guide was
    // waiting.
    bool inputLocked_ = false;
    bool infoShown_ = false;
    // The index in this list is the one handed to the page view, so both have to keep the same
    // order.
    std::vector<TItemSlot> candidates_;
    // Unsigned like the balance it is compared with, which avoids a mixed-sign comparison.
    std::uint32_t cost_ = 0;
    bool infoPressState_ = false;
    bool infoOpen_ = false;
    // In the UI anchor's local space, taken when the buttons are bound; it doesn't follow a button
    // that moves afterwards.
    engine::Rect infoButtonArea_{};
    bool valuableConfirmed_ = false;
    bool mismatchChecked_ = false;
    // Cleared together with draggedSlot_ wherever slots_ is emptied, since it may point at one of
    // those slots.
    IModule17Slot* hoveredSlot_ = nullptr;
};
