/*
 * Drives a sprite button from the UI camera's hover, press and click notifications: each picks a
 * sprite name for the current state and then runs the owner's callbacks. The collider doubles as
 * the enabled state, so switching it also changes the sprite. A separate frame animation steps
 * through atlas sprite names from Update, which sleeps while there is nothing to play and is woken
 * by the setters that could change that. Awake must run before callbacks can fire, and Start fills
 * the frame list. The transparent-pixel test runs on request and shares only the target sprite
 * with the rest.
 */
#include "ui/CImageButton.h"

#include <algorithm>
#include <cmath>

#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/objects/Fields.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/Input.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIMath.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UISprite.h"

ENGINE_RESET_SLOTS("image button switches", CImageButton::alphaTestSwitch)

ENGINE_REGISTER(CImageButton, ENGINE_METHOD(OnHover), ENGINE_METHOD(OnPress), ENGINE_METHOD(OnClick),
                ENGINE_METHOD(SetSelected), ENGINE_METHOD(SetEnabled), ENGINE_METHOD(SetPlaying));
ENGINE_FIELDS(CImageButton, ENGINE_FIELD(targetSprite), ENGINE_FIELD(normalSprite), ENGINE_FIELD(hoverSprite),
              ENGINE_FIELD(pressedSprite), ENGINE_FIELD(disabledSprite), ENGINE_FIELD(id),
              ENGINE_FIELD_AS(alphaTest_, "alphaTest"), ENGINE_FIELD_AS(animate_, "animate"),
              ENGINE_FIELD_AS(framesPerSecond_, "framesPerSecond"), ENGINE_FIELD_AS(framePrefix_, "framePrefix"),
              ENGINE_FIELD_AS(loopCount_, "loopCount"), ENGINE_FIELD_AS(pressFeedback_, "pressFeedback"));

ENGINE_REGISTER(MGSetValue);
ENGINE_FIELDS(MGSetValue, ENGINE_FIELD(flag), ENGINE_FIELD(value1), ENGINE_FIELD(value2), ENGINE_FIELD(value3));

CImageButton::CImageButton() { frames_.reserve(16); }

// A copy (an instantiated prefab) keeps the settings, not the owner's callbacks.
CImageButton::CImageButton(const CImageButton& other)
    : MonoBehaviour(other),
      targetSprite(other.targetSprite),
      normalSprite(other.normalSprite),
      hoverSprite(other.hoverSprite),
      pressedSprite(other.pressedSprite),
      disabledSprite(other.disabledSprite),
      id(other.id),
      pressFeedback_(other.pressFeedback_),
      alphaTest_(other.alphaTest_),
      selected_(other.selected_),
      animate_(other.animate_),
      framesPerSecond_(other.framesPerSecond_),
      framePrefix_(other.framePrefix_),
      loopCount_(other.loopCount_) {
    // The frame names and the playback position are not copied either: the copy begins stopped,
    // and its own Start fills the list.
    frames_.reserve(16);
}

engine::Collider* CImageButton::FindCollider() const { return GetComponent<engine::Collider>(); }

// MakePixelPerfect has to follow the name change, so that it works on the newly chosen sprite and
// not on the previous one.
void CImageButton::SetSpriteName(const std::string& name) {
    UISprite* sprite = targetSprite.get();
    if (!sprite) return;
    sprite->set_spriteName(name);
    sprite->MakePixelPerfect();
}

// Sets the name directly, without MakePixelPerfect and without looking at the enabled or hover
// state; the next UpdateStateSprite weighs all of them again.
void CImageButton::SetSelected(bool value) {
    selected_ = value;
    if (UISprite* sprite = targetSprite.get()) sprite->set_spriteName(value ? pressedSprite : normalSprite);
}

// A missing collider counts as disabled, so such a button gets disabledSprite. This is separate
// from the component's own enabled().
bool CImageButton::IsEnabled() const {
    const engine::Collider* c = FindCollider();
    return c && c->enabled();
}

void CImageButton::SetEnabled(bool value) {
    engine::Collider* c = FindCollider();
    if (!c || c->enabled() == value) return;
    c->set_enabled(value);
    UpdateStateSprite();
}

// Repeating the current value does not restart a running animation. A real change rewinds the
// frame and pass counters, and the wake is needed because AdvanceFrame puts Update to sleep while
// idle.
void CImageButton::SetPlaying(bool value) {
    if (value == playing_) return;
    playing_ = value;
    frameIndex_ = 0;
    loopsDone_ = 0;
    WakeUpdate();
}

void CImageButton::SetFramePrefix(std::string prefix) {
    framePrefix_ = std::move(prefix);
    RebuildFrames();
}

// Zeroing the finished passes lets an animation that had used up its count get past the check in
// AdvanceFrame again.
void CImageButton::SetLoopCount(std::int32_t value) {
    loopCount_ = value;
    loopsDone_ = 0;
    WakeUpdate();
}

