/*
 * Turns dragging of the grip into bounded steps that carry other objects and the chat window
 * along. The stored position is the last accepted one, and the difference between it and the
 * clamped grip position is the step, so no change is applied twice.
 */
#include "screens/chat/CChatResizeHandle.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/UpdateWake.h"
#include "screens/chat/CDragListScreen.h"

ENGINE_REGISTER(CChatResizeHandle, ENGINE_METHOD(Apply));

namespace {

// Equal bounds pin the value: with low and high both 83, an input of 90 or 70 gives 83.
float Clamped(float v, float low, float high) {
    if (low < v && v < high) return v;
    return low >= v ? low : high;
}

}  // namespace

void CChatResizeHandle::Start() {
    storedX = transform()->localPosition().x;
    storedY = transform()->localPosition().y;
}

void CChatResizeHandle::Update() {
    Apply();
    // Asleep only where the next run would find no step: a step comes from
    // the grip's place, which only a move changes.
    float dx = 0.0f, dy = 0.0f;
    ClampDelta(dx, dy);
    if (dx == 0.0f && dy == 0.0f) SleepUpdate(engine::kWakeOnMove);
}

void CChatResizeHandle::AddTargetMode(engine::Transform* target, std::int32_t mode) {
    targets.push_back(TResizeTarget{engine::Ref<engine::Transform>(target), mode});
}

void CChatResizeHandle::ClampDelta(float& dx, float& dy) const {
    const engine::Vector3 p = transform()->localPosition();
    dx = Clamped(p.x, minX, maxX) - storedX;
    dy = Clamped(p.y, minY, maxY) - storedY;
}

void CChatResizeHandle::Apply() {
    float dx = 0.0f, dy = 0.0f;
    ClampDelta(dx, dy);
    storedX += dx;
    storedY += dy;
    engine::Transform* grip = transform();
    // Written even for a zero step, because a grip dragged past its limit must be put back. With a
    // stored y of 190, a limit of 200 and a drag to 230, dy is 10 and the grip returns to 200.
    grip->set_localPosition({storedX, storedY, grip->localPosition().z});
    if (dx == 0.0f && dy == 0.0f) return;
    for (const TResizeTarget& t : targets) {
        engine::Transform* target = t.target.get();
        if (!target) continue;
        engine::Vector3 p = target->localPosition();
        engine::Vector3 s = target->localScale();
        switch (t.mode) {
            case 0: p.x += dx; p.y += dy; break;
            case 1: p.x += dx; break;
            case 2: p.y += dy; break;
            case 3: s.x += dx; s.y += dy; break;
            case 4: s.x += dx; break;
            case 5: s.y += dy; break;
            default: break;
        }
        target->set_localPosition(p);
        target->set_localScale(s);
    }
    // Comes after the loop because Resize reads scales that the targets have just received.
    if (CDragListScreen* s = screen.get()) s->Resize(dx, dy);
}
