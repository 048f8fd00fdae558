#pragma once
// The module 19 window: the screen from which the player opens a feature
// group, picks one of its entries and follows the entry's runs. It never
// swaps screens: the group list, a group's entries, the entry's detail, the
// result and end panels all live under one root and are switched on and off.
// The module 19 controller keeps the data and calls the window; the window
// adds the automatic-mode component to its own object.
//
// The window's concerns live in a file each: the shell (this class's
// lifecycle and accessors), the binding of its children, the group list and
// its tabs, a group's entry list, the panels and their timed steps, the
// entry's detail, and the objects that come with bundles.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

#include "ui/CWindowBase.h"

class CDataTable33Row;
class CImageButton;
class CItemNoticePanel;
class CModule10Window;
class CModule19AutoTrigger;
class CPipRow;
class CStateBadge;
class CStatusBadge;
class UIDragPanelContents;
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
struct TModule19Entry;
namespace engine {
class Prefab;
class Transform;
}  // namespace engine

class CModule19Window : public CWindowBase {
    ENGINE_COMPONENT(CModule19Window, CWindowBase)
  public:
    // ---- texts
    static constexpr std::int32_t kTextInactive = 700034;
    static constexpr std::int32_t kTextProgressInList = 700011;
    static constexpr std::int32_t kTextRequirementValue = 700012;
    static constexpr std::int32_t kTextProgress = 700014;
    static constexpr std::int32_t kTextCount = 700030;
    static constexpr std::int32_t kTextSpecialComplete = 700036;
    static constexpr std::int32_t kTextOpenBracket = 1000016;
    static constexpr std::int32_t kTextCloseBracket = 1000017;
    static constexpr std::int32_t kTextItemCountSuffix = 100007;

    // ---- fixed values
    static constexpr std::int32_t kDefaultGroupId = 10001;
    static constexpr std::int32_t kDefaultEntryId = 10001001;
    static constexpr std::int32_t kSpecialGroupId = 11006;
    static constexpr std::int32_t kCountedItemId = 21000;
    static constexpr std::int32_t kTab3 = 3;
    static constexpr float kAtlasIdleSeconds = 15.0f;
    static constexpr float kGroupScrollBase = 113.25f;
    static constexpr float kEntryScrollBase = 35.5f;
    static constexpr float kEntryClipBase = -87.0f;
    static constexpr float kEntryScrollStep = 30.0f;
    static constexpr float kEntryScrollFloor = -190.0f;
    static constexpr float kDropCellStep = 55.0f;
    static constexpr float kDropCellX = -210.0f;
    static constexpr float kDropCellY = -200.0f;
    static constexpr float kEffectStep = 52.5f;
    static constexpr float kEffectX = -125.0f;
    static constexpr float kEffectY = -42.0f;
    static constexpr float kEffectScale = 0.8f;
    static constexpr float kDecorationScale = 0.59375f;
    static constexpr float kTransitionSoundDelay = 0.9f;
    static constexpr float kTransitionEndDelay = 1.5f;
    static constexpr float kResultReopenDelay = 2.8f;
    static constexpr float kResultLinesSoundDelay = 1.5f;
    static constexpr float kResultLinesReopenDelay = 2.4f;
    static constexpr float kRefreshScheduleDelay = 0.5f;
    static constexpr float kRefreshSendDelay = 0.7f;
    static constexpr float kDeferredStepDelay = 0.2f;
    static constexpr float kRepeatTimerDelay = 1.0f;
    // The list icon atlas comes with this bundle (route 34), the tab 3
    // effects by their own names (route 31), a background by its name (route 36).
    static constexpr std::string_view kListAtlasBundle = "module19_list_atlas";
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kEffectRoute = 31;
    static constexpr std::int32_t kListAtlasRoute = 34;
    static constexpr std::int32_t kBackgroundRoute = 36;
    static constexpr std::string_view kEffectSeparator = "_";
    static constexpr std::string_view kEndSound = "module19_end";
    static constexpr std::string_view kTransitionSound = "module19_transition";
    static constexpr std::string_view kResultSound = "module19_result";
    static constexpr std::string_view kPanelModeLogPrefix = "module 19 window: panel mode ";

