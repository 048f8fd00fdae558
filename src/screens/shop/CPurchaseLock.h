#pragma once
// Keeps the goods detail window from sending a second purchase while one is
// pending: locked as a purchase goes to the confirm dialog, released by a
// cancel, by the new balance, or after its timeout.

class CPurchaseLock {
public:
    // Seconds after which a lock that is timing lets go (strictly more).
    static constexpr float kTimeout = 3.0f;

    bool IsLocked() const noexcept { return locked; }
    void Lock() noexcept { locked = true; }
    // Locked and timing cleared, elapsed time 0.
    void Reset() noexcept {
        locked = false;
        timing = false;
        elapsed = 0.0f;
    }

    bool locked = false;
    bool timing = false;
    float elapsed = 0.0f;
};
