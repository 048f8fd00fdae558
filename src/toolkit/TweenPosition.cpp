/*
 * Each update writes a weighted sum of the two ends as the position relative to the parent; Begin
 * sets both ends before it starts the run.
 */
#include "toolkit/TweenPosition.h"

#include "engine/objects/Fields.h"

using namespace engine;

ENGINE_REGISTER(TweenPosition);
ENGINE_FIELDS(TweenPosition, ENGINE_FIELD(from), ENGINE_FIELD(to));

Vector3 TweenPosition::position() const { return transform()->localPosition(); }
void TweenPosition::set_position(const Vector3& value) { transform()->set_localPosition(value); }

// From x 10 to 30, a factor of 0.25 gives 7.5 + 7.5 = 15.
void TweenPosition::OnUpdate(float factor, bool) { set_position(from * (1.0f - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& pos) {
    if (!go) return nullptr;
    TweenPosition* comp = go->GetComponent<TweenPosition>();
    if (!comp) comp = go->AddComponent<TweenPosition>();
    comp->from = comp->position();
    comp->to = pos;
    return BeginTween<TweenPosition>(go, duration);
}
