/*
 * Compares a panel's clip rectangle with a reference panel's and then leaves the panel whole, cuts
 * it or disables it. Both rectangles become four edge midpoints, carried through world space into
 * the UI anchor's space, where they can be compared. Refresh reads both clips; OnFrame follows the
 * panel against the stored reference rectangle, so a moved or resized reference needs another
 * Refresh. Classify picks the state, and each Apply method acts on one state alone. A panel has to
 * be chosen first through UsePanel, UseOwnPanel or GetPanel.
 */
#include "widgets/CPanelClipToReference.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "toolkit/UIPanel.h"

ENGINE_REGISTER(CPanelClipToReference, ENGINE_METHOD(Refresh), ENGINE_METHOD(OnFrame));

namespace {

engine::Transform& Anchor() {
    engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    if (!anchor) throw engine::NullReferenceError("the UI anchor is missing");
    return *anchor;
}

// (left x, top y, right x, bottom y) of four edge midpoints.
engine::Vector4 RectOf(const CPanelClipToReference::TEdges& e) {
    using C = CPanelClipToReference;
    return {e[C::kLeft].x, e[C::kTop].y, e[C::kRight].x, e[C::kBottom].y};
}

}  // namespace

void CPanelClipToReference::UsePanel(UIPanel* panel) {
    // Null means the panel on this object. If there is none either, the panel chosen before stays.
    if (!panel) panel = GetComponent<UIPanel>();
    if (!panel) return;
    panel_ = panel;
    panelTransform_ = panel->transform();
}

void CPanelClipToReference::UseOwnPanel() { UsePanel(GetComponent<UIPanel>()); }

UIPanel* CPanelClipToReference::GetPanel() {
    if (!panel_) UsePanel(nullptr);
    return panel_.get();
}

// Needs panel_ set. The clip range is a centre and a full size with y pointing up: centre (0, 0)
// and size 200 by 100 give left -100, right 100, top 50 and bottom -50.
void CPanelClipToReference::ReadOwnClip() {
    const engine::Vector4 c = panel_->clipRange();
    ownClip_ = c;
    halfWidth_ = c.z * 0.5f;
    halfHeight_ = c.w * 0.5f;
    left_ = c.x - halfWidth_;
    right_ = c.x + halfWidth_;
    top_ = c.y + halfHeight_;
    bottom_ = c.y - halfHeight_;
}

void CPanelClipToReference::UpdateOwnRect() {
    engine::Transform* own = panelTransform_.get();
    if (!own) return;
    const float z = own->localPosition().z;
    const engine::Vector4& c = ownClip_;
    ownLocal_[kLeft] = {left_, c.y, z};
    ownLocal_[kTop] = {c.x, top_, z};
    ownLocal_[kRight] = {right_, c.y, z};
    ownLocal_[kBottom] = {c.x, bottom_, z};
    engine::Transform& anchor = Anchor();
    for (std::size_t i = kLeft; i <= kBottom; ++i) {
        ownWorld_[i] = own->TransformPoint(ownLocal_[i]);
        // An edge whose world position has not changed keeps its earlier anchor-space point, which
        // saves a transform. This counts on the anchor itself staying still.
        if (!(ownWorld_[i] == ownWorldLast_[i])) {
            ownWorldLast_[i] = ownWorld_[i];
            ownAnchor_[i] = anchor.InverseTransformPoint(ownWorld_[i]);
        }
    }
    ownRect_ = RectOf(ownAnchor_);
}

void CPanelClipToReference::Refresh() {
    if (panel_) {
        ReadOwnClip();
        UpdateOwnRect();
    }
    // Without a reference the last reference rectangle stays in use.
    if (UIPanel* ref = reference.get()) {
        const engine::Vector4 r = ref->clipRange();
        engine::Transform* refTransform = ref->transform();
        const float z = refTransform->localPosition().z;
        refLocal_[kLeft] = {r.x - r.z * 0.5f, r.y, z};
        refLocal_[kTop] = {r.x, r.y + r.w * 0.5f, z};
        refLocal_[kRight] = {r.x + r.z * 0.5f, r.y, z};
        refLocal_[kBottom] = {r.x, r.y - r.w * 0.5f, z};
        engine::Transform& anchor = Anchor();
        for (std::size_t i = kLeft; i <= kBottom; ++i) {
            refWorld_[i] = refTransform->TransformPoint(refLocal_[i]);
            refAnchor_[i] = anchor.InverseTransformPoint(refWorld_[i]);
        }
        refRect_ = RectOf(refAnchor_);
    }
    Classify();
    ApplyState();
}