    // ---- child names of the prefab
    static constexpr std::string_view kListPanelName = "ListPanel";
    static constexpr std::string_view kMainPanelName = "MainPanel";
    static constexpr std::array<std::string_view, 4> kOverlayNames = {"OverlayA", "OverlayB", "OverlayC", "OverlayD"};
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kTab3MarkerName = "Tab3Marker";
    static constexpr std::string_view kModule10ButtonName = "Module10Button";
    static constexpr std::string_view kGroupScrollName = "GroupScrollView";
    static constexpr std::string_view kGroupGridName = "GroupGrid";
    static constexpr std::string_view kGroupTemplateName = "Group10001";
    static constexpr std::string_view kTab1ButtonName = "Tab1Button";
    static constexpr std::string_view kTab2ButtonName = "Tab2Button";
    static constexpr std::string_view kTab3ButtonName = "Tab3Button";
    static constexpr std::string_view kOverviewButtonName = "OverviewButton";
    static constexpr std::string_view kEntryPanelName = "EntryPanel";
    static constexpr std::string_view kScrollUpName = "ScrollUpButton";
    static constexpr std::string_view kScrollDownName = "ScrollDownButton";
    static constexpr std::string_view kBackToGroupsName = "BackButton";
    static constexpr std::string_view kGroupHeaderName = "GroupHeader";
    static constexpr std::string_view kEntryScrollName = "EntryScrollView";
    static constexpr std::string_view kEntryGridName = "EntryGrid";
    static constexpr std::string_view kEntryTemplateName = "Entry10001001";
    // Group entry children.
    static constexpr std::string_view kShortTextName = "ShortText";
    static constexpr std::string_view kKindIconName = "KindIcon";
    static constexpr std::string_view kGroupNameName = "NameLabel";
    static constexpr std::string_view kGroupIconName = "Icon";
    static constexpr std::string_view kTab3MarkName = "Tab3Mark";
    static constexpr std::string_view kTab3CountName = "Tab3Count";
    static constexpr std::string_view kNewMarkName = "NewMark";
    static constexpr std::string_view kDoneMarkName = "DoneMark";
    static constexpr std::string_view kProgressMarkName = "ProgressMark";
    static constexpr std::string_view kGroupPrefix = "Group";
    // Entry object children.
    static constexpr std::string_view kEffectAnchorName = "EffectAnchor";
    static constexpr std::string_view kEntryNameName = "NameLabel";
    static constexpr std::string_view kEntryProgressName = "ProgressLabel";
    static constexpr std::string_view kNotStartedName = "NotStarted";
    static constexpr std::string_view kSpecialDoneName = "SpecialDone";
    static constexpr std::string_view kIncompleteName = "Incomplete";
    static constexpr std::string_view kItemIconAName = "ItemA";
    static constexpr std::string_view kItemIconBName = "ItemB";
    static constexpr std::string_view kEntryPrefix = "Entry";
    static constexpr std::string_view kDecorationPrefix = "Decoration";
    static constexpr std::string_view kPlaceholderPrefix = "Placeholder";
    // Other areas.
    static constexpr std::string_view kResultGroupName = "ResultGroup";
    static constexpr std::array<std::string_view, 7> kResultPieceNames = {
        "Piece1", "Piece2", "Piece3", "Piece4", "Piece5", "Piece6", "Piece7"};
    static constexpr std::string_view kDetailPanelName = "DetailPanel";
    static constexpr std::string_view kActionRowName = "ActionRow";
    static constexpr std::string_view kRequestButtonName = "RequestButton";
    static constexpr std::string_view kStartButtonName = "StartButton";
    static constexpr std::string_view kContinueButtonName = "ContinueButton";
    static constexpr std::string_view kGroupViewButtonName = "GroupViewButton";
    static constexpr std::string_view kSessionInfoButtonName = "SessionInfoButton";
    static constexpr std::string_view kMarkButtonAName = "MarkButtonA";
    static constexpr std::string_view kStopAutoButtonName = "StopAutoButton";
    static constexpr std::string_view kAgainButtonName = "AgainButton";
    static constexpr std::string_view kOfferButtonName = "OfferButton";
    static constexpr std::string_view kMarkButtonBName = "MarkButtonB";
    static constexpr std::string_view kSideButtonName = "SideButton";
    static constexpr std::string_view kBadgeButtonName = "BadgeButton";
    static constexpr std::string_view kSideButtonBName = "SideButtonB";
    static constexpr std::string_view kCountPanelName = "CountPanel";
    static constexpr std::string_view kCountGridName = "CountGrid";
    static constexpr std::string_view kCountEntryName = "CountEntry";
    static constexpr std::string_view kEntryInfoBoxName = "EntryInfoBox";
    static constexpr std::string_view kProgressBarName = "ProgressBar";
    static constexpr std::string_view kDetailNameName = "NameLabel";
    static constexpr std::string_view kProgressLabelName = "ProgressLabel";
    static constexpr std::string_view kDetailName2Name = "NameLabel2";
    static constexpr std::string_view kRequirementValueName = "RequirementValue";
    static constexpr std::string_view kRequirementName = "Requirement";
    static constexpr std::string_view kBagUsageName = "BagUsage";
    static constexpr std::string_view kBadgePanelName = "BadgePanel";
    static constexpr std::string_view kBadgeCountName = "BadgeCount";
    static constexpr std::string_view kBadgeTextName = "BadgeText";
    static constexpr std::string_view kSideBadgeCountName = "Count";
    static constexpr std::string_view kSideBadgeSpriteName = "Sprite";
    static constexpr std::string_view kPipTemplateName = "PipTemplate";
    static constexpr std::string_view kPipMarkerName = "PipMarker";
    static constexpr std::string_view kDropTemplateName = "DropTemplate";
    static constexpr std::string_view kDropPictureName = "Picture";
    static constexpr std::string_view kDropShownPrefix = "Drop";
    static constexpr std::string_view kDropHiddenPrefix = "Hidden";
    static constexpr std::string_view kItemCountPanelName = "ItemCountPanel";
    static constexpr std::string_view kItemCountLabelName = "ItemCount";
    static constexpr std::string_view kResultPopupName = "ResultPopup";
    static constexpr std::string_view kEndPanelName = "EndPanel";
    static constexpr std::string_view kEndBannerName = "EndBanner";
    static constexpr std::string_view kNextGroupName = "NextGroup";
    static constexpr std::string_view kNextButtonName = "NextButton";
    static constexpr std::string_view kEndCloseButtonName = "EndCloseButton";
    static constexpr std::string_view kEndLeaveButtonName = "EndLeaveButton";
    static constexpr std::string_view kNextLinkButtonName = "NextLinkButton";
    static constexpr std::string_view kBannerNextName = "BannerNext";
    static constexpr std::string_view kBannerLastName = "BannerLast";
    static constexpr std::string_view kBannerCommonName = "BannerCommon";
    static constexpr std::string_view kPresentBlockerName = "PresentBlocker";
    static constexpr std::string_view kSlidePanelName = "SlidePanel";
    static constexpr std::string_view kSlideBannerName = "SlideBanner";
    static constexpr std::string_view kModelHolderName = "ModelHolder";
    static constexpr std::string_view kTransitionRootName = "TransitionRoot";
    static constexpr std::array<std::string_view, 3> kTransitionPieceNames = {"PieceA", "PieceB",
                                                                              "PieceC"};
    static constexpr std::string_view kFlySourceName = "FlySource";
    static constexpr std::string_view kFlyIconName = "FlyIcon";
    static constexpr std::string_view kChoicePanelName = "ChoicePanel";
    static constexpr std::string_view kOfferPanelName = "OfferPanel";
    static constexpr std::string_view kInfoPanelName = "InfoPanel";
    static constexpr std::string_view kInfoCloseName = "InfoClose";
    static constexpr std::string_view kPurchasePanelName = "PurchasePanel";
    static constexpr std::string_view kResultValueName = "ValueLabel";
    static constexpr std::string_view kResultAmountName = "AmountLabel";
    static constexpr std::string_view kResultKindAName = "KindA";
    static constexpr std::string_view kResultKindACName = "KindAC";
    static constexpr std::string_view kResultKindBName = "KindB";
    static constexpr std::string_view kResultKindCName = "KindC";
    static constexpr std::string_view kEncounterNameName = "EncounterName";
    static constexpr std::string_view kEncounterTextName = "EncounterText";
    static constexpr std::string_view kOfferCloseName = "OfferClose";
    static constexpr std::string_view kOfferBuyName = "OfferBuy";
    static constexpr std::string_view kPurchasePriceName = "Price";
    static constexpr std::string_view kPurchaseConfirmName = "PurchaseConfirm";
    static constexpr std::string_view kPurchaseCancelName = "PurchaseCancel";
    static constexpr std::string_view kChoiceCloseName = "ChoiceClose";
    static constexpr std::string_view kChoiceAName = "ChoiceA";
    static constexpr std::string_view kChoiceBName = "ChoiceB";
    // A counter row: its count label, its badge panel with the sprite the
    // badge replaces, the badge (a bundle object when the row has none).
    static constexpr std::string_view kCountLabelName = "CountLabel";
    static constexpr std::string_view kCountBadgePanelName = "BadgePanel";
    static constexpr std::string_view kCountSpriteName = "Sprite";
    static constexpr std::string_view kCountBadgeName = "CountBadge";
    static constexpr std::string_view kCountRowFormat = "CountEntry{:02}";
    static constexpr std::string_view kCountRowSuffix = "_clone";
    static constexpr float kCountRowHeight = 45.0f;
    static constexpr std::string_view kCounterErrorText = "module 19 window: the counter entries failed";
    // The flying icon's source sprite: a scene object and two children below it.
    static constexpr std::string_view kFlySceneName = "CMainWindow";
    static constexpr std::string_view kFlySceneChildA = "CurrencyPanel";
    static constexpr std::string_view kFlySceneChildB = "Icon";
    static constexpr float kFlyDelay = 0.33f;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kFlyResetDelay = 0.7f;
    static constexpr float kFlyEndScale = 0.3f;
    // The offer's purchase.
    static constexpr std::int32_t kTextPurchasePrice = 700038;
    static constexpr std::int32_t kTextPurchaseBlocked = 700039;
    static constexpr std::int32_t kTextNotEnoughCurrency = 100010;
    static constexpr std::string_view kNoPriceWarning = "module 19 window: the entry has no price";
    static constexpr std::uint8_t kCmdPurchase = 30;