// Disabled wins over hover, hover over selected, and selected over normal.
void CImageButton::UpdateStateSprite() {
    if (!targetSprite) return;
    if (IsEnabled()) {
        if (UICamera::IsHighlighted(gameObject())) SetSpriteName(hoverSprite);
        else SetSpriteName(selected_ ? pressedSprite : normalSprite);
    } else {
        SetSpriteName(disabledSprite);
    }
}

// The enabled check guards only the sprite; the animation and callbacks below follow the
// notification regardless. A selected button asks UICamera for the highlight instead of relying on
// the argument, and falls back to its pressed look.
void CImageButton::OnHover(bool over) {
    if (IsEnabled() && targetSprite) {
        if (selected_) SetSpriteName(UICamera::IsHighlighted(gameObject()) ? hoverSprite : pressedSprite);
        else SetSpriteName(over ? hoverSprite : normalSprite);
    }
    // Set in Awake; until then a notification can change the sprite but starts no animation and
    // reaches no owner callback.
    CImageButton* own = ownButton_.get();
    if (!own) return;
    SetPlaying(over);
    if (over) {
        if (const Action& a = own->GetHoverInAction()) a();
        if (own->hoverInHandler_) own->hoverInHandler_(id);
    } else {
        if (const Action& a = own->GetHoverOutAction()) a();
        if (own->hoverOutHandler_) own->hoverOutHandler_(id);
    }
}

void CImageButton::OnPress(bool pressed) {
    if (enabled() && targetSprite) {
        if (selected_) SetSpriteName(UICamera::IsHighlighted(gameObject()) ? hoverSprite : pressedSprite);
        else SetSpriteName(pressed ? pressedSprite : normalSprite);
    }
    // A press stops the hover animation and the release does not resume it; that takes another
    // hover-in or SetPlaying(true).
    if (pressed) SetPlaying(false);
    CImageButton* own = ownButton_.get();
    if (!own) return;
    // The owner's action and handler run on both press and release without being told which; only
    // the binding's slots below separate the two.
    if (const Action& a = own->GetPressAction()) a();
    if (own->pressHandler_) own->pressHandler_(id);
    if (const CUiEventSource::Handler& slot = pressed ? pressSlot_ : releaseSlot_) slot(gameObject());
}

void CImageButton::OnClick() {
    // The binding sees the click before the owner's callbacks: a callback
    // that arms the guide's gate must not have this same click taken as the
    // press the guide then waits for.
    if (activateSlot_) activateSlot_(gameObject());
    // Both binding slots run before the ownButton_ check, so they do not depend on it.
    if (clickSoundSlot_) clickSoundSlot_(gameObject());
    CImageButton* own = ownButton_.get();
    if (!own) return;
    if (const Action& a = own->GetClickAction()) a();
    if (own->clickCallback_) own->clickCallback_();
    if (own->clickHandler_) own->clickHandler_(id);
}

// Collects names from the atlas of the sprite on this object, which need not be targetSprite. An
// empty prefix takes every entry. Without a sprite or atlas the list stays empty, and AdvanceFrame
// then goes to sleep.
void CImageButton::RebuildFrames() {
    if (!animSprite_) animSprite_ = GetComponent<UISprite>();
    frames_.clear();
    UISprite* sprite = animSprite_.get();
    UIAtlas* atlas = sprite ? sprite->atlas() : nullptr;
    if (atlas) {
        for (const UIAtlasSprite& entry : atlas->spriteList())
            if (framePrefix_.empty() || entry.name.starts_with(framePrefix_)) frames_.push_back(entry.name);
        // Plain string order decides the playing order, so numbers in names need equal width:
        // "run10" sorts before "run2", but "run02" before "run10".
        std::sort(frames_.begin(), frames_.end());
    }
    frameIndex_ = 0;
    WakeUpdate();
}

void CImageButton::ShowFrame(std::int32_t index) {
    UISprite* sprite = animSprite_.get();
    if (!sprite) return;
    sprite->set_spriteName(engine::At(frames_, index, "CImageButton frame"));
    sprite->MakePixelPerfect();
}

