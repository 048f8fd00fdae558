#pragma once
// A small set of markers under a target object: binds to the target, finds
// its root widget and one marker sprite per marker name under it, then moves
// the root under another object, shows or hides it and shows exactly one
// marker.

#include <array>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UISprite;
class UIWidget;

class CWorldMarkerList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWorldMarkerList, engine::MonoBehaviour)
public:
    static constexpr std::string_view kDefaultPrefix = "Marker";
    static constexpr std::string_view kDefaultPathPrefix = "Markers/";
    static constexpr std::size_t kMarkerCount = 3;  // index 0 unused

    const std::string& GetPrefix() const noexcept { return Prefix; }
    void SetPrefix(std::string_view text) {
        if (!text.empty()) Prefix = text;
    }
    void SetPathPrefix(std::string_view text) {
        if (!text.empty()) PathPrefix = text;
    }

    // True when the root is there and the last named marker was found.
    bool Bind(engine::GameObject* target);
    void ClearMarkers();
    // The root under the parent at (0, 0, its old local z).
    void Place(engine::GameObject* parent);
    void SetVisible(bool visible);
    // Marker `number` shown, every other hidden (0 hides all), then the root shown or hidden.
    void SetShown(bool shown, std::int32_t number);
    void ShowFirst(bool shown) { SetShown(shown, 1); }

    engine::GameObject* GetTarget() const { return Target.get(); }
    UIWidget* GetRoot() const { return Root.get(); }
    UISprite* GetMarker(std::size_t i) const;

private:
    std::string Prefix{kDefaultPrefix};
    std::string PathPrefix{kDefaultPathPrefix};
    std::array<std::string, kMarkerCount> MarkerNames{"", "Selected", "Locked"};
    engine::Ref<engine::GameObject> Target;
    engine::Ref<UIWidget> Root;
    std::array<engine::Ref<UISprite>, kMarkerCount> Markers{};
    bool haveMarkers_ = false;
    std::string pathBuffer_;
};
