/*
 * Turns a centre and size into a rectangle and holds the object's local x and y within it, writing
 * the position only when clamping changed it.
 */
#include "widgets/input/CAreaClamp.h"

#include <algorithm>

#include "engine/objects/Transform.h"

ENGINE_REGISTER(CAreaClamp);

void CAreaClamp::SetArea(const engine::Vector2& centre, const engine::Vector2& size) {
    // Centre (10, 0) with size (100, 40) spans x -40 to 60 and y -20 to 20.
    area_ = engine::Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

void CAreaClamp::Clamp() {
    // An area never given keeps nothing.
    if (area_.width <= 0.0f || area_.height <= 0.0f) return;
    engine::Transform* own = transform();
    const engine::Vector3 at = own->localPosition();
    // The positive size checked above keeps min below max, as std::clamp requires.
    const float x = std::clamp(at.x, area_.xMin(), area_.xMax());
    const float y = std::clamp(at.y, area_.yMin(), area_.yMax());
    if (x != at.x || y != at.y) own->set_localPosition(engine::Vector3(x, y, at.z));
}
