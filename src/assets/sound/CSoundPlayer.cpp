/*
 * Tick polls the source and, once a repeating sound has ended, arms a delayed call by name to
 * Replay; Set and Clear swap the source and its spec between uses.
 */
#include "assets/sound/CSoundPlayer.h"

#include "engine/media/AudioSource.h"

ENGINE_REGISTER(CSoundPlayer, ENGINE_METHOD(Replay));

engine::AudioSource* CSoundPlayer::GetSource() const { return source_.get(); }

void CSoundPlayer::Tick() {
    engine::AudioSource* source = source_.get();
    // The pending check keeps later frames of the delay from scheduling a second replay.
    if (!source || source->isPlaying() || !spec_.repeat || IsReplayPending()) return;
    Invoke(kReplayMethod, spec_.delay);
}

void CSoundPlayer::Replay() {
    engine::AudioSource* source = source_.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    if (source->clip()) source->Play();
}

void CSoundPlayer::Set(engine::AudioSource* source, const TSoundSpec& spec) {
    source_ = engine::Ref<engine::AudioSource>(source);
    spec_.repeat = spec.repeat;
    spec_.delay = spec.delay;
    spec_.name = spec.name;
    spec_.attempts = 0;
}

void CSoundPlayer::Clear() {
    // Left scheduled, the replay could fire on the source given by the next Set.
    CancelInvoke(kReplayMethod);
    source_ = {};
    spec_.repeat = 0;
    spec_.delay = 0.0f;
    spec_.name.clear();
    spec_.attempts = 0;
}
