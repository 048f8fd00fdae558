#pragma once
// The battle controller: reads the module 10 messages of a battle the server
// resolved, keeps its action queue, round headers and result, and drives the
// battle screen: the unit views and slot overlays, the round label, the
// countdown and skip button, the speed buttons, the result panel, the
// progress bar and counter. One class; its source is split by concern:
//   CBattleController.cpp          the view services the unit views call
//   CBattleControllerState.cpp     phases, frame loop, buttons, watchdog
//   CBattleControllerScreen.cpp    screen binding and widgets
//   CBattleControllerMessages.cpp  module 10 routing, start, unit lists, end
//   CBattleControllerBundles.cpp   bundle arrival
//   CBattleControllerHits/Actions/Results/ResultPanel/Entry.cpp
//
// Names the controller's own steps and other parts use for these:
//   LayoutSideOne/Two -> RefreshLeftTotals/RightTotals
//   RefreshAllUnitStates -> ReapplyStateFlags   ApplyUnitState -> ApplyStateFlags
//   AddLoadedEffect -> RememberModel (model names of torn-down views)
//   the status-handler table -> CallStatusCallback / CallAllStatusCallbacks

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/KeptEntries.h"
#include "battle/TActionQueue.h"
#include "battle/TBattleAction.h"
#include "battle/TBattleUnit.h"
#include "battle/TTargetResult.h"
#include "engine/math/Color.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CBattleSlotHud;
class CBattleUnitView;
class CDataTable12Row;
class CImageButton;
class CItemRow;
class CLineupPanel;
class CPacketReader;
class COneDownloadRec;
class UILabel;
class UISlider;
class UISprite;
class UITweener;

// One reward row of the result (module 10 command 7, section 6).
struct TRewardEntry {
    std::uint8_t kind = 0;
    std::uint16_t id = 0;
    std::uint8_t amount = 0;
};

