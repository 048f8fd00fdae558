#pragma once
// Shows one marker where something is being held and destroys it on
// release; the hub carries it.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CHoldMarker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CHoldMarker, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "HoldMarker";
    static constexpr float kMarkerDepth = -21.0f;

    CHoldMarker() = default;
    CHoldMarker(const CHoldMarker& other);

    void SetShown(bool shown) { SetShownAt(shown, 0.0f, 0.0f, 0.0f); }
    // Shown: the marker (made when missing) moves to local (x, y, z); hidden: destroyed.
    void SetShownAt(bool shown, float x, float y, float z);
    engine::GameObject* GetMarker() const { return markerObject_.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> markerObject_;
};