    // ---- the run: start, token flight, results and the end panel
    static constexpr std::int32_t kTextNoSlots = 100214;
    static constexpr std::int32_t kTextEncounterSent = 100185;
    static constexpr std::int32_t kTextNoEncounterText = 1300001;
    // The entry whose gains end by rebuilding the list and leaving it.
    static constexpr std::int32_t kLeaveAfterGainsEntry = 11006004;
    static constexpr std::int32_t kDefaultEncounterUnit = 10000;
    static constexpr float kTokenFlightSeconds = 1.75f;
    static constexpr float kTokenFollowUpDelay = 1.8f;
    static constexpr float kTokenGrowth = 1.6f;
    static constexpr float kTokenShakeSeconds = 1.4f;
    static constexpr float kTokenHoldSeconds = 1.0f;
    static constexpr float kTokenFadeFactor = 0.6f;
    static constexpr float kTokenInstanceZ = -0.1f;
    static constexpr std::array<float, 6> kTokenShakeY = {15.05f, -4.35f, 15.8f, -5.45f, 12.1f, -8.2f};
    static constexpr float kResultPopupSeconds = 1.4f;
    static constexpr float kBannerSlideX = 1025.0f;
    static constexpr float kBannerSlideSeconds = 0.7f;
    static constexpr float kSlotListReturnDelay = 0.2f;
    static constexpr float kEncounterModelZ = -6.0f;
    static constexpr float kTransitionPieceAY = -198.0f;
    static constexpr std::string_view kStartBusyWarning = "module 19 window: a start while busy";
    static constexpr std::string_view kStartPendingWarning =
        "module 19 window: a start while a start request waits";
    static constexpr std::string_view kTryStartContext = "CModule19Window.TryStart";
    static constexpr std::string_view kTokenFlightContext = "CModule19Window.PlayTokenFlight";
    static constexpr std::string_view kStartFlightContext = "CModule19Window.OnStartFlightDone";
    static constexpr std::string_view kRefuseSound = "module19_refuse";
    static constexpr std::string_view kTokenSound = "module19_token";
    static constexpr std::string_view kResultPopupSound = "module19_popup";
    static constexpr std::string_view kStartFlightDoneMethod = "OnStartFlightDone";
    static constexpr std::string_view kFinishFlightMethod = "FinishTokenFlight";
    static constexpr std::string_view kRestartFlightMethod = "RestartTokenFlight";
    static constexpr std::string_view kHideResultPopupMethod = "HideResultPopup";
    static constexpr std::string_view kMainUnlessRunningMethod = "ShowMainWindowUnlessRunning";
    static constexpr std::string_view kEncounterPlaceholder = "-";
    static constexpr std::string_view kDefaultEncounterModel = "unit_default";
    static constexpr std::string_view kDebugEncounterName = "player ";
    // The tab buttons' sprites, selected and not, per tab.
    static constexpr std::array<std::string_view, 3> kTabSelected = {"tab1_on", "tab2_on",
                                                                     "tab3_on"};
    static constexpr std::array<std::string_view, 3> kTabNormal = {"tab1_off", "tab2_off",
                                                                   "tab3_off"};
    // The item-mark buttons' sprites: list 1, then the others.
    static constexpr std::string_view kMarkSpriteA = "mark_list1";
    static constexpr std::string_view kMarkSpriteB = "mark_list1_down";
    static constexpr std::string_view kMarkSpriteC = "mark_list2";
    static constexpr std::string_view kMarkSpriteD = "mark_list2_down";
    static constexpr std::string_view kMarkSpriteChild = "Sprite";

