#pragma once
// Named sprite markers that server-sent events place, move, re-skin and
// remove on the screen; each copies a hidden template sprite. The layer also
// keeps one value an event can report back as an event token. The hub
// carries one.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UISprite;

class CMarkerLayer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMarkerLayer, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "MarkerLayer";
    static constexpr std::string_view kTemplateName = "MarkerTemplate";
    // A marker name no command may use.
    static constexpr std::string_view kReservedName = "null";
    // A command holds at least one of these; its pieces are cut at ';'.
    static constexpr std::string_view kCommandSeparator = ";";
    static constexpr char kPieceSeparator = ';';
    // Removed from a negative number's piece before its digits are read.
    static constexpr std::string_view kSignMarker = "-";
    // Kinds whose sprite name holds this play as a looping flip-book; its
    // first frame is the name plus kFirstFrameSuffix.
    static constexpr std::string_view kAnimationMarker = "_anim";
    static constexpr std::string_view kFirstFrameSuffix = "_1";
    static constexpr std::int32_t kKindCount = 12;
    static constexpr std::int32_t kAnimationFramesPerSecond = 5;
    static constexpr float kMarkerDepth = -1.0f;
    static constexpr float kLayerDepth = -60.0f;
    static constexpr std::array<std::string_view, kKindCount> kKindSprites = {
        "marker_flag",      "marker_arrow",      "marker_circle",    "marker_cross",
        "marker_star",      "marker_exclaim",    "marker_question",  "marker_anim_pulse",
        "marker_anim_ring", "marker_anim_arrow", "marker_anim_glow", "marker_anim_finger",
    };

    CMarkerLayer() = default;
    CMarkerLayer(const CMarkerLayer& other);

    // "name;kind[;x[;y]]": kind 0 (or not all digits) removes the marker;
    // x and y are halved only when both are given.
    void OnCommand(std::string_view command);
    void Place(std::string_view name, std::int32_t kind, float x, float y);
    void Remove(std::string_view name);
    void RemoveAll();
    // Reports the reported value as an event token to the event manager.
    void ReportValue();

    std::int32_t GetReportedValue() const noexcept { return reportedValue_; }
    void SetReportedValue(std::int32_t value) noexcept { reportedValue_ = value; }

    // The marker of that name; none when there is none.
    engine::GameObject* GetMarker(std::string_view name) const;
    std::size_t GetMarkerCount() const noexcept { return markers_.size(); }
    engine::GameObject* GetTemplate() const { return template_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The signed number of a command piece: a leading '-' negates the
    // digits left once the sign markers are gone; anything else not all
    // digits counts 0.
    static std::int32_t ParseSigned(std::string_view piece);
    static bool IsAnimated(std::string_view spriteName) noexcept;
    static void SetUpAnimation(engine::GameObject* marker, std::string_view spriteName);
    void Reskin(engine::GameObject* marker, std::string_view spriteName, float x, float y);
    engine::GameObject* CloneTemplate(float x, float y);
    void DebugLine(std::string_view text) const;

    std::map<std::int32_t, std::string> kindNames_;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> markers_;
    engine::Ref<engine::GameObject> template_;
    std::int32_t reportedValue_ = 0;
};
