#include "widgets/input/CAreaClamp.h"

ENGINE_REGISTER(CAreaClamp);

void CAreaClamp::SetArea(const engine::Vector2& centre, const engine::Vector2& size) {
    area_ = engine::Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}
