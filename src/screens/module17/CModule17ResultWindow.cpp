#include "screens/module17/CModule17ResultWindow.h"

ENGINE_REGISTER(CModule17ResultWindow);

void CModule17ResultWindow::Present() {
    ++presents_;
    // joins: CModule17ResultWindow (the window state's next slot, the pending use, the refresh)
}
