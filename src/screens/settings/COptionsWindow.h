#pragma once
// The options window. So far only its reset of the whole game, which the
// server's module 199 command 5 asks for.
// joins: COptionsWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class COptionsWindow : public CWindowBase {
    ENGINE_COMPONENT(COptionsWindow, CWindowBase)
public:
    static constexpr std::int32_t kResetReason = 3;

    // The main controller's reset of every manager and window, when it exists.
    static void ResetGame();
};
