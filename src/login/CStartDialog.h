#pragma once
// The start dialog of the front-end panel: one button lets the game go on
// (the start-dialog readiness bit), the other quits the application.

#include "engine/objects/MonoBehaviour.h"

class CStartDialog : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CStartDialog, engine::MonoBehaviour)
public:
    static constexpr std::string_view kDialogName = "StartDialog";
    static constexpr std::string_view kParentName = "UI Root";
    static constexpr std::string_view kAcceptButton = "AcceptButton";
    static constexpr std::string_view kQuitButton = "QuitButton";

    void OnAccept();
    void OnQuit();
    void ReleaseDialog();
    engine::GameObject* GetDialogObject() const { return dialogObject_.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> dialogObject_;
};
