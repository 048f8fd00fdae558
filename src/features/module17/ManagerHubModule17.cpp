// The hub's module 17 windows: the reveal window, made on demand through the
// layout table, and the layout table's result window.

#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "features/module17/CModule17Controller.h"
#include "screens/module17/CModule17ResultWindow.h"
#include "screens/module17/CModule17RevealWindow.h"

CModule17RevealWindow* CManagerHub::GetModule17RevealWindow() {
    if (CModule17RevealWindow* window = FindModule17RevealWindow()) return window;
    if (CUiLayoutTable* table = CUiLayoutTable::Find()) table->SpawnOrDefer(CModule17Controller::WindowRow());
    return FindModule17RevealWindow();
}

CModule17ResultWindow* CManagerHub::GetModule17ResultWindow() const {
    CWindowBase* window = GetLayoutWindow(ESlot::Module17ResultWindow);
    return window ? window->GetComponent<CModule17ResultWindow>() : nullptr;
}

namespace {

// The layout table's result window reaches the hub by its own class.
[[maybe_unused]] const bool kModule17ResultBind =
    CUiLayoutTable::BindToSlot<CModule17ResultWindow>(7, CManagerHub::ESlot::Module17ResultWindow);

}  // namespace
