/*
 * Resizes a panel's clip rectangle from the size found by Capture, so repeated scaling does not
 * compound. Attach comes first, then Capture, then the scaling calls. ScaleBoth works while
 * perAxis is off, ScaleWidth and ScaleHeight while it is on.
 */
#include "widgets/CPanelClipScaler.h"

#include <fmt/format.h>

#include "engine/objects/Debug.h"
#include "engine/objects/GameObject.h"
#include "toolkit/UIPanel.h"

namespace {
std::string ClipRangeText(const engine::Vector4& r) { return fmt::format("clip ({}, {}, {}, {})", r.x, r.y, r.z, r.w); }
}  // namespace

void CPanelClipScaler::Attach(engine::GameObject* go) {
    panel_ = engine::Ref<UIPanel>(go && !go->IsDestroyed() ? go->GetComponent<UIPanel>() : nullptr);
}

void CPanelClipScaler::Capture() {
    UIPanel* panel = panel_.get();
    if (!panel) return;
    if (panel->clipping() == UIPanel::kNone) {
        // Dropping the panel makes HasNoPanel true and turns the later scale and restore calls
        // into no-ops.
        panel_ = nullptr;
        return;
    }
    initial_ = panel->clipRange();
    current_ = initial_;
}

bool CPanelClipScaler::HasNoPanel() const noexcept { return !panel_; }

void CPanelClipScaler::SetRange(const engine::Vector4& range) {
    // Has no null check of its own: callers test panel_ first.
    UIPanel* panel = panel_.get();
    panel->set_clipRange(range);
    current_ = panel->clipRange();
}

void CPanelClipScaler::ScaleBoth(float factor) {
    if (!panel_ || perAxis) return;
    panel_->set_clipRange(engine::Vector4(initial_.x, initial_.y, initial_.z * factor, initial_.w * factor));
}

void CPanelClipScaler::ScaleWidth(float factor) {
    if (!panel_ || !perAxis) return;
    // The height comes from current_, so an earlier height change survives: a 200 by 100 clip
    // after ScaleHeight(0.5) and ScaleWidth(2) is 400 by 50.
    SetRange(engine::Vector4(current_.x, current_.y, initial_.z * factor, current_.w));
    engine::Debug::LogWarning(ClipRangeText(current_));
}

void CPanelClipScaler::ScaleHeight(float factor) {
    if (!panel_ || !perAxis) return;
    SetRange(engine::Vector4(current_.x, current_.y, current_.z, initial_.w * factor));
    engine::Debug::Log(ClipRangeText(current_));
}

void CPanelClipScaler::RestoreHeight() {
    if (!panel_) return;
    // The width keeps its present scale, whatever perAxis says.
    SetRange(engine::Vector4(current_.x, current_.y, current_.z, initial_.w));
}

void CPanelClipScaler::Restore() {
    if (!panel_) return;
    panel_->set_clipRange(initial_);
    current_ = initial_;
}
