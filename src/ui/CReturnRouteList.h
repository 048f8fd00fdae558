#pragma once
// The hub's list of the return routes still open: each window that was
// opened from another one on a way back holds its route here until it is
// left.

#include <memory>
#include <vector>

#include "ui/CReturnRoute.h"

class CReturnRouteList {
public:
    // Appends the route while both of its windows exist.
    void Push(std::shared_ptr<CReturnRoute> route);
    // Whether a route leaves from the window.
    bool HasRouteFrom(const CWindowBase* window) const;
    const std::vector<std::shared_ptr<CReturnRoute>>& GetRoutes() const noexcept { return routes_; }
    void Clear() { routes_.clear(); }

private:
    std::vector<std::shared_ptr<CReturnRoute>> routes_;
};
