/*
 * Runs one overlay object through a small state machine. SetMode and ShowPicture store a token,
 * set up the overlay and set the kind, stage and timer; Update then advances that state until a
 * step calls Finish. Finish destroys the overlay, clears the kind and reports the token, so the
 * paths that end an effect should go through it. The token has to be stored before a start is
 * attempted, because a failed start reports it at once. With no effect running the update sleeps,
 * and ObtainOverlay wakes it again.
 */
#include "scenes/CScreenEffects.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "scenes/CSceneTokens.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIWidget.h"

ENGINE_REGISTER(CScreenEffects);

namespace {

// The overlay and the picture are both instantiated with these options.
TSpawnOptions OverlayOptions() {
    TSpawnOptions options;
    options.Init(true, 1, CScreenEffects::kOverlayZ, 1, 1);
    return options;
}

UIWidget* FirstWidget(engine::GameObject* go) { return go ? go->GetComponentInChildren<UIWidget>(true) : nullptr; }

// Changes the alpha and leaves the widget's red, green and blue as they are; a null widget is
// ignored, so callers pass lookups on unchecked.
void SetAlphaKeepingColour(UIWidget* widget, float alpha) {
    if (!widget) return;
    engine::Color c = widget->color();
    c.a = alpha;
    widget->set_color(c);
}

}  // namespace

CScreenEffects* CScreenEffects::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetScreenEffects() : nullptr;
}

void CScreenEffects::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        hub->SetSlot(CManagerHub::ESlot::ScreenEffects, this);
        // The veto reads the flag each time it is called, so changing hidesUI_ is enough and
        // nothing has to be registered again.
        hub->AddUIVeto(this, [this] { return GetState(); });
    }
}

UIPanel* CScreenEffects::GetPanel() const {
    engine::GameObject* overlay = overlay_.get();
    return overlay ? overlay->GetComponent<UIPanel>() : nullptr;
}

bool CScreenEffects::IsFadeShown() const {
    engine::GameObject* overlay = overlay_.get();
    return overlay && overlay->activeSelf();
}

// Looks for an existing overlay before making one, and stores the result in overlay_ either way,
// so GetPanel works on the same object straight afterwards. A failed instantiation leaves overlay_
// null.
engine::GameObject* CScreenEffects::ObtainOverlay(bool& fresh) {
    fresh = false;
    // Every effect starts here: the update, asleep without one, runs again.
    WakeUpdate();
    if (engine::GameObject* found = engine::GameObject::Find(kOverlayName)) {
        overlay_ = found;
        return found;
    }
    engine::GameObject* made = AppGlobals::InstantiateUI(kOverlayName, 1, OverlayOptions(), true);
    overlay_ = made;
    fresh = made != nullptr;
    return made;
}

void CScreenEffects::ShowFade(bool show, float alpha, float depth) {
    engine::GameObject* overlay = ObtainOverlay();
    if (!show) {
        // Hiding ends whatever is running: the overlay is destroyed and a pending token is
        // reported.
        Finish();
        return;
    }
    if (!overlay) return;
    // Kind 0 makes the fade static: Update finds nothing to step and goes back to sleep.
    kind_ = 0;
    UIPanel* panel = GetPanel();
    // The alpha is kept above zero: a request for 0 becomes 0.001.
    if (panel) panel->set_alpha(std::max(alpha, 0.001f));
    overlay->transform()->set_localPosition({0.0f, 0.0f, depth});
    if (panel) panel->set_clipping(UIPanel::kNone);
}

void CScreenEffects::SetMode(std::int32_t kind, std::int32_t token) {
    pendingToken_ = token;
    if (kind < 1 || kind > 5) return;
    // The token is already stored here, so the Finish after a failed start reports it.
    if (!StartKind(kind)) {
        CScreenLogger::LogWarning(fmt::format("screen effect {} cannot start: no overlay", kind));
        Finish();
    }
}

