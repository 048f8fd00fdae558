#pragma once
// The progress list window. So far what the main screen's progress panel
// and popup ask of it: the hub keeps it, and it opens through the window
// framework.
// joins: CProgressListWindow

#include "ui/CWindowBase.h"

class CProgressListWindow : public CWindowBase {
    ENGINE_COMPONENT(CProgressListWindow, CWindowBase)
protected:
    // Fills the hub's slot when it wakes under a hub.
    void Awake() override;
};
