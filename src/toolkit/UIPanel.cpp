/*
 * Keeps a depth-ordered list of widgets, refreshes the marked ones and tells them whether the clip
 * area shows them. Setters and widget calls raise flags and wake the late update; Refresh then
 * closes gaps, sorts, refreshes widgets and culls, in that order, and LateUpdate goes to sleep
 * once no flag is left. A widget stores its own place in the list, so whatever moves entries must
 * rewrite that place. Culling and the visibility tests share the same clip geometry in the panel's
 * local space.
 */
#include "toolkit/UIPanel.h"

#include <algorithm>

#include "engine/media/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/objects/Fields.h"
#include "engine/objects/SpareRoom.h"
#include "engine/objects/World.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIWidget.h"

using namespace engine;

ENGINE_REGISTER(UIPanel, ENGINE_METHOD(Refresh), ENGINE_METHOD(RequestClose));
ENGINE_FIELDS(UIPanel, ENGINE_FIELD_AS(clipping_, "clipping"), ENGINE_FIELD_AS(clipRange_, "clipRange"),
              ENGINE_FIELD_AS(clipSoftness_, "clipSoftness"));

std::function<void(UIPanel&)> UIPanel::startHook;
std::function<void(UIPanel&, const std::exception&)> UIPanel::startErrorHook;

// The copy takes settings, hooks and callbacks but starts without widgets, camera or event
// subscriptions: a widget stores one place, so it cannot sit in two lists. The change flags start
// raised, so the first refresh does the full work.
UIPanel::UIPanel(const UIPanel& other)
    : MonoBehaviour(other),
      clipping_(other.clipping_),
      hooks_(other.hooks_),
      showCallback_(other.showCallback_),
      closeCallback_(other.closeCallback_),
      clipRange_(other.clipRange_),
      clipSoftness_(other.clipSoftness_),
      alpha_(other.alpha_),
      clipParameter_(other.clipParameter_) {}

UIPanel::~UIPanel() {
    engine::SpareRoom<std::vector<UIWidget*>>::Keep(widgets_);
    engine::SpareRoom<std::vector<TSortKey>>::Keep(sortKeys_);
}

void UIPanel::set_alpha(float value) {
    const float v = Mathf::Clamp01(value);
    // Compared after clamping, so setting 1.5 on an opaque panel changes nothing and wakes
    // nothing.
    if (v == alpha_) return;
    alpha_ = v;
    NoteChanged();
}

void UIPanel::set_clipping(int value) {
    if (value == clipping_) return;
    clipping_ = value;
    NoteChanged();
}

void UIPanel::set_clipRange(const Vector4& value) {
    clipRange_ = value;
    NoteChanged();
}

void UIPanel::set_clipSoftness(const Vector2& value) {
    clipSoftness_ = value;
    NoteChanged();
}

void UIPanel::SetClipParameter(float value) {
    clipParameter_ = value;
    NoteChanged();
}

Camera* UIPanel::camera() const { return camera_.get(); }
void UIPanel::set_camera(Camera* camera) { camera_ = camera; }

bool UIPanel::InDrawnHalf(float x, float y) const {
    const float dx = x - clipRange_.x, dy = y - clipRange_.y;
    // Below the line: dy / h <= dx / w × (1 − 2p), multiplied out by w × h.
    const float below = clipRange_.z > 0.0f && clipRange_.w > 0.0f
                            ? dy * clipRange_.z - dx * clipRange_.w * (1.0f - 2.0f * clipParameter_)
                            : dy;
    return clipping_ == kLowerHalfClip ? below <= 0.0f : below > 0.0f;
}

bool UIPanel::InsideClip(const Vector3& local) const {
    if (clipping_ == kNone) return true;
    if (clipRange_.z > 0.0f && Mathf::Abs(local.x - clipRange_.x) > clipRange_.z * 0.5f) return false;
    if (clipRange_.w > 0.0f && Mathf::Abs(local.y - clipRange_.y) > clipRange_.w * 0.5f) return false;
    return !IsHalfClip() || InDrawnHalf(local.x, local.y);
}

