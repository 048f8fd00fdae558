/*
 * Maps names to shared clips; Remove alone destroys the clip object, while the other ways out just
 * drop the cache's reference.
 */
#include "battle/CAudioClipCache.h"

#include "engine/media/AudioClip.h"
#include "services/CCommonUtil.h"

CAudioClipCache::CAudioClipCache() { Clear(); }

CAudioClipCache::~CAudioClipCache() { Release(); }

std::shared_ptr<engine::AudioClip> CAudioClipCache::Get(std::string_view key) const {
    if (key.empty() || clips_.empty()) return nullptr;
    const auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second;
}

void CAudioClipCache::AddIfAbsent(std::string_view key, std::shared_ptr<engine::AudioClip> clip) {
    // The transparent comparator searches by view, so a key string is built only for an insertion.
    if (!clips_.contains(key)) clips_.emplace(std::string(key), std::move(clip));
}

void CAudioClipCache::Remove(std::string_view key) {
    if (key.empty()) return;
    const auto it = clips_.find(key);
    if (it == clips_.end()) return;
    // Must precede the erase, which may drop the last reference and free the clip.
    CCommonUtil::DestroyObject(it->second.get(), true);
    clips_.erase(it);
}

void CAudioClipCache::Clear() { clips_.clear(); }

void CAudioClipCache::Release() {
    Clear();
    name_.clear();
}
