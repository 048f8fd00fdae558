// The short forms: a table of two or three plain values for the table form
// of the same name.

#include "core/CScreenLogger.h"
#include "engine/media/AudioClip.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using K = CTweenArgs;

// The table made here selects the overload that takes a table, so this is no recursion. Options
// other than the position and the duration can be given only through that overload.
void CTweenEngine::TweenPositionTo(GameObject* target, Vector3 position, float duration) {
    TweenPositionTo(target, MakeArgs(K::kPosition, position, K::kDuration, duration));
}
// The keys are the same as for the To form; which end of the motion the position stands for is
// settled by the method called.
void CTweenEngine::TweenPositionFrom(GameObject* target, Vector3 position, float duration) {
    TweenPositionFrom(target, MakeArgs(K::kPosition, position, K::kDuration, duration));
}
// Relative forms must use the amount key: the relative rule does not read the position key.
void CTweenEngine::TweenPositionAdd(GameObject* target, Vector3 amount, float duration) {
    TweenPositionAdd(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenPositionBy(GameObject* target, Vector3 amount, float duration) {
    TweenPositionBy(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// Goes through the three-argument form with a zero amount and a zero duration.
void CTweenEngine::TweenPositionBy(GameObject* target) { TweenPositionBy(target, Vector3(0, 0, 0), 0.0f); }
void CTweenEngine::TweenScaleTo(GameObject* target, Vector3 scale, float duration) {
    TweenScaleTo(target, MakeArgs(K::kScale, scale, K::kDuration, duration));
}
void CTweenEngine::TweenScaleFrom(GameObject* target, Vector3 scale, float duration) {
    TweenScaleFrom(target, MakeArgs(K::kScale, scale, K::kDuration, duration));
}
void CTweenEngine::TweenScaleAdd(GameObject* target, Vector3 amount, float duration) {
    TweenScaleAdd(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// For this form the amount is a factor for each axis, so (1, 1, 1) is the value that changes
// nothing, not (0, 0, 0).
void CTweenEngine::TweenScaleBy(GameObject* target, Vector3 amount, float duration) {
    TweenScaleBy(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// Angles are in degrees, unlike the amount of TweenRotationBy.
void CTweenEngine::TweenRotationTo(GameObject* target, Vector3 angles, float duration) {
    TweenRotationTo(target, MakeArgs(K::kRotation, angles, K::kDuration, duration));
}
void CTweenEngine::TweenRotationFrom(GameObject* target, Vector3 angles, float duration) {
    TweenRotationFrom(target, MakeArgs(K::kRotation, angles, K::kDuration, duration));
}
void CTweenEngine::TweenRotationAdd(GameObject* target, Vector3 amount, float duration) {
    TweenRotationAdd(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// The amount is in full turns: (0, 0.5, 0) means 180 degrees about y.
void CTweenEngine::TweenRotationBy(GameObject* target, Vector3 amount, float duration) {
    TweenRotationBy(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// The point is stored as a vector under a key that can also hold a transform in the table form.
void CTweenEngine::TweenLookAt(GameObject* target, Vector3 point, float duration) {
    TweenLookAt(target, MakeArgs(K::kLookTarget, point, K::kDuration, duration));
}
void CTweenEngine::TweenLookFrom(GameObject* target, Vector3 point, float duration) {
    TweenLookFrom(target, MakeArgs(K::kLookTarget, point, K::kDuration, duration));
}
// The shake and punch forms share one table shape; the amount is the strength on each axis.
void CTweenEngine::TweenShakePosition(GameObject* target, Vector3 amount, float duration) {
    TweenShakePosition(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenShakeScale(GameObject* target, Vector3 amount, float duration) {
    TweenShakeScale(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenShakeRotation(GameObject* target, Vector3 amount, float duration) {
    TweenShakeRotation(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenPunchPosition(GameObject* target, Vector3 amount, float duration) {
    TweenPunchPosition(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenPunchRotation(GameObject* target, Vector3 amount, float duration) {
    TweenPunchRotation(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenPunchScale(GameObject* target, Vector3 amount, float duration) {
    TweenPunchScale(target, MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// The colour is passed whole, with its alpha. To change only some channels, use the table form
// with the single channel keys.
void CTweenEngine::TweenColorTo(GameObject* target, Color color, float duration) {
    TweenColorTo(target, MakeArgs(K::kColor, color, K::kDuration, duration));
}
void CTweenEngine::TweenColorFrom(GameObject* target, Color color, float duration) {
    TweenColorFrom(target, MakeArgs(K::kColor, color, K::kDuration, duration));
}
// Only the alpha key is set, so the table says nothing about red, green and blue.
void CTweenEngine::TweenAlphaTo(GameObject* target, float alpha, float duration) {
    TweenAlphaTo(target, MakeArgs(K::kAlpha, alpha, K::kDuration, duration));
}
void CTweenEngine::TweenAlphaFrom(GameObject* target, float alpha, float duration) {
    TweenAlphaFrom(target, MakeArgs(K::kAlpha, alpha, K::kDuration, duration));
}
void CTweenEngine::TweenFadeOverlayTo(float amount, float duration) {
    // The overlay is shared and takes the place of a target argument. Without it an error is
    // logged and no table is built, so the call has no other effect.
    if (!fadeOverlay) {
        CScreenLogger::ConsoleError(kErrNoFadeOverlay);
        return;
    }
    TweenFadeOverlayTo(MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
void CTweenEngine::TweenFadeOverlayFrom(float amount, float duration) {
    // The same guard as in TweenFadeOverlayTo, needed here too because neither form calls the
    // other.
    if (!fadeOverlay) {
        CScreenLogger::ConsoleError(kErrNoFadeOverlay);
        return;
    }
    TweenFadeOverlayFrom(MakeArgs(K::kAmount, amount, K::kDuration, duration));
}
// Volume and pitch are both required here, so both go into the table. To change one and leave the
// other as it is, use the table form with a single key.
void CTweenEngine::TweenAudioTo(GameObject* target, float volume, float pitch, float duration) {
    TweenAudioTo(target, MakeArgs(K::kVolume, volume, K::kPitch, pitch, K::kDuration, duration));
}
void CTweenEngine::TweenAudioFrom(GameObject* target, float volume, float pitch, float duration) {
    TweenAudioFrom(target, MakeArgs(K::kVolume, volume, K::kPitch, pitch, K::kDuration, duration));
}
// The last number is a delay, not a duration, because a sound takes its duration from the clip's
// length and the pitch. The clip pointer is moved into the table, which then shares ownership of
// the clip.
void CTweenEngine::PlayClip(GameObject* target, std::shared_ptr<engine::AudioClip> clip, float delay) {
    PlayClip(target, MakeArgs(K::kClip, std::move(clip), K::kDelay, delay));
}
