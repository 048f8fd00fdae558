#include "screens/inventory/CModule17ItemWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "guide/CGuideController.h"

ENGINE_REGISTER(CModule17ItemWindow);

namespace {

CGuideController* HubGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

}  // namespace

void CModule17ItemWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::Module17ItemWindow, this);
}

bool CModule17ItemWindow::IsGuideWaitArmed(std::int32_t wait) const noexcept {
    return wait >= 1 && wait <= static_cast<std::int32_t>(kWaits) &&
           waits_[static_cast<std::size_t>(wait - 1)];
}

void CModule17ItemWindow::AllowCellsAndWait() {
    if (CGuideController* guide = HubGuide())
        for (const auto& cell : cells_) guide->AllowObject(cell.get());
    SetWait(2);
}

void CModule17ItemWindow::AllowControlAndWait() {
    if (CGuideController* guide = HubGuide()) guide->AllowObject(control_.get());
    SetWait(1);
    SetWait(4);
}

void CModule17ItemWindow::OnGuidedUse(std::int32_t wait) {
    if (!IsGuideWaitArmed(wait)) return;
    waits_[static_cast<std::size_t>(wait - 1)] = false;
    if (CGuideController* guide = HubGuide()) guide->AdvanceStep();
}

void CModule17ItemWindow::SetCells(const std::vector<engine::GameObject*>& cells) {
    cells_.clear();
    for (engine::GameObject* cell : cells) cells_.emplace_back(cell);
}

void CModule17ItemWindow::OnExecuteResult(std::int32_t cost) {
    // joins: CModule17ItemWindow (the currency change tip for a cost above 0)
    if (cost != 0) cost_ = 0;
}

void CModule17ItemWindow::SetVisible(bool visible) {
    SetShown(visible);
    // joins: CModule17ItemWindow (the refresh of a shown window)
}
