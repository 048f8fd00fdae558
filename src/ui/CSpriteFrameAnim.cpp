/*
 * Flips the object's sprite through the sorted frame names of its atlas, at most one frame per
 * Update. Start collects the atlases and the frames, a play method sets the flags and shows a
 * first picture, and Update steps until the pass ends. On the last atlas Complete then decides
 * whether the object hides, holds or repeats, while NextAtlas moves a longer sequence on. The
 * frame list and its counts describe one atlas at a time, so they are rebuilt on each atlas or
 * prefix change made here.
 */
#include "ui/CSpriteFrameAnim.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/objects/Fields.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "ui/CUiRegistries.h"

ENGINE_REGISTER(CSpriteFrameAnim, ENGINE_METHOD(FlushOnFinished), ENGINE_METHOD(Play), ENGINE_METHOD(PlayAndHold),
                ENGINE_METHOD(PlayFromStart), ENGINE_METHOD(PlayFirstFrames), ENGINE_METHOD(FreezeAtFrame),
                ENGINE_METHOD(ResetPlayState));
ENGINE_FIELDS(CSpriteFrameAnim, ENGINE_FIELD_AS(framesPerSecond_, "framesPerSecond"),
              ENGINE_FIELD_AS(reportValue_, "reportValue"), ENGINE_FIELD_AS(width_, "width"),
              ENGINE_FIELD_AS(height_, "height"), ENGINE_FIELD_AS(scaleX_, "scaleX"),
              ENGINE_FIELD_AS(scaleY_, "scaleY"), ENGINE_FIELD_AS(namePrefix_, "namePrefix"),
              ENGINE_FIELD_AS(loop_, "loop"), ENGINE_FIELD_AS(fullScreenHeight_, "fullScreenHeight"),
              ENGINE_FIELD_AS(fullScreenWidth_, "fullScreenWidth"), ENGINE_FIELD_AS(repeat_, "repeat"));

std::function<void(std::int32_t)> CSpriteFrameAnim::reportHook;
ENGINE_RESET_HOOK("sprite animation report", [] { CSpriteFrameAnim::reportHook = nullptr; })

CSpriteFrameAnim::CSpriteFrameAnim() {
    frames_.reserve(32);
    atlases_.reserve(4);
}

// Copies just the registered fields. Play state, callback, frames and atlases begin at their
// defaults, so the copy fills its lists in its own Start.
CSpriteFrameAnim::CSpriteFrameAnim(const CSpriteFrameAnim& other)
    : MonoBehaviour(other),
      framesPerSecond_(other.framesPerSecond_),
      repeat_(other.repeat_),
      reportValue_(other.reportValue_),
      width_(other.width_),
      height_(other.height_),
      scaleX_(other.scaleX_),
      scaleY_(other.scaleY_),
      namePrefix_(other.namePrefix_),
      loop_(other.loop_),
      fullScreenHeight_(other.fullScreenHeight_),
      fullScreenWidth_(other.fullScreenWidth_) {
    frames_.reserve(32);
    atlases_.reserve(4);
}

// Looks the sprite up on first use and again if the cached one is gone; callers must still expect
// null.
UISprite* CSpriteFrameAnim::Sprite() {
    if (!sprite_) sprite_ = GetComponent<UISprite>();
    return sprite_.get();
}

void CSpriteFrameAnim::SetNamePrefix(std::string_view prefix) {
    if (prefix == namePrefix_) return;
    namePrefix_ = std::string(prefix);
    RebuildFrames();
}

void CSpriteFrameAnim::RebuildFrames() {
    UISprite* sprite = Sprite();
    frames_.clear();
    // Zeroed before the atlas check, so that without an atlas Update's stepping branch stays off.
    frameTotal_ = 0;
    UIAtlas* atlas = sprite ? sprite->atlas() : nullptr;
    if (!atlas) return;
    for (const UIAtlasSprite& entry : atlas->spriteList())
        if (namePrefix_.empty() || entry.name.starts_with(namePrefix_)) frames_.push_back(entry.name);
    frameCount_ = static_cast<std::int32_t>(frames_.size());
    frameTotal_ = frameCount_;
    // Names sort as text, so "run10" comes before "run2"; numbers need leading zeros to play in
    // order.
    std::sort(frames_.begin(), frames_.end());
}

