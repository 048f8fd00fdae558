#pragma once
// The item gains waiting to be shown to the player one after another in the
// gain popup, and the finish action run once the last one has been shown
// (directly, or through the module 17 presenter).

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/objects/MonoBehaviour.h"

// One gain: the id the server confirms it by, the item and how many.
struct CItemGain {
    std::int32_t GainId = 0;
    std::uint16_t ItemId = 0;
    std::uint8_t Amount = 0;

    void CopyFrom(const CItemGain* other) {
        if (other) *this = *other;
    }
};

class CItemGainQueue : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemGainQueue, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;

    // The fade shown while the popup shows the gains.
    static constexpr float kFadeDuration = 0.8f;
    static constexpr float kFadeDepth = -47.0f;

    // The main controller's; none without them.
    static CItemGainQueue* Find();

    // A gain of the item and amount, confirmed by the gain id.
    void Add(std::uint16_t itemId, std::uint8_t amount, std::int32_t gainId);
    void AddCopy(const CItemGain* gain);
    bool HasPending() const noexcept { return !gains_.empty(); }
    bool IsShowing() const noexcept { return showing_; }
    void SetShowing(bool showing) noexcept { showing_ = showing; }
    // The first gain of that id leaves the queue.
    void RemoveGain(std::int32_t gainId);
    void ClearIfAny() {
        if (!gains_.empty()) gains_.clear();
    }
    void ClearGains() { gains_.clear(); }
    const std::deque<CItemGain>& GetGains() const noexcept { return gains_; }

    // Set by the caller before Begin; runs once when the queue runs empty.
    TCallback OnFinished;
    std::uint8_t GetMode() const noexcept { return mode_; }

    // Shows the waiting gains (mode 0 finishes by OnFinished and hides the
    // fade, any other mode through the module 17 presenter); with none
    // waiting it finishes at once and closes the popup.
    void Begin(std::uint8_t mode);
    // The first waiting gain, left in the queue; with none the queue
    // finishes and gives none.
    const CItemGain* Next();
    // At a return to the start or a lost connection: the finish action runs,
    // the gains are dropped and the popup counts as shown no more.
    void Reset();

protected:
    void Awake() override;

private:
    std::deque<CItemGain> gains_;
    std::uint8_t mode_ = 0;
    bool showing_ = false;
};
