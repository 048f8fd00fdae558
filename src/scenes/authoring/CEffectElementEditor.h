#pragma once
// One element of the effect group being authored, as a scene object: its
// path nodes (each with a node marker), its sprite settings, a child that
// shows the sprite and its animation, a copy for playback preview, and the
// conversion to and from an effect element record.

#include <cstdint>
#include <string_view>

#include "battle/figures/authoring/CPathEditorBase.h"
#include "engine/math/Vector3.h"
#include "scenes/TEffectRow.h"

class CEffectNodeMarker;

class CEffectElementEditor : public CPathEditorBase {
    ENGINE_COMPONENT(CEffectElementEditor, CPathEditorBase)
public:
    static constexpr std::string_view kToolObjectName = "EffectEditorTool";
    static constexpr std::string_view kVisualName = "Visual";
    static constexpr std::string_view kPreviewSuffix = "_preview";
    static constexpr std::string_view kElementPrefix = "Element";
    static constexpr std::string_view kLoadedText = ": element file read";
    static constexpr float kPreviewTime = 0.5f;

    std::int32_t GetRangeModeValue() const noexcept { return rangeMode_; }
    // Mirrored into the visual's animation.
    void SetRangeMode(std::int32_t value);
    // Read back from the visual's animation; whether it is non-zero.
    bool GetRangeMode();
    float GetDelay() const noexcept { return delay_; }
    void SetDelay(float value) noexcept { delay_ = value < 0.0f ? 0.0f : value; }
    float GetScale() const noexcept { return scale_; }
    void SetScale(float value) noexcept { scale_ = value < 0.0f ? 0.0f : value; }
    const engine::Vector3& GetAnchor() const noexcept { return anchor_; }
    void SetAnchor(const engine::Vector3& value) noexcept { anchor_ = value; }
    std::uint8_t leaveGhost = 0;
    std::uint8_t faceBack = 0;
    std::uint8_t keepFacing = 0;
    std::uint8_t GetSpareFlag() const noexcept { return spareFlag_; }
    void SetSpareFlag(std::uint8_t value) noexcept { spareFlag_ = value; }
    float listValue = 0.0f;
    engine::GameObject* GetPreviewCopy() const noexcept { return previewCopy_.get(); }
    engine::GameObject* GetVisual() const noexcept { return visual_.get(); }

    engine::GameObject* CreateVisual();
    engine::GameObject* CreateVisualFromElement(const TEffectElement& element);
    TEffectElement ExportElement();
    void PreparePreview();
    CEffectNodeMarker* AddNodeMarker(engine::GameObject* node);
    void LoadElementFile(std::string_view path);

    // The node objects' part: a new node gets a marker at the default speed.
    engine::MonoBehaviour* InitNode(engine::GameObject* node) override;

private:
    engine::GameObject* MakeVisual();

    std::int32_t rangeMode_ = 0;
    float delay_ = 0.0f;
    float scale_ = 1.0f;
    engine::Vector3 anchor_{0.0f, 0.0f, 0.0f};
    std::uint8_t spareFlag_ = 0;
    engine::Ref<engine::GameObject> previewCopy_;
    engine::Ref<engine::GameObject> visual_;
};
