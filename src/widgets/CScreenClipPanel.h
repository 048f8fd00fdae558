#pragma once
// A window whose clipping panel holds one content sprite: every frame it
// trims the panel's clip range so that the content never draws outside a
// bounding rectangle (the whole screen until SetBounds gives another), and
// disables the panel while the content lies wholly outside.

#include <string_view>

#include "engine/math/Vector2.h"
#include "ui/CWindowBase.h"

class UIPanel;
class UISprite;

class CScreenClipPanel : public CWindowBase {
    ENGINE_COMPONENT(CScreenClipPanel, CWindowBase)
public:
    static constexpr std::string_view kContentChildName = "Content";

    void Init() override;
    // The bounds' centre in the UI anchor's space and their size (signs dropped).
    void SetBounds(float x, float y, float width, float height);
    void ClipToBounds();

    bool enabled = true;

protected:
    void Start() override { Init(); }
    void Update() override { ClipToBounds(); }

private:
    engine::Ref<UIPanel> panel_;
    engine::Ref<UISprite> content_;
    engine::Vector2 centre_;
    float halfWidth_ = 0.0f;
    float halfHeight_ = 0.0f;
};
