#pragma once
// Keeps a panel inside the visible strip of a bounding panel (a scrolling
// list registers its own): when the object stands partly beyond the strip's
// left or right edge on screen, its clip range is narrowed so that the part
// outside is cut.

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/MonoBehaviour.h"

class UIPanel;

class CPanelEdgeClipper : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPanelEdgeClipper, engine::MonoBehaviour)
public:
    // The child whose local scale is the panel's unclipped size.
    static constexpr std::string_view kMeasureChildName = "Background";
    static constexpr float kMinWidth = 0.01f;

    CPanelEdgeClipper() = default;
    CPanelEdgeClipper(const CPanelEdgeClipper& other);

    static void SetBoundingPanel(UIPanel* panel);
    static UIPanel* GetBoundingPanel();
    // The strip's screen x edges; the whole screen until a bounding panel is set.
    static float GetStripLeft() noexcept { return stripLeft_; }
    static float GetStripRight();

    engine::Ref<UIPanel> panel;
    float width = 0.0f;
    float halfWidth = 0.0f;
    engine::Vector4 fullClip;
    engine::Vector3 lastPosition;

    void Check();

protected:
    void Start() override;
    void Update() override { Check(); }
    void LateUpdate() override { Check(); }

private:
    static inline float stripLeft_ = 0.0f;
    static inline float stripRight_ = 0.0f;
    static inline bool stripSet_ = false;
    static inline engine::Ref<UIPanel> boundingPanel_;
};
