// The module 19 window's panel switches and the timed steps around them:
// the four panel kinds, the closing family, the transition that holds one
// follow-up action, the result and result-lines presentations with the
// menu's return after them, and the tween sets they play and reset.

#include "assets/CAccountSettings.h"
#include "assets/CDownloadManager.h"
#include "battle/CItemNoticePanel.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable40.h"
#include "services/CCommonUtil.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/main/CFeatureEntryButton.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19PipPopup.h"
#include "screens/module19/Module19WindowChildren.h"
#include "screens/player/CSessionInfoWindow.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CPrefabSpawner.h"

using module19_window::ObjectOf;
using module19_window::RequireController;
using module19_window::Required;
using module19_window::ShowPart;

namespace {

// Shows and hides the window's button sets and runs its presentations as chains of delayed calls.
// A result enters through OnResultArrived and reaches ShowResult directly or by way of
// PlayTransitionThen, which keeps one action in pendingAction_ until EndTransition hands it to
// RunAction. The result presentations end in ReopenMenu, and the end presentation in HideSubPanels
// ends in a refresh request. panelMode_ is raised while a presentation runs and makes
// OnResultArrived stop early. The closing methods hide the pieces and rewind their tweens so that
// the next run starts afresh.
CMainWindow* Module19HubMainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

// A missing hub or main window is passed over, so the callers need no check of their own.
void Module19SetMenuVisible(bool shown) {
    if (CMainWindow* main = Module19HubMainWindow()) main->SetMenuVisible(shown);
}

std::uint8_t Module19GroupKind(std::int32_t groupId) {
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    // Without the table the kind is 0, which matches none of the special cases below and is
    // treated as an ordinary group.
    return table21 ? table21->Lookup(groupId) : 0;
}

// The entry that follows one in its group: the controller's linking entry,
// the same id when it knows none.
std::int32_t Module19NextEntry(const CModule19Controller& controller, std::int32_t entryId) {
    // Both variables are filled by the call and start at 0, so an untouched value reads as no
    // link. Callers compare the result with the id they passed in: equal means that no next entry
    // exists.
    std::int32_t next = 0;
    std::int32_t group = 0;
    controller.FindLinkingEntry(entryId, next, group);
    return next == 0 ? entryId : next;
}

}  // namespace

// Kinds 1 and 2 show and hide the entry buttons, 3 adds the buttons used after a result, and 4
// shows the end buttons. Kind 3 hides nothing, so the result methods call kind 2 first. Other
// kinds, and a window without a root, change nothing.
void CModule19Window::ShowPanel(std::int32_t kind) {
    if (!GetRoot()) return;
    switch (kind) {
        case 1:
            ShowEntryButtons();
            break;
        case 2:
            HideEntryButtons();
            break;
        case 3:
            ShowPart(markButtonA_, true);
            ShowPart(stopAutoButton_, true);
            ShowPart(continueButton_, true);
            ShowPart(badgeButton_, true);
            break;
        case 4:
            ShowEndButtons();
            break;
        default:
            break;
    }
}

// Start, group view and again go through Required, while the mark and session info buttons go
// through ShowPart.
void CModule19Window::HideEntryButtons() {
    Required(startButton_.get(), kStartButtonName).gameObject()->SetActive(false);
    Required(groupViewButton_.get(), kGroupViewButtonName).gameObject()->SetActive(false);
    ShowPart(markButtonB_, false);
    ShowPart(sessionInfoButton_, false);
    Required(againButton_.get(), kAgainButtonName).gameObject()->SetActive(false);
}

void CModule19Window::ShowEntryButtons() {
    SetEntryButtonsShown(true);
    Required(startButton_.get(), kStartButtonName).gameObject()->SetActive(true);
    Required(groupViewButton_.get(), kGroupViewButtonName).gameObject()->SetActive(true);
    ShowPart(markButtonB_, true);
    UpdateSessionInfoButton(true);
    const std::uint8_t kind = Module19GroupKind(groupId_);
    // The again button is decided just for a complete entry outside kinds 4 and 5, and it shows
    // when a different entry follows. In other cases its state is left as it was.
    if (currentProgress_ == TModule19Entry::kComplete && kind != 4 && kind != 5)
        Required(againButton_.get(), kAgainButtonName)
            .gameObject()
            ->SetActive(Module19NextEntry(RequireController(), entryId_) != entryId_);
}

