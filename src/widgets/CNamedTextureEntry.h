#pragma once
// One texture of a named texture list: found lazily in the loaded bundles
// and remembered with its size until the list drops it.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

class CNamedTextureEntry {
public:
    std::int32_t index = 0;
    std::string name;
    std::shared_ptr<engine::Texture> texture;
    std::int32_t width = 0;
    std::int32_t height = 0;

    // The held texture, else the loaded bundles' texture of the name (looked
    // up again on every call until one holds it); none without the cache.
    std::shared_ptr<engine::Texture> GetTexture();
    bool IsMissing() { return GetTexture() == nullptr; }
    void Release() { texture.reset(); }
};
