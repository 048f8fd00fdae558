#pragma once
// The hub's full-screen overlay: a static dimming layer behind popups
// (ShowFade), and the carrier of six timed effects: four clip-window
// animations (kinds 1 to 4, kind 4 also hiding the game interface), a timed
// hold of the panel's clip kind 4 (kind 5) and a picture that fades in,
// holds and fades out (kind 6). An effect may carry an event token, which is
// reported when the effect ends. When an effect cannot start (no overlay,
// a refused picture name or bundle) its token is reported at once, so the
// server's sequence never stalls on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class UIPanel;
class UIWidget;
namespace engine {
class GameObject;
}

class CScreenEffects : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenEffects, engine::MonoBehaviour)
public:
    // The overlay prefab and its scene object share this name.
    static constexpr std::string_view kOverlayName = "ScreenFxOverlay";
    static constexpr float kOverlayZ = -62.0f;
    static constexpr float kDefaultAlpha = 0.8f;
    static constexpr float kDefaultDepth = -47.0f;
    static constexpr float kFreshScale = 1.2f;
    static constexpr float kPictureDepth = -47.0f;
    static constexpr float kPictureZ = -2.0f;
    // The picture bundle's request: object bundles, completion code 18.
    static constexpr std::int32_t kPictureBundleKind = 5;
    static constexpr std::int32_t kPictureBundleCode = 18;

    // The hub's screen effects; none without a hub or before they exist.
    static CScreenEffects* Find();

    void ShowFade(bool show, float alpha, float depth);
    void ShowFadeDefault(bool show) { ShowFade(show, kDefaultAlpha, kDefaultDepth); }
    // The overlay exists and its object is active.
    bool IsFadeShown() const;
    // True while kind 4 runs: the hub keeps the game interface hidden.
    bool GetState() const noexcept { return hidesUI_; }
    void SetHidesUI(bool hides) noexcept { hidesUI_ = hides; }

    // Stores the token, then starts kind 1 to 5; any other kind only stores it.
    void SetMode(std::int32_t kind, std::int32_t token);
    // Kind 6 with the named picture prefab, its bundle asked for when the
    // prefab is not loaded.
    void ShowPicture(std::string_view pictureName, std::int32_t token);
    void OnPictureBundleLoaded(std::string_view bundleName);
    void OnPictureBundleFailed();

    void PlaceBehind(float z);
    void MoveDepth(float dz);
    void AddClipSize(float dw, float dh);
    void AddClipHeight(float dh) { AddClipSize(0.0f, dh); }
    void AddClipWidth(float dw) { AddClipSize(dw, 0.0f); }
    void MoveClip(float dx, float dy);
    void AddClipX(float dx) { MoveClip(dx, 0.0f); }
    void AddClipY(float dy) { MoveClip(0.0f, dy); }
    void AddClipSoftness(float dx, float dy);

    std::int32_t GetKind() const noexcept { return kind_; }
    std::int32_t GetStage() const noexcept { return stage_; }
    float GetTimer() const noexcept { return timer_; }
    std::int32_t GetPendingToken() const noexcept { return pendingToken_; }
    engine::GameObject* GetOverlay() const { return overlay_.get(); }
    engine::GameObject* GetPicture() const { return picture_.get(); }
    UIPanel* GetPanel() const;
    UIWidget* GetOverlayWidget() const { return overlayWidget_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // The overlay by name (active objects only), else made; none when it
    // cannot be made. `fresh` tells whether it was made now.
    engine::GameObject* ObtainOverlay(bool& fresh);
    engine::GameObject* ObtainOverlay() {
        bool fresh = false;
        return ObtainOverlay(fresh);
    }
    // Starts of kinds 1 to 5 on an overlay; false when there is none.
    bool StartKind(std::int32_t kind);
    void PrepareClip(std::int32_t kind, float x, float y, float w, float h);
    engine::GameObject* MakePicture(std::string_view name);
    void StartPicture();
    void StepClip(UIPanel& panel, float dt);
    void StepPicture(float dt);
    void Finish();
    // An effect that cannot start: its token goes back at once.
    void AbandonToken();

    float timer_ = 0.0f;
    std::int32_t stage_ = 0;
    std::int32_t pendingToken_ = 0;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<UIWidget> overlayWidget_;
    engine::Ref<engine::GameObject> picture_;
    bool hidesUI_ = false;
    std::int32_t kind_ = 0;
};
