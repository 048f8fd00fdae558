/*
 * Drives the lessons as a small state machine of mode_, step_ and active_. CheckToken starts modes
 * 1 to 3 and TryStartAll modes 4 and 5; both leave step_ at 0, so the next AdvanceStep runs step
 * 1. AdvanceStep hands over to RunStep, which picks a function from a step table or passes the
 * step to the dialog state. Steps share the allowed_ list and the static input gate, and often
 * undo what an earlier step set up, so their order matters. A lesson ends through EndLesson in its
 * last step, or through Finish from anywhere.
 */
#include "guide/CGuideController.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "events/CEventToken.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CGuideOverlay.h"
#include "screens/main/CMainWindow.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CGuideController);

// Steps 1, 4 and 7 show the three captions in turn. The item is the candidate offered in step 5
// and is also what CheckToken and ContinueOrFinish test; the frame is shown in step 5 and hidden
// in step 6.
struct CGuideController::TItemLesson {
    std::array<std::int32_t, 3> captions;
    std::int32_t item;
    std::int32_t frame;
};

namespace {

// Indexed by mode - 1: mode 2 takes entry 1, with item 20002 and frame 2.
constexpr std::array<CGuideController::TItemLesson, 2> kItemLessons = {{
    {{1900001, 1900002, 1900003}, 20003, 1},
    {{1900004, 1900005, 1900006}, 20002, 2},
}};
// Used by steps 1, 4, 6 and 10 of mode 3.
constexpr std::array<std::int32_t, 4> kMode3Captions = {1900007, 1900008, 1900009, 1900010};
constexpr std::int32_t kMode3FirstItem = 10001;
constexpr std::int32_t kMode3SecondItem = CGuideController::kGuideMaterialItem;
constexpr std::int32_t kMode3FrameFirst = 3;
constexpr std::int32_t kMode3FrameSecond = 4;

// Turns an absent object into an exception instead of a null dereference. Inside a step it reaches
// AdvanceStep, which logs it and ends the lesson.
template <class T>
T& Need(T* part, const char* what) {
    if (!part) throw engine::NullReferenceError(fmt::format("guide: no {}", what));
    return *part;
}

CManagerHub& Hub() {
    return Need(AppGlobals::GetHub(), "hub");
}
CMainWindow& MainWindow() {
    return Need(Hub().GetMainWindow(), "main window");
}
CSlotListWindow& SlotList() {
    return Need(Hub().GetSlotListWindow(), "slot list window");
}
CModule17ItemWindow& ItemWindow() {
    return Need(Hub().GetModule17ItemWindow(), "module 17 item window");
}

void HideAllWindows() {
    Need(AppGlobals::GetWindowRegistry(), "window registry").HideAll();
}
const std::string& Text(std::int32_t id) {
    return CTextManager::GetText(id);
}

}  // namespace

// ---- step tables

const CGuideController::TItemStep CGuideController::kItemSteps[] = {
    &ItemStep1, &ItemStep2, &ItemStep3, &ItemStep4, &ItemStep5, &ItemStep6, &ItemStep7, &ItemStep8,
};

// Entry 0 is step 1. RunStep takes its bound from the table's size, so a step inserted here
// renumbers those after it.
const CGuideController::TPlainStep CGuideController::kMode3Steps[] = {
    &Mode3Step1, &Mode3Step2, &Mode3Step3, &Mode3Step4,  &Mode3Step5,  &Mode3Step6,
    &Mode3Step7, &Mode3Step8, &Mode3Step9, &Mode3Step10, &Mode3Step11,
};

void CGuideController::ItemStep1(CGuideController& g, const TItemLesson& lesson) {
    HideAllWindows();
    MainWindow().SetVisible(true);
    g.Overlay().SetCaption(Text(lesson.captions[0]));
}

void CGuideController::ItemStep2(CGuideController& g, const TItemLesson&) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.HideMarker();
    overlay.ShowPointerAt(96.75875f, -155.0f, 0.0f);
    ArmInput(0);
    overlay.AllowButtonA();
}

// The gate armed in step 2 stays armed while the list is emptied, so objects allowed until now
// stop taking presses; step 4 disarms it.
void CGuideController::ItemStep3(CGuideController& g, const TItemLesson&) {
    MainWindow().SetVisible(false);
    g.allowed_.clear();
    SlotList().SetGuideWaiting();
}

void CGuideController::ItemStep4(CGuideController& g, const TItemLesson& lesson) {
    g.allowed_.clear();
    CGuideOverlay& overlay = g.Overlay();
    overlay.HidePointer();
    DisarmInput();
    overlay.SetCaption(Text(lesson.captions[1]));
}

