// The window framework's rows: the main controller's message box at
// wake-up, ready before any scene, and the hub's confirm dialog.

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "ui/CConfirmDialog.h"
#include "ui/CMessageBox.h"

namespace {

void AddMessageBox(CMainController& controller) {
    CMessageBox* box = controller.GetComponent<CMessageBox>();
    if (!box) box = controller.gameObject()->AddComponent<CMessageBox>();
    box->Init();
}

void AddConfirmDialog(CManagerHub& hub) {
    if (!hub.GetComponent<CConfirmDialog>()) hub.gameObject()->AddComponent<CConfirmDialog>();
}


[[maybe_unused]] const bool kRows[] = {
    CMainController::AddWakeUpStep({0, "message box", &AddMessageBox}),
    CManagerHub::AddCreationRow({CManagerHub::kConfirmDialogRow, "confirm dialog", &AddConfirmDialog}),
};

}  // namespace
