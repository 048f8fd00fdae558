/*
 * Plays an element's click sound only when a bounded walk up its parents meets the container by
 * name.
 */
#include "assets/sound/CUiClickSounds.h"

#include "engine/objects/Transform.h"
#include "player/CUIClickSound.h"

ENGINE_REGISTER(CUiClickSounds);

namespace {

bool IsUnderContainer(engine::GameObject* element) {
    // Starting at the parent means the container itself never qualifies.
    const engine::Transform* at = element->transform()->parent();
    for (int level = 0; at && level < CUiClickSounds::kAncestorLevels; ++level, at = at->parent())
        if (at->gameObject()->name() == CUIClickSound::kContainerName) return true;
    return false;
}

}  // namespace

void CUiClickSounds::PlayFor(engine::GameObject* element) {
    if (!element) return;
    // Stored before the container check, so elements that play nothing are recorded too.
    lastElement_ = element;
    if (!IsUnderContainer(element)) return;
    if (CUIClickSound* sounds = GetComponent<CUIClickSound>()) sounds->OnClick(element);
}
