#include "screens/module29/CModule29Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/module19/CModule19Window.h"
#include "services/CGameFormula.h"

ENGINE_REGISTER(CModule29Window);

bool CModule29Window::IsIndicatorWanted() const {
    if (!currentFlag_) return false;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19Window* w = hub->GetModule19Window(); w && w->IsShown()) return false;
    return *currentFlag_ == 1;
}

namespace {

// The game formulas read the hub's window's percentage through this.
std::uint8_t HubRatePercent() {
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule29Window* window = hub ? hub->GetModule29Window() : nullptr;
    return window ? window->GetRatePercent() : 0;
}

[[maybe_unused]] const bool kRateSource = CGameFormula::SetCostRateSource(&HubRatePercent);

}  // namespace
