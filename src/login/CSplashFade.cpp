/*
 * Runs the splash as a chain of callbacks: Setup starts the fade-in, its finish opens a short hold
 * that Update times, and FadeOut starts the second tween, whose finish hides the splash and adds
 * the scene flow's ready flag. The finish messages go by method name to the splash object, so both
 * handlers have to stay registered and the component has to sit on that object to get them.
 */
#include "login/CSplashFade.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UIWidget.h"

ENGINE_REGISTER(CSplashFade, ENGINE_METHOD(OnFadeInFinished), ENGINE_METHOD(OnFadeOutFinished));

CPanelController* CSplashFade::GetPanel() const { return panel_.get(); }

void CSplashFade::Setup(CPanelController* panel, engine::GameObject* splashObject) {
    try {
        if (!panel || !splashObject) return;
        // Stored before the early return below, so GetPanel answers even when no splash is shown.
        panel_ = panel;
        // A panel made again once the flow runs shows no splash and reports nothing.
        if (CSceneFlow::Get() && CSceneFlow::Get()->GetPanelShown()) {
            splashObject->SetActive(false);
            return;
        }
        splashObject_ = splashObject;
        picture_ = CCommonUtil::FindChildComponent<UIWidget>(splashObject, kPictureChild);
        secondPicture_ = CCommonUtil::FindChildComponent<UIWidget>(splashObject, kSecondPictureChild);
        UIWidget* picture = picture_.get();
        if (!picture) return;
        picture->set_alpha(0.0f);
        picture->MakePixelPerfect();
        tween_ = TweenAlpha::Begin(picture->gameObject(), kFadeInSeconds, 1.0f);
        if (TweenAlpha* tween = tween_.get()) {
            tween->method = UITweener::Method::EaseIn;
            tween->eventReceiver = splashObject;
            tween->callWhenFinished = std::string(kFadeInFinished);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSplashFade::OnFadeInFinished(UITweener*) {
    waitStart_ = engine::Time::realtimeSinceStartup();
    // Flips to true here and back to false in Update, so the two have to alternate.
    holding_ = !holding_;
}

void CSplashFade::Update() {
    if (!holding_) return;
    // Measured in real time: after a fade-in that ended at 10.0 s, the first Update from 10.3 s on
    // starts the fade-out.
    if (engine::Time::realtimeSinceStartup() < waitStart_ + kHoldSeconds) return;
    FadeOut();
    waitStart_ = engine::Time::realtimeSinceStartup();
    holding_ = !holding_;
}

void CSplashFade::FadeOut() {
    TweenAlpha* tween = tween_.get();
    if (!tween) return;
    tween->set_enabled(true);
    tween->method = UITweener::Method::EaseOut;
    TweenAlpha::Begin(tween->gameObject(), kFadeOutSeconds, 0.0f);
    // Set after Begin, which is expected to reuse the tween in tween_. With the fade-in name left
    // in place, the finish would open another hold instead of reporting the end.
    tween->eventReceiver = splashObject_.get();
    tween->callWhenFinished = std::string(kFadeOutFinished);
}

void CSplashFade::OnFadeOutFinished(UITweener*) {
    if (engine::GameObject* splash = splashObject_.get()) splash->SetActive(false);
    done_ = true;
    if (CSceneFlow* flow = CSceneFlow::Get()) flow->AddReadyFlag(CSceneFlow::kSplashDone);
}
