#pragma once
// The named sprite frame animations of the loaded screens, for code that
// finds an animation by name.

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

class CSpriteFrameAnim;

class CSpriteAnimRegistry {
public:
    // Adds the pair; a key held by a live animation or an empty one is
    // ignored silently, a key whose animation was destroyed is taken over.
    void Register(std::string_view key, CSpriteFrameAnim* anim) noexcept;
    // False for an empty name, an unknown one or a destroyed animation.
    bool TryGet(std::string_view name, CSpriteFrameAnim*& anim) const;

private:
    std::map<std::string, engine::Ref<CSpriteFrameAnim>, std::less<>> anims_;
};
