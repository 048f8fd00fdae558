// The sound's steps: the sound manager (with its clip store) in the numbered
// start-up, its music stopped on the return to the start, and the clip
// store's group bundles asked for when the hub is made.

#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/GameObject.h"

namespace {


void AddSoundManager(CMainController& mc) {
    if (!mc.GetComponent<CSoundManager>()) mc.gameObject()->AddComponent<CSoundManager>();
}

// The front end asks for its music again; a stopped source resumes then.
void StopMusic(CMainController& mc) {
    CSoundManager* manager = mc.GetSoundManager();
    engine::AudioSource* music = manager ? manager->GetMusicSource() : nullptr;
    if (music && music->isPlaying()) music->Stop();
}

void RequestClipGroups(CManagerHub&) {
    CSoundManager* manager = CSoundManager::Get();
    if (CAudioClipStore* store = manager ? manager->GetClipStore() : nullptr) store->RequestAllGroups();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({CMainController::kSoundManagerStep, "sound manager", &AddSoundManager}),
    CMainController::AddResetStep({CMainController::kResetMusic, "music stopped", &StopMusic}),
    CManagerHub::AddCreationRow({CManagerHub::kSoundClipGroupsRow, "sound clip groups", &RequestClipGroups}),
};

}  // namespace
