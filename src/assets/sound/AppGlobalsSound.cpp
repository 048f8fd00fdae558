// AppGlobals' sound forwarders: each goes to the main controller's sound manager.

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"

void AppGlobals::PlaySound(std::string_view name, bool repeat) {
    CSoundManager* manager = CSoundManager::Get();
    if (!manager) return;
    TSoundSpec spec;
    spec.name = name;
    spec.repeat = repeat ? 1 : 0;
    manager->Play(spec);
}

void AppGlobals::PlayMusic(std::string_view name) {
    if (CSoundManager* manager = CSoundManager::Get()) manager->PlayMusic(name);
}

void AppGlobals::StopSound(std::string_view name) {
    if (CSoundManager* manager = CSoundManager::Get()) manager->StopMusicNamed(name);
}

void AppGlobals::StopSoundByName(std::string_view name) {
    if (CSoundManager* manager = CSoundManager::Get()) manager->StopByName(name);
}

void AppGlobals::PlaySoundIfOn(std::string_view name) {
    CSoundManager* manager = CSoundManager::Get();
    if (!manager) return;
    TSoundSpec spec;
    spec.name = name;
    manager->PlayTagged(spec);
}

bool AppGlobals::IsSoundPlaying(std::string_view name) {
    CSoundManager* manager = CSoundManager::Get();
    return manager && manager->IsPlaying(name);
}

void AppGlobals::PlayUnitSound(std::int32_t unitType) {
    // Unit types with a hit sound of their own; every hit ends with the common one.
    struct TTypeSound {
        std::int32_t type;
        std::string_view name;
    };
    static constexpr TTypeSound kTypeSounds[] = {{8, "hit_type8"}, {30008, "hit_type30008"}};
    for (const TTypeSound& entry : kTypeSounds)
        if (entry.type == unitType) PlaySound(entry.name, false);
    PlaySound(kUnitHitSound, false);
}