// Sets the clip window, timer and stage that StepClip expects for the kind. The timer does not run
// from the start in kinds 1 to 4; it times the phase after the window has stopped moving.
bool CScreenEffects::StartKind(std::int32_t kind) {
    bool fresh = false;
    engine::GameObject* overlay = ObtainOverlay(fresh);
    UIPanel* panel = GetPanel();
    if (!overlay || !panel) return false;
    // Only a newly made overlay is enlarged. Scaling a reused one again would compound, 1.2 x 1.2
    // = 1.44.
    if (fresh) overlay->transform()->set_localScale(overlay->transform()->localScale() * kFreshScale);
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    switch (kind) {
        case 1:
            PrepareClip(1, 0.0f, 0.0f, 0.5f, 0.5f);
            timer_ = 1.5f;
            break;
        case 2:
            PrepareClip(2, 0.0f, 0.0f, 2.0f * sw, 2.0f * sh);
            timer_ = 1.5f;
            break;
        case 3:
            // A 100 by 100 window whose position moves through stages 3, 2, 1 and 0 in StepClip.
            PrepareClip(3, -150.0f, -100.0f, 100.0f, 100.0f);
            timer_ = 1.5f;
            stage_ = 3;
            break;
        case 4:
            timer_ = 0.2f;
            stage_ = 1;
            PrepareClip(4, 0.0f, 0.0f, 0.0f, 300.0f);
            // Raised only once the start can no longer fail; StepClip lowers it when the effect
            // ends.
            hidesUI_ = true;
            break;
        default:
            panel->set_clipping(UIPanel::kLowerHalfClip);
            kind_ = 5;
            timer_ = 1.5f;
            break;
    }
    return true;
}

// Besides the window, this remembers the overlay's widget, which kind 1 fades later, and makes it
// opaque in case an earlier effect left it faded.
void CScreenEffects::PrepareClip(std::int32_t kind, float x, float y, float w, float h) {
    UIPanel* panel = GetPanel();
    if (!panel) return;
    panel->set_clipping(UIPanel::kRangeClip);
    panel->set_clipRange({x, y, w, h});
    UIWidget* widget = FirstWidget(overlay_.get());
    overlayWidget_ = widget;
    SetAlphaKeepingColour(widget, 1.0f);
    kind_ = kind;
}

// A loaded prefab starts at once. Otherwise the token waits in pendingToken_ until
// OnPictureBundleLoaded or OnPictureBundleFailed answers the request.
void CScreenEffects::ShowPicture(std::string_view pictureName, std::int32_t token) {
    pendingToken_ = token;
    // The name comes from the server's event: only a plain asset name is
    // looked up or asked for.
    if (!AppGlobals::IsSafeBundleName(pictureName)) {
        CScreenLogger::LogWarning(fmt::format("screen picture name refused: {:?}", std::string(pictureName)));
        AbandonToken();
        return;
    }
    if (MakePicture(pictureName)) {
        StartPicture();
        return;
    }
    if (!AppGlobals::RequestBundle(pictureName, kPictureBundleKind, true, kPictureBundleCode, true)) {
        CScreenLogger::LogWarning(fmt::format("screen picture {} cannot be loaded", pictureName));
        AbandonToken();
    }
}

engine::GameObject* CScreenEffects::MakePicture(std::string_view name) {
    engine::GameObject* made = AppGlobals::InstantiateUI(name, 1, OverlayOptions(), true);
    picture_ = made;
    return made;
}

// The second half of ShowPicture: the name is checked again, as it now comes from the download
// result, and the instantiation is retried.
void CScreenEffects::OnPictureBundleLoaded(std::string_view bundleName) {
    if (AppGlobals::IsSafeBundleName(bundleName) && MakePicture(bundleName)) {
        StartPicture();
        return;
    }
    CScreenLogger::LogWarning(fmt::format("screen picture {} missing from its bundle", bundleName));
    AbandonToken();
}

void CScreenEffects::OnPictureBundleFailed() {
    const std::int32_t token = pendingToken_;
    pendingToken_ = 0;
    if (token > 0) CSceneTokens::Report(token);
}

