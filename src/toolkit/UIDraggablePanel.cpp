/*
 * Moves a panel and its clip range in opposite directions, so the window stays put while the
 * content slides. Press stops any motion, Drag moves the content and builds momentum, and
 * LateUpdate spends that momentum once the press ends. Limits come from comparing the cached
 * content bounds with the clip area, both in the panel's own units, and are enforced at once or
 * through a SpringPanel. Scroll bars are linked both ways, with ignoreScrollBars_ breaking the
 * loop between them and the content.
 */
#include "toolkit/UIDraggablePanel.h"

#include "engine/media/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Time.h"
#include "toolkit/UIMath.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIScrollBar.h"

using namespace engine;

ENGINE_REGISTER(UIDraggablePanel, ENGINE_METHOD(ResetPosition), ENGINE_METHOD(UpdateBounds));
ENGINE_FIELDS(UIDraggablePanel, ENGINE_FIELD(restrictWithinPanel), ENGINE_FIELD(dragEffect), ENGINE_FIELD(scale));

namespace {
constexpr float kMomentumStrength = 9.0f;
// Compared with squared lengths, so coasting ends at a length of 0.01.
constexpr float kMomentumStop = 0.0001f;
}  // namespace

// Copies settings only. Bounds, momentum, press state and hooked_ keep their defaults, so the
// copy's own Start still hooks its bars.
UIDraggablePanel::UIDraggablePanel(const UIDraggablePanel& other)
    : MonoBehaviour(other),
      restrictWithinPanel(other.restrictWithinPanel),
      disableDragIfFits(other.disableDragIfFits),
      dragEffect(other.dragEffect),
      scale(other.scale),
      scrollWheelFactor(other.scrollWheelFactor),
      momentumAmount(other.momentumAmount),
      relativePositionOnReset(other.relativePositionOnReset),
      horizontalScrollBar(other.horizontalScrollBar),
      verticalScrollBar(other.verticalScrollBar),
      onDragFinished(other.onDragFinished) {}

UIPanel* UIDraggablePanel::panel() const { return GetComponent<UIPanel>(); }

const Bounds& UIDraggablePanel::bounds() {
    // The box is relative to the panel's own transform, so moving the panel leaves the cache
    // valid; changed content needs UpdateBounds.
    if (!boundsValid_) {
        bounds_ = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
        boundsValid_ = true;
    }
    return bounds_;
}

void UIDraggablePanel::ClipArea(Vector2& min, Vector2& max) const {
    const UIPanel* p = panel();
    // Without a panel the zero range falls through to the screen size below.
    Vector4 cr = p ? p->clipRange() : Vector4();
    const Vector3 s = transform()->localScale();
    // A zero size is the whole screen, in the panel's units.
    if (cr.z <= 0.0f) cr.z = s.x != 0.0f ? Screen::width() / Mathf::Abs(s.x) : static_cast<float>(Screen::width());
    if (cr.w <= 0.0f) cr.w = s.y != 0.0f ? Screen::height() / Mathf::Abs(s.y) : static_cast<float>(Screen::height());
    // The range holds a centre and a size: centre 10 with width 200 spans -90 to 110.
    min = Vector2(cr.x - cr.z * 0.5f, cr.y - cr.w * 0.5f);
    max = Vector2(cr.x + cr.z * 0.5f, cr.y + cr.w * 0.5f);
}

bool UIDraggablePanel::shouldMove() {
    if (!disableDragIfFits) return true;
    Vector2 min, max;
    ClipArea(min, max);
    const Bounds& b = bounds();
    // Overflow on either axis is enough to allow dragging.
    return b.size().x > max.x - min.x || b.size().y > max.y - min.y;
}

Vector3 UIDraggablePanel::CalculateConstrainOffset() {
    Vector2 minArea, maxArea;
    ClipArea(minArea, maxArea);
    const Bounds& b = bounds();
    const Vector3 lo = b.min(), hi = b.max();
    Vector3 offset;
    for (int axis = 0; axis < 2; ++axis) {
        float aMin = minArea[axis], aMax = maxArea[axis];
        const float content = hi[axis] - lo[axis], area = aMax - aMin;
        // Larger content may slide as far as it overhangs.
        if (content > area) {
            // With an area of -100 to 100 and content 300 wide, the limits become -200 and 200.
            // Content at -250 to 50 then gets an offset of 50, which brings its right edge to 100,
            // the area's edge.
            const float diff = content - area;
            aMin -= diff;
            aMax += diff;
        }
        if (lo[axis] < aMin) offset[axis] += aMin - lo[axis];
        if (hi[axis] > aMax) offset[axis] -= hi[axis] - aMax;
    }
    // A locked axis is never corrected, even when its content lies outside.
    if (scale.x == 0.0f) offset.x = 0.0f;
    if (scale.y == 0.0f) offset.y = 0.0f;
    return offset;
}

