#pragma once
// The hub's continue marker, the small hint that invites a tap. So far it
// keeps whether it is shown and where; nothing is drawn yet.
// joins: CHintMarkerWindow

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CHintMarkerWindow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CHintMarkerWindow, engine::MonoBehaviour)
public:
    // The hub's marker (a component on the hub's object); none without it.
    static CHintMarkerWindow* Find();

    void SetMarker(bool shown, float x, float y, float z) {
        shown_ = shown;
        if (shown) position_ = {x, y, z};
    }
    bool IsMarkerShown() const noexcept { return shown_; }
    const engine::Vector3& GetPosition() const noexcept { return position_; }

private:
    bool shown_ = false;
    engine::Vector3 position_{0, 0, 0};
};
