/*
 * Drives a panel's clip height from real time. Attach finds or adds the component and panel,
 * stores the heights and duration and starts the clock; Update then turns the elapsed time into a
 * fraction that Apply interpolates. Restart resets only the clock, so it replays the values last
 * stored.
 */
#include "widgets/CClipHeightTween.h"

#include "engine/math/Vector4.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "toolkit/UIPanel.h"

ENGINE_REGISTER(CClipHeightTween, ENGINE_METHOD(Restart));

// The panel reference is not copied, so a copy does not drive the panel of its source.
CClipHeightTween::CClipHeightTween(const CClipHeightTween& other)
    : MonoBehaviour(other),
      fromHeight(other.fromHeight),
      toHeight(other.toHeight),
      duration(other.duration),
      running(other.running),
      startTime(other.startTime),
      lastTime(other.lastTime) {}

CClipHeightTween* CClipHeightTween::Attach(engine::GameObject* object, float seconds, float from, float to) {
    if (!object || object->IsDestroyed()) return nullptr;
    CClipHeightTween* tween = object->GetComponent<CClipHeightTween>();
    if (!tween) tween = object->AddComponent<CClipHeightTween>();
    UIPanel* panel = object->GetComponent<UIPanel>();
    if (!panel) panel = object->AddComponent<UIPanel>();
    tween->panel = panel;
    tween->duration = seconds;
    tween->fromHeight = from;
    tween->toHeight = to;
    tween->startTime = engine::Time::realtimeSinceStartup();
    tween->running = true;
    return tween;
}

void CClipHeightTween::Restart() {
    startTime = engine::Time::realtimeSinceStartup();
    running = true;
}

void CClipHeightTween::Apply(float t) {
    if (UIPanel* p = panel.get()) p->set_clipRange(engine::Vector4(0.0f, 0.0f, 0.0f, fromHeight + (toHeight - fromHeight) * t));
}

void CClipHeightTween::Update() {
    if (!running) return;
    lastTime = engine::Time::realtimeSinceStartup();
    const float elapsed = lastTime - startTime;
    // From 0 to 200 over 0.5 s, 0.25 s gives t = 0.5 and height 100. A zero duration takes the
    // first branch, so nothing divides by it.
    Apply(elapsed >= duration ? 1.0f : elapsed / duration);
}
