#pragma once
// The area a strip cell is kept to while enabled. So far it only keeps the
// area it was given; what it does to the cell comes with its owner.
// joins: CAreaClamp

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

private:
    engine::Rect area_;
};
