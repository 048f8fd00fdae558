/*
 * Counts a timer down and plays at most one cue per update, moving on until the list is used up.
 */
#include "minigames/CSoundSequence.h"

#include "core/AppGlobals.h"
#include "engine/objects/Time.h"

void CSoundSequence::Add(std::string_view name, float delay) {
    TSoundCue& cue = cues_.emplace_back();
    cue.SetName(name);
    cue.SetDelay(delay);
}

void CSoundSequence::Reset() noexcept {
    for (TSoundCue& cue : cues_) cue.SetPlayed(false);
    index_ = 0;
}

void CSoundSequence::Update() {
    if (index_ >= cues_.size()) return;
    timer_ -= engine::Time::deltaTime();
    if (timer_ >= 0.0f) return;
    TSoundCue& cue = cues_[index_];
    if (cue.IsPlayed()) return;
    AppGlobals::PlaySound(cue.GetName(), false);
    // The delay replaces the overrun: a timer at -0.02 with a delay of 1 becomes 1, not 0.98.
    timer_ = cue.GetDelay();
    cue.SetPlayed(true);
    ++index_;
}
