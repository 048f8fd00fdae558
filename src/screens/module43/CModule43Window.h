#pragma once
// The module 43 window (the shop). Only what the main window asks of it so
// far: to open, through the window base.
// joins: CModule43Window

#include "ui/CWindowBase.h"

class CModule43Window : public CWindowBase {
    ENGINE_COMPONENT(CModule43Window, CWindowBase)
};