// Crops the box to the clip range first, then tests what is left; a box that just touches the
// range's edge still counts. Callers deal with kNone themselves.
bool UIPanel::DrawsAnyOf(float minX, float minY, float maxX, float maxY) const {
    if (clipRange_.z > 0.0f) {
        const float half = clipRange_.z * 0.5f;
        minX = Mathf::Max(minX, clipRange_.x - half);
        maxX = Mathf::Min(maxX, clipRange_.x + half);
        if (minX > maxX) return false;
    }
    if (clipRange_.w > 0.0f) {
        const float half = clipRange_.w * 0.5f;
        minY = Mathf::Max(minY, clipRange_.y - half);
        maxY = Mathf::Min(maxY, clipRange_.y + half);
        if (minY > maxY) return false;
    }
    if (!IsHalfClip()) return true;
    // The drawn half is a half-plane within the box left: it shows some of
    // the box exactly when it holds one of the box's corners.
    return InDrawnHalf(minX, minY) || InDrawnHalf(minX, maxY) || InDrawnHalf(maxX, minY) || InDrawnHalf(maxX, maxY);
}

bool UIPanel::IsVisible(const Vector3& worldPosition) const {
    if (clipping_ == kNone) return true;
    return InsideClip(transform()->InverseTransformPoint(worldPosition));
}

bool UIPanel::IsVisible(const UIWidget* widget) const {
    if (!widget || clipping_ == kNone) return true;
    const Matrix4x4 worldToLocal = transform()->worldToLocalMatrix();
    const Matrix4x4 toPanel = worldToLocal * widget->transform()->localToWorldMatrix();
    const Rect r = widget->localRect();
    const Vector3 a = toPanel.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f));
    const Vector3 b = toPanel.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f));
    return DrawsAnyOf(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

bool UIPanel::Holds(const UIWidget* widget) const noexcept {
    // The stored place alone proves nothing, as it may belong to another panel's list; the slot
    // must hold this very widget. That makes the test one lookup instead of a search.
    return widget->panelPlace_ < widgets_.size() && widgets_[widget->panelPlace_] == widget;
}

// Packs in place: the write index never passes the read position, so [A, null, B] becomes [A, B]
// and B's place goes from 2 to 1. It is const, on mutable members, because widgets() closes gaps
// too before handing out the list.
void UIPanel::CloseGaps() const noexcept {
    if (gaps_ == 0) return;
    std::size_t to = 0;
    for (UIWidget* w : widgets_)
        if (w) {
            w->panelPlace_ = to;
            widgets_[to++] = w;
        }
    widgets_.resize(to);
    gaps_ = 0;
}

void UIPanel::AddWidget(UIWidget* widget) {
    if (!widget || Holds(widget)) return;
    // A new panel's lists take the room a destroyed panel's left.
    engine::SpareRoom<std::vector<UIWidget*>>::Fill(widgets_);
    widget->panelPlace_ = widgets_.size();
    widgets_.push_back(widget);
    // The sort's keys grow with the list, so that the frame that sorts takes
    // nothing from the heap.
    engine::SpareRoom<std::vector<TSortKey>>::Fill(sortKeys_, widgets_.capacity());
    if (sortKeys_.capacity() < widgets_.capacity()) sortKeys_.reserve(widgets_.capacity());
    sortNeeded_ = true;
    NoteChanged();
}

void UIPanel::RemoveWidget(UIWidget* widget) {
    if (!widget || !Holds(widget)) return;
    // The slot is emptied, not erased, so the places stored in the other widgets stay valid until
    // CloseGaps renumbers them.
    widgets_[widget->panelPlace_] = nullptr;
    widget->panelPlace_ = static_cast<std::size_t>(-1);
    ++gaps_;
    WakeLateUpdate();
}

UIPanel* UIPanel::Find(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent())
        if (UIPanel* p = t->gameObject()->GetComponent<UIPanel>()) return p;
    return nullptr;
}

void UIPanel::SetCallbackHook(int index, Callback callback) {
    At(hooks_, index, "callback hook") = std::move(callback);
}

const UIPanel::Callback& UIPanel::GetCallbackHook(int index) const { return At(hooks_, index, "callback hook"); }

