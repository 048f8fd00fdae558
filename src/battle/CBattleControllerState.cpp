// The battle controller's state: wake-up, the status handler table, the
// playback hold, the unit bookkeeping, the phases and the frame loop.

#include "battle/CBattleController.h"
#include "battle/CBattleLog.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "data/tables/CDataTable12.h"
#include "player/CPlayerInfo.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CItemRow.h"
#include "engine/objects/ResetRegistry.h"
#include "battle/figures/CSceneObjectController.h"
#include "assets/CAccountSettings.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/Transform.h"
#include "guide/CGuideController.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/module17/CModule17Window.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "services/TextPlaceholders.h"
#include "data/CTextManager.h"

namespace {

// Where the summed amounts of the last action rise, left and right side.
constexpr float kPopupLeftX = -225.0f;
// Left and right popups share one height and differ only in x. EndHold spawns them.
constexpr float kPopupRightX = 208.0f;
constexpr float kPopupY = 114.5f;
constexpr std::int32_t kPopupKind = 1;
constexpr std::int32_t kPopupStyle = 2;
// Compared with ItemType, which is the group field of an item row and not the id of a single item.
constexpr std::uint16_t kLiveCheckType = 30008;
// Text with a placeholder for the unit's level, which StoreUnit appends to a boss's name.
constexpr std::int32_t kBossLevelText = 1000018;
constexpr float kBannerSeconds = 0.25f;
constexpr std::string_view kWatchdogText = "battle: a hold ran out; playback goes on";
// Text put in front of the name by StoreUnit when the unit is a boss and markBoss_ is set.
constexpr std::int32_t kSecondMarkText = 700022;

// One table for the whole program, indexed by status number. Each Awake rewrites all entries, so
// the controller that woke last receives the calls.
std::array<CBattleController::StatusHandler, CBattleController::kStatusCount> gStatusHandlers;

}  // namespace

// The table is static and outlives its controllers, so the reset empties it here. The entries stay
// empty until the next BindStatusHandlers.
ENGINE_RESET_HOOK("battle status handlers", [] { gStatusHandlers = {}; })

std::array<CBattleController::StatusHandler, CBattleController::kStatusCount>& CBattleController::StatusHandlers() {
    return gStatusHandlers;
}

void CBattleController::Awake() {
    lineupPanel_ = CCommonUtil::GetOrAddComponent<CLineupPanel>(gameObject());
    // Only a controller on the hub's own game object registers itself, so one placed on another
    // object does not take over the hub's slot.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::BattleController, this);
    BindStatusHandlers();
}

// Fills the table with one closure per status, each keeping its own status number. Unit and view
// are looked up at call time, so a handler reaches the unit now in the slot even if it was stored
// after binding. Entry 3 called with (2, true) runs OnStatus3(true) on view 2.
void CBattleController::BindStatusHandlers() {
    // The handlers hold the controller weakly: a table that outlives its
    // controller does nothing.
    engine::Ref<CBattleController> self(this);
    for (int status = 0; status < kStatusCount; ++status) {
        gStatusHandlers[static_cast<std::size_t>(status)] = [self, status](int index, bool on) {
            CBattleController* controller = self.get();
            // HasUnit covers both the range and the empty slot, so view can be used below without
            // another test.
            if (!controller || !controller->HasUnit(index)) return;
            CBattleUnitView* view = controller->GetUnitView(index);
            switch (status) {
            case 0:
                // Status 0 is drawn by the slot HUD and not by the view, and a unit may have no
                // HUD.
                if (CBattleSlotHud* hud = view->GetSlotHud()) hud->OnStatus0(on);
                break;
            case 1: view->OnStatus1(on); break;
            case 2: view->OnStatus2(on); break;
            case 3: view->OnStatus3(on); break;
            case 4: view->OnStatus4(on); break;
            case 5: view->OnStatus5(on); break;
            case 6: view->OnStatus6(on); break;
            case 7: view->OnStatus7(on); break;
            case 8: view->OnStatus8(on); break;
            case 9: view->OnStatus9(on); break;
            case 10: view->OnStatus10(on); break;
            case 11: view->OnStatus11(on); break;
            default: break;
            }
        };
    }
}