void CModule19Window::ShowEndButtons() {
    engine::GameObject* next = nextGroup_.get();
    if (!next) return;
    next->SetActive(true);
    const std::int32_t nextId = Module19NextEntry(RequireController(), entryId_);
    engine::GameObject& nextButton = *Required(nextButton_.get(), kNextButtonName).gameObject();
    switch (Module19GroupKind(groupId_)) {
        case 4:
            // For kind 4 the next entry must also be within the player's reach. Exactly one of the
            // two buttons then shows: the next button when it is reached, the link button when it
            // is not.
            if (nextId != entryId_) {
                const CDataTable40* table40 = CTableRegistry::GetTable40();
                const CDataTable40Row* row = table40 ? table40->GetRowByKeyA(nextId) : nullptr;
                if (row) {
                    nextButton.SetActive(CDataTable40::IsReachedByPlayer(row->Data()));
                    ShowPart(nextLinkButton_, !nextButton.activeSelf());
                } else {
                    nextButton.SetActive(false);
                }
            }
            break;
        case 5:
            nextButton.SetActive(false);
            break;
        default:
            nextButton.SetActive(nextId != entryId_);
            break;
    }
    // The special group gets no close button; every other group does.
    Required(endCloseButton_.get(), kEndCloseButtonName)
        .gameObject()
        ->SetActive(groupId_ != kSpecialGroupId);
}

void CModule19Window::HideOverlayPanels() {
    SetEntryButtonsShown(false);
    HideEntryButtons();
}

// Hides the buttons that ShowPanel(3) adds, ends panel mode, closes a visible result and finally
// brings the menu back.
void CModule19Window::CloseAllPanels() {
    SetMenuShown(false);
    Required(continueButton_.get(), kContinueButtonName).gameObject()->SetActive(false);
    Required(stopAutoButton_.get(), kStopAutoButtonName).gameObject()->SetActive(false);
    Required(markButtonA_.get(), kMarkButtonAName).gameObject()->SetActive(false);
    ShowPart(badgeButton_, false);
    SetPanelMode(false);
    // The check matters because CloseResultGroup can bring the entry buttons back through
    // ShowPanel(1), which should not happen when no result was open.
    if (engine::GameObject* result = resultGroup_.get(); result && result->activeSelf())
        CloseResultGroup();
    Module19SetMenuVisible(true);
}

void CModule19Window::CloseResultGroup() {
    Required(resultGroup_.get(), kResultGroupName).SetActive(false);
    // Rewound after hiding, so the jump to the start values is not seen and the next ShowResult
    // plays from the beginning.
    for (const TObjectRef& piece : resultPieces_) ResetTweens(piece.get());
    if (CItemNoticePanel* panel = resultPanel_.get()) {
        panel->HideAndReset();
        panel->ShowLabels(false);
        panel->Clear();
    }
    CModule19Controller& controller = RequireController();
    controller.GetNotice().Release();
    // While the end panel is up and the state byte is set, the entry buttons stay hidden;
    // otherwise they would appear on top of the end presentation.
    if (engine::GameObject* end = endPanel_.get();
        end && end->activeSelf() && controller.GetStateByte())
        return;
    ShowPanel(1);
}

