#pragma once
// Keeps a UI object's own clipping panel within a larger reference panel
// (a window's viewport, set in the layout): every frame it compares the two
// rectangles in the UI anchor's space and restores the initial clip range
// (wholly inside), cuts it at the reference edge it crosses (partly
// outside) or disables the panel (wholly outside).

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/MonoBehaviour.h"

class UIPanel;

class CPanelClipToReference : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPanelClipToReference, engine::MonoBehaviour)
public:
    // Edge midpoints are kept at indices 1 to 4; 0 holds nothing.
    static constexpr std::size_t kLeft = 1, kTop = 2, kRight = 3, kBottom = 4;
    static constexpr std::int32_t kNoPanel = 0, kInside = 1, kPartial = 2, kOutside = 3;
    using TEdges = std::array<engine::Vector3, 5>;

    bool autoUpdate = true;
    engine::Ref<UIPanel> reference;

    void SetPanel(UIPanel* panel) { UsePanel(panel); }
    void UsePanel(UIPanel* panel);
    void UseOwnPanel();
    UIPanel* GetPanel();
    engine::Transform* GetPanelTransform() const { return panelTransform_.get(); }

    void Refresh();
    void OnFrame();
    void ApplyState() {
        ApplyInside();
        ApplyPartial();
        ApplyOutside();
    }

    std::int32_t GetState() const noexcept { return state_; }
    std::int32_t GetPreviousState() const noexcept { return previousState_; }
    const engine::Vector4& GetOwnRect() const noexcept { return ownRect_; }
    const engine::Vector4& GetRefRect() const noexcept { return refRect_; }
    const engine::Vector4& GetInitialClip() const noexcept { return ownClip_; }

protected:
    void Awake() override { UseOwnPanel(); }
    void Start() override { Refresh(); }
    void Update() override { OnFrame(); }

private:
    void ReadOwnClip();
    void UpdateOwnRect();
    void Classify();
    void ApplyInside();
    void ApplyPartial();
    void ApplyOutside();
    // The clip range covering an anchor-space rectangle (left, top, right, bottom).
    void ClipTo(float left, float top, float right, float bottom, bool absolute);

    engine::Ref<UIPanel> panel_;
    engine::Ref<engine::Transform> panelTransform_;
    TEdges ownLocal_{};
    TEdges ownWorld_{};
    TEdges ownWorldLast_{};
    TEdges ownAnchor_{};
    TEdges refLocal_{};
    TEdges refWorld_{};
    TEdges refAnchor_{};
    engine::Vector4 ownClip_;
    engine::Vector4 ownRect_;
    engine::Vector4 refRect_;
    std::int32_t previousState_ = kNoPanel;
    std::int32_t state_ = kNoPanel;
    std::int32_t horizontalSide_ = 0;  // 1 left, 2 right
    std::int32_t verticalSide_ = 0;    // 1 top, 2 bottom
    float halfWidth_ = 0.0f;
    float halfHeight_ = 0.0f;
    float left_ = 0.0f;
    float right_ = 0.0f;
    float top_ = 0.0f;
    float bottom_ = 0.0f;
};