    // The follow-up actions of the transition and the result state.
    enum EAction : std::int32_t {
        kActionNone = 0,
        kActionEncounter = 1,
        kActionRecord = 2,
        kActionResult = 3,
        kActionResultPopup = 4,
        kActionModule17Window = 5,
        kActionResultLines = 6,
    };

    CModule19Window();
    // A copy makes its own pip row and empty lists.
    CModule19Window(const CModule19Window& other);
    ~CModule19Window() override;

    // ---- scene settings
    bool showOptionalWidgets = true;
    engine::Vector3 buttonOffset{40.0f, 0.0f, 0.0f};
    bool useResultPanel = true;
    bool logPanelMode = false;

    // ---- lifecycle (the shell)
    // Binds the children of a newly attached root.
    void Init() override;
    void BindChildren();
    void Show() override;
    void Close() override;
    bool IsShown() const { return CWindowBase::IsShown(); }
    void ReleaseListAtlas();
    void CheckFlyTweenEnd();
    void OnModule10Button();
    static CModule10Window* GetModule10Window();
    void DestroyLoadedObjects();
    void ShowInfoPanel();
    void HideInfoPanel();
    void SetModule10ButtonVisible(bool visible);
    bool IsModule10ButtonVisible() const noexcept { return module10ButtonVisible_; }
    void SetPanelMode(bool busy);
    bool GetPanelMode() const noexcept { return panelMode_; }
    CModule19AutoTrigger* GetAutoTrigger();
    void SetAutoTrigger(CModule19AutoTrigger* trigger);

    // ---- accessors
    std::int32_t GetSelectedId() const noexcept { return entryId_; }
    std::int32_t GetGroupId() const noexcept { return groupId_; }
    std::int32_t GetEncounterPlayerId() const noexcept { return encounterPlayerId_; }
    void SetEncounterPlayerId(std::int32_t id) noexcept { encounterPlayerId_ = id; }
    bool IsTransitionEnabled() const noexcept { return transitionEnabled_; }
    void SetTransitionFlag(bool on) noexcept { transitionEnabled_ = on; }
    bool IsRequestBusy() const noexcept { return requestBusy_; }
    void SetRequestBusy(bool busy) noexcept { requestBusy_ = busy; }
    bool IsTab3Enabled() const noexcept { return tab3Enabled_; }
    void SetTab3Enabled(bool on) noexcept;
    std::int32_t GetListTab() const noexcept { return listTab_; }
    void SetListTabValue(std::int32_t tab) noexcept { listTab_ = tab; }
    std::int32_t GetRefreshPending() const noexcept { return refreshPending; }
    void SetRefreshPending(std::int32_t value) noexcept { refreshPending = value; }
    std::int32_t GetPendingAction() const noexcept { return pendingAction_; }
    // The action RunAction last ran (0 before any).
    std::int32_t GetLastAction() const noexcept { return lastAction_; }
    engine::GameObject* GetEndPanel() const;
    engine::GameObject* GetModelHolder() const;
    engine::GameObject* GetResultGroup() const;
    engine::GameObject* GetListPanel() const;
    engine::GameObject* GetEntryInfoBox() const;
    engine::GameObject* GetDetailPanel() const;
    engine::GameObject* GetGroupScrollView() const;
    engine::GameObject* GetEntryPanel() const;
    engine::GameObject* GetEntryScrollView() const;
    engine::GameObject* GetTransitionRoot() const;
    engine::GameObject* GetBackground() const;
    CItemNoticePanel* GetResultPanel() const;
    UIPanel* GetCountPanel() const;
    void SetCountPanel(UIPanel* panel);
    UIGrid* GetCountGrid() const;
    void SetCountGrid(UIGrid* grid);
    engine::GameObject* GetCountEntryTemplate() const;
    void SetCountEntryTemplate(engine::GameObject* entry);
    CImageButton* GetSideButton() const;
    CImageButton* GetSideButtonB() const;
    void SetSideButtonB(CImageButton* button);
    UIPanel* GetSideBadge() const;
    void SetSideBadge(UIPanel* badge);
    const std::vector<engine::Ref<engine::GameObject>>& GetGroupEntries() const noexcept {
        return groupEntries_;
    }
    const std::vector<engine::Ref<engine::GameObject>>& GetEntryObjects() const noexcept {
        return entryObjects_;
    }
    const std::vector<engine::Ref<engine::GameObject>>& GetExtraObjects() const noexcept {
        return extraObjects_;
    }
    float GetListIdleTime() const noexcept { return listIdleTime_; }
    bool HasListAtlas() const { return listAtlasObject_.get() != nullptr; }

