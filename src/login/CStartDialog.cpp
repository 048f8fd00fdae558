/*
 * Puts up the start dialog and turns its two buttons into actions. Start takes a dialog already
 * placed under this object or spawns one, then wires the buttons; accepting hides the dialog and
 * adds the ready flag, quitting ends the application. OnDestroy releases the dialog through the
 * reference that Start stored.
 */
#include "login/CStartDialog.h"

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "login/CSceneFlow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CStartDialog, ENGINE_METHOD(OnAccept), ENGINE_METHOD(OnQuit));

void CStartDialog::Start() {
    try {
        engine::Transform* dialog = transform()->Find(kDialogName);
        if (!dialog) {
            engine::GameObject* parent = engine::GameObject::Find(kParentName);
            TSpawnOptions options;
            options.InitWithRef(false, 3, -77.0f, 1, 1, parent ? parent->transform() : nullptr);
            if (engine::GameObject* go = AppGlobals::InstantiateUI(kDialogName, 1, options, true)) {
                go->set_name(std::string(kDialogName));
                if (parent) go->transform()->SetParent(parent->transform(), false);
                dialogObject_ = go;
                dialog = go->transform();
            }
        }
        if (!dialog) return;
        dialogObject_ = dialog->gameObject();
        // The callbacks hold a bare this, so the dialog must not outlive the component; OnDestroy
        // sees to that by releasing it.
        if (auto* accept = CCommonUtil::FindChildComponent<CImageButton>(dialog->gameObject(), kAcceptButton))
            accept->SetClickCallback([this] { OnAccept(); });
        if (auto* quit = CCommonUtil::FindChildComponent<CImageButton>(dialog->gameObject(), kQuitButton))
            quit->SetClickCallback([this] { OnQuit(); });
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CStartDialog::OnAccept() {
    if (engine::GameObject* dialog = dialogObject_.get()) dialog->SetActive(false);
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->AddReadyFlag(CSceneFlow::kStartDialogDone);
}

void CStartDialog::OnQuit() { engine::Application::Quit(); }

// A spawned dialog hangs under the UI root when there is one, not under this object, so it is
// destroyed explicitly. Clearing the reference makes a second call do nothing.
void CStartDialog::ReleaseDialog() {
    if (engine::GameObject* dialog = dialogObject_.get()) AppGlobals::DestroyUIObject(dialog, true);
    dialogObject_ = nullptr;
}

void CStartDialog::OnDestroy() { ReleaseDialog(); }
