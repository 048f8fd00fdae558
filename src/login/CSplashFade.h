/*
 * Keeps a splash's state between its callbacks: holding_ marks the pause between the two fades,
 * and waitStart_ is the moment that pause is counted from.
 */
#pragma once
// The splash picture of the front-end panel: fades in, holds, fades out
// once, then reports the splash readiness bit to the scene flow.

#include "engine/objects/MonoBehaviour.h"

class CPanelController;
class TweenAlpha;
class UITweener;
class UIWidget;

class CSplashFade : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSplashFade, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPictureChild = "Picture";
    static constexpr std::string_view kSecondPictureChild = "Picture2";
    // The tween gets these names as text, so they have to match the methods declared below.
    static constexpr std::string_view kFadeInFinished = "OnFadeInFinished";
    static constexpr std::string_view kFadeOutFinished = "OnFadeOutFinished";
    // The three times add up to about one second: 0.3 in, 0.3 held, 0.4 out.
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.4f;

    void Setup(CPanelController* panel, engine::GameObject* splashObject);
    CPanelController* GetPanel() const;
    bool IsDone() const noexcept { return done_; }
    // Changes done_ alone and does not add the scene flow's ready flag, which OnFadeOutFinished
    // does.
    void SetDone(bool done) noexcept { done_ = done; }
    bool IsHolding() const noexcept { return holding_; }
    void OnFadeInFinished(UITweener* tween);
    void OnFadeOutFinished(UITweener* tween);

protected:
    void Update() override;

private:
    void FadeOut();

    engine::Ref<CPanelController> panel_;
    float waitStart_ = 0.0f;
    bool holding_ = false;
    bool done_ = false;
    engine::Ref<engine::GameObject> splashObject_;
    engine::Ref<UIWidget> picture_;
    engine::Ref<TweenAlpha> tween_;
    engine::Ref<UIWidget> secondPicture_;
};
