#pragma once
// The module 17 receiver: the module 3 commands 26 and 27 of the module 17
// feature. Command 26 brings a record list for its own state (held back in
// the module 17 context while a presentation runs); command 27 a trigger
// that opens a module 17 screen at once or is kept for the next refresh of
// the module 3 entry store, once a module 3 screen marks it pending.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "features/module17/CModule17State.h"

class CPacketReader;

// Which module 17 screen a 3/27 opens, and when.
class TModule17Trigger {
public:
    static constexpr std::uint8_t kFlagWindow = 1;
    static constexpr std::uint8_t kFlagController = 2;

    void ReadFrom(CPacketReader& in);
    std::uint8_t GetFlags() const noexcept { return flags_; }
    bool HasFlag(std::uint8_t mask) const noexcept { return (flags_ & mask) != 0; }
    bool IsStateValid() const noexcept { return state_ < 4; }
    std::uint8_t GetState() const noexcept { return IsStateValid() ? state_ : 0; }
    bool IsStateActive() const noexcept { return state_ == 1 || state_ == 2; }
    void Clear() noexcept { flags_ = state_ = 0; }

private:
    std::uint8_t flags_ = 0;
    std::uint8_t state_ = 0;
};

class CModule17Receiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Receiver, engine::MonoBehaviour)
public:
    // The main controller's; none without them.
    static CModule17Receiver* Find();

    // 3/26 and 3/27, the whole message (module and command bytes first).
    void HandleMessage(std::string_view message);
    void OnRecords(std::string_view message);
    void OnTrigger(std::string_view message);

    // The receiver's record state, made on first use.
    CModule17State& GetRecord();
    void ResetRecord() { record_.reset(); }
    // Its state exists and is complete.
    bool IsRecordState3() const noexcept {
        return record_ && record_->GetPhase() == CModule17State::kPhaseComplete;
    }
    TModule17Trigger& GetTrigger();

    bool IsPending() const noexcept { return pending_; }
    void SetPending(bool pending) noexcept { pending_ = pending; }
    // A module 3 screen asks for the kept trigger at the next store refresh.
    void MarkPending() noexcept { pending_ = true; }
    // The game reset and the disconnect drop that ask.
    void ClearBusy() noexcept { pending_ = false; }

    // The trigger's screen opened.
    void RunAction();
    // Called at each refresh of the module 3 entry store: a kept trigger runs
    // once when a screen asked for it.
    void RunPending();

protected:
    void Awake() override;

private:
    std::unique_ptr<CModule17State> record_;
    std::unique_ptr<TModule17Trigger> trigger_;
    bool pending_ = false;
};