    // ---- group list and tabs
    void FillGroupEntry(engine::GameObject* entry, std::int32_t groupId);
    bool FillEntryText(UILabel* label, std::int32_t id) const;
    bool FillEntryIcon(UISprite* icon, std::int32_t id) const;
    void RefreshSubPanel();
    void SetListTab(std::int32_t tab);
    void OnTab1Button();
    void OnTab2Button();
    void OnTab3Button();
    void ResetListTab() noexcept { listTab_ = 1; }
    void ResetListTabOnGameReset() noexcept { listTab_ = 1; }
    void OnOverviewButton();
    static void ResetScrollPanel(engine::GameObject* scroll, float y, float clipY);
    void RequestGroup(std::int32_t groupId);
    static void SetMarkButtonSprites(CImageButton* button);
    void OpenGroupView();
    void RebuildEntries();
    void ShowGroupList();
    void ClearEntryLists();
    // Asks for the place's group (19/2) unless a request is pending.
    void GoToPlace(std::int32_t placeId);
    void ScrollEntriesUp();
    void ScrollEntriesDown();
    static void ScrollPanelBy(engine::GameObject* object, float dy);
    void DestroyBackground();
    // The scroll offset of a list of n objects of cell height h on the list tab.
    static float GroupScrollOffset(std::size_t n, float h, std::int32_t tab);

    // ---- a group's entries
    void BuildEntryList(std::int32_t groupId);
    // Whether a group's reply builds the entry list: the window is shown and
    // either its group request waits for that reply or the entry list shows.
    bool IsListShown() const;
    void FillEntryObject(engine::GameObject* entry, std::int32_t entryId);
    void AddEntryEffects(const CDataTable33Row& groupRow, const std::vector<std::uint8_t>& numbers,
                         engine::GameObject* parent);
    void AddEntryEffectsOrPlaceholders(const CDataTable33Row& groupRow,
                                       const std::vector<std::uint8_t>& numbers,
                                       engine::GameObject* parent);
    engine::GameObject* CloneEffect(const std::string& name, engine::GameObject* parent,
                                    std::int32_t index);
    static engine::GameObject* ClonePlaceholder(engine::GameObject* parent, std::int32_t index);
    void OpenEntry(std::int32_t entryId);

    // ---- panels, transitions and actions
    void ShowPanel(std::int32_t kind);
    // The main panel below the root exists and is active.
    bool IsMainPanelActive() const;
    // The four overlays below the root whose activity hides the main screen's
    // progress panel and popup; each none while absent.
    engine::GameObject* GetOverlayA() const;
    engine::GameObject* GetOverlayB() const;
    engine::GameObject* GetOverlayC() const;
    engine::GameObject* GetOverlayD() const;
    void HideOverlayPanels();
    void CloseAllPanels();
    void CloseResultGroup();
    void HideSubPanels();
    void RestoreMainMenu();
    void ReturnToMain();
    void CloseFromController();
    void ShowWithMainWindow();
    void PlayTransitionThen(std::int32_t action);
    void RunAction(std::int32_t action);
    void OnResultArrived(std::string_view musicName);
    void ShowResult();
    void ShowResultLines();
    void ReopenMenu();
    void PlayResultSound();
    void PlayTransitionSound();
    void EndTransition();
    void ScheduleRefreshRequest();
    void SendRefreshRequest();
    static void PlayTweenSet(engine::GameObject* object);
    static void ResetTweens(engine::GameObject* object);
    void CloseFromRoute();
    static void OpenSessionInfoWindow();

    // ---- entry detail
    void SelectEntry(const TModule19Entry& record);
    void ShowEntryDetail(const TModule19Entry& record);
    void FillEntryDetail(const TModule19Entry& record);
    void RefreshSessionMarks();
    void RefreshItemCount();
    void RefreshDropCells();
    // The requirement value of a level byte: round(L + L^1.25 - 1) in single
    // precision, ties to the even integer.
    static std::int32_t RequirementValue(std::uint8_t level);
    void SetSessionMarkCount(std::int32_t value);
    void ShowSessionMarkCount(std::uint8_t value);
    void SetSessionMarkValue(std::int32_t value);
    void ShowSessionMarkText(std::string_view text, bool show);
    void UpdateCountLabel(std::uint8_t key);
    void RefreshStatusBadgeValue();
    void RefreshStatusBadgeItemCount();
    void SetRepeatTimer(bool on);
    void RunRepeatTimer();
    void OnRepeatTimer();
    void ScheduleDeferredStep();
    void OnDeferredStep();
    std::uint8_t GetPipCount() const noexcept { return pipCount_; }
    std::uint8_t GetPipOwned() const noexcept { return pipOwned_; }
    std::uint8_t GetCurrentProgress() const noexcept { return currentProgress_; }

