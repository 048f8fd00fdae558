/*
 * Turns presses and drags on two widgets into a value from 0 to 1 and lays the foreground out to
 * match. Start hooks the listeners; their handlers ask PointerShare where the pointer lies along
 * the background and convert that share to a value for set_value. A change of value or size runs
 * ForceUpdate before onChange, so the callback sees a bar already placed. Layout and input both
 * measure from the left or the top, and `inverted` mirrors the value in both.
 */
#include "toolkit/UIScrollBar.h"

#include "engine/media/Camera.h"
#include "engine/math/Mathf.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(UIScrollBar, ENGINE_METHOD(ForceUpdate));

UIScrollBar* UIScrollBar::current = nullptr;

void UIScrollBar::Start() {
    if (!hooked_) {
        // Hooking happens once, with the widgets assigned at that moment; a widget assigned later
        // gets no handlers from here.
        hooked_ = true;
        if (UIWidget* bg = background.get()) {
            UIEventListener* l = UIEventListener::Get(bg->gameObject());
            l->onPress = [self = Ref<UIScrollBar>(this)](GameObject* go, bool p) { if (self) self->OnPressBackground(go, p); };
            l->onDrag = [self = Ref<UIScrollBar>(this)](GameObject* go, Vector2 d) { if (self) self->OnDragBackground(go, d); };
        }
        if (UIWidget* fg = foreground.get()) {
            UIEventListener* l = UIEventListener::Get(fg->gameObject());
            l->onPress = [self = Ref<UIScrollBar>(this)](GameObject* go, bool p) { if (self) self->OnPressForeground(go, p); };
            l->onDrag = [self = Ref<UIScrollBar>(this)](GameObject* go, Vector2 d) { if (self) self->OnDragForeground(go, d); };
        }
    }
    ForceUpdate();
}

void UIScrollBar::set_value(float v) {
    const float clamped = Mathf::Clamp01(v);
    if (clamped == value_) return;
    value_ = clamped;
    ForceUpdate();
    // The earlier bar is put back afterwards, so a handler that changes another bar finds its own
    // bar in `current` again when that call returns.
    UIScrollBar* previous = current;
    current = this;
    if (onChange) onChange(this);
    current = previous;
}

void UIScrollBar::set_barSize(float v) {
    const float clamped = Mathf::Clamp01(v);
    if (clamped == size_) return;
    size_ = clamped;
    ForceUpdate();
    UIScrollBar* previous = current;
    current = this;
    if (onChange) onChange(this);
    current = previous;
}

float UIScrollBar::alpha() const {
    if (const UIWidget* fg = foreground.get()) return fg->alpha();
    if (const UIWidget* bg = background.get()) return bg->alpha();
    return 0.0f;
}

void UIScrollBar::set_alpha(float a) {
    if (UIWidget* fg = foreground.get()) fg->set_alpha(a);
    if (UIWidget* bg = background.get()) bg->set_alpha(a);
}

void UIScrollBar::ForceUpdate() {
    UIWidget* bg = background.get();
    UIWidget* fg = foreground.get();
    if (!bg || !fg) return;
    // The foreground sits inside the background's extent, in the
    // background's parent space, its share along the bar `size_`.
    const Transform* bt = bg->transform();
    Transform* ft = fg->transform();
    const Rect br = bg->localRect();
    const Vector3 bs = bt->localScale();
    const float along = direction == Direction::Horizontal ? br.width * bs.x : br.height * bs.y;
    const float share = inverted ? 1.0f - value_ : value_;
    // A background 200 long with size 0.25 and value 0.5 gives a foreground of 50 that starts (200
    // - 50) * 0.5 = 75 from the edge.
    const float fgLength = along * size_;
    const float start = (along - fgLength) * share;
    Vector3 scale = ft->localScale();
    Vector3 pos = bt->localPosition();
    const Rect fr = fg->localRect();
    if (direction == Direction::Horizontal) {
        // Dividing by the widget's own width and taking xMin off below puts the left edge at
        // `start` whatever the pivot.
        scale.x = fr.width > 0.0f ? fgLength / fr.width : fgLength;
        const float bgLeft = bt->localPosition().x + br.xMin() * bs.x;
        pos.x = bgLeft + start - fr.xMin() * scale.x;
        pos.y = ft->localPosition().y;
    } else {
        scale.y = fr.height > 0.0f ? fgLength / fr.height : fgLength;
        // Value 0 is the top.
        const float bgTop = bt->localPosition().y + br.yMax() * bs.y;
        pos.y = bgTop - start - fr.yMax() * scale.y;
        pos.x = ft->localPosition().x;
    }
    pos.z = ft->localPosition().z;
    ft->set_localScale(scale);
    ft->set_localPosition(pos);
}

