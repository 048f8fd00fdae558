// The hub's reference to the module 17 controller's window, made on demand
// through the layout table.

#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "features/module17/CModule17Controller.h"

CWindowBase* CManagerHub::GetModule17ControllerWindow() {
    if (CWindowBase* window = GetLayoutWindow(ESlot::Module17ControllerWindow)) return window;
    if (CUiLayoutTable* table = CUiLayoutTable::Find()) table->SpawnOrDefer(CModule17Controller::WindowRow());
    return GetLayoutWindow(ESlot::Module17ControllerWindow);
}
