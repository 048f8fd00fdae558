#pragma once
// Places and removes the named prefab copies that events put on the UI
// layer, and starts, switches or hides the weather effect of the window
// host's holder with the preset an event names.

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "minigames/CParticlePreset.h"

class TEventContent;
namespace engine {
class GameObject;
}

class CEffectSpot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectSpot, engine::MonoBehaviour)
public:
    // The completion code of a prefab's bundle request; its arrival comes
    // back as OnPrefabLoaded.
    static constexpr std::int32_t kBundleCode = 38;
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::string_view kUnsafeNameLine = "effect spot: refused the name ";

    void PlayEffect(const TEventContent* record);
    void PlayEffect(const TEventContent& record) { PlayEffect(&record); }
    void PlaceObject(std::string_view name);
    void OnPrefabLoaded(std::string_view name);
    void RemoveObject(std::string_view name);

    CParticlePreset* GetLastPreset() const noexcept { return LastPreset.get(); }
    void SetLastPreset(CParticlePreset* preset) noexcept { LastPreset = engine::Ref<CParticlePreset>(preset); }
    void ClearLastPreset() noexcept { LastPreset = nullptr; }
    // The placed copy of that name, none when it is not placed.
    engine::GameObject* GetPlaced(std::string_view name) const;
    std::size_t GetPlacedCount() const noexcept { return PlacedObjects.size(); }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    bool Place(std::string_view name);

    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> PlacedObjects;
    engine::Ref<CParticlePreset> LastPreset;
};
