#include "engine/objects/ResetRegistry.h"

#include <string>
#include <utility>

namespace engine {

namespace {

struct TEntry {
    std::string name;
    ResetRegistry::Hook hook;
};

// Made on first use, so hooks can be added from any static initialiser.
std::vector<TEntry>& Entries() {
    static std::vector<TEntry> entries;
    return entries;
}

}  // namespace

bool ResetRegistry::Add(std::string_view name, Hook hook) {
    if (hook) Entries().push_back(TEntry{std::string(name), std::move(hook)});
    return true;
}

void ResetRegistry::RunAll() {
    for (const TEntry& entry : Entries()) entry.hook();
}

std::vector<std::string_view> ResetRegistry::Names() {
    std::vector<std::string_view> names;
    names.reserve(Entries().size());
    for (const TEntry& entry : Entries()) names.emplace_back(entry.name);
    return names;
}

}  // namespace engine
