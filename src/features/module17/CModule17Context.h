#pragma once
// The module 17 context: tells whether the player is busy with a module 17
// presentation and, while busy, holds back the module 17 records that
// arrive; at the end of a presentation it takes the waiting callback and
// runs it. So far the busy rule of the managers that exist, the controller's
// held-back records and the callback; the window entries, the item gains,
// the receiver's records and their replay join with the context.
// joins: CModule17Context

#include <functional>

#include "features/module17/CModule17State.h"

class CMainController;
class CModule17Controller;
class CPacketReader;

class CModule17Context {
public:
    using TCallback = std::function<void()>;

    // Made once by the main controller's start-up, when it holds none.
    static void Install(CMainController& mc);
    // The main controller's; none without them.
    static CModule17Context* Find();

    CModule17Context() { Reset(); }

    // The held-back records dropped unreplayed (a return to the start).
    void Reset();
    // Whether a module 17 presentation keeps the player busy.
    bool IsBlocked() const;
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
    // A module 17 record message at the reader's position, held back for the controller.
    void QueueControllerRecord(CPacketReader& in) { controllerRecords_.ReadRecord(in); }
    const CModule17State& GetControllerRecords() const noexcept { return controllerRecords_; }
    void SetFinishCallback(TCallback callback) { finishCallback_ = std::move(callback); }
    const TCallback& GetFinishCallback() const noexcept { return finishCallback_; }
    // The controller's presentation ended: the waiting callback runs once.
    void OnModule17Finished(CModule17Controller* controller);

private:
    bool enabled_ = true;
    CModule17State controllerRecords_;
    TCallback finishCallback_;
};
