#pragma once
// A flip-book animation on the UI sprite of the same object: the frames are
// the atlas's sprites whose names start with a prefix, shown in name order at
// a fixed rate. Plays whole passes, frame ranges, holds on the last frame or
// repeats; can play a sequence of atlases, size its frames from fixed values
// or the screen, hide its object at the end, run a one-shot callback and
// report its completion to the event engine.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class UIAtlas;
class UISprite;

class CSpriteFrameAnim : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSpriteFrameAnim, engine::MonoBehaviour)
public:
    using Callback = std::function<void()>;
    using AtlasList = std::vector<std::shared_ptr<UIAtlas>>;

    // The event engine's completion report (it scrambles the value into an
    // event token and reports it); while none is installed no report is made.
    static std::function<void(std::int32_t value)> reportHook;

    CSpriteFrameAnim();
    CSpriteFrameAnim(const CSpriteFrameAnim& other);

    int GetFrameCount() const noexcept { return static_cast<int>(frames_.size()); }
    const Callback& GetOnFinished() const noexcept { return onFinished_; }
    void SetOnFinished(Callback callback) {
        onFinished_ = std::move(callback);
        hasOnFinished_ = static_cast<bool>(onFinished_);
    }
    std::int32_t GetFramesPerSecond() const noexcept { return framesPerSecond_; }
    void SetFramesPerSecond(std::int32_t value) noexcept { framesPerSecond_ = value; }
    const std::string& GetNamePrefix() const noexcept { return namePrefix_; }
    // Rebuilds the frames when the prefix changes.
    void SetNamePrefix(std::string_view prefix);
    bool GetLoop() const noexcept { return loop_; }
    void SetLoop(bool value) noexcept { loop_ = value; }
    bool GetAnimate() const noexcept { return animate_; }
    bool GetFullScreenHeight() const noexcept { return fullScreenHeight_; }
    void SetFullScreenHeight(bool value) noexcept { fullScreenHeight_ = value; }
    bool GetFullScreenWidth() const noexcept { return fullScreenWidth_; }
    void SetFullScreenWidth(bool value) noexcept { fullScreenWidth_ = value; }
    std::int32_t GetReportValue() const noexcept { return reportValue_; }
    void SetReportValue(std::int32_t value) noexcept { reportValue_ = value; }
    bool GetRepeat() const noexcept { return repeat_; }
    void SetRepeat(bool value) noexcept { repeat_ = value; }
    // The repeat switch under the name other screens use for it.
    void SetRangeMode(bool value) noexcept { repeat_ = value; }
    bool IsFinished() const noexcept { return finished_; }
    void SetFinished(bool value) noexcept { finished_ = value; }
    bool IsCompleted() const noexcept { return completed_; }
    void SetCompleted(bool value) noexcept { completed_ = value; }
    std::int32_t GetWidth() const noexcept { return width_; }
    void SetWidth(std::int32_t value) noexcept { width_ = value; }
    std::int32_t GetHeight() const noexcept { return height_; }
    void SetHeight(std::int32_t value) noexcept { height_ = value; }
    float GetScaleX() const noexcept { return scaleX_; }
    void SetScaleX(float value) noexcept { scaleX_ = value; }
    float GetScaleY() const noexcept { return scaleY_; }
    void SetScaleY(float value) noexcept { scaleY_ = value; }
    const AtlasList& GetAtlases() const noexcept { return atlases_; }
    bool IsPlaying() const noexcept { return playing_; }
    std::int32_t GetFrameIndex() const noexcept { return frameIndex_; }

    void RebuildFrames();
    void BuildAtlasList();
    void ShowFrame(std::int32_t index);
    void NextAtlas();

    // The whole list once, from the frame before startFrame; hides the
    // object at the end unless it holds or repeats.
    void Play(std::int32_t startFrame);
    // Frames start..end-1, over and over.
    void PlayRange(std::int32_t start, std::int32_t end);
    // The whole list once, the last frame kept visible.
    void PlayAndHold();
    // The whole list: forever with true, once (then hidden) with false.
    void PlayFromStart(bool repeat);
    // The first n frames once, the object kept visible.
    void PlayFirstFrames(std::int32_t n);
    // The names other screens use for the same plays.
    void Restart(bool repeat) { PlayFromStart(repeat); }
    void PlayLoop() { PlayAndHold(); }
    void PlayToFrame(std::int32_t n) { PlayFirstFrames(n); }
    // Shows that frame and stops stepping until the next play.
    void FreezeAtFrame(std::int32_t index);
    void ResetPlayState() noexcept;
    // None when the list is empty or the index outside it.
    const std::string* GetFrameName(std::int32_t index) const;
    UIAtlas* FindAtlasWithSprite(std::string_view name) const;
    void FlushOnFinished();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    UISprite* Sprite();
    // Shows the first frame and plays from it.
    void PlayFromFirstFrame(bool repeat, bool keepVisible);
    void Begin();
    void Complete();
    bool OnLastAtlas() const;

    // What the every-frame step reads, side by side at the front.
    std::int32_t framesPerSecond_ = 30;
    float elapsed_ = 0.0f;
    std::int32_t frameIndex_ = 0;
    std::int32_t rangeEnd_ = -1;
    std::int32_t frameCount_ = 0;
    // The length of frames_, written wherever the list is built.
    std::int32_t frameTotal_ = 0;
    bool repeat_ = false;
    bool completed_ = false;
    bool playing_ = false;
    bool frozen_ = false;
    bool animate_ = true;
    bool keepVisible_ = false;
    // Whether onFinished_ holds a callback, written wherever it is set or taken.
    bool hasOnFinished_ = false;

    std::int32_t reportValue_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::string namePrefix_;
    bool loop_ = true;
    bool fullScreenHeight_ = false;
    bool fullScreenWidth_ = false;
    bool finished_ = false;
    std::int32_t rangeStart_ = 0;
    engine::Ref<UISprite> sprite_;
    std::vector<std::string> frames_;
    Callback onFinished_;
    std::shared_ptr<UIAtlas> currentAtlas_;
    AtlasList atlases_;
};
