/*
 * Wraps the outer steps the games share, which are music, closing, reporting and button binding,
 * and passes closing and reporting on to the panel found through the hub.
 */
#include "minigames/CMiniGameFrame.h"

#include <utility>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "minigames/CMiniGamePanel.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"

namespace {

// Null without a hub, so callers test the result; closing then only restores the music.
CMiniGamePanel* Panel() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMiniGamePanel() : nullptr;
}

}  // namespace

void CMiniGameFrame::StartMusic(std::string& savedMusic, std::string_view ownMusic) {
    // The name must be read before PlayMusic, or the game's own music would be the one saved.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSoundManager* sound = mc->GetSoundManager()) savedMusic = sound->GetCurrentMusicName();
    AppGlobals::PlayMusic(ownMusic);
}

void CMiniGameFrame::Close(std::string_view savedMusic) {
    AppGlobals::PlayMusic(savedMusic);
    if (CMiniGamePanel* panel = Panel()) panel->SetGameVisible(false);
}

void CMiniGameFrame::ReportResult(std::int32_t result) {
    if (CMiniGamePanel* panel = Panel()) panel->ReportResult(result);
}

bool CMiniGameFrame::BindClick(const engine::GameObject* root, std::string_view path, std::function<void()> action) {
    engine::GameObject* child = CCommonUtil::FindChild(root, path);
    auto* button = child ? child->GetComponent<CImageButton>() : nullptr;
    if (!button) return false;
    button->SetClickAction(std::move(action));
    return true;
}
