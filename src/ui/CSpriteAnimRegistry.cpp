#include "ui/CSpriteAnimRegistry.h"

#include "ui/CSpriteFrameAnim.h"

void CSpriteAnimRegistry::Register(std::string_view key, CSpriteFrameAnim* anim) noexcept {
    try {
        if (key.empty() || !anim) return;
        anims_.emplace(std::string(key), engine::Ref<CSpriteFrameAnim>(anim));
    } catch (...) {
        // Registration is best effort: an animation that cannot be stored is simply not found.
    }
}

bool CSpriteAnimRegistry::TryGet(std::string_view name, CSpriteFrameAnim*& anim) const {
    anim = nullptr;
    if (name.empty()) return false;
    auto it = anims_.find(name);
    if (it == anims_.end() || !it->second) return false;
    anim = it->second.get();
    return true;
}
