#include "battle/CTextureList.h"

#include <exception>

#include "engine/media/Texture.h"
#include "services/CCommonUtil.h"

namespace {

// The entry as a texture: none for another kind of object or a destroyed one.
std::shared_ptr<engine::Texture> AsTexture(const std::shared_ptr<engine::Object>& entry) {
    if (!entry || entry->IsDestroyed()) return nullptr;
    return std::dynamic_pointer_cast<engine::Texture>(entry);
}

}  // namespace

CTextureList::CTextureList() { Clear(); }

CTextureList::~CTextureList() { Release(); }

std::int32_t CTextureList::Add(std::string_view key, std::shared_ptr<engine::Object> texture) {
    if (const auto it = indices_.find(key); it != indices_.end()) return it->second;
    const auto position = static_cast<std::int32_t>(textures_.size());
    textures_.push_back(std::move(texture));
    indices_.emplace(std::string(key), position);
    ++added_;
    return position;
}

std::int32_t CTextureList::IndexOf(std::string_view key) const {
    const auto it = indices_.find(key);
    return it == indices_.end() ? -1 : it->second;
}

std::shared_ptr<engine::Texture> CTextureList::Get(std::string_view key) const {
    if (key.empty() || textures_.empty()) return nullptr;
    const auto it = indices_.find(key);
    if (it == indices_.end()) return nullptr;
    if (it->second < 0 || static_cast<std::size_t>(it->second) >= textures_.size()) return nullptr;
    return AsTexture(textures_[static_cast<std::size_t>(it->second)]);
}

void CTextureList::Clear() {
    // An entry that is not a live texture stays at the front; the rounds end
    // the walk and the list is emptied below.
    for (int round = 0; round < kMaxClearRounds && !textures_.empty() && textures_.front(); ++round) {
        try {
            std::shared_ptr<engine::Texture> texture = AsTexture(textures_.front());
            if (!texture) continue;
            textures_.erase(textures_.begin());
            CCommonUtil::DestroyObject(texture.get(), true);
        } catch (const std::exception&) {
            // A failing entry does not stop the clear.
        }
    }
    textures_.clear();
    indices_.clear();
    added_ = 0;
}

void CTextureList::Release() {
    Clear();
    name_.clear();
}
