#include "widgets/CNamedTextureEntry.h"

#include "assets/CBundleCache.h"
#include "engine/media/Texture.h"

std::shared_ptr<engine::Texture> CNamedTextureEntry::GetTexture() {
    if (texture) return texture;
    CBundleCache* cache = CBundleCache::Get();
    if (!cache) return nullptr;
    // Any cached bundle's asset of the name, kept only when it is a texture.
    texture = cache->LoadTexture(name);
    if (!texture) return nullptr;
    width = texture->width();
    height = texture->height();
    return texture;
}
