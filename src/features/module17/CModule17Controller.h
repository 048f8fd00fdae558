#pragma once
// The module 17 controller. So far only what the item reveal reads and hands
// it: the state's phase, the presenter's hand-back object and the
// continuation after a reveal.
// joins: CModule17Controller

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CModule17Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Controller, engine::MonoBehaviour)
public:
    // The feature's state; the reveal reads only the phase.
    struct TState {
        std::int32_t phase = 0;
    };

    // The controller on the main controller's object; none without them.
    static CModule17Controller* Find();

    const TState& GetState() const noexcept { return state_; }
    TState& GetState() noexcept { return state_; }

    // The presenter's hand-back object after a reveal, kept by the controller.
    void TakeHandBack(engine::Object* object) { handBack_ = object; }
    engine::Object* GetHandBack() const noexcept { return handBack_.get(); }

    // Runs once a reveal has ended. The feature's own continuation joins
    // here; until then only the end is counted.
    void ContinueAfterReveal() noexcept { ++revealsEnded_; }
    std::int32_t GetRevealsEnded() const noexcept { return revealsEnded_; }

private:
    TState state_;
    engine::Ref<engine::Object> handBack_;
    std::int32_t revealsEnded_ = 0;
};
