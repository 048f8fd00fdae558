#pragma once
// The module 14 window. So far its unseen count (the ids of its id set that
// its seen list lacks) and a count of the main page's requests; the page is
// not built yet.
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

    void ShowMain() noexcept { ++mainRequests_; }
    std::int32_t GetMainRequests() const noexcept { return mainRequests_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::int32_t> ids_;
    std::vector<std::int32_t> seen_;
    int pendingCount_ = 0;
    std::int32_t mainRequests_ = 0;
};
