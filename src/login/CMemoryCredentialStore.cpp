/*
 * Answers lookups from a map in memory, where setting an empty credential removes its key.
 */
#include "login/CMemoryCredentialStore.h"

std::optional<std::string> CMemoryCredentialStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void CMemoryCredentialStore::Set(std::string_view key, std::string_view credential) {
    if (credential.empty()) {
        // Removing a key that is not stored does nothing.
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(credential));
}
