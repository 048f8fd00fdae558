#pragma once
// The progress page window. So far the refreshes the module 40 controller
// asks of it.
// joins: CProgressPageWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CProgressPageWindow : public CWindowBase {
    ENGINE_COMPONENT(CProgressPageWindow, CWindowBase)
public:
    // joins: CProgressPageWindow (rebuilds the page it has open)
    void RefreshOpenPage() noexcept { ++pageRefreshes_; }
    // Flagged module 40 entries went. joins: CProgressPageWindow (stage 1 while on its module 40 page)
    void OnModule40Update() noexcept { ++module40Updates_; }
    std::int32_t GetPageRefreshes() const noexcept { return pageRefreshes_; }
    std::int32_t GetModule40Updates() const noexcept { return module40Updates_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t pageRefreshes_ = 0;
    std::int32_t module40Updates_ = 0;
};
