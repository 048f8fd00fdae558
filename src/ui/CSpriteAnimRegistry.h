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
    // Adds the pair; a key already present or an empty one is ignored silently.
    void Register(std::string_view key, CSpriteFrameAnim* anim) noexcept;
    // False for an empty name, an unknown one or a destroyed animation.
    bool TryGet(std::string_view name, CSpriteFrameAnim*& anim) const;

private:
    std::map<std::string, engine::Ref<CSpriteFrameAnim>, std::less<>> anims_;
};
