/*
 * Keeps gains in arrival order and drives the popup that shows them. Begin opens the popup and
 * turns the fade on; Next hands out the front gain without removing it, so the queue advances only
 * when gains are taken out by id or cleared. Once Next finds nothing left it ends the run, with
 * the finish called directly for mode 0 or passed to the presenter for other modes. An empty queue
 * finishes inside Begin itself, so the finish action must be in place by then.
 */
#include "features/module3/CItemGainQueue.h"

#include <algorithm>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17Presenter.h"
#include "scenes/CScreenEffects.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CItemGainQueue);

void CItemGainQueue::Awake() { CMainController::RegisterPart(CMainController::EPart::ItemGainQueue, this); }

CItemGainQueue* CItemGainQueue::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetItemGainQueue() : nullptr;
}

void CItemGainQueue::Add(std::uint16_t itemId, std::uint8_t amount, std::int32_t gainId) {
    gains_.push_back(CItemGain{gainId, itemId, amount});
}

void CItemGainQueue::AddCopy(const CItemGain* gain) {
    if (gain) gains_.push_back(*gain);
}

void CItemGainQueue::RemoveGain(std::int32_t gainId) {
    auto it = std::find_if(gains_.begin(), gains_.end(), [gainId](const CItemGain& g) { return g.GainId == gainId; });
    if (it != gains_.end()) gains_.erase(it);
}

void CItemGainQueue::Begin(std::uint8_t mode) {
    mode_ = mode;
    CManagerHub* hub = AppGlobals::GetHub();
    if (gains_.empty()) {
        Next();
        if (CModule3SubListWindow* popup = CModule3SubListWindow::Find()) popup->RequestClose();
        return;
    }
    // The hub is needed only when there is something to show; the empty case above finishes
    // without one.
    if (!hub) throw engine::NullReferenceError("item gain queue: no hub");
    if (CModule3SubListWindow* popup = CModule3SubListWindow::Find(); !popup || !popup->GetRoot()) {
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) throw engine::NullReferenceError("item gain queue: no window registry");
        registry->Open(CModule3SubListWindow::kWindowName);
    }
    showing_ = true;
    if (CScreenEffects* effects = hub->GetScreenEffects()) effects->ShowFade(true, kFadeDuration, kFadeDepth);
}

const CItemGain* CItemGainQueue::Next() {
    if (!gains_.empty()) return &gains_.front();
    // Taken before the finish runs, so a finish that begins the queue again keeps its own.
    TCallback finished = std::exchange(OnFinished, nullptr);
    const std::uint8_t mode = std::exchange(mode_, 0);
    showing_ = false;
    if (mode != 0) {
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CModule17Presenter* presenter = mc->GetModule17Presenter())
                presenter->Present(std::nullopt, std::move(finished));
        return nullptr;
    }
    if (finished) finished();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CScreenEffects* effects = hub->GetScreenEffects(); effects && effects->IsFadeShown())
            effects->ShowFadeDefault(false);
    return nullptr;
}

// The finish action is moved out and runs last, after the state is cleared, so gains it adds or a
// new run it begins are not wiped. Unlike Next, this calls it directly whatever the mode.
void CItemGainQueue::Reset() {
    TCallback finished = std::exchange(OnFinished, nullptr);
    mode_ = 0;
    gains_.clear();
    // Not left showing: the context would count the player busy until the
    // queue next ran empty.
    showing_ = false;
    if (finished) finished();
}