// Starts the end presentation: clears the overlays, picks one of two banners, plays the tweens and
// the sound, and schedules the refresh request. It does nothing while the state byte is clear, so
// callers may call it without testing first.
void CModule19Window::HideSubPanels() {
    CModule19Controller& controller = RequireController();
    if (!controller.GetStateByte()) return;
    controller.ClearCompletionShown();
    HideOverlayPanels();
    SetSidePanelActive(false);
    Required(endPanel_.get(), kEndPanelName).SetActive(true);
    Required(nextGroup_.get(), kNextGroupName).SetActive(false);
    engine::GameObject& last = Required(endBannerLast_.get(), kBannerLastName);
    engine::GameObject& next = Required(endBannerNext_.get(), kBannerNextName);
    bool lastOfGroup = false;
    // A failure in the lookup is logged and leaves lastOfGroup false, so the presentation goes on
    // with the next banner instead of stopping halfway.
    try {
        const CDataTable21* table21 = CTableRegistry::GetTable21();
        const CDataTable21Row* row = table21 ? table21->FindRowByKey(entryId_) : nullptr;
        const CModule19Controller::TEntryMap* entries =
            row ? controller.FindEntry(row->Data().group) : nullptr;
        if (entries) {
            // Finds the entry's position in the map's own order. For ids 10, 11 and 12, entry 12
            // is reached at 3, which equals the size, so it is the last; entry 11 stops at 2 and
            // is not.
            std::size_t counted = 0;
            for (const auto& [id, entry] : *entries) {
                ++counted;
                if (id == entryId_) break;
            }
            lastOfGroup = counted == entries->size();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    if (lastOfGroup) {
        // The banner is activated before its tweens are played, since components of an inactive
        // object do not get updated.
        last.SetActive(true);
        PlayTweenSet(&last);
        next.SetActive(false);
    } else {
        next.SetActive(true);
        PlayTweenSet(&next);
        last.SetActive(false);
    }
    PlayTweenSet(&Required(endBannerCommon_.get(), kBannerCommonName));
    Required(endBanner_.get(), kEndBannerName).SetActive(true);
    SetPanelMode(true);
    AppGlobals::PlaySound(kEndSound, false);
    Invoke("ScheduleRefreshRequest", kRefreshScheduleDelay);
}

// Second half of a two-step delay: with delays of 2 and 1 seconds the request would leave 3
// seconds after the end presentation began. Invoke finds these methods by name, so the strings
// must follow any renaming.
void CModule19Window::ScheduleRefreshRequest() {
    Invoke("SendRefreshRequest", kRefreshSendDelay);
}

void CModule19Window::SendRefreshRequest() {
    CModule19Controller::SendCmd15();
}

// Takes the encounter down again and gives the menu back. The model's name tells whether a model
// was asked for at all.
void CModule19Window::RestoreMainMenu() {
    SetEncounterShown(false);
    if (!encounterPrefabName_.empty()) {
        CMainController* mc = AppGlobals::GetMainController();
        // The download is cancelled in case the model is still on its way; the release below
        // covers one that has already been placed under the holder.
        if (CDownloadManager* downloads = mc ? mc->GetDownloadManager() : nullptr)
            downloads->CancelRequest(encounterPrefabName_);
        CManagerHub* hub = AppGlobals::GetHub();
        if (CCommonUtil::FindChild(modelHolder_.get(), encounterPrefabName_))
            if (CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr)
                spawner->Release(encounterPrefabName_);
        // Cleared last because the cancel, the search and the release all need the name. Once it
        // is empty, a repeated call skips this block.
        encounterPrefabName_.clear();
    }
    Required(requestButton_.get(), kRequestButtonName).gameObject()->SetActive(false);
    Required(modelHolder_.get(), kModelHolderName).SetActive(false);
    Module19SetMenuVisible(true);
}

void CModule19Window::ReturnToMain() {
    if (!GetRoot()) {
        // Without a root there is nothing to switch yet, so the wish to return is noted in
        // returnPending_ instead.
        returnPending_ = true;
        return;
    }
    if (CMainWindow* main = Module19HubMainWindow();
        main && main->GetRoot() && !main->GetRoot()->activeSelf())
        main->SetVisible(true);
    CCommonUtil::SetObjectActive(endBanner_.get(), false);
    SetPanelMode(true);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19PipPopup* popup = hub->GetPopupPanel()) popup->Reset();
}

// Counterpart to OnResultArrived: it also applies a waiting counter text first, then turns the
// result state off and closes the panels.
void CModule19Window::CloseFromController() {
    ApplyPendingCounterText();
    SetResultShown(false);
    CloseAllPanels();
}

void CModule19Window::ShowWithMainWindow() {
    engine::GameObject* root = GetRoot();
    // Without a root the main window is left untouched as well. A missing hub, in contrast, skips
    // just the refresh, the main window and the entry button.
    if (!root) return;
    root->SetActive(true);
    CManagerHub* hub = AppGlobals::GetHub();
    if (hub) hub->RefreshUI(false);
    if (CMainWindow* main = Module19HubMainWindow()) main->SetVisible(true);
    if (CFeatureEntryButton* button = hub ? hub->GetFeatureEntryButton() : nullptr)
        button->Refresh(true);
    UpdateSidePanel(9);
}

void CModule19Window::PlayTransitionThen(std::int32_t action) {
    engine::GameObject* transition = transitionRoot_.get();
    // With nothing to play, the action runs at once, and the flag is lowered so that later results
    // do not ask for a transition again.
    if (!transition) {
        transitionEnabled_ = false;
        RunAction(action);
        return;
    }
    transition->SetActive(true);
    for (const TObjectRef& piece : transitionPieces_) PlayTweenSet(piece.get());
    SetPanelMode(true);
    Invoke("PlayTransitionSound", kTransitionSoundDelay);
    // There is a single slot, so a second call before the end replaces the held action.
    // EndTransition reads it when the delay has passed.
    pendingAction_ = action;
    Invoke("EndTransition", kTransitionEndDelay);
}

void CModule19Window::PlayTransitionSound() {
    AppGlobals::PlaySound(kTransitionSound, false);
}

void CModule19Window::EndTransition() {
    CCommonUtil::SetObjectActive(transitionRoot_.get(), false);
    for (const TObjectRef& piece : transitionPieces_)
        if (piece.get()) ResetTweens(piece.get());
    // Has to follow ResetTweens, which moves a piece to its tween's start position; the first
    // piece gets its fixed height instead.
    if (engine::GameObject* first = transitionPieces_[0].get())
        first->transform()->set_localPosition(engine::Vector3(0.0f, kTransitionPieceAY, 0.0f));
    for (std::size_t i = 0; i < transitionPieces_.size(); ++i) {
        engine::GameObject* piece = transitionPieces_[i].get();
        UISprite* sprite = piece ? piece->GetComponent<UISprite>() : nullptr;
        if (!sprite) continue;
        // The reset above put the alpha back to the tween's start value, so it is set to zero
        // afterwards to keep the pieces invisible.
        sprite->set_alpha(0.0f);
        if (i == 0) sprite->MarkAsChanged();
    }
    // The flag and panel mode are both lowered before any follow-up runs, since the follow-up may
    // raise panel mode for its own presentation.
    transitionEnabled_ = false;
    SetPanelMode(false);
    // The gain queue shows its waiting gains first; the held step follows
    // from its completion or at once.
    bool callbackSet = false;
    CModule19Controller& controller = RequireController();
    const CMainController* mc = AppGlobals::GetMainController();
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr; queue && queue->HasPending()) {
        if (pendingAction_ == kActionNone && controller.GetStateByte()) {
            // Assigned before Begin, so that the callback is in place when the queue finishes. It
            // postpones the end presentation until the gains have been shown.
            queue->OnFinished = module19_window::Later(this, &CModule19Window::HideSubPanels);
            callbackSet = true;
        }
        // A held record or module 17 action is not run from here: the slot is emptied, the queue
        // starts with 1 or 0, and the method returns. Other actions start the queue and still run
        // right below.
        if (pendingAction_ == kActionRecord) {
            pendingAction_ = kActionNone;
            queue->Begin(1);
            return;
        }
        if (pendingAction_ == kActionModule17Window) {
            pendingAction_ = kActionNone;
            queue->Begin(0);
            return;
        }
        queue->Begin(0);
    }
    RunAction(pendingAction_);
    // With the state byte set and the callback assigned, the queue starts the end presentation
    // later; without the callback it starts here. The flag keeps it from being started twice.
    if (controller.GetStateByte() && !callbackSet) HideSubPanels();
}