void UIPanel::RequestClose() {
    if (!closeCallback_) return;
    Callback close = closeCallback_;  // the close may destroy the panel or rebind it
    close();
}

bool UIPanel::RunCallbackHook(int index) {
    Callback& hook = At(hooks_, index, "callback hook");
    if (!hook) return false;
    Callback copy = hook;  // the hook may replace itself
    copy();
    return true;
}

void UIPanel::Start() {
    try {
        layer_ = gameObject()->layer();
        Camera* cam = UICamera::FindCameraForLayer(layer_);
        // Without a UI camera for the layer, the first camera whose mask has the layer's bit is
        // taken, such as bit value 256 for layer 8; if none has it, the camera stays null.
        if (!cam)
            for (Camera* c : Camera::allCameras())
                if (c->cullingMask() & (1 << layer_)) {
                    cam = c;
                    break;
                }
        camera_ = cam;
        if (startHook) startHook(*this);
    } catch (const std::exception& e) {
        if (!startErrorHook) throw;
        startErrorHook(*this, e);
    }
}

void UIPanel::Cull(const Matrix4x4& worldToLocal) {
    // Entries are used without a null check, so gaps must be closed before this runs; Refresh does
    // that first.
    for (UIWidget* w : widgets_) {
        bool visible = true;
        if (clipping_ != kNone) {
            const Matrix4x4 toPanel = worldToLocal * w->transform()->localToWorldMatrix();
            const Vector3 centre = toPanel.MultiplyPoint3x4(Vector3::zero);
            // An origin inside the clip settles it without the box test; a widget with its origin
            // outside may still reach in, so its box is tested.
            visible = InsideClip(centre) || IsVisible(w);
        }
        w->SetVisibleByPanel(visible);
    }
}

void UIPanel::Refresh() {
    CloseGaps();
    if (sortNeeded_) {
        // By depth, widgets of one depth in their order: a stable sort, made
        // through kept keys instead of the temporary buffer of std::stable_sort.
        sortKeys_.clear();
        for (std::size_t i = 0; i < widgets_.size(); ++i) sortKeys_.push_back({widgets_[i]->depth(), i, widgets_[i]});
        // The old place as second key leaves no ties: depths 2, 1, 1 come out as old places 1, 2,
        // 0.
        std::sort(sortKeys_.begin(), sortKeys_.end(), [](const TSortKey& a, const TSortKey& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.place < b.place;
        });
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            widgets_[i] = sortKeys_[i].widget;
            widgets_[i]->panelPlace_ = i;
        }
        sortNeeded_ = false;
    }
    bool any = changed_;
    if (widgetMarked_ || changed_) {
        // Lowered before the loop, so a mark noted during a widget's OnRefresh stays up for the
        // next refresh.
        widgetMarked_ = false;
        for (UIWidget* w : widgets_)
            if (w->isChanged()) {
                w->OnRefresh();
                w->ClearChanged();
                any = true;
            }
    }
    // A clipped panel culls again when it, a widget or anything between
    // them moved (their transforms' change counts tell); an unclipped one
    // shows everything and culls only when something changed.
    const bool clipped = clipping_ != kNone;
    if (!any && !clipped) return;
    const Transform* t = transform();
    const bool moved = clipped && (t->worldChangedAt() > culledAt_ || t->subtreeChangedAt() > culledAt_);
    if (any || moved) {
        Cull(t->worldToLocalMatrix());
        // With a count of 40 stored here, a later move counted as 41 makes a clipped panel cull
        // again.
        culledAt_ = Transform::worldChanges();
    }
    // A panel change asks for a sort in the following refresh, which also keeps LateUpdate awake
    // for it.
    if (changed_) sortNeeded_ = true;
    changed_ = false;
}

void UIPanel::LateUpdate() {
    Refresh();
    // Sleeping with a flag still raised would leave that work undone until something else woke the
    // panel.
    if (changed_ || widgetMarked_ || sortNeeded_ || gaps_ != 0) return;
    // Until something changes the next refresh would do nothing; a clipped
    // panel culls again after a move above or under it.
    SleepLateUpdate(clipping_ != kNone ? engine::kWakeOnMove : engine::kWakeNone);
}