void CPanelClipToReference::OnFrame() {
    if (!autoUpdate) return;
    // The clip is not read again here, because a partial state has replaced it on the panel with
    // the cut one, while ownClip_ has to remain the full rectangle.
    UpdateOwnRect();
    Classify();
    ApplyState();
}

void CPanelClipToReference::Classify() {
    // Side 1 means that the panel sticks out at the left or top, 2 at the right or bottom, and 0
    // that it does not. The right and bottom checks run last, so they decide when both edges of an
    // axis are out.
    horizontalSide_ = 0;
    verticalSide_ = 0;
    bool out = false;
    // x = left, y = top, z = right, w = bottom.
    if (refRect_.x > ownRect_.x) horizontalSide_ = 1, out = true;
    if (refRect_.y < ownRect_.y) verticalSide_ = 1, out = true;
    if (refRect_.z < ownRect_.z) horizontalSide_ = 2, out = true;
    if (refRect_.w > ownRect_.w) verticalSide_ = 2, out = true;
    // The rectangles are apart when one ends before the other begins on either axis. The
    // comparisons are strict, so touching edges still count as overlap. For example, a panel from
    // x -100 to 100 against a reference from -60 to 200, with its height inside, sticks out at the
    // left and overlaps, which gives kPartial.
    const bool overlap = !(ownRect_.z < refRect_.x || ownRect_.w > refRect_.y || ownRect_.x > refRect_.z ||
                           ownRect_.y < refRect_.w);
    std::int32_t next = panel_ ? kInside : kNoPanel;
    if (out) next = overlap ? kPartial : kOutside;
    previousState_ = state_;
    state_ = next;
}

void CPanelClipToReference::ApplyInside() {
    UIPanel* panel = panel_.get();
    if (state_ != kInside || !panel) return;
    // Puts the full clip back after an earlier cut.
    panel->set_clipRange(ownClip_);
    if (!panel->enabled()) panel->set_enabled(true);
}

void CPanelClipToReference::ApplyOutside() {
    UIPanel* panel = panel_.get();
    if (state_ != kOutside || !panel) return;
    // The clip range is left alone; the inside and partial steps set it and enable the panel
    // again.
    if (panel->enabled()) panel->set_enabled(false);
}

void CPanelClipToReference::ApplyPartial() {
    UIPanel* panel = panel_.get();
    if (state_ != kPartial || !panel) return;
    // A vertical cut first; a horizontal one, spanning the panel's full
    // height, is applied after it and is the one that stays.
    if (verticalSide_ == 2) ClipTo(ownRect_.x, ownRect_.y, ownRect_.z, refRect_.w, false);
    else if (verticalSide_ == 1) ClipTo(ownRect_.x, refRect_.y, ownRect_.z, ownRect_.w, false);
    // In the example with the reference's left edge at -60, the new clip runs from -60 to 100:
    // centre x 20 and width 160 if the panel's space matches the anchor's.
    if (horizontalSide_ == 1) ClipTo(refRect_.x, ownRect_.y, ownRect_.z, ownRect_.w, true);
    else if (horizontalSide_ == 2) ClipTo(ownRect_.x, ownRect_.y, refRect_.z, ownRect_.w, true);
    if (!panel->enabled()) panel->set_enabled(true);
}

// Takes edges in anchor space and converts them back into the panel's local space, which the clip
// range uses. Needs both panel_ and panelTransform_, which UsePanel sets together.
void CPanelClipToReference::ClipTo(float left, float top, float right, float bottom, bool absolute) {
    engine::Transform& anchor = Anchor();
    engine::Transform& own = *panelTransform_;
    // The depth of the panel's own left edge is used for all four points, so they are converted at
    // the panel's depth and not at the anchor's.
    const float z = ownAnchor_[kLeft].z;
    const float midX = (left + right) * 0.5f;
    const float midY = (top + bottom) * 0.5f;
    auto toLocal = [&](float x, float y) { return own.InverseTransformPoint(anchor.TransformPoint({x, y, z})); };
    const engine::Vector3 l = toLocal(left, midY);
    const engine::Vector3 t = toLocal(midX, top);
    const engine::Vector3 r = toLocal(right, midY);
    const engine::Vector3 b = toLocal(midX, bottom);
    float width = r.x - l.x;
    float height = t.y - b.y;
    // If the panel's local axes run against the anchor's, right minus left comes out negative; the
    // absolute value keeps the size positive.
    if (absolute) {
        width = std::fabs(width);
        height = std::fabs(height);
    }
    panel_->set_clipRange({(r.x + l.x) * 0.5f, (t.y + b.y) * 0.5f, width, height});
}
