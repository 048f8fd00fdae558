#pragma once
// The actions with a client-side follow-up after the runner called them:
// action 77 starts the gain follow-up, and queued events wait while it is busy.

#include <array>
#include <cstdint>
#include <optional>

class CSpecialActionTable {
public:
    static constexpr std::int32_t kGainAction = 77;

    using StartFn = void (CSpecialActionTable::*)();
    using BusyFn = bool (CSpecialActionTable::*)();
    struct TSpecialAction {
        std::int32_t number;
        StartFn start;
        BusyFn busy;
    };
    // The one current run.
    struct TSpecialActionRun {
        std::int32_t number = 0;
        bool active = false;
        BusyFn busy = nullptr;
    };

    CSpecialActionTable() { Init(); }
    void Init();

    // A listed number starts a new current run and its start callback.
    void StartAction(std::int32_t number);
    // The current run's busy check; false without one.
    bool IsBusy();
    bool HasCurrentRun() const noexcept { return current_.has_value(); }

    void StartGainFollowUp();
    bool IsGainFollowUpBusy();

private:
    std::array<TSpecialAction, 1> actions_{};
    std::optional<TSpecialActionRun> current_;
};