void CModule19Window::RunAction(std::int32_t action) {
    lastAction_ = action;
    switch (action) {
        case kActionEncounter:
            ShowEncounter();
            break;
        case kActionRecord:
            PresentRecord();
            break;
        case kActionResult:
            ShowResult();
            break;
        case kActionResultPopup:
            ShowResultPopup();
            break;
        case kActionModule17Window:
            OpenModule17Window();
            break;
        case kActionResultLines:
            ShowResultLines();
            break;
        default:
            break;
    }
    // Emptied after the switch, so a handler cannot leave a new action behind in the slot. Unknown
    // actions do nothing except being noted in lastAction_.
    pendingAction_ = kActionNone;
}

void CModule19Window::OnResultArrived(std::string_view musicName) {
    ApplyPendingCounterText();
    SetResultShown(true);
    // While another presentation holds panel mode, just the counter text and the result state are
    // updated, and no second presentation starts.
    if (panelMode_) return;
    if (transitionEnabled_) {
        PlayTransitionThen(kActionResult);
        return;
    }
    SetPanelMode(true);
    // Copied into a string of the window's own, because the view may not outlive this call and
    // ShowResult reads the name later.
    resultMusicName_ = std::string(musicName);
    // With the result panel in use, the method stops here with panel mode still raised and the
    // music name stored.
    if (useResultPanel) return;
    ShowResult();
    pendingAction_ = kActionNone;
}

