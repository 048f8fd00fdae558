// AppGlobals' sound forwarders: each goes to the main controller's sound manager.

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"

// Without a sound manager the call is dropped silently, as in the other forwarders here, so
// callers need not check for one.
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
    // Goes through PlayTagged rather than Play, and leaves repeat at the default of TSoundSpec.
    manager->PlayTagged(spec);
}

bool AppGlobals::IsSoundPlaying(std::string_view name) {
    CSoundManager* manager = CSoundManager::Get();
    // False means either that the sound is not playing or that there is no manager.
    return manager && manager->IsPlaying(name);
}

void AppGlobals::PlayUnitSound(std::int32_t unitType) {
    // Unit types with a hit sound of their own; every hit ends with the common one.
    struct TTypeSound {
        std::int32_t type;
        std::string_view name;
    };
    static constexpr TTypeSound kTypeSounds[] = {{8, "hit_type8"}, {30008, "hit_type30008"}};
    // Type 8 plays "hit_type8" and then the common hit sound; a type not in the table plays the
    // common one alone.
    for (const TTypeSound& entry : kTypeSounds)
        if (entry.type == unitType) PlaySound(entry.name, false);
    PlaySound(kUnitHitSound, false);
}

void AppGlobals::PlaySoundForCategory(std::int32_t category) {
    static constexpr std::int32_t kSoundCategories[] = {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 21, 28, 31, 32, 33};
    // Categories outside the list have no sound and play nothing: 21 plays the prefix followed by
    // "21", while 5 returns here.
    if (std::find(std::begin(kSoundCategories), std::end(kSoundCategories), category) == std::end(kSoundCategories))
        return;
    // The formatted name is a temporary that lives until PlaySound returns, which covers the view
    // passed to it.
    PlaySound(fmt::format("{}{}", kCategorySoundPrefix, category), false);
}
