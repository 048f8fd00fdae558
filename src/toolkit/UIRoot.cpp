/*
 * Recomputes the root's scale at start and on updates, and writes it when it differs from the one
 * held.
 */
#include "toolkit/UIRoot.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

using namespace engine;

ENGINE_REGISTER(UIRoot);

float UIRoot::GetScale(int screenWidth, int screenHeight) {
    return Mathf::Min(static_cast<float>(screenWidth) / kVirtualWidth,
                      static_cast<float>(screenHeight) / kVirtualHeight);
}

float UIRoot::GetScale() { return GetScale(Screen::width(), Screen::height()); }

float UIRoot::GetWorldScale() {
    const int h = Screen::height();
    // At 1024 × 768 the scale is 2, giving 4 / 768 per unit, so 384 units span 2 world units; a
    // zero height falls back to 1.
    return h > 0 ? 2.0f * GetScale() / static_cast<float>(h) : 1.0f;
}

void UIRoot::UpdateScale() {
    if (!automatic) return;
    const float s = GetWorldScale();
    const Vector3& current = transform()->localScale();
    if (current.x != s || current.y != s || current.z != s) transform()->set_localScale(Vector3(s, s, s));
}