// The life and second gauge a unit shows after the last round.
struct TSlotAfterState {
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// Results of one action by view slot index.
using TTargetResults = std::map<std::int32_t, TTargetResult>;

class CBattleController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBattleController, engine::MonoBehaviour)
public:
    static constexpr std::string_view kBattleRootName = "BattleRoot";
    // A module 21 challenge's battle: its end reopens the ranking window on its challenges.
    static constexpr std::uint8_t kRankingBattleType = 4;
    static constexpr int kViewCount = 10;
    static constexpr int kStatusCount = 12;
    // Status i's bit in a unit's status bits (0x10 is not a status bit).
    static constexpr std::array<std::uint32_t, kStatusCount> kStatusMasks = {
        0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000};
    static constexpr std::uint32_t kStateIconFlag = 0x1000;
    static constexpr std::uint32_t kStatusRefreshFlag = 0x2000;
    static constexpr std::uint32_t kAltFrameFlag = 0x800;
    // Model bundles are requested as object bundles.
    static constexpr std::int32_t kModelBundleKind = 5;
    static constexpr std::int32_t kModelBundleParam = 9;
    // Module 10 and its commands.
    static constexpr std::uint8_t kModule = 10;
    static constexpr std::uint8_t kCmdStart = 1;
    static constexpr std::uint8_t kCmdEnd = 2;
    static constexpr std::uint8_t kCmdReady = 3;
    static constexpr std::uint8_t kCmdActions = 4;
    static constexpr std::uint8_t kCmdChoice = 5;
    static constexpr std::uint8_t kCmdRoundHeader = 6;
    static constexpr std::uint8_t kCmdResult = 7;
    static constexpr std::uint8_t kCmdValueUpdate = 9;
    static constexpr std::uint8_t kCmdLeave = 11;
    static constexpr std::uint8_t kCmdLineup = 12;
    static constexpr int kMaxRecordsPerMessage = 1000;
    // Button ids of the battle screen.
    static constexpr std::int32_t kButtonSpeed1 = 10;
    static constexpr std::int32_t kButtonSpeed2 = 11;
    static constexpr std::int32_t kButtonPhaseToggle = 13;
    static constexpr std::int32_t kButtonClose = 14;
    static constexpr std::int32_t kButtonSkip = 15;
    static constexpr std::int32_t kButtonReplay = 16;
    using StatusHandler = std::function<void(int index, bool on)>;

    CBattleController();
    CBattleController(const CBattleController& other);
    ~CBattleController() override;

    // --- Unit views' services --------------------------------------------
    // The battle screen is shown while its root is active.
    engine::GameObject* GetBattleRoot() const noexcept { return battleRoot_.get(); }
    void SetBattleRoot(engine::GameObject* root) {
        battleRoot_ = root;
        WakeUpdate();
    }
    bool IsBattleShown() const;
    std::int32_t GetBattleType() const noexcept { return battleType_; }
    void SetBattleType(std::int32_t type) noexcept { battleType_ = static_cast<std::uint8_t>(type); }

    // The unit views, index view slot - 1; a new view replaces (and tears
    // down) the one in its slot.
    CBattleUnitView* GetUnitView(int index) const;
    // The view of the summoned figure of the latest action (parked between
    // actions), if any.
    const CBattleUnitView* GetSummonView() const noexcept { return summonView_.get(); }
    void SetUnitView(int index, std::unique_ptr<CBattleUnitView> view);
    // Tells every unit view the developer id overlay's switch.
    void SetShowIds(bool value);

    bool IsBossMode() const noexcept { return markBoss_; }
    void SetBossMode(bool on) noexcept { markBoss_ = on; }
    std::int32_t GetBossTypeId() const noexcept { return bossTypeId_; }
    void SetBossTypeId(std::int32_t id) noexcept { bossTypeId_ = id; }
    // The side summaries' widgets (found by the battle screen's binding).
    void SetTotalsParts(UILabel* leftLabel, UISprite* leftBar, UILabel* rightLabel, UISprite* rightBar,
                        UILabel* bossName);

    void RefreshLeftTotals();
    void RefreshRightTotals();
    void RememberKind4Model(std::string_view name);
    void RememberModel(std::string_view name);
    void RequestModel(std::string_view name);
    const std::vector<std::string>& GetKind4Models() const noexcept { return kind4Models_; }
    const std::vector<std::string>& GetLoadedEffectNames() const noexcept {
        return loadedEffectNames_;
    }

    void ApplyStateFlags(int index, std::uint32_t stateFlags);
    void ReapplyStateFlags();
    void RefreshAllStatArrows();
    // Status i's handler on the view at `index` (status 0: its overlay),
    // through the class-wide handler table.
    void CallStatusCallback(int status, int index, bool on);
    // Every handler in table order, as a view clears its statuses.
    void CallAllStatusCallbacks(int index, bool on);

    // The line-up panel on the controller's own object.
    CLineupPanel* GetLineupPanel() const noexcept { return lineupPanel_.get(); }
    void SetLineupPanel(CLineupPanel* panel);

    void ClearBusyFlag() noexcept { busyFlag_ = 0; }
    std::uint8_t GetBusyFlag() const noexcept { return busyFlag_; }
    void SetBusyFlag(std::uint8_t value) noexcept { busyFlag_ = value; }
    void SetLineupAccepted() noexcept { lineupAccepted_ = true; }
    bool IsLineupAccepted() const noexcept { return lineupAccepted_; }
    void SetBattleSoundName(std::string name) { battleSoundName_ = std::move(name); }
    void StopBattleSound();

    // Set when a save of the mark lists starts a step with a target.
    std::uint8_t GetStartFlag() const noexcept { return startFlag_; }
    void SetStartFlag(std::uint8_t value) noexcept { startFlag_ = value; }
    // A start request went to the server.
    void MarkStartRequested() noexcept { startRequested_ = true; }
    bool IsStartRequested() const noexcept { return startRequested_; }

    // --- State, phases and frame loop (CBattleControllerState.cpp) -------
    std::int32_t GetPhase() const noexcept { return phase_; }
    // Stores the phase; phase 5 with rounds still to show jumps to the final state.
    void SetPhase(std::int32_t phase);
    std::int32_t GetSpeedMode() const noexcept { return speedMode_; }
    bool IsPlayEnabled() const noexcept { return playEnabled_; }
    // Ends one hold (true) or pauses playback (false).
    void SetPlaybackEnabled(bool resume);
    const std::string& GetWindowAfterBattle() const noexcept { return windowAfterBattle_; }
    void SetWindowAfterBattle(std::string name) { windowAfterBattle_ = std::move(name); }
    std::vector<std::int32_t>& GetSkipTargets() noexcept { return skipTargets_; }
    std::int32_t GetProgressValue() const noexcept { return progressValue_; }
    std::int32_t GetProgressMax() const noexcept { return progressMax_; }
    void SetProgressMax(std::int32_t v) noexcept { progressMax_ = v; }
    std::int32_t GetValueA() const noexcept { return valueA_; }
    void SetValueA(std::int32_t v) noexcept { valueA_ = v; }
    std::int32_t GetValueAStart() const noexcept { return valueAStart_; }
    void SetValueAStart(std::int32_t v) noexcept { valueAStart_ = v; }
    std::int32_t GetValueC() const noexcept { return valueC_; }
    void SetValueC(std::int32_t v) noexcept { valueC_ = v; }
    std::int32_t GetValueCStart() const noexcept { return valueCStart_; }
    void SetValueCStart(std::int32_t v) noexcept { valueCStart_ = v; }
    std::int32_t GetValueB() const noexcept { return valueB_; }
    void SetValueB(std::int32_t v) noexcept { valueB_ = v; }
    std::int32_t GetValueBStart() const noexcept { return valueBStart_; }
    void SetValueBStart(std::int32_t v) noexcept { valueBStart_ = v; }
    std::int32_t GetCounterValue() const noexcept { return counterValue_; }
    void ClearSuppressFlag() noexcept { suppressFlag_ = false; }
    bool SideOneHasLive30008() const;
    bool SideTwoHasLive30008() const;
    // The engine's wake-up message: fills the class-wide status handler table.
    void BindStatusHandlers();
    bool HasUnit(int index) const;
    // The battle's "type" of an item row (its group) and its look flag; 0
    // without a row.
    static std::uint16_t ItemType(const CItemRow* row) noexcept;
    static std::uint8_t LookFlag(const CItemRow* row) noexcept;
    // Builds the unit view of a record at its view slot, with its overlay.
    void StoreUnit(const TBattleUnit& unit);
    // The click handler of every battle button.
    void ButtonClicked(std::int32_t id);
    // Buttons 10 and 11 (speed) and 15 (skip).
    void HandlePlayButton(std::int32_t id);
    void SkipToEnd();
    void Replay();
    // Brings every unit to its state after the last round at once.
    void JumpToFinalState();
    void ShowResultPanel();
    void HideResultPanel();
    void PlayStep();
    void ReplayStep();
    void ApplyStoredSide();
    void CheckAutoSkip();
    void RefreshAllSlotStatus();
    void RefreshUnitLook(int index, bool keepBright);

    // Read-only views of the state, for the battle's neighbours and tests.
    std::int32_t GetPlayerSide() const noexcept { return playerSide_; }
    std::int32_t GetCurrentRound() const noexcept { return currentRound_; }
    std::int32_t GetLastRound() const noexcept { return lastRound_; }
    std::int32_t GetPendingHolds() const noexcept { return pendingHolds_; }
    std::int32_t GetIdleSeconds() const noexcept { return idleSeconds_; }
    std::int32_t GetCountdownSeconds() const noexcept { return countdownSeconds_; }
    float GetCountdownLimit() const noexcept { return countdownLimit_; }
    bool IsIntroDone() const noexcept { return introDone_; }
    bool IsResultReceived() const noexcept { return resultReceived_; }
    bool IsResultShown() const noexcept { return resultShown_; }
    // The result's outcome: the local player's side won.
    bool IsWon() const noexcept { return outcomeFlag_; }
    bool IsReplaying() const noexcept { return replaying_; }
    bool IsLocalPlayback() const noexcept { return localPlayback_; }
    const TActionQueue& GetActionQueue() const noexcept { return actionQueue_; }
    const std::vector<TBattleAction>& GetActionHistory() const noexcept { return actionHistory_; }
    const std::vector<std::string>& GetRequestedAssets() const noexcept { return requestedAssets_; }
    const std::vector<std::string>& GetReadyAssets() const noexcept { return readyAssets_; }
    const std::string& GetKeptSideText() const noexcept { return keptSideText_; }
    const std::string& GetStartSidesText() const noexcept { return startSidesText_; }
    const std::string& GetMessageLog() const noexcept { return messageLog_; }
    const TSlotAfterState& GetSlotAfterState(int index) const;
    const std::array<std::int32_t, kViewCount>& GetWireSlotToView() const noexcept { return wireSlotToView_; }
    CBattleSlotHud* GetSlotHud(int index) const;

    // --- Module 10 messages (CBattleControllerMessages.cpp) --------------
    // Every reader of a module 10 record takes the message's reader at the
    // record's first field and leaves it after the record.
    //
    // Reads one unit list; with apply the units are built. The list's raw
    // text (count byte included); nothing when the payload is empty or ended,
    // or when an applied list met a slot outside 1..10 (its remaining
    // records are still read past).
    std::optional<std::string> ParseSide(CPacketReader& reader, bool apply);
    // The same, the raw text as a view into the reader's message.
    std::optional<std::string_view> ParseSideView(CPacketReader& reader, bool apply);
    // The module 10 handler: every record of one payload in turn.
    void OnBattleMessage(std::string_view payload);
    void StartBattle(CPacketReader& reader);
    void ResetForBattle();
    void ReadStartHeader(CPacketReader& reader);
    void ReadStartValues(CPacketReader& reader);
    void ReadSceneId(CPacketReader& reader);
    // Shows the battle screen and sends ready; false (logged) when the
    // screen lacks its round label or boss marker.
    bool ShowBattle();
    void PlayIntro();
    void PlayIntroTweens();
    void ResetIntro();
    // Command 2 and every other way out of a battle.
    void EndBattle();
    void CloseAndRefresh();
    void AfterRewards();
    // After a server battle is left: a tip, or the question whether to set
    // the line-up, while the player's post-battle flag is set.
    void OfferLineUpAfterLeaving();
    void HandOffModule19Value();
    void CancelRequestedAssets();
    void RestartLineup();
    void SendReady();
    void PrepareNotice(std::string_view key);
    engine::GameObject* GetNoticeObject() const noexcept { return noticeObject_.get(); }
    void Leave();
    static constexpr std::string_view kNoBattleScreenText = "battle: the battle screen has no round label or boss marker";
    bool CollectAppearanceAssets(const CDataTable12Row* row);
    bool CollectAppearanceAssetsById(std::int32_t id);
    void RequestBattleAssets();
    void SendChoice(std::uint8_t choice);

    // --- Screen binding and widgets (CBattleControllerScreen.cpp) --------
    void ShowNotice(bool on);
    void FadeSceneColor(float r, float g, float b, float a);
    void SetProgressValue(std::int32_t v);
    void SetCounter(std::int32_t v);
    // Shows or hides the battle screen and tells its neighbours.
    void SetBattleShown(bool shown);
    // Finds or instantiates the battle root; true when it is still missing.
    bool FindOrCreateRoot();
    void BindButton(std::string_view objectName, std::int32_t id, engine::Ref<CImageButton>& button);
    CImageButton* BindButtonByName(engine::GameObject* target, std::string_view objectName, std::int32_t id);
    engine::Color GetSceneColor() const noexcept { return sceneColor_; }

    // The fields of an action or look row (design table 12) the battle reads.
    struct TActionRow {
        std::uint16_t groupId = 0;
        std::uint8_t effectType = 0;
        std::uint8_t markTargets = 0;
        std::uint8_t rowType = 0;
        std::span<const std::uint16_t> idList;  // the row's effect ids, 1..5
        std::uint16_t altEffectId = 0;
        std::uint16_t effectId = 0;
        std::uint16_t noticeId = 0;
    };
    static TActionRow ActionRowOf(const CDataTable12Row& row);
    static const CDataTable12Row* FindActionRow(std::int32_t id);
    static constexpr std::string_view kBadSlotText = "battle: slot out of range: ";

    // --- Bundle arrival (CBattleControllerBundles.cpp) --------------------
    // Bundle names carry these markers: backgrounds and effect bundles; all
    // others are unit models, found by the model number inside the name.
    static constexpr std::string_view kBackgroundMarker = "scene_";
    static constexpr std::string_view kEffectMarker = "effect_";
    // The battle's notice bundles (asked for with the battle's assets) start
    // with this; they wait in the bundle cache and are no models.
    static constexpr std::string_view kNoticePrefix = "notice_";
    // The effect table's key of the notice shown while the battle waits, and
    // the name of the notice object.
    static constexpr std::string_view kWaitNoticeKey = "10067";
    static constexpr std::string_view kNoticeObjectName = "BattleNotice";
    // The background's placeholder under the battle root, and the fixed
    // child of a background that is sized to the screen.
    static constexpr std::string_view kSceneHolderPath = "SceneHolder";
    static constexpr std::string_view kSceneChildName = "Background";
    engine::GameObject* GetSceneObject() const { return sceneObject_.get(); }
    void OnBundleArrived(const COneDownloadRec& request);
    void OnBundleFailed(const COneDownloadRec& request);
    // Puts the named background under the battle root in place of the holder.
    void ShowBattleScene(std::string_view name);

    // --- Hits, actions, results, result panel, entry points --------------
    // (CBattleControllerHits/Actions/Results/ResultPanel/Entry.cpp)
    // Fixed texts and names of these steps.
    static constexpr std::string_view kRevealFailedText = "battle: the status visuals failed";
    static constexpr std::string_view kCutActionText = "battle action cut short";
    static constexpr std::string_view kCutHeaderText = "round header cut short";
    static constexpr std::string_view kDuplicateSidesText = "battle: a unit list is kept already for round ";
    static constexpr std::string_view kDroppedActionText = "battle: an action that failed is dropped, round ";
    static constexpr std::string_view kNoSecondListText = "battle: the round's unit lists hold no second list, round ";
    static constexpr std::string_view kBadRoundSlotText = "battle: a round entry names slot ";
    static constexpr std::string_view kNoUnitText = "battle: no unit at ";
    static constexpr std::string_view kNoActionRowText = "battle: an action without action row is dropped, round ";
    static constexpr std::string_view kNoTargetText = "battle: an action without target, round ";
    static constexpr std::string_view kRoundOutOfRangeText = "battle: a round header for round ";
    static constexpr std::string_view kDuplicateRoundText = "battle: a second round header for round ";
    static constexpr std::string_view kRoundValueKeptText = "battle: a value is kept already for round ";
    static constexpr std::string_view kBadResultSlotText = "battle: a result entry names slot ";
    static constexpr std::string_view kNoRowCopyText = "battle: the reward row could not be copied";
    static constexpr std::string_view kRoundLabelSeparator = " ";
    static constexpr std::string_view kNoNoticeText = "0";
    static constexpr std::string_view kLeaveEffectName = "unit_leave";
    static constexpr std::string_view kSecondActionName = "battle";
    static constexpr std::string_view kPendingStateEffectName = "state_burst";
    static constexpr std::string_view kWonBannerSprite = "result_won";
    static constexpr std::string_view kLostBannerSprite = "result_lost";
    static constexpr std::string_view kRewardRowPrefix = "RewardRow";
    static constexpr std::string_view kRewardRowSuffix = "_copy";
    static constexpr std::string_view kRewardPanelName = "Panel";
    static constexpr std::string_view kRewardPlaceholderName = "Placeholder";
    static constexpr std::string_view kRewardAmountName = "Amount";
    static constexpr std::string_view kRewardIconName = "ItemIcon";
    static constexpr std::string_view kRewardBadgeName = "Badge";
    static constexpr std::string_view kBonusSound = "result_bonus";
    static constexpr std::string_view kAutoCloseMethod = "AutoCloseResult";
    static constexpr std::string_view kButtonSpritePrefix = "skill_";
    static constexpr std::string_view kButtonNormalSuffix = "_n";
    static constexpr std::string_view kButtonPressedSuffix = "_p";
    static constexpr std::string_view kButtonHoverSuffix = "_h";
    static constexpr std::int32_t kRoundLabelText = 700001;
    static constexpr std::int32_t kRoundLimit = 101;
    static constexpr std::int32_t kTopLevel = 255;
    static constexpr std::uint8_t kShownRewardItems = 7;
    static constexpr float kRewardRowStep = -125.0f;
    static constexpr std::uint8_t kStatusOnlyEffect = 7;
    // Hit numbers: kind 3, style 1 for a loss and 3 for a gain.
    static constexpr std::int32_t kHitNumberType = 3;
    static constexpr std::int32_t kLossNumberStyle = 1;
    static constexpr std::int32_t kGainNumberStyle = 3;
    // State bits a hit reads: the state mark (2, 0x20), a waiting state
    // reveal (4), charging hits (0x10), deferred hits (0x100), a unit list
    // after the action (0x200).
    static constexpr std::uint32_t kStateMarkFlags = 0x2 | 0x20;
    static constexpr std::uint32_t kStateRevealFlag = 0x4;
    static constexpr std::uint32_t kChargeFlag = 0x10;
    static constexpr std::uint32_t kDeferHitFlag = 0x100;
    static constexpr std::uint32_t kLeavesFlag = 0x200;
    // The statuses whose effects a status-only hit shows, in this order.
    static constexpr std::array<int, 5> kShownStatuses = {5, 6, 7, 9, 11};

    // Hit results (called by the units' scene-object controllers).
    void ApplyLifeChange(int index, std::int32_t change, std::string_view animationName);
    void SetUnitLife(int index, std::int32_t life);
    void PlayUnitHitSound(int index);
    void ApplyStatusHit(int index, std::int32_t amount, std::string_view animationName);
    void ShowStatusEffects(int index, std::int32_t life);
    void RevealPendingState(int index);
    void HideAbsentStatusEffects(int index);

    // Module 10 readers. Each takes its whole record off the reader; false
    // when the record was cut short or unreadable (the rest of the message
    // is then dropped).
    bool ParseActions(CPacketReader& reader);
    bool ParseRoundHeader(CPacketReader& reader);
    bool ParseResult(CPacketReader& reader);
    bool ParseValueUpdate(CPacketReader& reader);
    void ApplyValueUpdate(std::int32_t side, std::int32_t kind, std::uint32_t value);
    void ClearSlotAfterState();
    void ResultArrived();

    // Playback of the head action (called from the frame loop's steps).
    void PlayNextAction();
    void ShowRoundOfAction();
    void ApplyRoundStart(std::int32_t round);
    void ApplyRoundStateBits(std::int32_t round);
    bool StartActionEffect();
    bool StartKeptSide();
    void ApplyAfterStates();
    void ApplyActionValues();
    void LaunchActionAnimations();
    void FinishAction();
    void SetActorGauge(int index, std::int32_t value);
    void SetTargetGauge(int index, std::int32_t value);
    const TTargetResults& GetTargetResults() const noexcept { return targetResults_; }

    // The result panel's reveal and reset.
    // The parts the screen binding finds for the result panel.
    struct TResultPanelParts {
        engine::GameObject* groupA = nullptr;
        std::array<engine::GameObject*, 3> groupAParts{};
        engine::GameObject* groupB = nullptr;
        std::array<engine::GameObject*, 3> groupBParts{};
        engine::Component* listView = nullptr;
        engine::GameObject* listItemObject = nullptr;
        engine::GameObject* statsRoot = nullptr;
        UISlider* statsBar = nullptr;
        std::array<engine::GameObject*, 8> stats{};
        engine::GameObject* bonusRoot = nullptr;
        engine::GameObject* bonus1 = nullptr;
        engine::GameObject* bonus2 = nullptr;
        engine::GameObject* extra = nullptr;
        CImageButton* replayButton = nullptr;
        CImageButton* closeButton = nullptr;
        UISprite* banner = nullptr;
    };
    void SetResultPanelParts(const TResultPanelParts& parts);
    void SetShowResultGroupB(std::int32_t value) noexcept { showResultGroupB_ = value; }
    bool GetOutcomeFlag() const noexcept { return outcomeFlag_; }
    std::uint8_t GetResultFlag() const noexcept { return resultFlag_; }
    std::int32_t GetPendingModule19Value() const noexcept { return pendingModule19Value_; }
    // A module 19 session started the coming battle.
    void MarkModule19Start() noexcept { module19Start_ = 1; }
    std::uint8_t GetModule19Start() const noexcept { return module19Start_; }
    bool IsAutoClose() const noexcept { return autoClose_; }
    const std::vector<TRewardEntry>& GetRewardEntries() const noexcept { return resultList2_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetRewardRows() const noexcept { return resultList4_; }
    void ZeroSideLife(std::int32_t side);
    void PlayTweensForward(engine::GameObject* object);
    void ResetTweens(engine::GameObject* object);
    void RevealResultGroups(UITweener* finished);
    void RevealRewardRows();
    void RevealResultStats(UITweener* finished);
    void RevealResultBonus(UITweener* finished);
    void ShowResultButtons(UITweener* finished);
    void SetAutoClose(bool on);
    void ScheduleAutoClose();
    void AutoCloseResult();
    void ResetResultPanel();

    // Entry points for the battle's neighbours.
    void OnLineupClosed();
    void OnIntroFinished(UITweener* finished);
    void OnActionEffectEnd(std::string_view name);
    void RefreshStatus6Marker(int index);
    void RefreshStatus5Marker(int index);
    void RefreshStatus7Marker(int index);
    void PlayPendingStateEffect(int index);
    void PunchBattleRoot();
    void NoteReadyAsset(std::int32_t kind, std::string_view name);
    // The item displays' name for it: kind 1 keeps a bundle's name, 2 drops it.
    static constexpr std::int32_t kKeepBundle = 1;
    static constexpr std::int32_t kDropBundle = 2;
    void TrackBundleName(std::int32_t kind, std::string_view name) { NoteReadyAsset(kind, name); }
    void ShowHudLabels(bool on);
    void RestoreMusic();
    void ResumePlayPhase();
    void DebugSkip();
    void DebugReplayLog();
    void SetButtonSpritesFromTable12(std::int32_t id, CImageButton& button);
    bool GetSuppressFlag() const noexcept { return suppressFlag_; }
    void SetSuppressFlag(bool on) noexcept { suppressFlag_ = on; }
    void SuppressForWindow(std::string_view windowClassName);
    void SuppressFromLineup() noexcept { suppressFlag_ = true; }
    // A module 21 challenge was sent: a battle is expected (the battle's end clears it).
    void ExpectBattle() noexcept { suppressFlag_ = true; }
    void SuppressFromItemMarks() noexcept { suppressFlag_ = true; }
    void ReleaseFromInput() noexcept { suppressFlag_ = false; }
    void ReleaseOnReset() noexcept { suppressFlag_ = false; }
    const std::vector<std::string>& GetReadyAssetNames() const noexcept { return readyAssets_; }
    const std::vector<std::uint16_t>& GetResultItems() const noexcept { return resultItems_; }

    // Effect group callbacks (completed by the controller's own files)
    // The effect table tells the battle a group ended; so far the key is
    // recorded and logged, nothing waits on it yet.
    void OnEffectGroupEnded(std::string_view key);
    const std::vector<std::string>& GetEndedEffectGroups() const noexcept { return endedEffectGroups_; }
    // The playback speed (speedMode); 2: effects run at double speed.
    std::int32_t GetPlaybackMode() const noexcept { return speedMode_; }
    void SetPlaybackMode(std::int32_t mode) noexcept { speedMode_ = mode; }
    // A unit of type 30008 with hit points left stands on view slots 1 to 5 / 6 to 10.
    bool FirstSideHasUnit30008() const;
    bool SecondSideHasUnit30008() const;
    // End of the effect group callbacks.

    // Figure callbacks: the acting figures' calls into the battle, as lines
    // of the operation's name and arguments, kept while tracing is on (the
    // figures' tests follow them).
    void TraceFigureCalls(bool on) noexcept { traceFigureCalls_ = on; }
    const std::vector<std::string>& GetFigureCalls() const noexcept { return figureCalls_; }
    void ClearFigureCalls() noexcept { figureCalls_.clear(); }
    // Notes a figure callback unless it runs inside another one; the note
    // lasts as long as the returned scope.
    class TFigureCallScope {
    public:
        explicit TFigureCallScope(CBattleController* battle) noexcept : battle_(battle) { ++battle_->figureCallDepth_; }
        ~TFigureCallScope() { --battle_->figureCallDepth_; }
        TFigureCallScope(const TFigureCallScope&) = delete;
        TFigureCallScope& operator=(const TFigureCallScope&) = delete;

    private:
        CBattleController* battle_;
    };
    [[nodiscard]] TFigureCallScope NoteFigureCall(std::string_view name, std::initializer_list<std::string> args);
    static std::string TraceText(float value);
    static std::string TraceText(bool value) { return value ? "true" : "false"; }
    void ShakeRoot();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Hits, actions, results: helpers.
    std::uint8_t ViewSlotOfWire(std::uint8_t wireSlot) const;
    int RoundTextIndex(std::uint8_t slot) const;
    TBattleAction ReadAction(CPacketReader& reader, bool collect);
    void RunShownStatuses(int index);
    void ParseOutcome(CPacketReader& reader);
    void ParseFinalValues(CPacketReader& reader);
    void ParseFinalUnitStates(CPacketReader& reader);
    void ParseLevelProgress(CPacketReader& reader);
    void ParseRewardItems(CPacketReader& reader);
    void ParseRewardList(CPacketReader& reader);
    engine::GameObject* RewardRowFor();
    void FillRewardRow(engine::GameObject* row, const TRewardEntry& entry);
    void ApplyUnit(const TBattleUnit& unit);
    // Places a named effect of the scene builder under the battle root at the
    // unit, in front of it, mirrored on the right side.
    void PlaceEffectAtUnit(std::string_view name, const CBattleUnitView& view);
    static constexpr float kUnitEffectDepth = 5.5f;
    // The bodies of SetPlaybackEnabled, RefreshUnitLook and FadeSceneColor,
    // for the controller's own calls (the public ones also record the call).
    void EndHold(bool resume);
    void ApplyUnitLook(int index, bool keepBright);
    void ApplySceneColor(float r, float g, float b, float a);
    void SecondStep();
    // A battle starts and ends with no held seconds and no pending holds: the
    // watchdog counts each hold of its own battle only.
    void ResetWatchdog() noexcept;
    void BindResultPanel();
    // The phase's step of the frame; false ends the frame.
    bool RunPhase();
    void CloseResult();
    void DestroyAllUnits();
    void RecordMessage(std::uint8_t command, std::string_view record);
    std::string RoundText(std::int32_t round) const;
    // Writes the round label and number for a round; the per-action show
    // writes them only when the round changed.
    void WriteRoundLabel(std::int32_t round);

    // Class-wide: the twelve status handlers, bound at wake-up.
    static std::array<StatusHandler, kStatusCount>& StatusHandlers();

    // Fields in the order of the battle's data model.
    std::array<std::int32_t, kViewCount> wireSlotToView_{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<std::int32_t, kViewCount> viewSlotToHud_{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    engine::Ref<engine::GameObject> battleRoot_;
    engine::Ref<engine::GameObject> sceneHolder_;
    engine::Ref<engine::GameObject> sceneObject_;
    engine::Ref<UISprite> sceneTint_;
    engine::Color sceneColor_{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<CImageButton> skipButton_;
    std::array<std::unique_ptr<CBattleSlotHud>, kViewCount> slotHuds_;
    engine::Ref<UILabel> roundLabel_;
    engine::Ref<UILabel> roundNumberLabel_;
    engine::Ref<engine::GameObject> resultRoot_;
    engine::Ref<engine::GameObject> resultPanel_;
    engine::Ref<engine::GameObject> resultExtra_;
    engine::Ref<engine::GameObject> resultGroupA_;
    engine::Ref<engine::GameObject> resultGroupA1_;
    engine::Ref<engine::GameObject> resultGroupA2_;
    engine::Ref<engine::GameObject> resultGroupA3_;
    engine::Ref<engine::GameObject> resultGroupB_;
    engine::Ref<engine::GameObject> resultGroupB1_;
    engine::Ref<engine::GameObject> resultGroupB2_;
    engine::Ref<engine::GameObject> resultGroupB3_;
    engine::Ref<engine::Component> resultListView_;
    engine::Ref<engine::Component> resultListItem_;
    engine::Ref<engine::GameObject> resultListItemObject_;
    engine::Ref<engine::GameObject> resultStatsRoot_;
    engine::Ref<UISlider> resultStatsBar_;
    std::array<engine::Ref<engine::GameObject>, 8> resultStats_;  // resultStats1 .. resultStats8
    engine::Ref<engine::GameObject> resultBonusRoot_;
    engine::Ref<engine::GameObject> resultBonus1_;
    engine::Ref<engine::GameObject> resultBonus2_;
    std::uint8_t resultFlag_ = 0;
    std::int32_t expAtStart_ = 0;
    std::vector<std::uint16_t> resultItems_;
    std::vector<TRewardEntry> resultList2_;
    std::vector<engine::Ref<engine::GameObject>> resultList3_;  // copies of the reward row
    std::vector<engine::Ref<engine::GameObject>> resultList4_;  // every reward row shown
    engine::Ref<UISprite> resultBanner_;
    engine::Ref<CImageButton> replayButton_;
    engine::Ref<CImageButton> resultCloseButton_;
    engine::Ref<CImageButton> phaseToggleButton_;
    std::array<std::unique_ptr<CBattleUnitView>, kViewCount> unitViews_;
    std::array<TSlotAfterState, kViewCount> slotAfterState_{};
    std::int32_t lastRound_ = 1;
    std::int32_t currentRound_ = 0;
    // The round the round label shows; -1 before any.
    std::int32_t roundLabelRound_ = -1;
    std::vector<std::int32_t> actingViews_;
    std::vector<std::int32_t> targetViews_;
    std::int32_t phase_ = 0;
    std::int32_t speedMode_ = 1;
    std::string lastReadyMessage_;
    std::int32_t idleSeconds_ = 0;
    bool playEnabled_ = true;
    std::int32_t pendingHolds_ = 0;
    bool effectPlaying_ = false;
    bool effectAllowed_ = true;
    std::string actionEffectName_;
    bool resultPending_ = false;
    std::string musicBeforeBattle_;
    std::string roundLabelPrefix_;
    std::int16_t sceneId_ = 0;
    bool resultShown_ = false;
    std::vector<std::string> neededEffectIds_;
    std::vector<std::string> neededEffectNames_;
    std::vector<std::string> neededSoundIds_;
    TActionQueue actionQueue_;
    std::vector<TBattleAction> actionHistory_;
    std::string startSidesText_;
    std::map<std::int32_t, std::int32_t> roundValues1_;
    std::map<std::int32_t, std::int32_t> roundValues2_;
    std::map<std::int32_t, std::int32_t> roundValues3_;
    std::map<std::int32_t, std::string> roundSidesText_;
    std::map<std::int32_t, std::string> actionSidesText_;
    std::string keptSideText_;
    // A round's unit lists as they are applied, copied out of their
    // dictionary into storage kept from round to round.
    std::string roundSidesScratch_;
    std::map<std::int32_t, std::string> roundTexts1_;
    std::map<std::int32_t, std::string> roundTexts2_;
    std::map<std::int32_t, std::string> roundTexts3_;
    std::map<std::int32_t, std::string> roundTexts4_;
    std::vector<std::string> requestedAssets_;
    std::vector<std::string> loadedEffectNames_;
    std::vector<std::string> readyAssets_;
    engine::Ref<engine::GameObject> noticeObject_;
    std::string noticeKey_;
    bool keptSideHasUnits_ = false;
    std::int32_t skipRound_ = 0;
    engine::Ref<engine::GameObject> progressRoot_;
    engine::Ref<UISlider> progressBar_;
    engine::Ref<UILabel> progressLabel_;
    std::int32_t progressValue_ = 0;
    std::int32_t progressMax_ = 0;
    std::int32_t valueA_ = 0;
    std::int32_t valueAStart_ = 0;
    std::int32_t valueAFinal_ = 0;
    std::int32_t progressFinal_ = 0;
    std::int32_t valueC_ = 0;
    std::int32_t valueCStart_ = 0;
    std::int32_t valueB_ = 0;
    std::int32_t valueBStart_ = 0;
    std::int32_t valueBFinal_ = 0;
    std::int32_t valueCFinal_ = 0;
    std::uint8_t battleType_ = 0;
    engine::Ref<engine::GameObject> introRoot_;
    engine::Ref<engine::GameObject> introPartA_;
    engine::Ref<engine::GameObject> introPartB_;
    std::int32_t counterMax_ = 0;
    std::int32_t counterValue_ = 0;
    engine::Ref<engine::GameObject> counterRoot_;
    engine::Ref<UILabel> counterValueLabel_;
    engine::Ref<UILabel> counterMaxLabel_;
    engine::Ref<UILabel> counterSeparator_;
    std::unique_ptr<CBattleUnitView> summonView_;
    std::int32_t playerSide_ = 1;
    bool markBoss_ = false;
    std::int32_t bossTypeId_ = 0;
    engine::Ref<engine::GameObject> gaugeARoot_;
    engine::Ref<UISprite> gaugeAFill_;
    engine::Ref<UILabel> gaugeALabel_;
    engine::Ref<engine::GameObject> gaugeBRoot_;
    engine::Ref<UISprite> gaugeBFill_;
    engine::Ref<UILabel> gaugeBLabel_;
    engine::Ref<engine::GameObject> gaugeBMarker_;
    engine::Ref<UILabel> gaugeBText_;
    bool battleShownFlag_ = false;
    std::int32_t pendingPopupLeft_ = 0;
    std::int32_t pendingPopupRight_ = 0;
    std::int32_t showResultGroupB_ = 0;
    float resultGroupBY_ = 0.0f;
    std::int64_t lastClockSample_ = 0;  // wall clock, Unix milliseconds
    std::uint8_t lastClockSecond_ = 0;
    std::int32_t countdownSeconds_ = 0;
    float countdownLimit_ = 10.0f;
    std::int32_t pendingModule19Value_ = 0;
    std::uint8_t module19Start_ = 0;
    bool resultReceived_ = false;
    bool introDone_ = false;
    std::int16_t currentSceneGroup_ = 0;
    const CDataTable12Row* currentActionRow_ = nullptr;
    TTargetResults targetResults_;
    // Entries of earlier actions' results, filled again by the next action.
    TKeptEntries<TTargetResults> keptTargetResults_;
    // The amounts an action's first animation brings, kept across actions.
    std::vector<std::int32_t> launchAmounts_;
    bool outcomeFlag_ = false;
    bool replaying_ = false;
    std::string messageLog_;
    bool localPlayback_ = false;
    std::string windowAfterBattle_;
    std::vector<std::int32_t> skipTargets_;
    bool autoClose_ = false;
    float autoCloseDelay_ = 1.0f;
    bool suppressFlag_ = false;
    engine::Ref<CLineupPanel> lineupPanel_;

    // The unit views' own bookkeeping.
    std::vector<std::string> kind4Models_;
    engine::Ref<UILabel> leftTotalLabel_;
    engine::Ref<UISprite> leftTotalBar_;
    engine::Ref<UILabel> rightTotalLabel_;
    engine::Ref<UISprite> rightTotalBar_;
    engine::Ref<UILabel> bossNameLabel_;
    std::uint8_t busyFlag_ = 0;
    bool lineupAccepted_ = false;
    std::string battleSoundName_;
    std::uint8_t startFlag_ = 0;
    bool startRequested_ = false;
    // Effect group callbacks' state.
    std::vector<std::string> endedEffectGroups_;
    std::int32_t playbackMode_ = 0;
    // Figure callbacks' trace.
    bool traceFigureCalls_ = false;
    int figureCallDepth_ = 0;
    std::vector<std::string> figureCalls_;
};
