#pragma once
// The hub's marker window: a small animated marker placed in front of the
// other windows at a position of the UI (the named-object registry's
// continue hint). Every close releases its root; the next showing loads
// the prefab again. A show request while the marker is loaded closes it.

#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CMarkerWindow : public CWindowBase {
    ENGINE_COMPONENT(CMarkerWindow, CWindowBase)
public:
    static constexpr std::string_view kPrefabName = "MarkerWindow";
    // The child whose sprite plays the marker's frames.
    static constexpr std::string_view kAnimChildName = "Anim";
    static constexpr float kDepth = -54.0f;
    static constexpr int kFramesPerSecond = 10;

    CMarkerWindow() = default;
    CMarkerWindow(const CMarkerWindow& other);

    // The hub's marker (a component on the hub's object); none without it.
    static CMarkerWindow* Find();

    // Stores the request; with show and no root the prefab is loaded and
    // placed, in every other case the window closes. Errors reach the caller.
    void Open(bool show, float x, float y, float z);
    void Hide() { Open(false, 0.0f, 0.0f, 0.0f); }
    // The loaded root at the stored position, z kDepth, its marker playing;
    // closes instead when the last request was a hide.
    void Place();
    void Dismiss() { RequestClose(); }

    // The last requested state and position.
    bool GetShown() const noexcept { return shown_; }
    const engine::Vector3& GetPosition() const noexcept { return position_; }

private:
    bool shown_ = false;
    engine::Vector3 position_{0, 0, 0};
};
