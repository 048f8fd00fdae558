#pragma once
// Keeps the goods detail window from sending a second purchase while one is
// pending: locked as a purchase goes to the confirm dialog, released by a
// cancel, by the reply, by the new balance, or once its timeout ran out.

class CPurchaseLock {
public:
    // Seconds after which a lock that is timing lets go (strictly more).
    static constexpr float kTimeout = 3.0f;

    bool IsLocked() const noexcept { return locked; }
    // The flag only; the timeout is left as it is.
    void SetLocked(bool value) noexcept { locked = value; }
    // Locked, and the timeout starts from 0.
    void Lock() noexcept {
        locked = true;
        timing = true;
        elapsed = 0.0f;
    }
    // The timeout starts again from 0; the flag stays.
    void RestartTimer() noexcept {
        timing = true;
        elapsed = 0.0f;
    }
    // Locked and timing cleared, elapsed time 0.
    void Reset() noexcept {
        locked = false;
        timing = false;
        elapsed = 0.0f;
    }
    // One frame of the timeout.
    void Tick(float deltaTime) noexcept {
        if (!timing) return;
        elapsed += deltaTime;
        if (elapsed > kTimeout) Reset();
    }

    bool locked = false;
    bool timing = false;
    float elapsed = 0.0f;
};
