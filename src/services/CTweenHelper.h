#pragma once
// Fades of whole objects through the UI toolkit's alpha tween, and scale
// sequences through the tween engine.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/objects/Object.h"
#include "services/TScaleStep.h"

namespace engine {
class GameObject;
}
class TweenAlpha;

class CTweenHelper {
public:
    // The method each step's completion calls on the callback target, with
    // the sequence id; the receiver hands the id to AdvanceScaleSequence.
    static constexpr std::string_view kScaleStepMessage = "OnScaleSequenceStep";

    // The object's alpha tween (got or added) from 0 to 1 over `duration` seconds.
    static TweenAlpha* FadeIn(engine::GameObject* object, float duration);
    // The same from 1 to 0.
    static TweenAlpha* FadeOut(engine::GameObject* object, float duration);

    // Starts the first step on `target` and returns the sequence id. Without
    // a callback target the completions go to `target` itself.
    static std::int32_t StartScaleSequence(engine::GameObject* target, engine::GameObject* callbackTarget,
                                           std::vector<TScaleStep> steps);
    // Runs the sequence's next step; after the last one (or once the target
    // is gone) the sequence ends and is forgotten. Unknown ids do nothing.
    static void AdvanceScaleSequence(std::int32_t id);

private:
    struct TScaleSequence {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::GameObject> callbackTarget;
        std::vector<TScaleStep> steps;
        std::size_t next = 0;
    };

    static TweenAlpha* Fade(engine::GameObject* object, float duration, float from, float to);

    static std::unordered_map<std::int32_t, TScaleSequence> sequences_;
    static std::int32_t lastSequenceId_;
    static const bool resetHook_;
};
