/*
 * Looks names up by string_view without building a std::string, since the map's hash and
 * comparison are transparent; a key string is made only when a new name is entered.
 */
#include "core/CNameRegistry.h"

std::int32_t CNameRegistry::GetKind(std::string_view name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? 0 : it->second;
}

void CNameRegistry::SetKind(std::string_view name, std::int32_t kind) {
    auto it = kinds_.find(name);
    if (it == kinds_.end()) kinds_.emplace(std::string(name), kind);
    else it->second = kind;
}

bool CNameRegistry::Contains(std::string_view name) const { return kinds_.find(name) != kinds_.end(); }

void CNameRegistry::Remove(std::string_view name) {
    if (auto it = kinds_.find(name); it != kinds_.end()) kinds_.erase(it);
}