// A null row gives 0, so callers can pass GetItemRow() straight in. 0 equals none of the types
// tested in this code.
std::uint16_t CBattleController::ItemType(const CItemRow* row) noexcept { return row ? row->Data().group : 0; }

// Returns the row's item class, and 0 for a null row.
std::uint8_t CBattleController::LookFlag(const CItemRow* row) noexcept { return row ? row->Data().itemClass : 0; }

// The index starts at 0, unlike the viewSlot of a TBattleUnit, which starts at 1.
bool CBattleController::HasUnit(int index) const {
    return index >= 0 && index < kViewCount && unitViews_[static_cast<std::size_t>(index)] != nullptr;
}

void CBattleController::SetLineupPanel(CLineupPanel* panel) { lineupPanel_ = panel; }

// Always returns a valid reference. An index out of range gets a shared empty state, so the caller
// needs no null test but cannot tell the two cases apart.
const TSlotAfterState& CBattleController::GetSlotAfterState(int index) const {
    static const TSlotAfterState kNone{};
    if (index < 0 || index >= kViewCount) return kNone;
    return slotAfterState_[static_cast<std::size_t>(index)];
}

CBattleSlotHud* CBattleController::GetSlotHud(int index) const {
    // Callers may pass a HUD number minus one without a test of their own: a number of 0 becomes
    // -1 and gives null.
    if (index < 0 || index >= kViewCount) return nullptr;
    return slotHuds_[static_cast<std::size_t>(index)].get();
}

namespace {

// Looks at the five views from first on: 0 to 4 for side one, 5 to 9 for side two. Empty slots are
// passed over, and a unit counts only with hit points above 0.
bool SideHasLive30008(const std::array<std::unique_ptr<CBattleUnitView>, CBattleController::kViewCount>& views,
                      int first) {
    for (int index = first; index < first + 5; ++index) {
        const CBattleUnitView* view = views[static_cast<std::size_t>(index)].get();
        if (view && CBattleController::ItemType(view->GetItemRow()) == kLiveCheckType && view->GetHp() > 0)
            return true;
    }
    return false;
}

}  // namespace

bool CBattleController::SideOneHasLive30008() const { return SideHasLive30008(unitViews_, 0); }
bool CBattleController::SideTwoHasLive30008() const { return SideHasLive30008(unitViews_, 5); }

// Notes the call and passes it to EndHold. The watchdog in SecondStep also resumes through here,
// so its resumes are noted too.
void CBattleController::SetPlaybackEnabled(bool resume) {
    const auto note = NoteFigureCall("SetPlaybackEnabled", {TraceText(resume)});
    EndHold(resume);
}