    // ---- bundles: effect templates, list atlas, background
    bool IsGroupListed(std::int32_t groupId) const;
    void PreloadEntryEffects(std::int32_t groupId);
    void OnEffectTemplateLoaded(std::string_view name);
    bool HasLoadedObject(std::string_view name) const;
    void OnListAtlasLoaded(std::string_view name);
    void SetBackground(std::string_view name);
    void CreateBackground(std::string_view name);
    void SetBackgroundVisible(bool show);

    // ---- start, token flight and validation
    // Runs the refusal checks; `step` tells how far they got (10 for an
    // error before the first). True when the token flight started.
    bool TryStart(std::int32_t& step);
    // The automatic mode's name for TryStart.
    bool TryAutoStart(std::int32_t& step) { return TryStart(step); }
    void OnStartButton();
    void OnStartButton2() { OnStartButton(); }
    bool CheckEntryUsable();
    // The start animation; `followUp` names the window operation that runs
    // when it is over. Without a token template one retry waits, keeping the
    // follow-up.
    void PlayTokenFlight(std::string_view followUp);
    void RestartTokenFlight();
    void OnStartFlightDone();
    void OnStartFlightDoneReset();
    void FadeTokenFlight();
    // Whether the next run goes on: outcome 0 none, 1 refill window opened,
    // 2 the run continues.
    bool ValidateStart(std::int32_t& outcome);
    void ValidateStartAndClearPopup();
    void ValidateStartOnly();
    void ContinueRun();
    void OnRecoveryFlagDone();
    void OnRecoveryCountdown();
    static void StopAutoRun();
    engine::GameObject* GetStartEffect() const { return startEffect_.get(); }
    float GetEffectHoldTime() const noexcept { return effectHoldTime_; }
    bool GetRecoveryPending() const noexcept { return recoveryPending_; }
    std::int32_t GetRecoveryCountdown() const noexcept { return recoveryCountdown_; }

    // ---- server sub-commands and the result flow
    void OpenWithArgs(std::int32_t value, std::int32_t amountA, std::int32_t amountB,
                      std::int32_t amountC);
    void ShowResultPopup();
    void HideResultPopup();
    void BeginGainPresentation(std::int32_t value);
    void PresentGains();
    void AfterGainPresentation();
    void BeginRecordPresentation();
    void PresentRecord();
    void AfterRecordPresentation();
    void BeginModule17Flow(std::uint8_t flagA, std::uint8_t flagB);
    void OpenModule17Window();
    void AfterModule17Window();
    void ShowBanner();
    void SlideBannerOut();
    void OnBannerHidden();
    void OnSubCommand14();
    void FinishTokenFlight();
    void OnEntriesUpdated();
    void OnSubCommand21() {}
    // The text the counter entries hold back until the flying icon lands.
    void ApplyPendingCounterText();

    // ---- end panel, leaving and navigation
    void LeaveEntry();
    void GoToNextEntry();
    // The automatic mode's name for GoToNextEntry.
    void ResetForAuto() { GoToNextEntry(); }
    void OnNextButton();
    // Starts the map's node of the entry that follows, when the map allows.
    void OnNextLinkButton();
    void CloseEndPanel();
    bool IsLastEntryOfGroup();
    void UpdateSessionInfoButton(bool show);
    void SetDetailPanelActive(bool show);
    bool IsDetailPanelActive() const;
    void OpenEntryOrDeferA(std::int32_t entryId);
    void OpenEntryOrDeferB(std::int32_t entryId);
    void OnMarkButtonA();
    void OnMarkButtonB();
    void OpenSlotListFromMain();
    void OnSlotListShown();
    void OnSlotListClosed();
    void OnSlotListClosedToMain();
    void OnSlotListConfirmed();
    void ShowMainWindowUnlessRunning();
    void RefreshMarkButtonA();
    void RefreshMarkButtonB();
    // The offer and purchase panels, which sub-command 30 closes.
    void HideOfferPanel();
    void HidePurchasePanel();

    // ---- offer, purchase and the module 14 choice
    void ShowOfferPanel();
    void OnOfferBuyButton();
    void ShowPurchasePanel();
    void SetPurchasePanelZ(float z);
    void OnPurchaseConfirmButton();
    engine::Vector3 PipStepBack() { return TakePipPosition(); }
    void PipStepForward() { SpendPip(); }
    void OnChoiceButtonA();
    void OnChoiceButtonB();
    void OnChoiceCloseButton();
    engine::GameObject* GetOfferPanel() const { return offerPanel_.get(); }
    engine::GameObject* GetPurchasePanel() const { return purchasePanel_.get(); }
    engine::GameObject* GetChoicePanel() const { return choicePanel_.get(); }

    // ---- counter entries and the flying icon
    void BuildCounterEntries();
    void RefreshCounterEntries();
    void PrepareFlyIcon();
    void StartFlyIcon();
    void FinishFlyIcon();
    void ResetFlyIcon();
    void OnFlyScaled() {}
    const std::vector<engine::Ref<engine::GameObject>>& GetCountEntries() const noexcept {
        return countEntries_;
    }
    const std::string& GetCounterText() const noexcept { return counterText_; }
    bool IsFlyPrepared() const noexcept { return flyPrepared_; }
    engine::GameObject* GetFlyClone() const { return flyClone_.get(); }
    const engine::Vector3& GetFlyTargetPos() const noexcept { return flyTargetPos_; }

    // ---- the side button: the group window, and back by its return route
    void OnSideButton();

