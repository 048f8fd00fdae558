/*
 * Keeps routes in the order pushed, silently dropping incomplete ones.
 */
#include "ui/CReturnRouteList.h"

#include <utility>

void CReturnRouteList::Push(std::shared_ptr<CReturnRoute> route) {
    if (!route || !route->GetSource() || !route->GetTarget()) return;
    routes_.push_back(std::move(route));
}

bool CReturnRouteList::HasRouteFrom(const CWindowBase* window) const {
    // A destroyed source reads as null, so a null window would otherwise match its route.
    if (!window) return false;
    for (const auto& route : routes_)
        if (route->GetSource() == window) return true;
    return false;
}
