#include "screens/progress/CProgressListWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CProgressListWindow);

namespace {

constexpr int kProgressListWindowRow = 165;

void AddProgressListWindow(CManagerHub& hub) {
    if (CProgressListWindow* window = CManagerHub::CreateManagerObject<CProgressListWindow>())
        hub.SetSlot(CManagerHub::ESlot::ProgressListWindow, window);
}

[[maybe_unused]] const bool kProgressListRows[] = {
    CManagerHub::AddCreationRow({kProgressListWindowRow, "progress list window", &AddProgressListWindow}),
};

}  // namespace

void CProgressListWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && !hub->GetProgressListWindow())
        hub->SetSlot(CManagerHub::ESlot::ProgressListWindow, this);
}