void CSpriteFrameAnim::BuildAtlasList() {
    UISprite* sprite = Sprite();
    if (!sprite) throw engine::NullReferenceError("CSpriteFrameAnim needs a UISprite on its object");
    currentAtlas_ = sprite->atlasAsset();
    atlases_.clear();
    // The object's own atlas goes first, so a sequence starts at position 0.
    atlases_.push_back(currentAtlas_);
    // Atlases are assets here, not components: the sequence goes on with the
    // atlases of the sprites on the object's active children.
    for (UISprite* other : gameObject()->GetComponentsInChildren<UISprite>(false)) {
        if (other == sprite) continue;
        const std::shared_ptr<UIAtlas>& atlas = other->atlasAsset();
        // Duplicates must stay out: NextAtlas and OnLastAtlas search for the first match, so with
        // A, B, A the search would jump from the last A back to position 0 and never count it as
        // the end.
        if (atlas && std::find(atlases_.begin(), atlases_.end(), atlas) == atlases_.end()) atlases_.push_back(atlas);
    }
}

void CSpriteFrameAnim::ShowFrame(std::int32_t index) {
    UISprite* sprite = Sprite();
    if (!sprite) return;
    sprite->set_spriteName(engine::At(frames_, index, "CSpriteFrameAnim frame"));
    sprite->MakePixelPerfect();
    // The scale is read after MakePixelPerfect, so an axis without a screen or fixed size builds
    // on what that call set. A width_ of 200 with scaleX_ 1.5 gives 300.
    engine::Transform* t = sprite->cachedTransform();
    engine::Vector3 scale = t->localScale();
    const float w = fullScreenWidth_ ? static_cast<float>(engine::Screen::width())
                    : width_ >= 1   ? static_cast<float>(width_)
                                    : scale.x;
    const float h = fullScreenHeight_ ? static_cast<float>(engine::Screen::height())
                    : height_ >= 1    ? static_cast<float>(height_)
                                      : scale.y;
    scale.x = w * scaleX_;
    scale.y = h * scaleY_;
    t->set_localScale(scale);
}

void CSpriteFrameAnim::NextAtlas() {
    if (atlases_.empty()) return;
    auto at = std::find(atlases_.begin(), atlases_.end(), currentAtlas_);
    // Wraps to the first atlas after the last one, and also starts there when the current atlas is
    // not in the list.
    if (at == atlases_.end() || ++at == atlases_.end()) at = atlases_.begin();
    currentAtlas_ = *at;
    UISprite* sprite = Sprite();
    if (sprite) sprite->set_atlas(currentAtlas_);
    // Must follow set_atlas, because the names are read from the sprite's atlas.
    RebuildFrames();
    frameIndex_ = 0;
    animate_ = true;
    if (sprite && !frames_.empty()) sprite->set_spriteName(frames_.front());
}

// True for a list of one or none, so there every pass end completes the play.
bool CSpriteFrameAnim::OnLastAtlas() const {
    auto at = std::find(atlases_.begin(), atlases_.end(), currentAtlas_);
    const auto position = at - atlases_.begin();
    return position + 1 >= static_cast<std::ptrdiff_t>(atlases_.size());
}

// What every play does after its own fields: the object shows and plays.
void CSpriteFrameAnim::Begin() {
    gameObject()->SetActive(true);
    playing_ = true;
    // If this stayed set, a repeating play would restart on every Update and never step.
    completed_ = false;
}

void CSpriteFrameAnim::Play(std::int32_t startFrame) {
    const auto n = GetFrameCount();
    if (n > 0) ShowFrame(startFrame >= 1 && startFrame < n ? startFrame - 1 : 0);
    frameIndex_ = 0;
    finished_ = false;
    frozen_ = false;
    Begin();
    // After Play(0) frame 0 is already on screen, so stepping goes on with 1.
    frameIndex_ = 1;
}

// The end is exclusive and may equal the frame count. With one atlas of 8 frames, PlayRange(2, 5)
// shows frame 0 at once, then steps through 2, 3 and 4; at 5 the pass completes and the next
// Update starts it again.
void CSpriteFrameAnim::PlayRange(std::int32_t start, std::int32_t end) {
    const auto n = GetFrameCount();
    if (start < 0 || end < 0 || start > n || end > n) return;
    if (n > 0) ShowFrame(0);
    rangeStart_ = start;
    frameIndex_ = start;
    rangeEnd_ = end;
    frozen_ = false;
    repeat_ = true;
    finished_ = false;
    Begin();
}

void CSpriteFrameAnim::PlayFromFirstFrame(bool repeat, bool keepVisible) {
    if (GetFrameCount() > 0) ShowFrame(0);
    // Stepping begins at 0 although frame 0 is already shown, so the first picture stays for two
    // steps.
    frameIndex_ = 0;
    finished_ = false;
    repeat_ = repeat;
    frozen_ = false;
    keepVisible_ = keepVisible;
    Begin();
}

void CSpriteFrameAnim::PlayAndHold() { PlayFromFirstFrame(false, true); }

// Passing repeat twice means a single play does not keep its object visible, so Complete hides it.
void CSpriteFrameAnim::PlayFromStart(bool repeat) { PlayFromFirstFrame(repeat, repeat); }