// Moves on by at most one frame per call and carries the surplus time over. At 20 frames per
// second the step is 0.05 s: with updates of 0.016 s the fourth reaches 0.064, advances, and keeps
// 0.014. A rate of zero or less makes the step 0, so the frame changes on each update in which
// time has passed.
void CImageButton::AdvanceFrame() {
    if (!animate_ || !playing_ || loopsDone_ >= loopCount_ || frames_.size() < 2 || engine::Application::isEditor()) {
        // Not animating: the Update sleeps until a setter of the animation wakes it.
        SleepUpdate(engine::kWakeNone);
        return;
    }
    frameTime_ += engine::Time::deltaTime();
    const float step = framesPerSecond_ > 0 ? 1.0f / static_cast<float>(framesPerSecond_) : 0.0f;
    if (!(frameTime_ > step)) return;
    frameTime_ = step > 0.0f ? frameTime_ - step : 0.0f;
    const auto count = static_cast<std::int32_t>(frames_.size());
    // With three frames and loopCount_ 1, reaching index 3 makes loopsDone_ 1, the index returns
    // to 2, and the next call goes to sleep. With kEndlessLoops the counter goes back to 0 on
    // reaching 255, so the check at the top never sees the count used up.
    if (++frameIndex_ >= count) {
        ++loopsDone_;
        if (loopsDone_ < loopCount_) {
            frameIndex_ = 0;
        } else if (loopCount_ == kEndlessLoops) {
            loopsDone_ = 0;
            frameIndex_ = 0;
        } else {
            // The pass is over; the last frame stays.
            frameIndex_ = count - 1;
            return;
        }
    }
    if (!frames_[static_cast<std::size_t>(frameIndex_)].empty()) ShowFrame(frameIndex_);
}

// A failed test answers "not transparent", so the button still counts as hit. Clearing alphaTest_
// keeps the same error from being reported on every later query.
bool CImageButton::IsTransparentAt(engine::Camera* camera) {
    if (!IsAlphaTestOn() || !targetSprite) return false;
    try {
        return TransparentTexel(camera);
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleError(std::string("CImageButton pixel test of ") + gameObject()->name() + ": " +
                                    e.what());
        alphaTest_ = false;
        return false;
    }
}

// The caller has already checked targetSprite; the other missing pieces are thrown as errors for
// its catch to report.
bool CImageButton::TransparentTexel(engine::Camera* camera) {
    UISprite* sprite = targetSprite.get();
    engine::Texture2D* texture = sprite->mainTexture2D();
    if (!texture) throw engine::NullReferenceError("the sprite has no 2D texture");
    if (!camera) throw engine::NullReferenceError("there is no UI camera");
    const int texW = texture->width(), texH = texture->height();
    // Pixels from the top-left of the texture.
    const engine::Rect px = UIMath::ConvertToPixels(sprite->outerUV(), texW, texH, true);
    const int w = static_cast<int>(px.width);
    const int h = static_cast<int>(px.height);
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // Screen y grows upwards while dy counts down from the top edge. For a 100 by 40 sprite
    // centred at (400, 300), left is 350 and top is 320, so a pointer at (360, 310) gives dx 10
    // and dy 10.
    const engine::Vector3 centre = camera->WorldToScreenPoint(transform()->position());
    const float left = std::floor(centre.x - static_cast<float>(w / 2));
    const float top = std::floor(centre.y + static_cast<float>(h / 2));
    const float dx = pointer.x - left;
    const float dy = top - pointer.y;
    // Outside the sprite nothing of it is drawn: not a transparent pixel of it.
    if (dx < 0.0f || dy < 0.0f || dx >= static_cast<float>(w) || dy >= static_cast<float>(h)) return false;
    // The texel holding the point, in the texture's bottom-up rows; it must
    // lie inside the sprite's rectangle and the texture.
    const int column = static_cast<int>(std::floor(px.xMin() + dx));
    const int rowFromTop = static_cast<int>(std::floor(px.yMin() + dy));
    if (column < static_cast<int>(px.xMin()) || column >= static_cast<int>(px.xMax())) return false;
    if (rowFromTop < static_cast<int>(px.yMin()) || rowFromTop >= static_cast<int>(px.yMax())) return false;
    if (column < 0 || column >= texW || rowFromTop < 0 || rowFromTop >= texH) return false;
    // Flips the row for GetPixel: in a texture 256 high, row 42 from the top is row 213 from the
    // bottom.
    const int row = texH - 1 - rowFromTop;
    // Only an alpha of exactly zero counts; a faintly visible texel is still a hit.
    return texture->GetPixel(column, row).a == 0.0f;
}

// A sprite assigned beforehand is kept. The wake rows run last, so they find targetSprite and
// ownButton_ already resolved.
void CImageButton::Awake() {
    if (!targetSprite) targetSprite = GetComponent<UISprite>();
    ownButton_ = GetComponent<CImageButton>();
    WakeRows().RunAll(*this);
}

// A function-local static is built on the first call, so rows can be added during static
// initialisation of other source files, whatever their order.
CCallRows<void(CImageButton&)>& CImageButton::WakeRows() {
    static CCallRows<void(CImageButton&)> rows;
    return rows;
}

void CImageButton::OnEnable() { UpdateStateSprite(); }

void CImageButton::Start() { RebuildFrames(); }

void CImageButton::Update() { AdvanceFrame(); }

// Disabling counts as the pointer leaving, which stops the animation and runs the hover-out
// callbacks. During application quit this is skipped, so owners are not called while things shut
// down.
void CImageButton::OnDisable() {
    if (!quitting_) OnHover(false);
}
