/*
 * Keeps the two ends as Euler angles and turns them into quaternions on each update to blend them.
 */
#include "toolkit/TweenRotation.h"

using namespace engine;

ENGINE_REGISTER(TweenRotation);

Quaternion TweenRotation::rotation() const { return transform()->localRotation(); }
void TweenRotation::set_rotation(const Quaternion& value) { transform()->set_localRotation(value); }

void TweenRotation::OnUpdate(float factor, bool) {
    // The conversion keeps the orientation only, not the number of turns: ends two full turns
    // apart blend without turning.
    set_rotation(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, const Quaternion& rot) {
    if (!go) return nullptr;
    TweenRotation* comp = go->GetComponent<TweenRotation>();
    if (!comp) comp = go->AddComponent<TweenRotation>();
    comp->from = comp->rotation().eulerAngles();
    comp->to = rot.eulerAngles();
    return BeginTween<TweenRotation>(go, duration);
}
