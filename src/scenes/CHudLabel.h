#pragma once
// The hub's layer of clickable map markers that events place on the current
// screen: each marker is a prefab instance carrying a UI binding whose id
// runs an event, with an optional label above it from design table 06.
// Markers whose bundle is not loaded wait as pending requests; a route
// change removes them all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

struct THudMarkerRequest {
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t id = 0;
    std::int32_t reserved = 0;
    std::string key;
    std::uint32_t flags = 0;

    THudMarkerRequest() = default;
    THudMarkerRequest(std::string name_, std::int32_t x_, std::int32_t y_, std::int32_t id_, std::string key_)
        : name(std::move(name_)), x(x_), y(y_), id(id_), key(std::move(key_)) {}
};

class CHudLabel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CHudLabel, engine::MonoBehaviour)
public:
    // The key of a marker without label.
    static constexpr std::string_view kNoLabelKey = "none";
    static constexpr std::string_view kLabelPrefab = "MarkerLabel";
    static constexpr std::string_view kLabelName = "HudMarkerLabel";
    static constexpr std::string_view kLabelTextChild = "Text";
    static constexpr std::string_view kLabelBackChild = "Back";
    static constexpr float kDepth = -5.0f;
    static constexpr float kLabelRise = 64.0f;
    static constexpr float kScreenMargin = 4.0f;
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 6;
    static constexpr std::string_view kRefusedLine = "map markers: refused the prefab name ";

    CHudLabel() = default;
    CHudLabel(const CHudLabel& other) : MonoBehaviour(other) {}

    void Init();
    void Show(std::string_view prefab, std::int32_t a, std::int32_t b, std::int32_t id, std::string_view key);
    void Place(engine::GameObject* marker, std::int32_t x, std::int32_t y, std::int32_t id, std::string_view key);
    void OnBundleLoaded(std::string_view name);
    void HideByName(std::string_view name, bool destroy);
    void ClearAll();

    const std::vector<THudMarkerRequest>& GetPending() const noexcept { return pending_; }
    std::vector<engine::GameObject*> GetMarkers() const;

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;
    void Start() override;

private:
    static engine::GameObject* Spawn(std::string_view name);

    std::vector<THudMarkerRequest> pending_;
    std::vector<engine::Ref<engine::GameObject>> markers_;
};
