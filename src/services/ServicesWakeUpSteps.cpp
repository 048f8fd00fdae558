// The runtime helpers' steps of the main controller's wake-up.

#include "core/CMainController.h"
#include "services/CCodePageConverter.h"

namespace {

// Texts from and to the server pass through the converter from the first frame on.
void LoadCodePageTables(CMainController&) {
    if (!CCodePageConverter::IsLoaded()) CCodePageConverter::LoadTables();
}

[[maybe_unused]] const bool kStep =
    CMainController::AddWakeUpStep({1, "code-page tables", &LoadCodePageTables});

}  // namespace