    // ---- the four state flags and the automatic mode's widgets
    void SetEntryButtonsShown(bool shown);
    void SetEncounterShown(bool shown);
    void SetResultShown(bool shown);
    void SetMenuShown(bool shown);
    bool IsEntryButtonsShown() const noexcept { return entryButtonsShown_; }
    bool IsEncounterShown() const noexcept { return encounterShown_; }
    bool IsResultShown() const noexcept { return resultShown_; }
    bool IsMenuShown() const noexcept { return menuShown_; }
    void NotifyAutoTrigger(std::int32_t kind);
    void NotifyMenuShown() { CloseSidePanel(6); }
    void UpdateSidePanel(std::int32_t reason) { CloseSidePanel(reason); }
    void RefreshSideButtonB();

    // ---- encounter and the automatic mode's hooks
    void BeginEncounter(std::int32_t playerId, std::int16_t unitId, std::string name,
                        std::string text);
    void ShowEncounter();
    void AttachEncounterModel();
    void SendEncounterRequest(std::int32_t playerId);
    void SendEncounterRequestForCurrent();
    void RequestRefresh(bool autoMode);
    std::int16_t GetEncounterUnitId() const noexcept { return encounterUnitId_; }

    // ---- what the other parts of the feature call
    // Set when a start was refused because the game was busy in automatic
    // mode; the end of the wait runs the deferred start.
    std::int32_t refreshPending = 0;
    // The wait indicator became free.
    void OnWaitEnded();
    CPipRow& GetPipRow() const { return *pipRow_; }
    // The world position of the pip about to be spent, after lowering the full count.
    engine::Vector3 TakePipPosition();
    // Spends that pip; OnPipArrived follows the spend.
    void SpendPip();
    void OnPipArrived();
    // The module 14 key and pip count of a kind 2 entry (0 when absent).
    static std::int32_t Module14Key(std::int32_t entryId);
    static std::uint8_t Module14PipCount(std::int32_t entryId);

    // ---- the side indicator of pending group entries. Kinds 1, 2, 7 and 9
    // follow the group window's pending flag; 4, 5 and 6 first look at the
    // panel flags; any other kind leaves it. The group badge is refreshed
    // in every case. Throws without a hub or a group window.
    void CloseSidePanel(std::int32_t kind);
    // The side badge shows one mark while the group window counts kind 1
    // notices; its sprite tells whether entries are pending.
    void RefreshGroupBadge();
    void SetSidePanelActive(bool active);
    bool IsSidePanelActive() const noexcept { return sidePanelActive_; }
    void SetSidePanelObject(engine::GameObject* indicator);
    std::uint8_t GetFirstPanelFlag() const noexcept { return panelFlags_[0]; }
    std::uint8_t GetSecondPanelFlag() const noexcept { return panelFlags_[1]; }
    std::uint8_t GetThirdPanelFlag() const noexcept { return panelFlags_[2]; }
    void SetFirstPanelFlag(std::uint8_t value);
    void SetSecondPanelFlag(std::uint8_t value);
    void SetThirdPanelFlag(std::uint8_t value);

  protected:
    void Awake() override;
    void Update() override;

  private:
    using TObjectRef = engine::Ref<engine::GameObject>;
    template <class T>
    T* Part(const engine::GameObject* parent, std::string_view name) const;
    CImageButton* BindButton(engine::GameObject* parent, std::string_view name,
                             void (CModule19Window::*action)(), bool shifted);
    void BindListPanel(engine::GameObject* root);
    void BindDetailPanel(engine::GameObject* root);
    void BindEndPanel(engine::GameObject* root);
    void BindOverlays(engine::GameObject* root);
    void CollectHidden(engine::GameObject* object);
    void OpenEntryOrDefer(std::int32_t entryId, bool& pending, std::int32_t& pendingId);
    void VisitSlotList(void (CModule19Window::*closed)(), bool confirm);
    void LeaveSlotList();
    // Without the transition the step runs at once; with it the gain queue's
    // end (when gains wait) runs `afterGains` and the step waits as `action`.
    void RunOrHold(void (CModule19Window::*step)(), void (CModule19Window::*afterGains)(),
                   std::int32_t action);
    void RestoreBoundVisibility();
    void PutDecoration(engine::GameObject* parent, std::int32_t j, float x0, float y);
    void SetEntryCellSize();
    void SetGroupMarks(engine::GameObject* entry, std::int32_t groupId);
    void ScrollGroupList();
    void SetTabSprites(CImageButton* button, std::string_view name);
    engine::GameObject* InfoBoxChild(std::string_view name) const;
    void ShowAllDropCells(const std::vector<std::uint8_t>& list, const CDataTable33Row& groupRow,
                          engine::GameObject* dropTemplate);
    void ShowDropCells(const std::vector<std::uint8_t>& list, const CDataTable33Row& groupRow,
                       engine::GameObject* dropTemplate);
    engine::GameObject* MakeDropCell(std::int32_t index, engine::GameObject* dropTemplate,
                                     const CDataTable33Row& groupRow,
                                     const std::vector<std::uint8_t>& list);
    void FillItemIcon(std::string_view childName, bool shown, std::uint16_t itemId,
                      std::uint8_t kind);
    void ShowEntryButtons();
    void HideEntryButtons();
    void ShowEndButtons();
    void OpenModule14Window(bool sendOnShow);
    std::string CounterTextOf(std::int32_t id) const;

