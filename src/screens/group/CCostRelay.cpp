/*
 * Keeps the two cost sums and passes each to the group window's cost view. The view marks the
 * second sum with the first one read back from the window's relay, so SetCost1 has to run before
 * SetCost2.
 */
#include "screens/group/CCostRelay.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "player/CItemMarkLists.h"
#include "screens/group/CGroupWindow.h"

namespace {

CGroupWindow* CostRelayGroupWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGroupWindow() : nullptr;
}

}  // namespace

void CCostRelay::SetCost1(std::int32_t cost) {
    cost1_ = cost;
    if (CGroupWindow* window = CostRelayGroupWindow()) window->GetCostView().ShowCost1(cost);
}

void CCostRelay::SetCost2(std::int32_t cost) {
    cost2_ = cost;
    if (CGroupWindow* window = CostRelayGroupWindow()) window->GetCostView().ShowCost2(cost);
}

void CCostRelay::Recompute() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr) lists->ShowActiveTotals();
}
