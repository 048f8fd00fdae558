/*
 * Stores each class's field table under the address of its class record. Find searches from the
 * class up through its bases, so a derived field hides a base's field of the same name, while Own
 * looks at one class alone.
 */
#include "engine/objects/Fields.h"

#include <unordered_map>

namespace engine {

namespace {

// Function-local so that tables registering from other files' static
// initialisers always find it built.
std::unordered_map<const ClassInfo*, std::vector<FieldInfo>>& Tables() {
    static std::unordered_map<const ClassInfo*, std::vector<FieldInfo>> tables;
    return tables;
}

}  // namespace

void Fields::Register(const ClassInfo& info, std::span<const FieldInfo> fields) {
    // Registering a class again replaces its table, which invalidates spans and pointers handed
    // out for it earlier.
    Tables()[&info].assign(fields.begin(), fields.end());
}

const FieldInfo* Fields::Find(const ClassInfo& info, std::string_view name) {
    const auto& tables = Tables();
    for (const ClassInfo* c = &info; c; c = c->base()) {
        auto it = tables.find(c);
        // A class without a table doesn't end the search; its bases may have one.
        if (it == tables.end()) continue;
        for (const FieldInfo& field : it->second)
            if (field.name == name) return &field;
    }
    return nullptr;
}

std::span<const FieldInfo> Fields::Own(const ClassInfo& info) {
    const auto& tables = Tables();
    auto it = tables.find(&info);
    if (it == tables.end()) return {};
    return it->second;
}

}  // namespace engine