// Needs picture_ set by MakePicture. The picture is hung under the overlay, which supplies the
// panel and the depth.
void CScreenEffects::StartPicture() {
    engine::GameObject* picture = picture_.get();
    if (!picture) return;
    engine::GameObject* overlay = ObtainOverlay();
    UIPanel* panel = GetPanel();
    if (!overlay || !panel) {
        CScreenLogger::LogWarning("screen picture cannot start: no overlay");
        // Finish handles only the overlay and the token, so the picture is destroyed here first.
        AppGlobals::DestroyUIObject(picture, true);
        picture_ = nullptr;
        Finish();
        return;
    }
    kind_ = 6;
    panel->set_alpha(1.0f);
    overlay->transform()->set_localPosition({0.0f, 0.0f, kPictureDepth});
    panel->set_clipping(UIPanel::kNone);
    // Stage 3 fades in for 2 seconds, stage 2 holds for 1 and stage 1 fades out for 2, about 5
    // seconds in all.
    timer_ = 2.0f;
    stage_ = 3;
    picture->transform()->SetParent(overlay->transform(), false);
    UIWidget* widget = FirstWidget(picture);
    if (widget) {
        widget->MakePixelPerfect();
        // Matches the first value of the fade-in, 1 - 0.5 x 2 = 0, so the picture does not flash
        // before the first step.
        widget->set_alpha(0.0f);
    }
    picture->transform()->set_localPosition({0.0f, 0.0f, kPictureZ});
}

