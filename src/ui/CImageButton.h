#pragma once
// The button of every game screen, on a UI object with a collider and a
// sprite: shows a sprite name per state (normal, hover, pressed or selected,
// disabled), runs its owner's callbacks on click, hover and press, plays a
// frame animation while hovered, and answers the UI camera whether a screen
// point falls on a fully transparent pixel of its sprite.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/CCallRows.h"
#include "engine/objects/MonoBehaviour.h"
#include "ui/CUiEventSource.h"

class UISprite;
namespace engine {
class Camera;
class Collider;
}  // namespace engine

class CImageButton : public engine::MonoBehaviour, public CUiEventSource {
    ENGINE_COMPONENT(CImageButton, engine::MonoBehaviour)
public:
    using Action = std::function<void()>;
    using Handler = std::function<void(std::int32_t id)>;
    // Passes through the frames this many times forever.
    static constexpr std::int32_t kEndlessLoops = 255;

    // The transparent-pixel test runs only while this and the button's own
    // alphaTest are on; only the developer command panel turns it on.
    static inline bool alphaTestSwitch = false;

    CImageButton();
    CImageButton(const CImageButton& other);

    engine::Ref<UISprite> targetSprite;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    // Handed to the four handlers; written by the owners.
    std::int32_t id = 0;

    virtual const Action& GetClickAction() const { return clickAction_; }
    virtual void SetClickAction(Action action) { clickAction_ = std::move(action); }
    // The first callback under the name other screens use for it.
    virtual void SetFirstCallback(Action action) { SetClickAction(std::move(action)); }
    virtual const Action& GetHoverInAction() const { return hoverInAction_; }
    virtual void SetHoverInAction(Action action) { hoverInAction_ = std::move(action); }
    virtual const Action& GetHoverOutAction() const { return hoverOutAction_; }
    virtual void SetHoverOutAction(Action action) { hoverOutAction_ = std::move(action); }
    virtual const Action& GetPressAction() const { return pressAction_; }
    virtual void SetPressAction(Action action) { pressAction_ = std::move(action); }

    const Action& GetClickCallback() const noexcept { return clickCallback_; }
    void SetClickCallback(Action action) { clickCallback_ = std::move(action); }
    const Handler& GetOnClick() const noexcept { return clickHandler_; }
    void SetOnClick(Handler handler) { clickHandler_ = std::move(handler); }
    const Handler& GetOnHoverIn() const noexcept { return hoverInHandler_; }
    void SetOnHoverIn(Handler handler) { hoverInHandler_ = std::move(handler); }
    const Handler& GetOnHoverOut() const noexcept { return hoverOutHandler_; }
    void SetOnHoverOut(Handler handler) { hoverOutHandler_ = std::move(handler); }
    const Handler& GetOnPress() const noexcept { return pressHandler_; }
    void SetOnPress(Handler handler) { pressHandler_ = std::move(handler); }
    // The listener slots a UI binding fills: activate and click sound on a
    // click (in that order, before the owner's click callbacks), press and
    // release on the press notifications.
    const CUiEventSource::Handler& GetActivateHandler() const override { return activateSlot_; }
    void SetActivateHandler(CUiEventSource::Handler h) override { activateSlot_ = std::move(h); }
    const CUiEventSource::Handler& GetPressHandler() const override { return pressSlot_; }
    void SetPressHandler(CUiEventSource::Handler h) override { pressSlot_ = std::move(h); }
    const CUiEventSource::Handler& GetReleaseHandler() const override { return releaseSlot_; }
    void SetReleaseHandler(CUiEventSource::Handler h) override { releaseSlot_ = std::move(h); }
    const CUiEventSource::Handler& GetClickSoundHandler() const override { return clickSoundSlot_; }
    void SetClickSoundHandler(CUiEventSource::Handler h) override { clickSoundSlot_ = std::move(h); }
    // Whether a press shows the binding's held state; set with the prefab.
    bool GetPressFeedback() const noexcept { return pressFeedback_; }
    void SetPressFeedback(bool on) noexcept { pressFeedback_ = on; }
    engine::Object* GetUserObject() const { return userObject_.get(); }
    void SetUserObject(engine::Object* object) { userObject_ = object; }
    void SetAlphaTest(bool value) noexcept { alphaTest_ = value; }
    bool GetLastHitOpaque() const noexcept { return lastHitOpaque_; }
    void SetLastHitOpaque(bool value) noexcept { lastHitOpaque_ = value; }
    bool IsSelected() const noexcept { return selected_; }
    bool IsPlaying() const noexcept { return playing_; }
    bool GetAnimate() const noexcept { return animate_; }
    void SetAnimate(bool value) noexcept {
        animate_ = value;
        WakeUpdate();
    }
    std::int32_t GetFramesPerSecond() const noexcept { return framesPerSecond_; }
    void SetFramesPerSecond(std::int32_t value) noexcept {
        framesPerSecond_ = value;
        WakeUpdate();
    }
    const std::string& GetFramePrefix() const noexcept { return framePrefix_; }
    std::int32_t GetLoopCount() const noexcept { return loopCount_; }
    std::int32_t GetFrameIndex() const noexcept { return frameIndex_; }
    std::int32_t GetLoopsDone() const noexcept { return loopsDone_; }
    const std::vector<std::string>& GetFrames() const noexcept { return frames_; }

