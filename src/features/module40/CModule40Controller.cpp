#include "features/module40/CModule40Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "screens/main/CMainWindow.h"

ENGINE_REGISTER(CModule40Controller);

namespace {

void Append(std::deque<CModule40Entry>& list, const CModule40Entry& entry) {
    if (list.size() >= CModule40Controller::kMaxEntries) list.pop_front();
    list.push_back(entry);
}

}  // namespace

void CModule40Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module40Controller, this);
}

CModule40Controller* CModule40Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule40Controller() : nullptr;
}

void CModule40Controller::AddEntry(const CModule40Entry& entry) {
    Append(allEntries_, entry);
    Append(queuedEntries_, entry);
    AppGlobals::PlaySound(kEntrySound, false);
    // joins: CProgressPageWindow (RefreshOpenPage), CModule24Controller (RefreshWindowList),
    // CModule40Window (SetRemaining with the matching count, OnEntryAdded), CFlagPanelWindow (Refresh)
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* window = hub->GetMainWindow()) window->Refresh();
}