bool UIScrollBar::PointerShare(float& share) const {
    const UIWidget* bg = background.get();
    Camera* cam = UICamera::currentCamera;
    if (!bg || !cam || !UICamera::currentTouch) return false;
    const Transform* bt = bg->transform();
    const Vector2 p = UICamera::currentTouch->pos;
    const Ray ray = cam->ScreenPointToRay(Vector3(p.x, p.y, 0.0f));
    const Vector3 normal = bt->rotation() * Vector3::back;
    const float denom = Vector3::Dot(normal, ray.direction());
    // A ray almost parallel to the bar's plane has no usable hit point, and the division below
    // would blow up.
    if (Mathf::Abs(denom) < 1e-6f) return false;
    const Vector3 hit = ray.GetPoint(Vector3::Dot(bt->position() - ray.origin(), normal) / denom);
    // In the background's own space its scale drops out, so the hit compares directly with
    // localRect. The share is not clamped: a pointer past an end gives less than 0 or more than 1,
    // which set_value cuts off.
    const Vector3 local = bt->InverseTransformPoint(hit);
    const Rect r = bg->localRect();
    if (direction == Direction::Horizontal) share = r.width > 0.0f ? (local.x - r.xMin()) / r.width : 0.0f;
    else share = r.height > 0.0f ? (r.yMax() - local.y) / r.height : 0.0f;
    return true;
}

void UIScrollBar::OnPressBackground(GameObject*, bool pressed) {
    if (!pressed) {
        if (onDragFinished) onDragFinished();
        return;
    }
    float share;
    if (!PointerShare(share)) return;
    const float free = 1.0f - size_;
    // Centres the foreground on the pointer: with size 0.25, a press at share 0.5 gives (0.5 -
    // 0.125) / 0.75 = 0.5. At size 1 there is no travel to divide by.
    float v = free > 0.0f ? (share - size_ * 0.5f) / free : 0.0f;
    if (inverted) v = 1.0f - v;
    set_value(v);
}

void UIScrollBar::OnDragBackground(GameObject* go, Vector2) { OnPressBackground(go, true); }

void UIScrollBar::OnPressForeground(GameObject*, bool pressed) {
    if (!pressed) {
        if (onDragFinished) onDragFinished();
        return;
    }
    float share;
    if (!PointerShare(share)) return;
    const float v = inverted ? 1.0f - value_ : value_;
    // Distance from the foreground's leading edge to the pointer, kept so that the bar doesn't
    // jump when grabbed. With size 0.25 and value 0.5 the edge is at 0.375, so a press at 0.5
    // stores 0.125; a drag to 0.8 then gives (0.8 - 0.125) / 0.75 = 0.9.
    grabOffset_ = share - (1.0f - size_) * v;
}

void UIScrollBar::OnDragForeground(GameObject*, Vector2) {
    float share;
    if (!PointerShare(share)) return;
    const float free = 1.0f - size_;
    float v = free > 0.0f ? (share - grabOffset_) / free : 0.0f;
    if (inverted) v = 1.0f - v;
    set_value(v);
}
