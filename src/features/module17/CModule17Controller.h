#pragma once
// The module 17 controller: presents the current state's records in its own
// window, made on demand through the layout table, and hands the waiting
// callback on when the presentation ends. So far the start and the end of a
// presentation, what the item reveal reads and hands it (the state's phase,
// the presenter's hand-back object, the continuation after a reveal).
// joins: CModule17Controller

#include <cstdint>
#include <functional>

#include "engine/objects/MonoBehaviour.h"

struct TUiLayoutRow;

class CModule17Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Controller, engine::MonoBehaviour)
public:
    // The phase in which the state is presented in the window.
    static constexpr std::int32_t kPresentPhase = 3;

    // The feature's state; so far only its phase.
    struct TState {
        std::int32_t phase = 0;
    };
    using TCallback = std::function<void()>;

    // The controller on the main controller's object; none without them.
    static CModule17Controller* Find();
    // The layout row of the controller's window: kind 1, shown, at no
    // offset, on layer 1, blocking touches.
    static TUiLayoutRow WindowRow();

    const TState& GetState() const noexcept { return state_; }
    TState& GetState() noexcept { return state_; }

    // Starts presenting the current state; nothing while busy. A state not
    // in the present phase finishes at once.
    void Begin(TCallback callback);
    // Ends the presentation: the window hidden, the state cleared, the wait
    // for the window over, and the waiting callback handed on.
    void Finish();
    void ClearState();
    bool GetActiveValue() const noexcept { return busy_; }
    void SetActiveValue(bool busy) noexcept { busy_ = busy; }
    bool HasCallback() const noexcept { return static_cast<bool>(callback_); }

    // The presenter's hand-back object after a reveal, kept by the controller.
    void TakeHandBack(engine::Object* object) { handBack_ = object; }
    engine::Object* GetHandBack() const noexcept { return handBack_.get(); }

    // Runs once a reveal has ended. The feature's own continuation joins
    // here; until then only the end is counted.
    void ContinueAfterReveal() noexcept { ++revealsEnded_; }
    std::int32_t GetRevealsEnded() const noexcept { return revealsEnded_; }

private:
    TState state_;
    TCallback callback_;
    bool busy_ = false;
    std::int32_t currentUid_ = 0;
    std::int32_t step_ = 0;
    engine::Ref<engine::Object> handBack_;
    std::int32_t revealsEnded_ = 0;
};
