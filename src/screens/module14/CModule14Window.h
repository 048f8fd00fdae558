#pragma once
// The module 14 window. Only its unseen count so far: the ids of its id set
// that its seen list lacks.
// joins: CModule14Window

#include <cstdint>
#include <vector>

#include "ui/CWindowBase.h"

class CModule14Window : public CWindowBase {
    ENGINE_COMPONENT(CModule14Window, CWindowBase)
public:
    int CountUnseen() const;
    // Recomputes the pending count; answers false.
    bool UpdatePendingCount();
    void SetIds(std::vector<std::int32_t> ids) { ids_ = std::move(ids); }
    void SetSeen(std::vector<std::int32_t> seen) { seen_ = std::move(seen); }
    int GetPendingCount() const noexcept { return pendingCount_; }

private:
    std::vector<std::int32_t> ids_;
    std::vector<std::int32_t> seen_;
    int pendingCount_ = 0;
};
