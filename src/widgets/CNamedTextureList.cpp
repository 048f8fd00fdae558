/*
 * Keeps the entries in the order they were added, with a map from name to position. Lookups by
 * name go through the map to GetAt, and the entry then finds its own texture. No method removes an
 * entry, so a position stays valid.
 */
#include "widgets/CNamedTextureList.h"

#include "engine/media/Texture.h"

CNamedTextureEntry* CNamedTextureList::Add(std::string_view name) {
    if (name.empty() || indexByName_.find(name) != indexByName_.end()) return nullptr;
    auto entry = std::make_unique<CNamedTextureEntry>();
    // The size before the push is the new position: the third name gets 2.
    entry->index = static_cast<std::int32_t>(entries_.size());
    entry->name = name;
    indexByName_.emplace(std::string(name), entry->index);
    // Each entry has its own allocation, so pointers handed out earlier survive the vector's
    // growth.
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

CNamedTextureEntry* CNamedTextureList::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = indexByName_.find(name);
    return it == indexByName_.end() ? nullptr : GetAt(it->second);
}

CNamedTextureEntry* CNamedTextureList::GetAt(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<engine::Texture> CNamedTextureList::GetTextureAt(std::int32_t index) {
    CNamedTextureEntry* entry = GetAt(index);
    return entry ? entry->GetTexture() : nullptr;
}

std::shared_ptr<engine::Texture> CNamedTextureList::GetTextureByName(std::string_view name) {
    CNamedTextureEntry* entry = Find(name);
    return entry ? entry->GetTexture() : nullptr;
}

void CNamedTextureList::ReleaseAll() {
    for (auto& entry : entries_) entry->Release();
}
