/*
 * Counts a hit object's timer down until it disarms, and accepts touches only while the object is
 * armed.
 */
#include "minigames/CMiniGameBall.h"

#include "core/AppGlobals.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/Time.h"

ENGINE_REGISTER(CMiniGameBall);

void CMiniGameBall::Update() {
    if (!hit_) return;
    timer_ -= engine::Time::deltaTime();
    if (timer_ < 0.0f && armed_) armed_ = 0;
}

// A further touch while armed plays the sound again but leaves the timer running on.
void CMiniGameBall::OnCollisionEnter(const engine::Collision& collision) {
    (void)collision;
    if (!armed_) return;
    hit_ = 1;
    AppGlobals::PlaySound(kCrashSound, false);
}
