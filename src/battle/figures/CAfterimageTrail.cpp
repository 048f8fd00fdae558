#include "battle/figures/CAfterimageTrail.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "engine/objects/Time.h"
#include "toolkit/UIPanel.h"

ENGINE_REGISTER(CAfterimageTrail);

void CAfterimageTrail::Start() {
    // The engine marks the component started just before its first-frame
    // message; that one message is the engine's, every other call a request.
    if (started() && !startMessageSeen_) {
        startMessageSeen_ = true;
        return;
    }
    SetRunning(true);
}

void CAfterimageTrail::SetRunning(bool value) {
    if (!container_.get()) return;
    running_ = value;
    if (value) return;
    timer_ = kInterval;
    for (engine::Ref<UIPanel>& copy : copies_)
        if (UIPanel* panel = copy.get()) AppGlobals::DestroyUIObject(panel->gameObject(), false);
    copies_.clear();
    removals_.clear();
}

void CAfterimageTrail::OnFrame() {
    engine::Transform* container = container_.get();
    if (!container || !running_) return;
    timer_ = std::max(0.0f, timer_ - engine::Time::deltaTime());
    if (timer_ == 0.0f) {
        engine::GameObject* self = gameObject();
        engine::GameObject* copy = engine::Object::Instantiate(self);
        copy->transform()->SetParent(self->transform()->parent(), false);
        copy->transform()->set_localPosition(self->transform()->localPosition());
        copy->transform()->SetParent(container, true);
        copy->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        // The copy fades through its panel; a figure without one gets one.
        UIPanel* panel = copy->GetComponent<UIPanel>();
        if (!panel) panel = copy->AddComponent<UIPanel>();
        copies_.emplace_back(panel);
        timer_ = kInterval;
    }
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        UIPanel* panel = copies_[i].get();
        if (!panel) {
            // Destroyed by someone else (its container went): only the entry is left.
            removals_.push_back(static_cast<int>(i));
            continue;
        }
        const float alpha = panel->alpha() * kFade;
        panel->set_alpha(alpha);
        if (alpha <= kRemoveAlpha) {
            removals_.push_back(static_cast<int>(i));
            AppGlobals::DestroyUIObject(panel->gameObject(), false);
            copies_[i] = nullptr;
        }
    }
    int removed = 0;
    for (int index : removals_) {
        copies_.erase(copies_.begin() + (index - removed));
        ++removed;
    }
    removals_.clear();
}