// Sets up state that later steps take back: step 6 hides the frame, step 7 resets the cell option
// and disarms the gate.
void CGuideController::ItemStep5(CGuideController& g, const TItemLesson& lesson) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.HideMarker();
    overlay.SetFrameShown(lesson.frame, true);
    ArmInput(0);
    CSlotListWindow& list = SlotList();
    list.GuideSelectCell();
    list.ShowCandidateByItem(lesson.item);
    list.SetCellOption(1);
}

void CGuideController::ItemStep6(CGuideController& g, const TItemLesson& lesson) {
    g.Overlay().SetFrameShown(lesson.frame, false);
    // Emptied before the list points at its next target, so that anything allowed from there on is
    // kept.
    g.allowed_.clear();
    CSlotListWindow& list = SlotList();
    list.GuidePointAtSave();
    list.SetHintForced(true);
}

// Takes back the cell option of step 5 and the forced hint of step 6 before the last caption, with
// the gate open again.
void CGuideController::ItemStep7(CGuideController& g, const TItemLesson& lesson) {
    CSlotListWindow& list = SlotList();
    list.SetCellOption(0);
    list.SetHintForced(false);
    g.allowed_.clear();
    DisarmInput();
    g.Overlay().SetCaption(Text(lesson.captions[2]));
}

void CGuideController::ItemStep8(CGuideController& g, const TItemLesson&) {
    g.Overlay().HideMarker();
    g.EndLesson();
}

void CGuideController::Mode3Step1(CGuideController& g) {
    HideAllWindows();
    MainWindow().SetVisible(true);
    g.Overlay().SetCaption(Text(kMode3Captions[0]));
}

void CGuideController::Mode3Step2(CGuideController& g) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.HideMarker();
    overlay.ShowPointerAt(160.0f, 153.5f, 0.0f);
    ArmInput(0);
    overlay.AllowButtonB();
}

void CGuideController::Mode3Step3(CGuideController& g) {
    MainWindow().SetVisible(false);
    g.allowed_.clear();
    ItemWindow().SetGuideWaiting();
}

void CGuideController::Mode3Step4(CGuideController& g) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.HidePointer();
    overlay.HideMarker();
    DisarmInput();
    overlay.SetCaption(Text(kMode3Captions[1]));
}

// First half of the item choice: item 10001 is offered as the main item. Step 7 does the same for
// the material, item 20001, with step 6 opening the gate in between for a caption.
void CGuideController::Mode3Step5(CGuideController& g) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.HideMarker();
    overlay.SetFrameShown(kMode3FrameFirst, true);
    ArmInput(0);
    CModule17ItemWindow& window = ItemWindow();
    window.GuideExpectMain();
    window.ShowCandidateByItemId(kMode3FirstItem);
    window.SetPageViewOption(1);
}

void CGuideController::Mode3Step6(CGuideController& g) {
    g.Overlay().SetFrameShown(kMode3FrameFirst, false);
    DisarmInput();
    g.Overlay().SetCaption(Text(kMode3Captions[2]));
}

void CGuideController::Mode3Step7(CGuideController& g) {
    ArmInput(0);
    CGuideOverlay& overlay = g.Overlay();
    overlay.HideMarker();
    overlay.SetFrameShown(kMode3FrameSecond, true);
    CModule17ItemWindow& window = ItemWindow();
    window.GuideExpectMaterial();
    // Step 5 left the option at 1. It is switched off while the candidate changes and on again
    // afterwards.
    window.SetPageViewOption(0);
    window.ShowCandidateByItemId(kMode3SecondItem);
    window.SetPageViewOption(1);
}

// The gate is still armed from step 7; only the permitted target changes here, and step 9 disarms
// it.
void CGuideController::Mode3Step8(CGuideController& g) {
    CGuideOverlay& overlay = g.Overlay();
    overlay.SetFrameShown(kMode3FrameSecond, false);
    g.allowed_.clear();
    overlay.ShowPointerAt(231.5f, -88.25f, 0.0f);
    ItemWindow().GuidePointAtExecute();
}

void CGuideController::Mode3Step9(CGuideController& g) {
    DisarmInput();
    g.Overlay().HidePointer();
    CModule17ItemWindow& window = ItemWindow();
    window.SetPageViewOption(0);
    window.SetGuideWaiting();
}

void CGuideController::Mode3Step10(CGuideController& g) {
    g.Overlay().SetCaption(Text(kMode3Captions[3]));
}

void CGuideController::Mode3Step11(CGuideController& g) {
    g.Overlay().HideMarker();
    ItemWindow().OnCloseButton();
    g.EndLesson();
}

// ---- the controller

CGuideController::CGuideController() : dialogState_(std::make_unique<CDialogState>(this)) {}

// A copy starts idle with a dialog state of its own.
CGuideController::CGuideController(const CGuideController& other)
    : engine::MonoBehaviour(other),
      guideCodes(other.guideCodes),
      dialogState_(std::make_unique<CDialogState>(this)) {}

