/*
 * Begin captures the current alpha as the first end, then each update writes a blend of the two
 * ends back to the panel or widget.
 */
#include "toolkit/TweenAlpha.h"

#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(TweenAlpha);

float TweenAlpha::alpha() const {
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha();
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
    // With neither component the object reads as opaque, and set_alpha changes nothing.
    return 1.0f;
}

void TweenAlpha::set_alpha(float value) {
    if (UIPanel* p = GetComponent<UIPanel>()) p->set_alpha(value);
    else if (UIWidget* w = GetComponent<UIWidget>()) w->set_alpha(value);
}

// From 1 to 0, a factor of 0.25 gives 0.75.
void TweenAlpha::OnUpdate(float factor, bool) { set_alpha(from * (1.0f - factor) + to * factor); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    if (!go) return nullptr;
    TweenAlpha* comp = go->GetComponent<TweenAlpha>();
    if (!comp) comp = go->AddComponent<TweenAlpha>();
    comp->from = comp->alpha();
    comp->to = alpha;
    return BeginTween<TweenAlpha>(go, duration);
}
