#pragma once
// The module 26 window: paid draws and the collection. So far only its
// root, which tells the module 17 controller whether the window is open.
// joins: CModule26Window

#include "ui/CWindowBase.h"

class CModule26Window : public CWindowBase {
    ENGINE_COMPONENT(CModule26Window, CWindowBase)
};
