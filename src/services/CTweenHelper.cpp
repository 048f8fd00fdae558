/*
 * Starts alpha fades and runs chains of scale tweens one step at a time. A started sequence is
 * kept in a map under its id, and its first step is launched at once. Each step's tween carries
 * the id in its completion message; the receiver passes it back to AdvanceScaleSequence, which
 * launches the next step or erases the entry.
 */
#include "services/CTweenHelper.h"

#include <utility>

#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "toolkit/TweenAlpha.h"
#include "tween/CTweenEngine.h"

std::unordered_map<std::int32_t, CTweenHelper::TScaleSequence> CTweenHelper::sequences_;
std::int32_t CTweenHelper::lastSequenceId_ = 0;
const bool CTweenHelper::resetHook_ = engine::ResetRegistry::Add("scale sequences", [] {
    sequences_.clear();
    lastSequenceId_ = 0;
});

TweenAlpha* CTweenHelper::FadeIn(engine::GameObject* object, float duration) { return Fade(object, duration, 0.0f, 1.0f); }

TweenAlpha* CTweenHelper::FadeOut(engine::GameObject* object, float duration) {
    return Fade(object, duration, 1.0f, 0.0f);
}

TweenAlpha* CTweenHelper::Fade(engine::GameObject* object, float duration, float from, float to) {
    TweenAlpha* tween = TweenAlpha::Begin(object, duration, to);
    // Begin receives only the end value, so the start value is set on the tween it returns.
    if (tween) tween->from = from;
    return tween;
}

std::int32_t CTweenHelper::StartScaleSequence(engine::GameObject* target, engine::GameObject* callbackTarget,
                                              std::vector<TScaleStep> steps) {
    const std::int32_t id = ++lastSequenceId_;
    // The entry must be stored before advancing, which looks it up by id. With no steps it is
    // erased again at once, yet the id is still returned.
    sequences_[id] = TScaleSequence{engine::Ref<engine::GameObject>(target),
                                    engine::Ref<engine::GameObject>(callbackTarget), std::move(steps), 0};
    AdvanceScaleSequence(id);
    return id;
}

void CTweenHelper::AdvanceScaleSequence(std::int32_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    TScaleSequence& sequence = it->second;
    engine::GameObject* target = sequence.target.get();
    if (!target || sequence.next >= sequence.steps.size()) {
        sequences_.erase(it);
        return;
    }
    // The step is copied and the position moved on before the tween starts, so a completion
    // arriving during the start finds the next step.
    const TScaleStep step = sequence.steps[sequence.next++];
    using K = CTweenArgs;
    TweenArgsRef args = CTweenEngine::MakeArgs(K::kScale, step.scale, K::kDuration, step.time, K::kEase,
                                               static_cast<CTweenEasing::EaseKind>(step.ease), K::kCompleteMessage,
                                               kScaleStepMessage, K::kCompleteMessageParam, id);
    if (engine::GameObject* receiver = sequence.callbackTarget.get())
        args->Set(K::kCompleteMessageTarget, engine::Ref<engine::GameObject>(receiver));
    CTweenEngine::TweenScaleTo(target, std::move(args));
}
