// The module 19 window's moves to a place that another window asks for.

#include "features/module19/CModule19Controller.h"
#include "screens/module19/CModule19Window.h"

void CModule19Window::GoToPlace(std::int32_t placeId) {
    if (requestBusy_) return;
    requestBusy_ = true;
    CModule19Controller::RequestGroup(placeId);
}
