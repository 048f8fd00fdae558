/*
 * Keeps a widget's drawing state and its membership in the nearest panel above it. The setters
 * here skip equal values, and otherwise set the changed mark and tell the panel through
 * MarkAsChanged. OnEnable and OnDisable join and leave the panel, and panel_ is set only while the
 * widget is registered.
 */
#include "toolkit/UIWidget.h"

#include "engine/math/Mathf.h"
#include "toolkit/UITools.h"
#include "toolkit/UIPanel.h"

using namespace engine;

ENGINE_REGISTER(UIWidget, ENGINE_METHOD(MakePixelPerfect), ENGINE_METHOD(MarkAsChanged));

// The panel link is not copied, since the panel does not list the copy; it registers itself when
// enabled.
UIWidget::UIWidget(const UIWidget& other)
    : MonoBehaviour(other),
      color_(other.color_),
      depth_(other.depth_),
      visibleFlag_(other.visibleFlag_),
      pivot_(other.pivot_) {}

UIWidget::~UIWidget() { Unregister(); }

void UIWidget::set_depth(int value) {
    if (depth_ == value) return;
    depth_ = value;
    MarkAsChanged();
    if (UIPanel* p = panel()) p->MarkWidgetsChanged();
}

void UIWidget::set_color(const Color& value) {
    if (color_ == value) return;
    color_ = value;
    MarkAsChanged();
}

void UIWidget::set_alpha(float value) {
    Color c = color_;
    c.a = Mathf::Clamp01(value);
    set_color(c);
}

float UIWidget::finalAlpha() const {
    const UIPanel* p = panel();
    return p ? color_.a * p->alpha() : color_.a;
}

void UIWidget::set_pivot(Pivot value) {
    if (pivot_ == value) return;
    pivot_ = value;
    MarkAsChanged();
}

void UIWidget::MarkAsChanged() {
    changed_ = true;
    if (UIPanel* p = panel_.get()) p->NoteWidgetMarked();
}

Vector2 UIWidget::pivotOffset() const {
    const int p = static_cast<int>(pivot_);
    // Pivot numbers run row by row: Right is 5, so 5 % 3 = 2 gives x 1.0 and 5 / 3 = 1 gives y
    // 0.5.
    return Vector2(static_cast<float>(p % 3) * 0.5f, static_cast<float>(p / 3) * 0.5f);
}

Rect UIWidget::localRect() const {
    const Vector2 size = relativeSize();
    const Vector2 po = pivotOffset();
    // y grows upward here although the pivot counts from the top: TopLeft at 1 by 1 spans x 0 to 1
    // and y -1 to 0.
    return Rect::MinMaxRect(-po.x * size.x, (po.y - 1.0f) * size.y, (1.0f - po.x) * size.x, po.y * size.y);
}

void UIWidget::MakePixelPerfect() {
    Transform* t = transform();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = Mathf::Round(pos.z);
    t->set_localPosition(pos);
    Vector3 scale = t->localScale();
    t->set_localScale(Vector3(Mathf::Round(scale.x), Mathf::Round(scale.y), 1.0f));
    MarkAsChanged();
}

void UIWidget::CheckParent() {
    UIPanel* found = UITools::FindInParents<UIPanel>(gameObject());
    if (found == panel()) return;
    // Leaves the old panel first, because Register overwrites panel_ and the old panel would keep
    // the widget.
    Unregister();
    if (isActiveAndEnabled()) Register();
}

void UIWidget::OnEnable() {
    changed_ = true;
    Register();
}

void UIWidget::OnDisable() { Unregister(); }

void UIWidget::Register() {
    UIPanel* p = UITools::FindInParents<UIPanel>(gameObject());
    panel_ = p;
    if (p) p->AddWidget(this);
}

void UIWidget::Unregister() {
    if (UIPanel* p = panel_.get()) p->RemoveWidget(this);
    panel_.reset();
}
