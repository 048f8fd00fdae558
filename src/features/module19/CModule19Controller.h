#pragma once
// The hub's controller of the module 19 feature; it keeps the per-account
// settings on its own object as its data object and every known entry by
// group.

// joins: CModule19Controller

#include <cstdint>
#include <map>

#include "engine/objects/MonoBehaviour.h"
#include "features/module19/TModule19Entry.h"

class CAccountSettings;

class CModule19Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule19Controller, engine::MonoBehaviour)
public:
    using TEntryMap = std::map<std::int32_t, TModule19Entry>;
    using TGroupMap = std::map<std::int32_t, TEntryMap>;

    CAccountSettings* GetData() const;
    // The group's entries by entry id; none for an unknown group.
    const TEntryMap* FindEntry(std::int32_t groupId) const;
    // The module's group messages fill these.
    TGroupMap& GetGroups() noexcept { return groups_; }

protected:
    void Awake() override;

private:
    engine::Ref<CAccountSettings> data_;
    TGroupMap groups_;
};
