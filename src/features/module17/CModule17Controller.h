#pragma once
// The module 17 controller: collects the module 17 item records into two
// states (one presented in its reveal window, one stepped by the module 17
// windows) and presents the current state's records one after another. At
// the end of a presentation it restores the game screen, hides the fade,
// ends its wait and hands its waiting callback to the module 17 context.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CModule17State;
struct TUiLayoutRow;

class CModule17Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Controller, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;

    static constexpr std::uint8_t kCmdRecord = 1;
    static constexpr std::uint8_t kCmdControl = 2;
    static constexpr std::uint8_t kCmdWindowRecord = 6;
    // Sub-commands of 17/2.
    static constexpr std::uint8_t kControlGainRecords = 1;
    static constexpr std::uint8_t kControlBegin = 2;
    static constexpr std::uint8_t kControlCloseItemWindow = 3;
    static constexpr std::uint8_t kControlBeginToo = 4;
    // The largest record value GetMaxRecordValue gives.
    static constexpr std::int32_t kMaxRecordValue = 5;
    // Where a record is shown in the reveal window.
    static constexpr engine::Vector3 kShowPosition{0.0f, 0.0f, -50.0f};

    // The controller on the main controller's object; none without them.
    static CModule17Controller* Find();
    // The layout row of the reveal window: kind 1, shown, at no offset, on
    // layer 1, blocking touches.
    static TUiLayoutRow WindowRow();

    CModule17Controller();
    ~CModule17Controller() override;

    // Every module 17 message, module byte first.
    void HandleMessage(std::string_view message);

    // Starts presenting the current state; nothing while busy. A state not
    // complete finishes at once.
    void Begin(TCallback callback);
    // Shows the next record, or finishes after the last; the reveal window calls it.
    void Step();
    // Ends the presentation.
    void Finish();
    // A complete state is presented (the waiting callback kept); else the end.
    void Resume();
    // The largest value of the current state's records, at most 5.
    std::int32_t GetMaxRecordValue();
    // The inventory's slot of the record shown last.
    TItemSlot GetCurrentSlot() const;
    std::int32_t GetStatePhase();
    // Hides the module 17 item window, then the result window presents its next item.
    void CloseItemWindow();
    // At a return to the start: the presentation and both states dropped.
    void ResetAll();
    // When the connection is lost: the reveal window hidden, then ResetAll.
    void CloseAndReset();
    void ResetState();
    void ClearState();

    // The current state (17/1), made on first use.
    CModule17State& GetState();
    void SetState(std::unique_ptr<CModule17State> state);
    bool HasState() const noexcept { return static_cast<bool>(state_); }
    // The window state (17/6), made on first use.
    CModule17State& GetWindowState();

    bool GetActiveValue() const noexcept { return busy_; }
    void SetActiveValue(bool busy) noexcept { busy_ = busy; }
    const TCallback& GetCallback() const noexcept { return callback_; }
    void SetCallback(TCallback callback) { callback_ = std::move(callback); }
    std::int32_t GetCurrentUid() const noexcept { return currentUid_; }
    std::int32_t GetStep() const noexcept { return step_; }
    std::int32_t GetItemWindowValue() const noexcept { return itemWindowValue_; }

protected:
    void Awake() override;

private:
    void OnControl(std::uint8_t subCommand);
    void OnWindowRecord(std::string_view message);

    std::unique_ptr<CModule17State> windowState_;
    std::unique_ptr<CModule17State> state_;
    std::int32_t currentUid_ = 0;
    std::int32_t step_ = 0;
    TCallback callback_;
    bool busy_ = false;
    std::int32_t itemWindowValue_ = 0;
};
