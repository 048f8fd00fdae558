#include "ui/CSpriteAnimRegistry.h"

#include "ui/CSpriteFrameAnim.h"

void CSpriteAnimRegistry::Register(std::string_view key, CSpriteFrameAnim* anim) noexcept {
    try {
        if (key.empty() || !anim) return;
        // A name whose animation was destroyed is free again: a re-created
        // window's animation takes it over.
        auto it = anims_.find(key);
        if (it == anims_.end()) anims_.emplace(std::string(key), engine::Ref<CSpriteFrameAnim>(anim));
        else if (!it->second) it->second = anim;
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
