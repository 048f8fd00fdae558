#pragma once
// The battle's key-input panel: it spawns the one-shot effect objects of its
// keys (each plays a frame animation through its relay) and takes them back
// when they end, destroying them and holding further input for a cool-down.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "widgets/CSpriteAnimRelay.h"

class UIAtlas;

class CKeyInputPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CKeyInputPanel, engine::MonoBehaviour)
public:
    // Seconds of real time after an effect ends before the next may start.
    static constexpr float kCoolDownSeconds = 15.0f;
    static constexpr std::string_view kEffectPrefix = "KeyEffect_";

    // One spawned effect: the text it was spawned with and its object.
    struct TEffectEntry {
        std::string text;
        engine::Ref<engine::GameObject> object;
    };

    // A child effect object showing `atlas`, whose relay plays the frames of
    // `prefix` once it has started (the next frame); `text` names the entry.
    engine::GameObject* SpawnEffect(std::shared_ptr<UIAtlas> atlas, std::string_view prefix, bool keepVisible,
                                    int framesPerSecond, CSpriteAnimRelay::TCallback callback, std::string_view text);
    // The relay's hand-back: the newest entry of that object is hidden,
    // destroyed and removed; the cool-down restarts either way.
    void ReleaseEffect(std::string_view text, engine::GameObject* object);

    const std::vector<TEffectEntry>& GetEffects() const noexcept { return effects_; }
    // The real time before which the panel is cooling down.
    float GetCoolDownUntil() const noexcept { return coolDownUntil_; }
    bool IsCoolingDown() const;

protected:
    void Awake() override;
    // Starts the plays that wait for their relay's start.
    void Update() override;

private:
    struct TPendingPlay {
        engine::Ref<CSpriteAnimRelay> relay;
        std::string prefix;
        bool keepVisible;
        int framesPerSecond;
        CSpriteAnimRelay::TCallback callback;
        std::string text;
    };

    std::vector<TEffectEntry> effects_;
    std::vector<TPendingPlay> pending_;
    float coolDownUntil_ = 0.0f;
};
