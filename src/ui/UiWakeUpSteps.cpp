// The window framework's rows: the main controller's message box at
// wake-up, ready before any scene, the quit prompt on its child, and the
// hub's confirm dialog.

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "ui/CConfirmDialog.h"
#include "ui/CMessageBox.h"
#include "ui/CQuitOnKey.h"

namespace {

void AddMessageBox(CMainController& controller) {
    CMessageBox* box = controller.GetComponent<CMessageBox>();
    if (!box) box = controller.gameObject()->AddComponent<CMessageBox>();
    box->Init();
}

void FindQuitPrompt(CMainController& controller) {
    engine::Transform* child = controller.transform()->Find(CQuitOnKey::kObjectName);
    if (!child) return;
    if (CQuitOnKey* prompt = child->gameObject()->GetComponent<CQuitOnKey>())
        CMainController::RegisterChildPart(CMainController::EPart::QuitPrompt, prompt);
}

void AddConfirmDialog(CManagerHub& hub) {
    if (!hub.GetComponent<CConfirmDialog>()) hub.gameObject()->AddComponent<CConfirmDialog>();
}


[[maybe_unused]] const bool kRows[] = {
    CMainController::AddWakeUpStep({0, "message box", &AddMessageBox}),
    CMainController::AddWakeUpStep({0, "quit prompt", &FindQuitPrompt}),
    CManagerHub::AddCreationRow({CManagerHub::kConfirmDialogRow, "confirm dialog", &AddConfirmDialog}),
};

}  // namespace