void CScreenEffects::Update() {
    UIPanel* panel = GetPanel();
    if (!panel || kind_ < 1 || kind_ > 6) {
        // No effect running, or no overlay to run it on: only a new effect
        // (which obtains the overlay) gives it work. An overlay without a
        // panel may still get one, so that case stays awake.
        if (kind_ < 1 || kind_ > 6 || !overlay_) SleepUpdate(engine::kWakeNone);
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (kind_ == 6) StepPicture(dt);
    else StepClip(*panel, dt);
}

// In the range, x and y are the window's position, z its width and w its height. The window moves
// by a fixed amount per update, whatever the frame time, while the timers count seconds.
void CScreenEffects::StepClip(UIPanel& panel, float dt) {
    engine::Vector4 r = panel.clipRange();
    const float sw = static_cast<float>(engine::Screen::width());
    switch (kind_) {
        case 1:
            // Grows the window to twice the screen width while the widget dims. On a screen 1000
            // wide the width goes from 0.5 to 2000.5 in 100 updates and the alpha falls to about
            // 0.6, which is where the timed fade below takes over.
            if (r.z <= 2.0f * sw) {
                r.z += 20.0f;
                r.w += 20.0f;
                panel.set_clipRange(r);
                SetAlphaKeepingColour(overlayWidget_.get(), 1.0f - 0.4f * (r.z / (2.0f * sw)));
            } else if (timer_ > 0.0f) {
                timer_ -= dt;
                SetAlphaKeepingColour(overlayWidget_.get(), std::max(timer_, 0.0f) / 1.5f * 0.6f);
            } else {
                Finish();
            }
            break;
        case 2:
            // The height alone decides when the shrinking stops. At a screen height of 750 it
            // starts at 1500 and reaches 0 after 100 updates; then clipping is switched off for
            // 1.5 seconds.
            if (r.w > 5.0f) {
                r.z -= 20.0f;
                r.w -= 15.0f;
                panel.set_clipRange(r);
            } else if (timer_ > 0.0f) {
                timer_ -= dt;
                panel.set_clipping(UIPanel::kNone);
            } else {
                Finish();
            }
            break;
        case 3:
            // The window slides right from x -150 to 0 in 30 moves, then to (125, 150) in 50,
            // since both limits must be met. It goes back until either coordinate reaches -150:
            // after 55 moves it is at (-150, -70). Each change of stage takes an update of its
            // own.
            if (stage_ == 3) {
                if (r.x < 0.0f) r.x += 5.0f;
                else stage_ = 2;
            } else if (stage_ == 2) {
                if (r.x < 100.0f || r.y < 150.0f) {
                    r.x += 2.5f;
                    r.y += 5.0f;
                } else {
                    stage_ = 1;
                }
            } else if (stage_ == 1) {
                if (r.x > -150.0f && r.y > -150.0f) {
                    r.x -= 5.0f;
                    r.y -= 4.0f;
                } else {
                    stage_ = 0;
                }
            } else if (timer_ > 0.0f) {
                timer_ -= dt;
            } else {
                Finish();
                // Finish has just given up the overlay, so the shared range update below must not
                // run on its panel.
                return;
            }
            panel.set_clipRange(r);
            break;
        case 4:
            // The height falls from 300 to 3 in 99 updates, and only then do the 0.2 seconds
            // without clipping begin.
            if (r.w > 5.0f) {
                r.w -= 3.0f;
                panel.set_clipRange(r);
            } else {
                panel.set_clipping(UIPanel::kNone);
                timer_ -= dt;
                if (timer_ <= 0.0f) {
                    // Cleared before Finish, so the hub's state refresh there already finds the
                    // veto lifted.
                    hidesUI_ = false;
                    Finish();
                }
            }
            break;
        default:
            if (timer_ > 0.0f) timer_ -= dt;
            else Finish();
            break;
    }
}

void CScreenEffects::StepPicture(float dt) {
    engine::GameObject* picture = picture_.get();
    if (!picture) {
        // The picture went away under the effect: end it, so its token is not lost.
        Finish();
        return;
    }
    // Clamping at zero is what lets the stages below compare the timer with exactly 0.
    timer_ = std::max(0.0f, timer_ - dt);
    UIWidget* widget = FirstWidget(picture);
    if (stage_ == 3) {
        // With 1.5 seconds left the alpha is 1 - 0.75 = 0.25; at 0 it is fully opaque.
        if (widget) widget->set_alpha(1.0f - 0.5f * timer_);
        if (timer_ == 0.0f) {
            timer_ = 1.0f;
            stage_ = 2;
        }
    } else if (stage_ == 2) {
        if (timer_ == 0.0f) {
            timer_ = 2.0f;
            stage_ = 1;
        }
    } else {
        // The timer restarted at 2, so the alpha runs from 1 down to 0.
        if (widget) widget->set_alpha(0.5f * timer_);
        if (timer_ == 0.0f) {
            AppGlobals::DestroyUIObject(picture, true);
            picture_ = nullptr;
            Finish();
        }
    }
}

// The common end of effects and fades. The state is cleared before the token is reported, so
// anything the report sets off sees no effect running, and the hub is refreshed last.
void CScreenEffects::Finish() {
    AppGlobals::DestroyUIObject(overlay_.get(), true);
    overlay_ = nullptr;
    overlayWidget_ = nullptr;
    kind_ = 0;
    if (pendingToken_ > 0) {
        const std::int32_t token = pendingToken_;
        // Cleared before the report, so a new token stored during it is not wiped afterwards.
        pendingToken_ = 0;
        CSceneTokens::Report(token);
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// Unlike Finish, this leaves the overlay and the current kind alone. Report ignores a token of 0.
void CScreenEffects::AbandonToken() {
    const std::int32_t token = pendingToken_;
    pendingToken_ = 0;
    CSceneTokens::Report(token);
}

// Moves the overlay only when needed. At depth -47, a z of -50 changes nothing, while a z of -40
// puts the overlay at -39.
void CScreenEffects::PlaceBehind(float z) {
    if (!IsFadeShown()) return;
    engine::Transform* t = overlay_->transform();
    engine::Vector3 p = t->localPosition();
    if (z < p.z) return;
    p.z = z + 1.0f;
    t->set_localPosition(p);
}

void CScreenEffects::MoveDepth(float dz) {
    if (!IsFadeShown()) return;
    engine::Transform* t = overlay_->transform();
    engine::Vector3 p = t->localPosition();
    p.z += dz;
    t->set_localPosition(p);
}

// Changes the size relative to the current range and leaves the position and clipping mode alone;
// without a panel nothing happens.
void CScreenEffects::AddClipSize(float dw, float dh) {
    if (UIPanel* panel = GetPanel()) {
        engine::Vector4 r = panel->clipRange();
        r.z += dw;
        r.w += dh;
        panel->set_clipRange(r);
    }
}

void CScreenEffects::MoveClip(float dx, float dy) {
    if (UIPanel* panel = GetPanel()) {
        engine::Vector4 r = panel->clipRange();
        r.x += dx;
        r.y += dy;
        panel->set_clipRange(r);
    }
}

void CScreenEffects::AddClipSoftness(float dx, float dy) {
    if (UIPanel* panel = GetPanel()) {
        engine::Vector2 s = panel->clipSoftness();
        s.x += dx;
        s.y += dy;
        panel->set_clipSoftness(s);
    }
}
