#pragma once
// A window with nothing of its own beyond the window base (destroyed on close).

#include "ui/CWindowBase.h"

class CPlainWindow : public CWindowBase {
    ENGINE_COMPONENT(CPlainWindow, CWindowBase)
};