// Holds are counted, and playback resumes only when the last one ends. With two pending, the first
// call with true lowers the count to 1 and returns, and the second reaches 0 and goes on. A call
// with false leaves the count alone and switches playback off if none is pending.
void CBattleController::EndHold(bool resume) {
    try {
        if (resume) {
            --pendingHolds_;
            // Done for each hold that ends, even while others are still pending.
            for (auto& view : unitViews_)
                if (view) view->RestoreBodyRotation();
        }
        if (pendingHolds_ > 0) return;
        if (engine::GameObject* notice = noticeObject_.get(); notice && notice->activeSelf() && resume)
            notice->SetActive(false);
        playEnabled_ = resume;
        if (resume) {
            ApplySceneColor(1.0f, 1.0f, 1.0f, 1.0f);
            // The watchdog counts seconds without playback, so it starts from zero for the next
            // hold.
            idleSeconds_ = 0;
        }
        CManagerHub* hub = AppGlobals::GetHub();
        CFloatingNumberLayer* popups = hub ? hub->GetFloatingNumberLayer() : nullptr;
        // Amounts gathered during the action are shown now, whichever way resume is set. Zero
        // means there is nothing to show.
        if (pendingPopupLeft_ != 0 && popups) popups->Spawn(pendingPopupLeft_, kPopupKind, kPopupStyle, kPopupLeftX, kPopupY);
        if (pendingPopupRight_ != 0 && popups)
            popups->Spawn(pendingPopupRight_, kPopupKind, kPopupStyle, kPopupRightX, kPopupY);
        // Cleared even when there was no popup layer, so an old amount is not shown after a later
        // action.
        pendingPopupLeft_ = 0;
        pendingPopupRight_ = 0;
        // After a row of type 17 the status effects of all slots are gone over again.
        if (currentActionRow_ && ActionRowOf(*currentActionRow_).rowType == 17) RefreshAllSlotStatus();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Notes the call around ApplyUnitLook. StoreUnit uses ApplyUnitLook directly and leaves no note.
void CBattleController::RefreshUnitLook(int index, bool keepBright) {
    const auto note = NoteFigureCall("RefreshUnitLook", {std::to_string(index), TraceText(keepBright)});
    ApplyUnitLook(index, keepBright);
}

// Derives body alpha and highlight from the unit's flags. With keepBright the call may dim the
// body or switch the highlight on, but it does not undo either. Without it both are set outright.
// Flags 0x48 with no status bits and keepBright false give alpha 1 and the highlight on.
void CBattleController::ApplyUnitLook(int index, bool keepBright) {
    if (index < 0 || index >= kViewCount) return;
    CBattleUnitView* view = GetUnitView(index);
    if (!view) return;
    const std::uint32_t state = view->GetStateFlags();
    // Either source is enough: bit 0x80 of the state flags or bit 0x10 of the status bits.
    const bool dimmed = (state & 0x80u) != 0 || (view->GetStatusBits() & 0x10u) != 0;
    if (dimmed)
        view->SetBodyAlpha(0.5f);
    else if (!keepBright)
        view->SetBodyAlpha(1.0f);
    // Units of item type 8 get the alpha above but no highlight change.
    if (ItemType(view->GetItemRow()) == 8) return;
    engine::GameObject* unit = view->GetUnitObject();
    auto* soc = unit ? unit->GetComponent<CSceneObjectController>() : nullptr;
    if (!soc) return;
    const bool lit = (state & 0x8u) != 0 || (state & 0x40u) != 0;
    if (!keepBright)
        soc->SetHighlight(lit);
    else if (lit)
        soc->SetHighlight(true);
}

// Builds the view for one unit and ties it to its HUD. viewSlot counts from 1, so slot 6 becomes
// index 5, the first place of side two. A slot out of range is logged and the unit is dropped.
void CBattleController::StoreUnit(const TBattleUnit& unit) {
    const int s = unit.viewSlot - 1;
    if (s < 0 || s >= kViewCount) {
        CScreenLogger::Log(std::string(kBadSlotText) + std::to_string(unit.viewSlot));
        return;
    }
    SetUnitView(s, std::make_unique<CBattleUnitView>(unit));
    CBattleUnitView* view = GetUnitView(s);
    // View places and HUD places differ, and this map holds the HUD number, counted from 1. A
    // number without a HUD gives null, and the unit then goes on without one.
    const std::int32_t h = viewSlotToHud_[static_cast<std::size_t>(s)];
    CBattleSlotHud* hud = GetSlotHud(h - 1);
    // A HUD that already has a view is not bound again. DestroyAllUnits unbinds the HUDs, so units
    // stored after it can take them.
    if (hud && !hud->GetUnitView()) {
        hud->BindUnitView(view);
        hud->Refresh();
    }
    view->SetSlotHud(hud);
    // The type alone is not enough: the same type on HUDs 1 to 5 is an ordinary unit, since the
    // boss stands on the second side.
    const bool boss = bossTypeId_ == unit.typeId && h > 5;
    view->SetBoss(boss);
    view->SetBossInBossMode(markBoss_ ? boss : false);
    if (view->IsBoss())
        view->SetNameText(view->GetNameText() +
                          FillPlaceholders(CTextManager::GetText(kBossLevelText), {std::to_string(unit.level)}));
    // Runs after the level was appended, so the finished name reads mark, name, level.
    if (view->IsBossInBossMode()) view->SetNameText(CTextManager::GetText(kSecondMarkText) + view->GetNameText());
    if (hud) hud->SetVisible(true);
    // Needs the view already stored under s, because it looks the unit up by index.
    ApplyUnitLook(s, false);
    if (hud) hud->OnStatus0(false);
}

// Entering phase 5 with rounds still unplayed first jumps to the final state. With lastRound_ 8
// and currentRound_ 3, the round becomes 7 and stored texts from round 7 on are applied. Code that
// assigns phase_ directly skips this step.
void CBattleController::SetPhase(std::int32_t phase) {
    phase_ = phase;
    if (phase == 5 && lastRound_ > 0 && currentRound_ < lastRound_) {
        currentRound_ = lastRound_ - 1;
        JumpToFinalState();
    }
}

// Runs once per frame: the clock step first, then the phase, then HUDs and views. The two halves
// have separate try blocks, so an error in the once-a-second work does not stop playback.
void CBattleController::Update() {
    // Hidden, the battle waits for its root to be set (which wakes it) or
    // switched on (a scene change).
    if (!IsBattleShown()) {
        SleepUpdate(engine::kWakeOnScene);
        return;
    }
    try {
        const std::int64_t now = engine::DateTime::UtcNowUnixMilliseconds();
        lastClockSample_ = now;
        // Second of the minute, 0 to 59: 125400 ms gives 125 and then 5. Adding 60 before the
        // second remainder keeps the result from going negative for times before 1970.
        const auto second = static_cast<std::uint8_t>(((now / 1000) % 60 + 60) % 60);
        // SecondStep follows changes of the clock second, so a long frame that spans several
        // seconds counts as one step.
        if (second != lastClockSecond_) {
            lastClockSecond_ = second;
            SecondStep();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        // False means phase 1 has just ended, and HUDs and views wait for the next frame.
        if (!RunPhase()) return;
        for (auto& hud : slotHuds_)
            if (hud && hud->GetUnitView()) hud->UpdateTrailingFill();
        for (auto& view : unitViews_)
            if (view) view->Update();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Forgets all pending holds along with the idle time. playEnabled_ is left as it is, so this alone
// does not resume playback.
void CBattleController::ResetWatchdog() noexcept {
    idleSeconds_ = 0;
    pendingHolds_ = 0;
}

void CBattleController::SecondStep() {
    // Counts up to the limit before the skip button is offered. With a limit of 2.5 the counter
    // goes to 3 in three steps, and the fourth step shows the button.
    if (static_cast<float>(countdownSeconds_) < countdownLimit_) {
        ++countdownSeconds_;
    } else {
        if (CImageButton* skip = skipButton_.get(); skip && !skip->gameObject()->activeSelf())
            skip->gameObject()->SetActive(true);
        // Comes after the button is switched on, because CheckAutoSkip acts only while the button
        // is active.
        CheckAutoSkip();
    }
    // The watchdog: a hold that no animation ends is ended here after about
    // ten seconds of the wall clock.
    if (!playEnabled_) {
        if (idleSeconds_ <= 9) {
            ++idleSeconds_;
        } else {
            idleSeconds_ = 0;
            // EndHold lowers the count by one. Setting it to 1 first makes that reach 0, however
            // many holds were still open.
            pendingHolds_ = 1;
            CScreenLogger::Log(kWatchdogText);
            SetPlaybackEnabled(true);
        }
    }
}

// Does the work of the current phase for one frame. Playing phases act only while playEnabled_ is
// set, so an open hold stops them without a change of phase. Phases without a case, such as 4 and
// 6, do nothing here.
bool CBattleController::RunPhase() {
    switch (phase_) {
    case 1:
        if (CImageButton* toggle = phaseToggleButton_.get(); toggle && toggle->IsSelected()) {
            phase_ = 4;
            return false;
        }
        break;
    case 2:
        if (introDone_ && playEnabled_) PlayStep();
        break;
    case 5:
        // The result waits for the last action to leave the queue and for its hold to end. The
        // call repeats each frame, and an already active panel makes it return early.
        if (actionQueue_.empty() && playEnabled_) ShowResultPanel();
        break;
    case 7:
        if (playEnabled_) ReplayStep();
        break;
    case 8:
        // Phase 8 is set by CloseResult. The test for an active panel keeps the hiding from
        // repeating every frame.
        if (engine::GameObject* panel = resultPanel_.get(); panel && panel->activeSelf()) HideResultPanel();
        break;
    case 10:
        if (playEnabled_) ApplyStoredSide();
        break;
    default: break;
    }
    return true;
}

// Presses skip for the player in auto mode. It runs again each second, so a skip that SkipToEnd
// turned down is tried again later.
void CBattleController::CheckAutoSkip() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr;
    const CAccountSettings* settings = module19 ? module19->GetData() : nullptr;
    CImageButton* skip = skipButton_.get();
    if (settings && settings->IsAutoMode() && skip && skip->gameObject()->activeSelf()) HandlePlayButton(kButtonSkip);
}

void CBattleController::PlayStep() {
    if (!actionQueue_.empty()) {
        PlayNextAction();
        return;
    }
    // The queue has run dry: phase 4 waits, unless a result is pending. That case goes through
    // SetPhase so the jump over unplayed rounds can happen.
    phase_ = 4;
    if (resultPending_) SetPhase(5);
}

void CBattleController::ReplayStep() {
    if (!actionQueue_.empty()) {
        PlayNextAction();
        return;
    }
    // A replay has its result already, so it goes straight to phase 5 without looking at
    // resultPending_.
    SetPhase(5);
}

// Applies the unit list kept from an earlier read, then returns to the phase that was playing: 7
// in a replay, 2 otherwise.
void CBattleController::ApplyStoredSide() {
    if (!keptSideText_.empty()) {
        // Moved into a local, so the field is free while ParseSide runs and the text lasts as long
        // as its reader.
        const std::string text = std::move(keptSideText_);
        CPacketReader reader(text, 0);
        ParseSide(reader, true);
    }
    // A moved-from string has no guaranteed content, so it is emptied outright.
    keptSideText_.clear();
    phase_ = replaying_ ? 7 : 2;
}

void CBattleController::ShowResultPanel() {
    try {
        engine::GameObject* panel = resultPanel_.get();
        if (panel && panel->activeSelf()) return;
        // outcomeFlag_ picks the side: 2 when it is set, 1 when not.
        ZeroSideLife(outcomeFlag_ ? 2 : 1);
        CBattleLog::Result(*this);
        if (!panel) return;
        panel->SetActive(true);
        UISprite* banner = resultBanner_.get();
        if (!banner) return;
        engine::Transform* t = banner->transform();
        // Read before the banner is moved away, since it is where the slide has to end.
        const engine::Vector3 home = t->localPosition();
        t->set_localPosition(engine::Vector3(-800.0f, home.y, 0.0f));
        TweenPosition* tween = TweenPosition::Begin(banner->gameObject(), kBannerSeconds, home);
        // The start is set outright to the same point at x -800, so the slide does not depend on
        // what Begin took as its start.
        tween->from = engine::Vector3(-800.0f, home.y, 0.0f);
        engine::Ref<CBattleController> self2(this);
        tween->onFinished = [self2](UITweener* finished) {
            if (CBattleController* c = self2.get()) c->RevealResultGroups(finished);
        };
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::HideResultPanel() {
    try {
        ResetResultPanel();
        if (engine::GameObject* panel = resultPanel_.get()) panel->SetActive(false);
        if (CImageButton* b = replayButton_.get()) b->gameObject()->SetActive(false);
        if (CImageButton* b = resultCloseButton_.get()) b->gameObject()->SetActive(false);
        if (engine::GameObject* extra = resultExtra_.get()) extra->SetActive(false);
        // From here CloseResult returns at once until a result is shown again.
        resultShown_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Brings units and totals to where the battle ends without playing the actions between. It applies
// stored unit lists first, then overwrites hit points and values with the final ones. Both
// SetPhase and SkipToEnd use it.
void CBattleController::JumpToFinalState() {
    try {
        for (const auto& [round, text] : roundSidesText_) {
            // Rounds already behind and the one in skipRound_ are left out.
            if (round < currentRound_ || round == skipRound_) continue;
            CPacketReader reader(text, 0);
            ParseSide(reader, true);
            // Each text holds two lists in a row. The second is read with false and kept as text,
            // and every further round replaces it, so the last one visited remains.
            keptSideText_ = ParseSide(reader, false).value_or(std::string());
        }
        // A text of one character or less counts as no list. The longest action text from the
        // current round on is taken then, and of equal lengths the first one visited stays.
        if (keptSideText_.size() <= 1) {
            for (const auto& [key, text] : actionSidesText_)
                if (key >= currentRound_ && text.size() > keptSideText_.size()) keptSideText_ = text;
            // With nothing queued there is no last action whose unit list
            // is still to come: the kept text stays.
            if (!actionQueue_.empty() && keptSideText_ == actionQueue_.back().afterSideText) keptSideText_.clear();
        }
        if (keptSideText_.size() > 1) {
            const std::string text = std::move(keptSideText_);
            CPacketReader reader(text, 0);
            ParseSide(reader, true);
            keptSideText_.clear();
        }
        for (int index = 0; index < kViewCount; ++index) {
            CBattleUnitView* view = GetUnitView(index);
            if (!view) continue;
            view->ClearStatusEffects();
            // Runs after the lists were applied, because they may have put other units into the
            // slots.
            const TSlotAfterState& after = slotAfterState_[static_cast<std::size_t>(index)];
            view->SetHp(after.first);
            view->SetValue2(after.second);
        }
        // Amounts from skipped actions must not rise when the next hold ends.
        pendingPopupLeft_ = 0;
        pendingPopupRight_ = 0;
        valueA_ = valueAFinal_;
        // Goes through the setter so that bar and label follow the value.
        SetProgressValue(progressFinal_);
        valueB_ = valueBFinal_;
        valueC_ = valueCFinal_;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Skips only with a live link, a received result, no earlier skip and at least three queued
// actions. Otherwise playback goes on as it was.
void CBattleController::SkipToEnd() {
    skipTargets_.clear();
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection || !connection->IsConnected()) {
        // An empty message lets the connection report the lost link.
        if (connection) connection->SendPacketDefault(std::string_view());
        return;
    }
    if (!resultReceived_ || speedMode_ == 3) return;
    if (actionQueue_.size() < 3) return;
    if (CImageButton* skip = skipButton_.get()) skip->SetSelected(true);
    // Set directly and not through EndHold, so no notice, fade or popup step runs here.
    playEnabled_ = true;
    // Mode 3 marks the skip as done, and the test above refuses a second one.
    speedMode_ = 3;
    JumpToFinalState();
    effectPlaying_ = false;
    effectAllowed_ = true;
    // The last action stays queued and still plays on top of the final state. After it the phase
    // step finds the queue empty and moves on.
    actionQueue_.keep_last();
}

void CBattleController::HandlePlayButton(std::int32_t id) {
    // Cleared for each of these buttons. SkipToEnd selects it again only if the skip is accepted.
    if (CImageButton* skip = skipButton_.get()) skip->SetSelected(false);
    switch (id) {
    case kButtonSpeed1:
        // The choice is sent only when the mode changes, so repeated clicks send nothing.
        if (speedMode_ != 1) {
            speedMode_ = 1;
            SendChoice(1);
        }
        break;
    case kButtonSpeed2:
        if (speedMode_ != 2) {
            speedMode_ = 2;
            SendChoice(2);
        }
        break;
    case kButtonSkip: SkipToEnd(); break;
    default: break;
    }
}

// Common entry for the image buttons and the close area. Phase 6 accepts only skip, phase 5 only
// close and replay, and the other phases take the full list below.
void CBattleController::ButtonClicked(std::int32_t id) {
    try {
        if (phase_ == 6) {
            if (id == kButtonSkip) HandlePlayButton(id);
            return;
        }
        if (phase_ == 5) {
            if (id == kButtonClose) CloseResult();
            else if (id == kButtonReplay) Replay();
            return;
        }
        switch (id) {
        case kButtonSpeed1:
        case kButtonSpeed2:
        case kButtonSkip: HandlePlayButton(id); break;
        case kButtonPhaseToggle:
            // Only flips the state. RunPhase reads it in phase 1 and moves on while it is
            // selected.
            if (CImageButton* toggle = phaseToggleButton_.get()) toggle->SetSelected(!toggle->IsSelected());
            break;
        case kButtonClose: CloseResult(); break;
        case kButtonReplay: Replay(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Refreshes the game state and hands the close to the reward step: the item queue when
// outcomeFlag_ is clear, the module 17 window when it is set. resultShown_ guards against a close
// before the result is up.
void CBattleController::CloseResult() {
    if (!resultShown_) return;
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    CItemGainQueue* queue = CItemGainQueue::Find();
    // Read before Begin, which may change what is still pending.
    const bool pending = queue && queue->HasPending();
    // The reward windows hand the close on: the battle ends as they finish.
    engine::Ref<CBattleController> self(this);
    auto afterRewards = [self] {
        if (CBattleController* battle = self.get()) battle->AfterRewards();
    };
    CModule17Window* window = CModule17Window::Find();
    // Set before the hand-over: a finish that runs at once ends the battle
    // (phase 1), which the closing phase must not overwrite.
    phase_ = 8;
    if (!outcomeFlag_ && queue) {
        queue->OnFinished = std::move(afterRewards);
        queue->Begin(1);
    } else if (outcomeFlag_ && window) {
        window->OpenFor(std::move(afterRewards), true);
    } else {
        // Without the part that would hand the close on, the battle ends here.
        afterRewards();
    }
    const bool available = window && window->IsAvailable() >= 1;
    // The guide is continued from here only when no reward window is available, nothing was
    // pending, and the battle type is neither 2 nor 4.
    if (!available && !pending && battleType_ != 2 && battleType_ != 4) {
        CManagerHub* hub = AppGlobals::GetHub();
        if (CGuideController* guide = hub ? hub->GetGuideController() : nullptr)
            if ((guide->GetMode() == 4 || guide->GetMode() == 5) && guide->IsContinueHeld()) guide->ContinueOrFinish();
    }
}

// Plays the battle again from the recorded actions and the stored starting sides. Allowed only in
// phase 5, which shows its result once the queue has emptied, so the history is not mixed with
// unplayed actions.
void CBattleController::Replay() {
    if (phase_ != 5) return;
    HideResultPanel();
    actionQueue_.append(actionHistory_.begin(), actionHistory_.end());
    valueA_ = valueAStart_;
    SetProgressValue(0);
    valueB_ = valueBStart_;
    valueC_ = 0;
    currentRound_ = 0;
    // Also clears mode 3, so a replay can be skipped again. No choice is sent for this change.
    speedMode_ = 1;
    phase_ = 7;
    // The old units go before the starting sides are read, which frees the HUDs for the new ones.
    DestroyAllUnits();
    CPacketReader reader(startSidesText_, 0);
    ParseSide(reader, true);
    // The second list is kept as text for later, and a missing one becomes an empty string.
    keptSideText_ = ParseSide(reader, false).value_or(std::string());
    if (CImageButton* skip = skipButton_.get()) {
        skip->gameObject()->SetActive(true);
        skip->SetSelected(false);
    }
    // Makes ApplyStoredSide return to phase 7 instead of phase 2.
    replaying_ = true;
}

// Unbinds the HUDs before any view is destroyed, so no HUD is left pointing at a view that is
// gone.
void CBattleController::DestroyAllUnits() {
    for (auto& hud : slotHuds_)
        if (hud && hud->GetUnitView()) {
            hud->ClearItemIcon();
            hud->Unbind();
        }
    for (auto& view : unitViews_) {
        if (!view) continue;
        view->SetSlotHud(nullptr);
        view->SetMarker(false, false);
        view->Destroy();
        // Empties the slot, so HasUnit gives false and the status handlers pass it over.
        view.reset();
    }
}

// Visits every index without testing for a unit, so HideAbsentStatusEffects is also called for
// empty slots.
void CBattleController::RefreshAllSlotStatus() {
    for (int index = 0; index < kViewCount; ++index) HideAbsentStatusEffects(index);
}
