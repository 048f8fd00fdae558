/*
 * Keeps a by-name registry of class records and answers questions about a record by walking its
 * chain of bases. Records enter through Register during static initialisation and come back out of
 * Find. The first method lookup on a record flattens its own and inherited methods into a hash
 * table, which later lookups probe without walking the chain again. Registry and tables hold views
 * and pointers, not copies, so names, records and method arrays must outlive them.
 */
#include "engine/objects/ClassInfo.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/objects/Component.h"

namespace engine {

namespace {

std::unordered_map<std::string_view, const ClassInfo*>& Registry() {
    // Built on the first call, so registrars running as static initialisers in other source files
    // find it ready whatever their order.
    static std::unordered_map<std::string_view, const ClassInfo*> registry;
    return registry;
}

std::size_t HashName(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

namespace detail {

void ThrowBadArgument(const std::type_info& have, const std::type_info& want) {
    throw ArgumentError(fmt::format("cannot pass an argument of type {} where {} is expected",
                                    have == typeid(void) ? "none" : have.name(), want.name()));
}

}  // namespace detail

ClassInfo::ClassInfo(std::string_view name, const std::type_info& type, const ClassInfo* base,
                     std::span<const MethodInfo> methods, CreateFn create, CloneFn clone,
                     std::uint32_t frameMessages)
    : name_(name),
      type_(&type),
      base_(base),
      methods_(methods),
      create_(create),
      clone_(clone),
      frameMessages_(frameMessages) {}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

bool ClassInfo::IsA(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c->name_ == className) return true;
    return false;
}

Component* ClassInfo::Clone(const Component& original) const {
    return clone_ ? clone_(original) : nullptr;
}

void ClassInfo::BuildLookup() const {
    std::size_t count = 0;
    for (const ClassInfo* c = this; c; c = c->base_) count += c->methods_.size();
    // At most half the slots fill, so a probe for an absent name reaches an empty slot and stops:
    // 4 methods take 8 slots, 5 take 16.
    std::size_t capacity = 8;
    while (capacity < count * 2) capacity *= 2;
    lookup_.assign(capacity, nullptr);
    // Own methods first so that they hide a base's method of the same name.
    for (const ClassInfo* c = this; c; c = c->base_) {
        for (const MethodInfo& m : c->methods_) {
            std::size_t i = HashName(m.name) & (capacity - 1);
            bool hidden = false;
            while (lookup_[i]) {
                if (lookup_[i]->name == m.name) {
                    hidden = true;
                    break;
                }
                // Wraps from the last slot to 0; FindMethod has to step the same way to reach
                // entries that collided here.
                i = (i + 1) & (capacity - 1);
            }
            if (!hidden) lookup_[i] = &m;
        }
    }
    lookupBuilt_ = true;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    if (!lookupBuilt_) BuildLookup();
    std::size_t mask = lookup_.size() - 1;
    for (std::size_t i = HashName(name) & mask; lookup_[i]; i = (i + 1) & mask)
        if (lookup_[i]->name == name) return lookup_[i];
    return nullptr;
}

std::vector<std::pair<int, const MethodInfo*>> ClassInfo::FindNumberedMethods(
    std::string_view prefix, int first, int last) const {
    std::vector<std::pair<int, const MethodInfo*>> out;
    std::string name(prefix);
    for (int n = first; n <= last; ++n) {
        // Cuts off the previous number, so the prefix "Step" gives Step1, then Step2; numbers
        // without a method are left out.
        name.resize(prefix.size());
        name += std::to_string(n);
        if (const MethodInfo* m = FindMethod(name)) out.emplace_back(n, m);
    }
    return out;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

// A later record of the same name replaces the earlier one.
void ClassInfo::Register(const ClassInfo& info) { Registry()[info.name()] = &info; }

}  // namespace engine
