#pragma once
// One sound of a sound sequence: its name, the wait after it before the next
// cue, and whether it has played.

#include <string>
#include <string_view>

class TSoundCue {
public:
    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    float GetDelay() const noexcept { return delay_; }
    void SetDelay(float delay) noexcept { delay_ = delay; }
    bool IsPlayed() const noexcept { return played_; }
    void SetPlayed(bool played) noexcept { played_ = played; }

private:
    std::string name_;
    float delay_ = 0.0f;
    bool played_ = false;
};
