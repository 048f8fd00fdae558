#pragma once
// The module 10 window. Only its open flag and its hold on the main
// window's layout so far: shown, it puts the main window in its minimal
// layout; closed, it takes it back.
// joins: CModule10Window

#include "ui/CWindowBase.h"

class CModule10Window : public CWindowBase {
    ENGINE_COMPONENT(CModule10Window, CWindowBase)
public:
    bool GetOpenFlag() const noexcept { return openFlag_; }
    void Show() override;
    void Close() override;

private:
    bool openFlag_ = false;
};