    // Scene objects and widgets bound from the root.
    TObjectRef listPanel_, groupScrollView_, groupEntryTemplate_, entryPanel_, groupHeader_,
        entryScrollView_, entryTemplate_;
    engine::Ref<UIDragPanelContents> dragContents_;
    engine::Ref<UIGrid> groupGrid_, entryGrid_;
    engine::Ref<CImageButton> infoButton_, tab3Marker_, module10Button_, tab1Button_, tab2Button_,
        tab3Button_, overviewButton_, entryScrollUpButton_, entryScrollDownButton_,
        backToGroupsButton_;
    TObjectRef resultGroup_;
    std::array<TObjectRef, 7> resultPieces_{};
    TObjectRef detailPanel_, actionButtonRow_, entryInfoBox_;
    engine::Ref<CImageButton> requestButton_, startButton_, continueButton_, groupViewButton_,
        sessionInfoButton_, markButtonA_, stopAutoButton_, againButton_, offerButton_, markButtonB_,
        badgeButton_, sideButton_, sideButtonB_;
    engine::Ref<CStatusBadge> statusBadge_;
    engine::Ref<UIPanel> sideBadge_, countPanel_, itemCountPanel_;
    engine::Ref<UIGrid> countGrid_;
    TObjectRef countEntryTemplate_;
    engine::Ref<UISprite> progressBar_;
    engine::Ref<UILabel> detailNameLabel_, progressLabel_, detailNameLabel2_,
        requirementValueLabel_, requirementLabel_, bagUsageLabel_, badgeCountLabel_,
        badgeTextLabel_, itemCountLabel_;
    TObjectRef resultPopup_, endPanel_, endBanner_, nextGroup_, endBannerNext_, endBannerLast_,
        endBannerCommon_, presentBlocker_, slidePanel_, slideBanner_, modelHolder_, transitionRoot_,
        flySource_, flyIcon_, choicePanel_, offerPanel_, infoPanel_, purchasePanel_;
    std::array<TObjectRef, 3> transitionPieces_{};
    engine::Ref<CImageButton> nextButton_, endCloseButton_, endLeaveButton_, nextLinkButton_,
        infoCloseButton_, offerCloseButton_, offerBuyButton_, purchaseConfirmButton_,
        purchaseCancelButton_, choiceButtonA_, choiceButtonB_, choiceCloseButton_;
    engine::Ref<CItemNoticePanel> resultPanel_;
    engine::Ref<CModule19AutoTrigger> autoTrigger_;
    engine::Ref<CStateBadge> flyBadge_;

    // Lists, loaded objects and bundle objects.
    std::vector<TObjectRef> groupEntries_;
    std::vector<TObjectRef> entryObjects_;
    std::vector<TObjectRef> extraObjects_;
    std::map<std::uint8_t, engine::Ref<UILabel>> countLabelsByKey_;
    std::map<std::string, TObjectRef, std::less<>> loadedObjects_;
    TObjectRef listAtlasObject_;
    engine::Ref<UISprite> listAtlasSprite_;
    std::shared_ptr<engine::Prefab> backgroundAsset_;
    std::string backgroundAssetName_;
    TObjectRef background_;
    std::unique_ptr<CPipRow> pipRow_;
    // What the last binding left hidden, until the first Show after it.
    std::vector<TObjectRef> hiddenAtBind_;

    // State.
    bool module10ButtonVisible_ = false;
    bool tab3Enabled_ = false;
    bool transitionEnabled_ = false;
    bool panelMode_ = false;
    bool requestBusy_ = false;
    bool returnPending_ = false;
    bool pendingOpenA_ = false;
    bool pendingOpenB_ = false;
    bool flyWaitTween_ = false;
    bool timerEnabled_ = false;
    bool entryButtonsShown_ = false;
    bool encounterShown_ = false;
    bool resultShown_ = false;
    bool menuShown_ = false;
    std::int32_t pendingOpenIdA_ = 0;
    std::int32_t pendingOpenIdB_ = 0;
    std::int32_t groupId_ = 0;
    std::int32_t entryId_ = 0;
    std::int32_t listTab_ = 1;
    std::int32_t pendingAction_ = 0;
    std::int32_t lastAction_ = 0;
    engine::Ref<engine::GameObject> sidePanel_;
    bool sidePanelActive_ = false;
    std::array<std::uint8_t, 3> panelFlags_{};
    std::int32_t encounterPlayerId_ = 0;
    std::uint8_t currentProgress_ = 0;
    std::uint8_t pipCount_ = 0;
    std::uint8_t pipOwned_ = 0;
    float listIdleTime_ = 0.0f;
    float timerDelay_ = kRepeatTimerDelay;
    std::string resultMusicName_;
    std::string encounterPrefabName_;
    // Start and results.
    TObjectRef startEffect_;
    float effectHoldTime_ = 0.0f;
    std::string flightFollowUp_;
    bool recoveryPending_ = false;
    std::int32_t recoveryCountdown_ = -1;
    bool flyPrepared_ = false;
    engine::Ref<UILabel> resultValueLabel_, resultAmountLabel_;
    TObjectRef resultKindA_, resultKindAC_, resultKindB_, resultKindC_;
    // Encounter.
    std::int16_t encounterUnitId_ = 0;
    std::string encounterName_;
    std::string encounterText_;
    engine::Ref<UILabel> encounterNameLabel_, encounterTextLabel_;
    // The counter text held back until the flying icon lands.
    engine::Ref<UILabel> counterLabel_;
    std::string counterText_;
    bool counterFirstFill_ = true;
    std::vector<TObjectRef> countEntryClones_;
    std::vector<TObjectRef> countEntries_;
    TObjectRef flyClone_;
    engine::Vector3 flyTargetPos_{0.0f, 0.0f, 0.0f};
    float flyStep_ = 0.0f;
};
