/*
 * Stores the player's count and limit and shows them in the group window's count view. Values are
 * kept even when no window exists, but then neither view is updated and the cost marks are not
 * recomputed.
 */
#include "screens/group/CCountRelay.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/group/CGroupWindow.h"

void CCountRelay::SetCount(std::int32_t count) {
    count_ = count;
    CManagerHub* hub = AppGlobals::GetHub();
    CGroupWindow* window = hub ? hub->GetGroupWindow() : nullptr;
    if (!window) return;
    window->GetCountView().ShowCount(count_);
    // The cost marks compare with the count.
    CCostRelay::Recompute();
}

void CCountRelay::SetLimit(std::int32_t limit) {
    limit_ = limit;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CGroupWindow* window = hub ? hub->GetGroupWindow() : nullptr) window->GetCountView().ShowLimit(limit_);
}
