#pragma once
// Keeps its object's local place inside an area while enabled: after the
// frame's moves a place outside the area is pulled back to its nearest edge.
// The depth is left alone.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

class CAreaClamp : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAreaClamp, engine::MonoBehaviour)
public:
    CAreaClamp() = default;
    CAreaClamp(const CAreaClamp& other) = default;

    void Init() { area_ = engine::Rect(); }
    // The area by its centre and size.
    void SetArea(const engine::Vector2& centre, const engine::Vector2& size);
    const engine::Rect& GetArea() const noexcept { return area_; }
    // Pulls the object inside the area now.
    void Clamp();

protected:
    void LateUpdate() override { Clamp(); }

private:
    engine::Rect area_;
};
