/*
 * Stretches a foreground in proportion to a value and moves the thumb to its end. Pointer input,
 * the setters and ForceUpdate go through Set, which clamps, lays out and then reports to the
 * watcher, the callback and the message receiver in that order. The raw value is kept unsnapped;
 * sliderValue rounds it to the steps on reading.
 */
#include "toolkit/UISlider.h"

#include "engine/media/Camera.h"
#include "engine/math/Mathf.h"
#include "toolkit/UICamera.h"

using namespace engine;

ENGINE_REGISTER(UISlider, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnDrag), ENGINE_METHOD(ForceUpdate));

UISlider* UISlider::current = nullptr;

void UISlider::Awake() {
    // The foreground's scale serves as the full size only if set_fullSize has not run yet; once
    // Set has stretched the foreground, its scale shows the value instead.
    if (!sized_ && foreground) {
        const Vector3 s = foreground->localScale();
        fullSize_ = Vector2(s.x, s.y);
        sized_ = true;
    }
}

float UISlider::sliderValue() const {
    float v = rawValue_;
    // With 5 steps, a raw 0.6 becomes Round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1) v = Mathf::Round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void UISlider::set_sliderValue(float value) { Set(value, false); }

void UISlider::set_fullSize(const Vector2& value) {
    fullSize_ = value;
    sized_ = true;
    Set(rawValue_, true);
}

void UISlider::ForceUpdate() { Set(rawValue_, true); }

void UISlider::Set(float value, bool force) {
    // Snapped values are compared, so a drag that stays within one step updates rawValue_ but
    // moves and reports nothing.
    const float before = sliderValue();
    rawValue_ = Mathf::Clamp01(value);
    const float v = sliderValue();
    if (!force && before == v) return;
    if (Transform* fg = foreground.get()) {
        Vector3 s = fg->localScale();
        if (direction == Direction::Horizontal) s.x = fullSize_.x * v;
        else s.y = fullSize_.y * v;
        fg->set_localScale(s);
        if (Transform* th = thumb.get()) {
            Vector3 p = fg->localPosition();
            if (direction == Direction::Horizontal) p.x += s.x;
            else p.y += s.y;
            // The end point is in the foreground's parent space; going through world space lets
            // the thumb sit under a different parent.
            const Vector3 world = fg->parent() ? fg->parent()->TransformPoint(p) : p;
            th->set_position(world);
        }
    }
    if (UIValueWatcher* watcher = valueWatcher.get()) watcher->ReportValue();
    UISlider* previous = current;
    current = this;
    if (onValueChange) onValueChange(v);
    if (GameObject* receiver = eventReceiver.get(); receiver && !functionName.empty())
        receiver->SendMessage(functionName, v, SendMessageOptions::DontRequireReceiver);
    current = previous;
}

void UISlider::OnPress(bool pressed) {
    if (!enabled()) return;
    if (pressed) {
        UpdateDrag();
        return;
    }
    UISlider* previous = current;
    current = this;
    if (onDragFinished) onDragFinished();
    current = previous;
}

void UISlider::OnDrag(Vector2) {
    if (enabled()) UpdateDrag();
}

void UISlider::UpdateDrag() {
    Camera* cam = UICamera::currentCamera;
    Transform* fg = foreground.get();
    if (!cam || !fg || !UICamera::currentTouch) return;
    // Where the pointer's ray meets the slider's plane, in the foreground's parent space.
    const Ray ray = cam->ScreenPointToRay(Vector3(UICamera::currentTouch->pos.x, UICamera::currentTouch->pos.y, 0.0f));
    const Vector3 normal = transform()->rotation() * Vector3::back;
    const float denom = Vector3::Dot(normal, ray.direction());
    if (Mathf::Abs(denom) < 1e-6f) return;
    const float dist = Vector3::Dot(transform()->position() - ray.origin(), normal) / denom;
    const Vector3 hit = ray.GetPoint(dist);
    const Vector3 local = fg->parent() ? fg->parent()->InverseTransformPoint(hit) : hit;
    const Vector3 origin = fg->localPosition();
    if (direction == Direction::Horizontal) {
        // The foreground's own position is the zero point. With a full size of 0 there is nothing
        // to divide by, so the drag is ignored.
        if (fullSize_.x > 0.0f) Set((local.x - origin.x) / fullSize_.x, false);
    } else if (fullSize_.y > 0.0f) {
        Set((local.y - origin.y) / fullSize_.y, false);
    }
}