void CSpriteFrameAnim::PlayFirstFrames(std::int32_t n) {
    if (n < 0 || n > GetFrameCount()) return;
    // Shortens the pass without touching the list; the lower count lasts until RebuildFrames sets
    // the full length again.
    frameCount_ = n;
    PlayFromFirstFrame(false, true);
}

void CSpriteFrameAnim::FreezeAtFrame(std::int32_t index) {
    if (index < 0 || index >= GetFrameCount()) return;
    ShowFrame(index);
    frozen_ = true;
}

void CSpriteFrameAnim::ResetPlayState() noexcept {
    frameIndex_ = 0;
    animate_ = true;
}

const std::string* CSpriteFrameAnim::GetFrameName(std::int32_t index) const {
    if (index < 0 || index >= GetFrameCount()) return nullptr;
    return &frames_[static_cast<std::size_t>(index)];
}

UIAtlas* CSpriteFrameAnim::FindAtlasWithSprite(std::string_view name) const {
    for (const auto& atlas : atlases_)
        if (atlas && atlas->GetSprite(name)) return atlas.get();
    return nullptr;
}

void CSpriteFrameAnim::FlushOnFinished() {
    if (!onFinished_) return;
    // Taken out before the call, so the callback runs once and may install a successor that is not
    // wiped afterwards.
    Callback callback = std::move(onFinished_);
    onFinished_ = nullptr;
    hasOnFinished_ = false;
    callback();
}

void CSpriteFrameAnim::Awake() {
    playing_ = false;
    finished_ = false;
    CUiRegistries::RegisterSpriteAnimation(this);
    completed_ = false;
}

void CSpriteFrameAnim::Start() {
    BuildAtlasList();
    RebuildFrames();
}

void CSpriteFrameAnim::Complete() {
    if (reportValue_ >= 1 && reportHook) reportHook(reportValue_);
    // A repeating play keeps playing_ on and is restarted by the next Update through completed_; a
    // hold only stops stepping; a play with neither flag stops and hides its object.
    const bool holding = keepVisible_ && !repeat_;
    if (!keepVisible_ && !repeat_) {
        playing_ = false;
        gameObject()->SetActive(false);
    } else if (holding) {
        // A hold completes once: it stops stepping on its last frame until a play restarts it.
        playing_ = false;
    }
    FlushOnFinished();
    completed_ = true;
    finished_ = true;
}

// The engine runs it only while its object is active (a switch-off takes it
// out of the pass at once), so it reads nothing of the object on the way.
void CSpriteFrameAnim::Update() {
    // The restart takes an Update of its own and adds no time to elapsed_.
    if (repeat_ && completed_) {
        if (rangeEnd_ != -1) PlayRange(rangeStart_, rangeEnd_);
        else Play(0);
        return;
    }
    // repeat_ alone is enough to step, even if no play method was called.
    if ((!playing_ && !repeat_) || frozen_) return;

    const float step = framesPerSecond_ > 0 ? 1.0f / static_cast<float>(framesPerSecond_) : 0.0f;
    if (animate_ && frameTotal_ >= 2 && !engine::Application::isEditor() && framesPerSecond_ > 0) {
        elapsed_ += engine::Time::deltaTime();
        if (!(elapsed_ > step)) return;
        // The remainder carries over to keep the rate steady: at 10 frames per second, 0.13 s
        // shows one frame and leaves 0.03 s.
        elapsed_ -= step;
        const std::int32_t passEnd = rangeEnd_ != -1 ? rangeEnd_ : frameCount_;
        if (frameIndex_ < passEnd) {
            const std::string* name = GetFrameName(frameIndex_);
            if (!name || name->empty()) return;
            ShowFrame(frameIndex_);
            ++frameIndex_;
            return;
        }
        const bool holding = keepVisible_ && !repeat_;
        bool done = false;
        // A pass that ends on an earlier atlas completes nothing and just moves on.
        if (OnLastAtlas()) {
            Complete();
            done = true;
        }
        // A completed hold keeps its last frame; otherwise the sequence goes
        // on with the next atlas (from the first after the last).
        if (atlases_.size() >= 2 && !(done && holding)) NextAtlas();
        return;
    }

    // Reached when there is nothing to flip, for example with a single frame. A pending callback
    // still runs, after one interval or at once with a rate of 0, but Complete is not called, so
    // the object stays visible.
    if (framesPerSecond_ != 0) {
        elapsed_ += engine::Time::deltaTime();
        if (!(elapsed_ > step)) return;
        if (step > 0.0f) elapsed_ -= step;
        else elapsed_ = 0.0f;
    }
    if (hasOnFinished_) FlushOnFinished();
}
