#pragma once
// The base of the authoring scene's path tools: holds a path as a list of
// node objects placed in the scene, draws it, turns it into point arrays and
// path records, and edits the nodes' timing. The clip authoring tool derives
// from it; no code of the game creates either.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/figures/authoring/TPathRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CClip;
class UIAtlas;

class CPathEditorBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPathEditorBase, engine::MonoBehaviour)
public:
    static constexpr std::string_view kNodePrefix = "Node";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kOriginName = "PathOrigin";
    // The figure's own picture, as the figure controller names it.
    static constexpr std::string_view kMainSpriteName = "Body";
    static constexpr std::string_view kLineSeparator = ": ";
    static constexpr std::string_view kNoAtlasEntryText = "Path editor: the sprite has no atlas entry to measure";
    static constexpr int kSwitchCount = 6;
    // A line of text is 200 x 30; the next one goes 30 lower.
    static constexpr float kLineWidth = 200.0f;
    static constexpr std::int32_t kLineHeight = 30;
    static constexpr std::size_t kValueChars = 5;

    CPathEditorBase() = default;

    // ----- settings
    float GetScaleDivisor() const noexcept { return scaleDivisor_; }
    void SetScaleDivisor(float value) noexcept { scaleDivisor_ = value; }
    const engine::Vector2& GetLabelOrigin() const noexcept { return labelOrigin_; }
    void SetLabelOrigin(const engine::Vector2& value) noexcept { labelOrigin_ = value; }
    const std::shared_ptr<UIAtlas>& GetMarkerAtlas() const noexcept { return markerAtlas_; }
    void SetMarkerAtlas(std::shared_ptr<UIAtlas> value) { markerAtlas_ = std::move(value); }
    bool GetSwitch(int index) const { return switches_.at(static_cast<std::size_t>(index)); }
    void SetSwitch(int index, bool value) { switches_.at(static_cast<std::size_t>(index)) = value; }
    // The three speeds are never negative: a negative value is stored as 0.
    float GetDefaultSpeed() const noexcept { return defaultSpeed_; }
    void SetDefaultSpeed(float value) noexcept { defaultSpeed_ = value < 0.0f ? 0.0f : value; }
    float GetSpeedFactor() const noexcept { return speedFactor_; }
    void SetSpeedFactor(float value) noexcept { speedFactor_ = value < 0.0f ? 0.0f : value; }
    float GetPreviewRate() const noexcept { return previewRate_; }
    void SetPreviewRate(float value) noexcept { previewRate_ = value < 0.0f ? 0.0f : value; }
    const std::string& GetPathName() const noexcept { return pathName_; }
    void SetPathName(std::string value) { pathName_ = std::move(value); }
    const std::string& GetPathSecondName() const noexcept { return pathSecondName_; }
    void SetPathSecondName(std::string value) { pathSecondName_ = std::move(value); }
    // The clip's effect names and flash flag, carried for the clip tool.
    const std::string& GetEffectNames() const noexcept { return effectNames_; }
    void SetEffectNames(std::string value) { effectNames_ = std::move(value); }
    bool GetFlash() const noexcept { return flash_; }
    void SetFlash(bool value) noexcept { flash_ = value; }
    const engine::Vector3& GetToolOffset() const noexcept { return toolOffset_; }
    void SetToolOffset(const engine::Vector3& value) noexcept { toolOffset_ = value; }
    const engine::Rect& GetToolRect() const noexcept { return toolRect_; }
    void SetToolRect(const engine::Rect& value) noexcept { toolRect_ = value; }
    float GetTotalTimeShown() const noexcept { return totalTime_; }
    void SetTotalTimeShown(float value) noexcept { totalTime_ = value; }
    const std::string& GetToolText() const noexcept { return toolText_; }
    void SetToolText(std::string value) { toolText_ = std::move(value); }
    engine::GameObject* GetActor() const noexcept { return actor_.get(); }
    void SetActor(engine::GameObject* value) { actor_ = value; }
    engine::GameObject* GetOrigin() const noexcept { return origin_.get(); }
    void SetOrigin(engine::GameObject* value) { origin_ = value; }
    engine::GameObject* GetTarget() const noexcept { return target_.get(); }
    void SetTarget(engine::GameObject* value) { target_ = value; }
    const engine::Color& GetPathColour() const noexcept { return pathColour_; }
    void SetPathColour(const engine::Color& value) noexcept { pathColour_ = value; }
    const engine::Color& GetDarkColour() const noexcept { return darkColour_; }
    void SetDarkColour(const engine::Color& value) noexcept { darkColour_ = value; }
    const engine::Color& GetLightColour() const noexcept { return lightColour_; }
    void SetLightColour(const engine::Color& value) noexcept { lightColour_ = value; }
    const engine::Color& GetShadeColour() const noexcept { return shadeColour_; }
    void SetShadeColour(const engine::Color& value) noexcept { shadeColour_ = value; }
    // The playback preview's start, the path's measure taken for it and its time value.
    const engine::Vector3& GetPreviewStart() const noexcept { return previewStart_; }
    void SetPreviewStart(const engine::Vector3& value) noexcept { previewStart_ = value; }
    float GetMeasuredValue() const noexcept { return measuredValue_; }
    void SetMeasuredValue(float value) noexcept { measuredValue_ = value; }
    float GetTimeValue() const noexcept { return timeValue_; }
    void SetTimeValue(float value) noexcept { timeValue_ = value; }
    std::vector<engine::Ref<engine::GameObject>>& GetNodes() noexcept { return nodes_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetNodes() const noexcept { return nodes_; }

    // ----- the path
    // The editor's gizmo pass: draws the path through the points of
    // GetPathPoints when enabled and there are at least two nodes.
    void DrawPathGizmo();
    std::vector<engine::Vector3> GetScaledPoints(float ox, float oy, float oz, float divisor) const;
    std::vector<engine::Vector3> GetLevelledPoints(float ox, float oy, float oz, float divisor) const;
    // Seconds the path takes: the holds plus the run at the mean speed
    // (an open path leaves the last node's speed out).
    float GetTotalTime() const;
    // The path's length: the distances between consecutive nodes' local
    // positions added up (0 without nodes; destroyed nodes are passed over).
    float MeasurePath() const;
    TPathRecord ExportPath();

    // ----- nodes
    engine::GameObject* AddNode();
    // Sets up a new node; the base gives it a CPathNode at the default speed.
    virtual engine::MonoBehaviour* InitNode(engine::GameObject* node);
    void HideNodes();
    void ScaleNodeSpeeds();
    void HalveNodeSpeeds();
    void SetNodeSpeeds();

    // One on-screen text line at `line` below the label origin; `line` moves on by one line.
    void DrawTextLine(std::int32_t& line, std::string_view label, float value) const;
    // The line's text: label, separator, the value's first five characters.
    static std::string TextLineOf(std::string_view label, float value);

    // The sprite's size with its atlas padding, rounded (0, 0 without an atlas entry).
    static engine::Vector2 GetPaddedSpriteSize(engine::GameObject* obj);
    // Whether a's name sorts after b's (ordinal).
    static bool CompareClipsByName(const CClip& a, const CClip& b);

protected:
    // The points the gizmo draws.
    virtual std::vector<engine::Vector3> GetPathPoints(float ox, float oy, float oz, float divisor) {
        return GetScaledPoints(ox, oy, oz, divisor);
    }
    // Called for every node record on export, after its fields are filled.
    virtual void ExportNode(TPathNodeRecord& record, engine::GameObject* node) {
        (void)record;
        (void)node;
    }
    // A new node object under the tool: its name, the drag component at unit scale.
    engine::GameObject* MakeNodeObject(std::string name);

private:
    float scaleDivisor_ = 240.0f;
    engine::Vector2 labelOrigin_{20.0f, 20.0f};
    std::shared_ptr<UIAtlas> markerAtlas_;
    std::array<bool, kSwitchCount> switches_{};
    float defaultSpeed_ = 0.0f;
    float speedFactor_ = 0.0f;
    float previewRate_ = 0.0f;
    std::string pathName_;
    std::string pathSecondName_;
    std::string effectNames_;
    bool flash_ = false;
    engine::Vector3 toolOffset_{0.0f, 0.0f, 0.0f};
    engine::Rect toolRect_{-10.0f, 10.0f, 100.0f, 70.0f};
    float totalTime_ = 0.0f;
    std::string toolText_;
    engine::Ref<engine::GameObject> actor_;
    engine::Ref<engine::GameObject> origin_;
    engine::Ref<engine::GameObject> target_;
    engine::Color pathColour_{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color darkColour_{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color lightColour_{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color shadeColour_{0.0f, 0.0f, 0.0f, 0.4f};
    std::vector<engine::Ref<engine::GameObject>> nodes_;
    engine::Vector3 previewStart_{0.0f, 0.0f, 0.0f};
    float measuredValue_ = 0.0f;
    float timeValue_ = 0.0f;
};
