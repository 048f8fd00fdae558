#pragma once
// Keeps its object at a side or corner of a camera's view (the first camera
// drawing its layer unless one is given), plus a relative and a pixel offset.
// Once placed it leaves the Update pass until something moves or a collider,
// the screen, a camera's settings or the scene changes; its own settings are
// taken before its first frame.

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

class UIAnchor : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIAnchor, engine::MonoBehaviour)
public:
    enum class Side {
        BottomLeft = 0, Left = 1, TopLeft = 2, Top = 3, TopRight = 4,
        Right = 5, BottomRight = 6, Bottom = 7, Center = 8,
    };

    UIAnchor() = default;

    engine::Ref<engine::Camera> uiCamera;
    Side side = Side::Center;
    bool halfPixelOffset = false;
    engine::Vector2 relativeOffset;
    engine::Vector2 pixelOffset;

    // Places the object now.
    void Reposition();

protected:
    void Start() override { Reposition(); }
    void Update() override;

private:
    enum class EPlaced { NoCamera, Moved, Stood };
    EPlaced Place();
};
