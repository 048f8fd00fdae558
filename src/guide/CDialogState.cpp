/*
 * Runs the two dialog lessons as numbered steps driven by the owning controller: its AdvanceStep
 * raises the step number and comes back through RunStep into RunMode4 or RunMode5. A step that has
 * to wait leaves callbacks with the guide overlay, and those reach Continue, which has the owner
 * take the next step. The setters only record conditions in the two gates, which the owner reads
 * through IsReady before it starts a lesson. A required object that is absent makes a step throw,
 * and AdvanceStep then ends the lesson.
 */
#include "guide/CDialogState.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "guide/CGuideController.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "screens/main/CGuideOverlay.h"
#include "screens/main/CMainWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "ui/CWindowRegistry.h"

namespace {

CManagerHub& Hub() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) throw engine::NullReferenceError("guide dialog: no hub");
    return *hub;
}

CGuideOverlay& Overlay() {
    CGuideOverlay* overlay = Hub().GetGuideOverlay();
    if (!overlay) throw engine::NullReferenceError("guide dialog: no guide overlay");
    return *overlay;
}

// The main window is shown after HideAll, so it ends up visible whatever HideAll closed.
void HideAllAndShowMain() {
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    if (!registry) throw engine::NullReferenceError("guide dialog: no window registry");
    registry->HideAll();
    CMainWindow* main = Hub().GetMainWindow();
    if (!main) throw engine::NullReferenceError("guide dialog: no main window");
    main->SetVisible(true);
}

}  // namespace

// Flags arrive here converted to 0 or 1: SetBlocked4(true) logs "guide dialog: blocked 4 1".
void CDialogState::Log(std::string_view what, std::int32_t value) {
    if (AppGlobals::IsGuideLogOn())
        CScreenLogger::ConsoleError(fmt::format("{}{} {}", kLogPrefix, what, value));
}

// Three encoded bytes in fixed order, module, command, answer: accepting gives 34, 1, 1. Without a
// connection the answer is dropped, not queued.
void CDialogState::SendAnswer(std::uint8_t answer) {
    const std::string message = CPacketCodec::EncodeByte(kModule) +
                                CPacketCodec::EncodeByte(kCommand) +
                                CPacketCodec::EncodeByte(answer);
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(message);
}

// The controller calls this for a start it refuses, so the conditions gathered so far must be set
// again before the lesson can start.
void CDialogState::Clear(std::int32_t mode) {
    if (mode == 5)
        gate5.Clear();
    else if (mode == 4)
        gate4.Clear();
    Log("cleared mode", mode);
}

// False for modes 0 to 3 keeps the controller's loop over modes 0 to 5 from starting an item
// lesson this way.
bool CDialogState::IsReady(std::int32_t mode) const noexcept {
    if (mode == 5) return gate5.IsReady();
    if (mode == 4) return gate4.IsReady();
    return false;
}

// Gate 4 comes back blocked and gate 5 unblocked, so mode 4 then needs SetBlocked4(false) besides
// its conditions. declineSuppressed keeps its value.
void CDialogState::ResetFor(CGuideController* newOwner) {
    if (!newOwner) return;
    owner = newOwner;
    gate4.Reset();
    gate5.Reset();
}

void CDialogState::SetBlocked4(bool value) {
    gate4.blocked = value;
    Log("blocked 4", value);
}

void CDialogState::SetBlocked5(bool value) {
    gate5.blocked = value;
    Log("blocked 5", value);
}

// The opposite values keep one call from satisfying both gates: true favours mode 4, false mode 5.
void CDialogState::SetCondA(bool value) {
    gate4.condA = value;
    gate5.condA = !value;
    Log("condition A", value);
}

void CDialogState::SetCondC(bool value) {
    gate4.condC = value;
    gate5.condC = value;
    Log("condition C", value);
}

void CDialogState::SetCondD(bool value) {
    gate5.condD = !value;
    Log("condition D", value);
}

// A suppressed call only uses up the flag; the next one sends the answer. Neither moves the lesson
// on.
void CDialogState::Decline() {
    if (declineSuppressed) {
        declineSuppressed = false;
        return;
    }
    SendAnswer(kDecline);
}

void CDialogState::Continue() {
    if (owner) owner->AdvanceStep();
}

void CDialogState::ContinueAfterWindow103() {
    if (CModule3Cmd103Window* window = Hub().GetModule3Cmd103Window()) window->SetValues(2, 0);
    Continue();
}

void CDialogState::RunStep(std::int32_t mode, std::int32_t step) {
    // The last step of each lesson uses owner without a test of its own and relies on this one.
    if (!owner) return;
    if (mode == 4)
        RunMode4(step);
    else if (mode == 5)
        RunMode5(step);
}

void CDialogState::RunMode4(std::int32_t step) {
    switch (step) {
        case 1:
            HideAllAndShowMain();
            Overlay().SetCaption(CTextManager::GetText(kCaptionMode4First));
            break;
        case 2: {
            CGuideOverlay& overlay = Overlay();
            overlay.HideMarker();
            SendAnswer(kAccept);
            for (std::int32_t part = 1; part <= 3; ++part) overlay.SetPartShown(part, true);
            // The callback holds a bare this, so the state has to outlive it; step 5 takes it back
            // from the overlay.
            overlay.SetPendingStep([this] { ContinueAfterWindow103(); });
            break;
        }
        case 3: {
            CGuideOverlay& overlay = Overlay();
            overlay.SetPartShown(1, false);
            overlay.SetPartShown(2, false);
            break;
        }
        case 4: {
            CGuideOverlay& overlay = Overlay();
            overlay.SetPartShown(3, false);
            overlay.HideMarker();
            overlay.SetCaption(CTextManager::GetText(kCaptionMode4Second));
            break;
        }
        case 5: {
            if (CModule3Cmd103Window* window = Hub().GetModule3Cmd103Window();
                window && window->IsShown())
                window->RequestClose();
            Overlay().SetPendingStep(nullptr);
            owner->FinishFromDialog();
            break;
        }
        default:
            break;
    }
}

void CDialogState::RunMode5(std::int32_t step) {
    switch (step) {
        case 1: {
            HideAllAndShowMain();
            CGuideOverlay& overlay = Overlay();
            overlay.SetCaption(CTextManager::GetText(kCaptionMode5));
            overlay.ShowChoices({
                [this] { Decline(); },
                [this] {
                    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
                        registry->Open(kChoiceWindowA);
                    Continue();
                },
                [this] {
                    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
                        registry->Open(kChoiceWindowB);
                    Continue();
                },
                [this] { Continue(); },
            });
            break;
        }
        case 2:
            declineSuppressed = true;
            owner->FinishFromDialog();
            break;
        default:
            break;
    }
}