    // Stores the flag and shows the pressed (true) or normal name, nothing else.
    void SetSelected(bool value);
    // The object's collider is there and enabled.
    bool IsEnabled() const;
    // Switches the collider (when there is one) and refreshes the state sprite.
    void SetEnabled(bool value);
    void SetPlaying(bool value);
    void SetFramePrefix(std::string prefix);
    void SetLoopCount(std::int32_t value);
    bool IsAlphaTestOn() const noexcept { return alphaTestSwitch && alphaTest_; }
    // Whether the engine's mouse position falls on a texel of alpha 0 of the
    // sprite, drawn centred on this object at one screen pixel per texel as
    // `camera` projects it. A point outside the sprite is not transparent. A
    // failure is reported to the console and switches this button's test off.
    bool IsTransparentAt(engine::Camera* camera);
    void UpdateStateSprite();
    void RebuildFrames();
    void ShowFrame(std::int32_t index);
    void AdvanceFrame();

    // What every image button gets at wake-up beyond itself (its UI binding,
    // through which it is an event trigger), added by the owners' folders.
    static CCallRows<void(CImageButton& button)>& WakeRows();

    // Notifications of the UI camera.
    void OnHover(bool over);
    void OnPress(bool pressed);
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override { OnQuit(); }

private:
    void OnQuit() noexcept { quitting_ = true; }
    engine::Collider* FindCollider() const;
    void SetSpriteName(const std::string& name);
    bool TransparentTexel(engine::Camera* camera);

    Action clickAction_;
    Action clickCallback_;
    Action hoverInAction_;
    Action hoverOutAction_;
    Action pressAction_;
    Handler clickHandler_;
    Handler hoverInHandler_;
    Handler hoverOutHandler_;
    Handler pressHandler_;
    CUiEventSource::Handler activateSlot_;
    CUiEventSource::Handler pressSlot_;
    CUiEventSource::Handler releaseSlot_;
    CUiEventSource::Handler clickSoundSlot_;
    bool pressFeedback_ = false;
    engine::Ref<engine::Object> userObject_;
    engine::Ref<CImageButton> ownButton_;
    bool alphaTest_ = false;
    bool selected_ = false;
    bool quitting_ = false;
    bool animate_ = false;
    std::int32_t framesPerSecond_ = 20;
    std::string framePrefix_;
    std::int32_t loopCount_ = 1;
    bool playing_ = false;
    engine::Ref<UISprite> animSprite_;
    std::vector<std::string> frames_;
    std::int32_t frameIndex_ = 0;
    std::int32_t loopsDone_ = 0;
    float frameTime_ = 0.0f;
    bool lastHitOpaque_ = false;
};

// A settings holder of the same toolkit area: a flag and three numbers, no behaviour.
class MGSetValue : public engine::MonoBehaviour {
    ENGINE_COMPONENT(MGSetValue, engine::MonoBehaviour)
public:
    bool flag = true;
    float value1 = 5.0f;
    float value2 = 1.0f;
    float value3 = 1.0f;
};