CGuideController::~CGuideController() = default;

void CGuideController::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::GuideController, this);
}

void CGuideController::Update() {
    // Nothing makes the idle time grow: every step and every token report
    // while a lesson runs sets it back to 0.
    if (idleTime_ >= kIdleTimeout) {
        Finish();
        // Finish leaves the idle time alone, so without this the next update would end the lesson
        // again.
        idleTime_ = 0.0f;
    }
    // So the update has nothing to watch; whatever makes the idle time grow
    // must wake it.
    SleepUpdate(engine::kWakeNone);
}

CGuideOverlay* CGuideController::GetOverlay() {
    if (CGuideOverlay* kept = overlay_.get()) return kept;
    CManagerHub* hub = AppGlobals::GetHub();
    overlay_ = hub ? hub->GetGuideOverlay() : nullptr;
    return overlay_.get();
}

// For steps, where a missing overlay should fail the step. Finish uses GetOverlay instead, since
// it has to work without one.
CGuideOverlay& CGuideController::Overlay() {
    return Need(GetOverlay(), "guide overlay");
}

// The gate is static state shared by the whole UI, not by one controller. Its three values are set
// together here and put back together in DisarmInput.
void CGuideController::ArmInput(std::int32_t bindingId) {
    CUiBinding::GuideRestricted = true;
    CUiBinding::GuideTargetId = bindingId;
    AppGlobals::inputGateOn = true;
}

void CGuideController::DisarmInput() {
    CUiBinding::GuideRestricted = false;
    CUiBinding::GuideTargetId = 0;
    AppGlobals::inputGateOn = false;
}

void CGuideController::AllowObject(engine::GameObject* object) {
    if (!object || IsAllowed(object)) return;
    allowed_.emplace_back(object);
}

bool CGuideController::IsAllowed(const engine::GameObject* object) const {
    // An entry whose object is gone can yield null from get(), which a null argument would
    // otherwise match.
    if (!object) return false;
    return std::any_of(allowed_.begin(), allowed_.end(),
                       [object](const auto& ref) { return ref.get() == object; });
}

// The number is raised before the step runs, so from 0 the first call runs step 1. After a failure
// mode_ is 0, and further calls run no step.
void CGuideController::AdvanceStep() {
    ++step_;
    idleTime_ = 0.0f;
    try {
        RunStep();
    } catch (const std::exception& e) {
        // A half-done step would leave the gate armed and every press dropped.
        CScreenLogger::LogException(this, e);
        CScreenLogger::LogWarning(kStepFailed);
        Finish();
    }
}

// Steps count from 1 and the tables from 0: step 8 of an item lesson is index 7 and runs, while
// step 9 gives index 8, fails the bound and does nothing. For step 0 the index wraps to a huge
// value, which the step_ >= 1 test rejects first.
void CGuideController::RunStep() {
    const auto index = static_cast<std::size_t>(step_ - 1);
    switch (mode_) {
        case 1:
        case 2:
            if (step_ >= 1 && index < std::size(kItemSteps))
                kItemSteps[index](*this, kItemLessons[static_cast<std::size_t>(mode_ - 1)]);
            break;
        case 3:
            if (step_ >= 1 && index < std::size(kMode3Steps)) kMode3Steps[index](*this);
            break;
        case 4:
        case 5:
            if (dialogState_)
                dialogState_->RunStep(mode_, step_);
            else
                Finish();
            break;
        default:
            break;
    }
}

void CGuideController::RestartSteps() {
    step_ = 0;
    AdvanceStep();
}

// The normal end, called from a last step. A missing overlay throws here before mode_ and active_
// are reset; AdvanceStep catches that and its Finish completes the reset.
void CGuideController::EndLesson() {
    DisarmInput();
    Overlay().ClearModel();
    mode_ = 0;
    active_ = false;
}