void UIDraggablePanel::MoveRelative(const Vector3& relative) {
    Transform* t = transform();
    const Vector3 s = t->localScale();
    // Local position is in the parent's units, hence the scale; the clip range below is in the
    // panel's own and takes the move unscaled.
    t->set_localPosition(t->localPosition() + Vector3(relative.x * s.x, relative.y * s.y, 0.0f));
    if (UIPanel* p = panel()) {
        Vector4 cr = p->clipRange();
        cr.x -= relative.x;
        cr.y -= relative.y;
        p->set_clipRange(cr);
    }
    UpdateScrollbars(false);
}

bool UIDraggablePanel::RestrictWithinBounds(bool instant) {
    const Vector3 constraint = CalculateConstrainOffset();
    // Ignores overhangs up to 0.001 units, so rounding does not start another correction.
    if (constraint.sqrMagnitude() <= 1e-6f) return false;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Transform* t = transform();
        const Vector3 s = t->localScale();
        // Nothing moves yet: the spring gets the final local position, scaled as in MoveRelative.
        SpringPanel::Begin(gameObject(), t->localPosition() + Vector3(constraint.x * s.x, constraint.y * s.y, 0.0f),
                           kSpringStrength);
    } else {
        MoveRelative(constraint);
        momentum_ = Vector3::zero;
    }
    return true;
}

void UIDraggablePanel::SetDragAmount(float x, float y, bool updateScrollbars) {
    Vector2 minArea, maxArea;
    ClipArea(minArea, maxArea);
    const Bounds& b = bounds();
    const Vector3 lo = b.min(), hi = b.max();
    Vector3 offset;
    if (scale.x != 0.0f) {
        // At 0 the left edges meet, at 1 the right edges. For an area of -100 to 100 and content
        // 300 wide, 0.5 puts the content's left edge at -150.
        const float targetMin = Mathf::Lerp(minArea.x, maxArea.x - (hi.x - lo.x), x);
        offset.x = targetMin - lo.x;
    }
    if (scale.y != 0.0f) {
        // Measured from the top edge, since y grows upward while the share grows downward.
        const float targetMax = Mathf::Lerp(maxArea.y, minArea.y + (hi.y - lo.y), y);
        offset.y = targetMax - hi.y;
    }
    // A running spring would pull the content away from the position set here.
    if (SpringPanel* sp = GetComponent<SpringPanel>()) sp->set_enabled(false);
    ignoreScrollBars_ = !updateScrollbars;
    MoveRelative(offset);
    ignoreScrollBars_ = false;
    momentum_ = Vector3::zero;
}

void UIDraggablePanel::ResetPosition() {
    boundsValid_ = false;
    // The first call moves the content with the bars muted; the second has practically nothing
    // left to move and serves to refresh them.
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, false);
    SetDragAmount(relativePositionOnReset.x, relativePositionOnReset.y, true);
}

void UIDraggablePanel::UpdateScrollbars(bool recalculateBounds) {
    if (ignoreScrollBars_) return;
    if (!horizontalScrollBar && !verticalScrollBar) return;
    if (recalculateBounds) boundsValid_ = false;
    Vector2 minArea, maxArea;
    ClipArea(minArea, maxArea);
    const Bounds& b = bounds();
    // Keeps the values written below from coming back through OnScrollBar and moving the content.
    ignoreScrollBars_ = true;
    if (UIScrollBar* h = horizontalScrollBar.get()) {
        const float content = b.size().x, area = maxArea.x - minArea.x;
        const float free = content - area;
        h->set_barSize(content > 0.0f ? Mathf::Clamp01(area / content) : 1.0f);
        // Inverse of SetDragAmount: 50 units hidden on the left out of 100 free give 0.5. Content
        // that fits reads 0, which also avoids dividing by zero.
        h->set_value(free > 0.0f ? (minArea.x - b.min().x) / free : 0.0f);
    }
    if (UIScrollBar* v = verticalScrollBar.get()) {
        const float content = b.size().y, area = maxArea.y - minArea.y;
        const float free = content - area;
        v->set_barSize(content > 0.0f ? Mathf::Clamp01(area / content) : 1.0f);
        v->set_value(free > 0.0f ? (b.max().y - maxArea.y) / free : 0.0f);
    }
    ignoreScrollBars_ = false;
}

void UIDraggablePanel::OnScrollBar(UIScrollBar*) {
    if (ignoreScrollBars_) return;
    const UIScrollBar* h = horizontalScrollBar.get();
    const UIScrollBar* v = verticalScrollBar.get();
    // Passing false leaves the bars as the user set them; a missing bar counts as 0.
    SetDragAmount(h ? h->value() : 0.0f, v ? v->value() : 0.0f, false);
}

