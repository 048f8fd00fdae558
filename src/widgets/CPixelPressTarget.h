#pragma once
// A press target for irregular sprites lying on top of each other: a press
// counts only where the sprite's own texel under the pointer is not fully
// transparent; otherwise it is offered to up to five overlapping neighbours
// in turn. The target that takes it tells the press panel two levels up.

#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPressPanel;
class UISprite;

class CPixelPressTarget : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPixelPressTarget, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPressMethod = "OnPressed";
    static constexpr int kPressTrigger = 3;
    static constexpr float kLocalZ = 5.0f;

    CPixelPressTarget() = default;
    CPixelPressTarget(const CPixelPressTarget& other) = default;

    // The toolkit's button message on the object (added when missing), aimed.
    static void EnsureButtonMessage(engine::GameObject* object, bool includeChildren, engine::GameObject* target,
                                    std::string_view functionName, int trigger);

    void OnPressed();
    bool HitTest();
    bool InBounds() const;
    bool TryTake();

    engine::Ref<CPressPanel> Owner;
    engine::Ref<UISprite> Sprite;
    std::string Name;
    float ColliderDepth = 20.0f;
    engine::Ref<CPixelPressTarget> Neighbour1;
    engine::Ref<CPixelPressTarget> Neighbour2;
    engine::Ref<CPixelPressTarget> Neighbour3;
    engine::Ref<CPixelPressTarget> Neighbour4;
    engine::Ref<CPixelPressTarget> Neighbour5;

protected:
    void Start() override;

private:
    void Fire();
};
