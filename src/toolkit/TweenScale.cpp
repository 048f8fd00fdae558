/*
 * Drives the local scale by a weighted sum of two ends, axis by axis; Begin takes the present
 * scale as the first end.
 */
#include "toolkit/TweenScale.h"

using namespace engine;

ENGINE_REGISTER(TweenScale);

Vector3 TweenScale::scale() const { return transform()->localScale(); }
void TweenScale::set_scale(const Vector3& value) { transform()->set_localScale(value); }

// From 1 to 3, a factor of 0.5 gives 2.
void TweenScale::OnUpdate(float factor, bool) { set_scale(from * (1.0f - factor) + to * factor); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, const Vector3& scale) {
    if (!go) return nullptr;
    TweenScale* comp = go->GetComponent<TweenScale>();
    if (!comp) comp = go->AddComponent<TweenScale>();
    comp->from = comp->scale();
    comp->to = scale;
    return BeginTween<TweenScale>(go, duration);
}