void CModule19Window::ShowResult() {
    Module19SetMenuVisible(false);
    if (!resultMusicName_.empty()) AppGlobals::StopSound(resultMusicName_);
    // Hides the entry buttons before the pieces appear, so that ReopenMenu can later add its own
    // set to a cleared window.
    ShowPanel(2);
    Required(resultGroup_.get(), kResultGroupName).SetActive(true);
    for (const TObjectRef& piece : resultPieces_) PlayTweenSet(piece.get());
    Invoke("ReopenMenu", kResultReopenDelay);
}

// Follows the same course as ShowResult, but the notice panel plays the lines and a delayed sound
// accompanies them. Without that panel the menu still reopens after its delay.
void CModule19Window::ShowResultLines() {
    Module19SetMenuVisible(false);
    if (!resultMusicName_.empty()) AppGlobals::StopSound(resultMusicName_);
    ShowPanel(2);
    if (CItemNoticePanel* panel = resultPanel_.get()) panel->ShowAndPlay();
    Invoke("PlayResultSound", kResultLinesSoundDelay);
    Invoke("ReopenMenu", kResultLinesReopenDelay);
}

void CModule19Window::ReopenMenu() {
    // Lowering panel mode lets OnResultArrived present the next result again.
    SetPanelMode(false);
    SetMenuShown(true);
    ShowPanel(3);
    if (CItemNoticePanel* panel = resultPanel_.get()) panel->ShowLabels(true);
    // In auto mode the trigger is told last, once the menu and buttons are back. Missing account
    // settings count as auto mode being off.
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings(); data && data->IsAutoMode())
        GetAutoTrigger()->OnEvent(this, 3);
}

void CModule19Window::PlayResultSound() {
    AppGlobals::PlaySound(kResultSound, false);
}

// Plays whichever of the three tweens the object carries, forward and together. A null object is
// accepted, so optional pieces can be passed straight in.
void CModule19Window::PlayTweenSet(engine::GameObject* object) {
    if (!object) return;
    if (auto* tween = object->GetComponent<TweenAlpha>()) tween->Play(true);
    if (auto* tween = object->GetComponent<TweenScale>()) tween->Play(true);
    if (auto* tween = object->GetComponent<TweenPosition>()) tween->Play(true);
}

// Unlike PlayTweenSet it requires an object, which is why EndTransition tests each piece first.
// Besides rewinding each tween it writes the start value to the object itself, so the piece has
// its starting look at once.
void CModule19Window::ResetTweens(engine::GameObject* object) {
    engine::GameObject& target = Required(object, "tweened piece");
    if (auto* tween = target.GetComponent<TweenAlpha>()) {
        tween->Reset();
        if (auto* sprite = target.GetComponent<UISprite>()) sprite->set_alpha(tween->from);
    }
    if (auto* tween = target.GetComponent<TweenScale>()) {
        tween->Reset();
        target.transform()->set_localScale(tween->from);
    }
    if (auto* tween = target.GetComponent<TweenPosition>()) {
        tween->Reset();
        target.transform()->set_localPosition(tween->from);
    }
}

void CModule19Window::CloseFromRoute() {
    RequestClose();
}

void CModule19Window::OpenSessionInfoWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    CSessionInfoWindow* info = hub ? hub->GetSessionInfoWindow() : nullptr;
    if (!info) return;
    // The mode is set ahead of the open request, so the window already has it when it opens.
    info->SetMode(1);
    info->RequestOpen();
}

// Reads the panel's own active flag, so a switched-off parent does not count. A panel that is not
// found reads as inactive.
bool CModule19Window::IsMainPanelActive() const {
    const engine::GameObject* panel = CCommonUtil::FindChild(GetRoot(), kMainPanelName);
    return panel && panel->activeSelf();
}

// The four getters search below the root by name on every call and keep no reference. The order of
// kOverlayNames decides which overlay each one returns, so reordering that array would swap them.
engine::GameObject* CModule19Window::GetOverlayA() const { return CCommonUtil::FindChild(GetRoot(), kOverlayNames[0]); }
engine::GameObject* CModule19Window::GetOverlayB() const { return CCommonUtil::FindChild(GetRoot(), kOverlayNames[1]); }
engine::GameObject* CModule19Window::GetOverlayC() const { return CCommonUtil::FindChild(GetRoot(), kOverlayNames[2]); }
engine::GameObject* CModule19Window::GetOverlayD() const { return CCommonUtil::FindChild(GetRoot(), kOverlayNames[3]); }
