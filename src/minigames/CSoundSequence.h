#pragma once
// Plays named sounds one after another as its owner calls it every frame:
// the first when the owner's timer runs out, each next one its previous
// cue's delay later; once through, until it is reset.

#include <cstddef>
#include <string_view>
#include <vector>

#include "minigames/TSoundCue.h"

class CSoundSequence {
public:
    void Add(std::string_view name, float delay);
    void SetTimer(float seconds) noexcept { timer_ = seconds; }
    float GetTimer() const noexcept { return timer_; }
    // Every cue unplayed and the next one the first; the timer stays.
    void Reset() noexcept;
    void Update();
    const std::vector<TSoundCue>& GetCues() const noexcept { return cues_; }
    std::size_t GetIndex() const noexcept { return index_; }

private:
    std::vector<TSoundCue> cues_;
    float timer_ = 0.0f;
    std::size_t index_ = 0;
};
