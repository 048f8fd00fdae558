/*
 * Blends between two colours and writes the result to the widget, or to the renderer's material
 * when there is no widget. Reading follows the same order, so Begin starts from the colour that
 * the updates will change.
 */
#include "toolkit/TweenColor.h"

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(TweenColor);

Color TweenColor::color() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->color();
    if (Renderer* r = GetComponent<Renderer>())
        if (const Material* m = r->material()) return m->color();
    // Also the first end when no colour can be read; set_color then changes nothing.
    return Color::white;
}

void TweenColor::set_color(const Color& value) {
    if (UIWidget* w = GetComponent<UIWidget>()) {
        w->set_color(value);
        return;
    }
    if (Renderer* r = GetComponent<Renderer>())
        if (Material* m = r->material()) m->set_color(value);
}

void TweenColor::OnUpdate(float factor, bool) { set_color(Color::Lerp(from, to, factor)); }

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& color) {
    if (!go) return nullptr;
    TweenColor* comp = go->GetComponent<TweenColor>();
    if (!comp) comp = go->AddComponent<TweenColor>();
    comp->from = comp->color();
    comp->to = color;
    return BeginTween<TweenColor>(go, duration);
}
