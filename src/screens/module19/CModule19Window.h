#pragma once
// The module 19 window: the screen from which the player runs the entries of
// a feature group and follows their results. Only its end-of-wait step is
// here so far.
// joins: CModule19Window

#include <cstdint>

#include "ui/CWindowBase.h"

class CModule19Window : public CWindowBase {
    ENGINE_COMPONENT(CModule19Window, CWindowBase)
public:
    // Set when a start was refused because the game was busy in automatic
    // mode; the end of the wait runs the deferred start.
    std::int32_t refreshPending = 0;

    // The wait indicator became free.
    void OnWaitEnded();

protected:
    void Awake() override;
};
