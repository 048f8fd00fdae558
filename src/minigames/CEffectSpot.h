#pragma once
// Places and plays the scene effects events name. So far it only keeps
// what it was asked; no effect is loaded or shown yet.
// joins: CEffectSpot

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class TEventContent;

class CEffectSpot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectSpot, engine::MonoBehaviour)
public:
    void PlayEffect(const TEventContent& record);
    void PlayByName(std::string_view name);
    void RemoveByName(std::string_view name);
    const std::vector<std::int32_t>& GetPlayedEvents() const noexcept { return events_; }
    const std::vector<std::string>& GetPlayedNames() const noexcept { return played_; }
    const std::vector<std::string>& GetRemovedNames() const noexcept { return removed_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::int32_t> events_;
    std::vector<std::string> played_;
    std::vector<std::string> removed_;
};
