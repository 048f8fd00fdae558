#pragma once
// Named scene objects that events create, change and hide. So far it keeps
// the records events give it by object name and the mode of each; no scene
// object is made or changed yet.
// joins: CNamedObjectRegistry

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class TEventContent;

class CNamedObjectRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNamedObjectRegistry, engine::MonoBehaviour)
public:
    struct TEntry {
        std::int32_t eventId = 0;
        std::int32_t mode = 0;
        bool flag = false;
    };
    bool Contains(std::string_view name) const;
    void Add(const TEventContent& record, std::int32_t mode, bool flag);
    void Update(const TEventContent& record, std::int32_t mode, bool flag);
    void FindStatic(std::string_view name, std::string_view secondName);
    void Hide(const TEventContent& record);
    void SetOwner(std::int32_t eventId) noexcept { owner_ = eventId; }
    std::int32_t GetOwner() const noexcept { return owner_; }
    void StopSound();
    void ClearValue() noexcept { value_ = 0; }
    std::int32_t GetValue() const noexcept { return value_; }
    // The entry of that name; none when there is none.
    const TEntry* Find(std::string_view name) const;
    const std::vector<std::string>& GetStaticLookups() const noexcept { return staticLookups_; }
    // Brings every named object up to date with its record; counted until
    // the registry makes objects.
    void Refresh();
    std::int32_t GetRefreshCount() const noexcept { return refreshes_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::map<std::string, TEntry, std::less<>> entries_;
    std::vector<std::string> staticLookups_;
    std::int32_t owner_ = 0;
    std::int32_t value_ = 0;
    std::int32_t refreshes_ = 0;
};
