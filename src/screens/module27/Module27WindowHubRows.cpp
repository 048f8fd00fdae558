// The goods window and the bundle choice window: the first made with the hub
// on its own child object, the second a component of the hub's object; both
// load their roots from their prefabs when they open.

#include "core/CManagerHub.h"
#include "data/tables/CDataTable29.h"
#include "engine/objects/GameObject.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module3/CModule3Sub69Window.h"

namespace {

constexpr int kModule27WindowRow = 180;
constexpr int kModule3Sub69WindowRow = 182;
constexpr int kModule27WindowTableRow = 10;

// A fresh table 29 rebuilds the lists of a window that has its root.
void RebuildAfterTable29(const CDataTable29&) {
    if (CModule27Window* window = CModule27Window::Find(); window && window->GetRoot()) window->Rebuild();
}

void AddModule3Sub69Window(CManagerHub& hub) {
    if (hub.GetModule3Sub69Window()) return;
    auto* window = hub.GetComponent<CModule3Sub69Window>();
    if (!window) window = hub.gameObject()->AddComponent<CModule3Sub69Window>();
    hub.SetSlot(CManagerHub::ESlot::Module3Sub69Window, window);
}

[[maybe_unused]] const bool kModule27WindowRows[] = {
    CManagerHub::AddEmptySlotRow<CModule27Window, CManagerHub::ESlot::Module27Window>(
        kModule27WindowRow, "module 27 window"),
    CManagerHub::AddCreationRow(
        {kModule3Sub69WindowRow, "module 3/69 choice window", &AddModule3Sub69Window}),
    CDataTable29::FilledRows().Add(
        {kModule27WindowTableRow, "module 27 window lists", &RebuildAfterTable29}),
};

}  // namespace