void UIDraggablePanel::Start() {
    if (hooked_) return;
    hooked_ = true;
    // The bars keep this handler and may outlive the panel, so it holds a reference and tests it
    // on each call.
    Ref<UIDraggablePanel> self(this);
    auto hook = [self](UIScrollBar* bar) {
        if (self) self->OnScrollBar(bar);
    };
    if (UIScrollBar* h = horizontalScrollBar.get()) h->onChange = hook;
    if (UIScrollBar* v = verticalScrollBar.get()) v->onChange = hook;
    UpdateScrollbars(true);
}

void UIDraggablePanel::Press(bool pressed) {
    if (!enabled() || !gameObject()->activeInHierarchy()) return;
    if (pressed) {
        pressed_ = true;
        momentum_ = Vector3::zero;
        scrollAccumulator_ = 0.0f;
        // Measures the content afresh for each drag, then reuses the box throughout it.
        boundsValid_ = false;
        if (SpringPanel* sp = GetComponent<SpringPanel>()) sp->set_enabled(false);
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
    // Reports here only when the content is released practically at rest; otherwise it may still
    // coast in LateUpdate.
    if (momentum_.sqrMagnitude() <= kMomentumStop && onDragFinished) onDragFinished();
}

void UIDraggablePanel::Drag(Vector2 screenDelta) {
    if (!enabled() || !pressed_ || !gameObject()->activeInHierarchy() || !shouldMove()) return;
    // The screen delta in the panel's units: through the camera to world,
    // then into the panel's space.
    Vector3 offset(screenDelta.x, screenDelta.y, 0.0f);
    Transform* t = transform();
    if (Camera* cam = UICamera::currentCamera) {
        const Vector3 screen = cam->WorldToScreenPoint(t->position());
        const Vector3 a = cam->ScreenToWorldPoint(screen);
        const Vector3 b = cam->ScreenToWorldPoint(screen + offset);
        // Subtracting two projected points cancels the camera's position and leaves only the
        // movement.
        offset = t->InverseTransformVector(b - a);
    } else {
        offset = t->InverseTransformVector(offset);
    }
    offset = Vector3::Scale(offset, scale);
    offset.z = 0.0f;
    // With the default momentumAmount of 35, a 10 unit move adds 10 * 0.35 * 0.67, about 2.3, to
    // the momentum.
    momentum_ = Vector3::Lerp(momentum_, momentum_ + offset * (0.01f * momentumAmount), 0.67f);
    MoveRelative(offset);
    // With the spring effect the content may be pulled past its limits until release; the other
    // effects stop it there at once.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIDraggablePanel::Scroll(float delta) {
    if (!enabled() || !gameObject()->activeInHierarchy() || scrollWheelFactor == 0.0f) return;
    if (SpringPanel* sp = GetComponent<SpringPanel>()) sp->set_enabled(false);
    // Grows until the next Press clears it, so repeated steps push harder: with a factor and
    // scale.y of 1, two steps of 1 add -0.05 and then -0.1.
    scrollAccumulator_ += delta * scrollWheelFactor;
    momentum_ = momentum_ + Vector3::Scale(scale, Vector3(0.0f, -scrollAccumulator_, 0.0f)) * 0.05f;
}

void UIDraggablePanel::LateUpdate() {
    if (pressed_) {
        // Let the momentum fade while the content is held still.
        UIMath::SpringDampen(momentum_, kMomentumStrength, Time::deltaTime());
        return;
    }
    if (momentum_.sqrMagnitude() <= kMomentumStop) {
        // Momentum is exactly zero after this, so the report is not repeated on later idle frames.
        if (momentum_.sqrMagnitude() > 0.0f) {
            momentum_ = Vector3::zero;
            if (onDragFinished) onDragFinished();
        }
        return;
    }
    // An active spring owns the position, and coasting would work against it.
    if (SpringPanel* sp = GetComponent<SpringPanel>(); sp && sp->enabled()) {
        momentum_ = Vector3::zero;
        return;
    }
    // Returns this frame's move and also fades momentum_ in place.
    const Vector3 offset = UIMath::SpringDampen(momentum_, kMomentumStrength, Time::deltaTime());
    MoveRelative(offset);
    if (restrictWithinPanel) {
        const Vector3 constraint = CalculateConstrainOffset();
        if (constraint.sqrMagnitude() > 1e-6f) {
            if (dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
            else RestrictWithinBounds(true);
            // The spring branch leaves momentum untouched, so it is cleared here before it can
            // carry the content further out.
            momentum_ = Vector3::zero;
            if (onDragFinished) onDragFinished();
        }
    }
}
