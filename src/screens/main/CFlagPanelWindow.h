#pragma once
// The flag panel window: the badges of the features with news. So far the
// refreshes the feature controllers ask of it.
// joins: CFlagPanelWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CFlagPanelWindow : public CWindowBase {
    ENGINE_COMPONENT(CFlagPanelWindow, CWindowBase)
public:
    // joins: CFlagPanelWindow (reads the controllers' news flags into its badges)
    void Refresh() noexcept { ++refreshes_; }
    std::int32_t GetRefreshes() const noexcept { return refreshes_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t refreshes_ = 0;
};
