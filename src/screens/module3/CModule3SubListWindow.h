#pragma once
// The item gain popup: shows the item gain queue's first gain, its item,
// amount and badge, and asks the queue again once the server confirmed it.
// So far only the window the queue opens by its name and closes.
// joins: CModule3SubListWindow

#include <string_view>

#include "ui/CWindowBase.h"

class CModule3SubListWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule3SubListWindow, CWindowBase)
public:
    // The name the queue opens the popup under through the window registry.
    static constexpr std::string_view kWindowName = "CModule3SubListWindow";
};
