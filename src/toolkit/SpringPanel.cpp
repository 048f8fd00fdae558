/*
 * Begin fills in the spring's fields and enables it; Update then takes one step a frame until the
 * target is reached.
 */
#include "toolkit/SpringPanel.h"

#include "engine/objects/Time.h"
#include "toolkit/UIMath.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIPanel.h"

using namespace engine;

ENGINE_REGISTER(SpringPanel);

SpringPanel* SpringPanel::Begin(GameObject* go, const Vector3& pos, float strength) {
    if (!go) return nullptr;
    SpringPanel* sp = go->GetComponent<SpringPanel>();
    if (!sp) sp = go->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->set_enabled(true);
    return sp;
}

void SpringPanel::Update() {
    Transform* t = transform();
    const Vector3 before = t->localPosition();
    Vector3 after = UIMath::SpringLerp(before, target, strength, Time::deltaTime());
    const bool arrived = (target - after).magnitude() < 0.01f;
    // The last small gap is jumped before the offset is taken, so the clip range gets it too.
    if (arrived) after = target;
    t->set_localPosition(after);
    const Vector3 offset = after - before;
    if (UIPanel* p = GetComponent<UIPanel>()) {
        const Vector3 s = t->localScale();
        Vector4 cr = p->clipRange();
        // A move of 10 at scale 2 takes 5 off the clip range; a zero scale is never divided by.
        cr.x -= s.x != 0.0f ? offset.x / s.x : 0.0f;
        cr.y -= s.y != 0.0f ? offset.y / s.y : 0.0f;
        p->set_clipRange(cr);
    }
    if (UIDraggablePanel* drag = GetComponent<UIDraggablePanel>()) drag->UpdateScrollbars(false);
    if (arrived) {
        set_enabled(false);
        if (onFinished) {
            // Disabling first and calling a copy let the callback use Begin again, which clears
            // onFinished and re-enables the spring.
            std::function<void()> callback = onFinished;
            callback();
        }
    }
}