void CGuideController::Finish() {
    DisarmInput();
    // Ending must work whatever is missing: a lesson whose overlay is gone
    // still ends.
    if (CGuideOverlay* overlay = GetOverlay()) {
        // AdvanceStep calls Finish from its own catch block, where a second exception would escape
        // to the caller and leave the lesson marked as running.
        try {
            overlay->ClearModel();
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
    // step_ keeps its last value; both ways of starting a lesson set it to 0.
    mode_ = 0;
    active_ = false;
}

void CGuideController::FinishFromDialog() {
    if (CGuideOverlay* overlay = GetOverlay()) overlay->HideMarker();
    Finish();
}

void CGuideController::ContinueOrFinish() {
    // A hold delays the decision until a continue is requested; without a hold the request flag
    // does not matter.
    if (continueHeld_ && !continueRequested_) return;
    if (!active_) return;
    // An item lesson can only be repeated while the front has a free position, the item has a
    // table row and its group is not in front yet. Other modes restart without these tests.
    if (mode_ == 1 || mode_ == 2) {
        CSlotListWindow& list = SlotList();
        if (list.CountFreeFrontPositions() == 0) {
            Finish();
            return;
        }
        const std::int32_t item = kItemLessons[static_cast<std::size_t>(mode_ - 1)].item;
        CItemTable* table = CTableRegistry::GetItemTable();
        const CItemRow* row = table ? table->GetRow(static_cast<std::uint16_t>(item)) : nullptr;
        if (!row || list.HasGroupInFront(item)) {
            Finish();
            return;
        }
    }
    RestartSteps();
}

void CGuideController::TryStartAll() {
    try {
        // Modes 0 to 3 are not ready in the dialog state, so only 4 and 5 can start, 4 first. The
        // try surrounds the whole loop, so an exception in one mode skips the rest.
        for (std::int32_t mode = 0; mode <= 5; ++mode) TryStartMode(mode);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CGuideController::TryStartMode(std::int32_t mode) {
    if (active_) return;
    // A refused start also clears that mode's conditions, so they count only for the attempt that
    // follows them.
    if (mode_ != 0 || !dialogState_ || !dialogState_->IsReady(mode)) {
        if (dialogState_) dialogState_->Clear(mode);
        return;
    }
    mode_ = mode;
    // A lesson starts from its first step; the last lesson's step number is
    // left behind by its end.
    step_ = 0;
    CGuideOverlay* overlay = GetOverlay();
    if (!overlay) {
        Finish();
        return;
    }
    overlay->Show();
    // Without a view the lesson has its mode but is not active yet; OnOverlayReady activates it
    // later. With a view it is active at once.
    if (!overlay->GetView() && !overlay->GetPendingStep())
        overlay->SetReadyCallback([this] { OnOverlayReady(); });
    if (overlay->GetView()) active_ = true;
}

// The mode test makes a late callback harmless: if Finish ran in the meantime, mode_ is 0 and
// nothing is activated.
void CGuideController::OnOverlayReady() {
    if ((mode_ == 4 || mode_ == 5) && !active_) active_ = true;
}

void CGuideController::CheckToken(std::string_view token) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !mc->guideSwitch) return;
    // While a lesson runs a token only counts as activity and cannot start another one.
    if (active_) {
        idleTime_ = 0.0f;
        return;
    }
    std::int32_t code = 0;
    try {
        code = CEventToken::Read(token);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        code = 0;
    }
    const auto match = std::find(guideCodes.begin(), guideCodes.end(), code);
    // 0 also stands for a token that could not be read, so it is refused even if a guide code is
    // set to 0.
    if (code == 0 || match == guideCodes.end()) return;
    // The position of the code gives the mode: 910002 is at index 1, so mode 2, whose item is
    // 20002. With duplicate codes the first wins.
    const std::int32_t mode = static_cast<std::int32_t>(match - guideCodes.begin()) + 1;
    const std::int32_t item =
        mode == 3 ? kMode3SecondItem : kItemLessons[static_cast<std::size_t>(mode - 1)].item;
    CInventory* inventory = AppGlobals::GetInventory();
    // The lesson needs its item in the inventory or a free slot for it: a full inventory without
    // the item starts nothing.
    if (!inventory || (inventory->CountFreeSlots() == 0 && inventory->CountItem(item) == 0)) return;

    // The state is set before the overlay is shown; if Show throws, Finish resets it.
    active_ = true;
    mode_ = mode;
    step_ = 0;
    try {
        Overlay().Show();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        Finish();
        return;
    }
    if (AppGlobals::IsGuideLogOn())
        CScreenLogger::ConsoleError(fmt::format("{}{}", kStartLogPrefix, code));
}

void CGuideController::NoteBattleType(std::int32_t battleType) {
    plainBattle_ = battleType == 0;
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(fmt::format("{}{}", kBattleLogPrefix, plainBattle_));
}

// Both blocks are rewritten on each call, so a clear bit lifts an earlier block: flags 2 unblocks
// mode 4 and blocks mode 5.
void CGuideController::SetServerFlags(std::uint8_t flags) {
    serverFlags_ = flags;
    if (AppGlobals::IsGuideLogOn())
        CScreenLogger::ConsoleError(fmt::format("{}{}", kFlagsLogPrefix, flags));
    if (dialogState_) {
        dialogState_->SetBlocked4((flags & 0x01) != 0);
        dialogState_->SetBlocked5((flags & 0x02) != 0);
    }
}

// The first byte read is the command and the second the flags; another command returns before the
// flags are read.
void CGuideController::OnModule34(std::string_view message) {
    CPacketReader reader(message, 1);
    if (reader.ReadByte() != 1) return;
    SetServerFlags(reader.ReadByte());
}
