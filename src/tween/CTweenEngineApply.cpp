// Per-kind apply: the value of the moment, eased from the prepared start to
// the prepared end, written to the object (or to the table for value tweens).

#include <algorithm>
#include <cmath>

#include "engine/media/AudioSource.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using K = CTweenArgs;

// Eases one number using the progress member, not a parameter, so a caller can sample another
// moment by changing that member first, as ApplyMoveOnPath does.
float CTweenEngine::Ease(float start, float end) const {
    // Only the punch kind selects no curve, and it never eases; any other
    // tween without a curve runs linearly rather than failing every frame.
    if (easeFunction) return easeFunction(start, end, progress);
    return Linear(start, end, progress);
}

// Each axis is eased on its own at the same progress. A linear step at 0.5 from (0, 0, 0) to (10,
// 4, 0) gives (5, 2, 0).
Vector3 CTweenEngine::EaseVector(const Vector3& start, const Vector3& end) const {
    return Vector3(Ease(start.x, end.x), Ease(start.y, end.y), Ease(start.z, end.z));
}

// Has to run before the apply writes to the transform, because it notes the world pose that
// EndPhysicsStep may put back. Both calls must get the same flag, since angles and positions share
// the same two fields.
void CTweenEngine::BeginPhysicsStep(bool angles) {
    Transform* t = transform();
    positionBefore = angles ? t->eulerAngles() : t->position();
}

void CTweenEngine::EndPhysicsStep(bool angles) {
    Transform* t = transform();
    // Reads back in world terms what the apply wrote, so a tween that wrote local values still
    // hands the body a world pose.
    positionAfter = angles ? t->eulerAngles() : t->position();
    if (!usePhysics || !body_) return;
    // The body moves in the physics step; the transform waits for it.
    if (angles) {
        t->set_eulerAngles(positionBefore);
        body_->MoveRotation(Quaternion::Euler(positionAfter));
    } else {
        t->set_position(positionBefore);
        body_->MovePosition(positionAfter);
    }
}

// ----- value kind

void CTweenEngine::ApplyFloatValue() {
    // The value kinds share one slot layout: 0 is the start, 1 the end, 2 the value of the moment.
    floatValues[2] = Ease(floatValues[0], floatValues[1]);
    // At exactly 1 the table receives the stored end instead of the eased result, so rounding in
    // the curve cannot leave the last reported value slightly off.
    args->Set(K::kUpdateMessageParam, progress == 1.0f ? floatValues[1] : floatValues[2]);
}

void CTweenEngine::ApplyVector2Value() {
    auto& v = vector2Values;
    v[2] = Vector2(Ease(v[0].x, v[1].x), Ease(v[0].y, v[1].y));
    args->Set(K::kUpdateMessageParam, progress == 1.0f ? v[1] : v[2]);
}

void CTweenEngine::ApplyVector3Value() {
    auto& v = vector3Values;
    v[2] = EaseVector(v[0], v[1]);
    args->Set(K::kUpdateMessageParam, progress == 1.0f ? v[1] : v[2]);
}

void CTweenEngine::ApplyColorValue() {
    // A value tween uses only the first row, which must already exist here. Further rows matter to
    // ApplyColor, which has one per material.
    auto& row = colorValues[0];
    row[2] = Color(Ease(row[0].r, row[1].r), Ease(row[0].g, row[1].g), Ease(row[0].b, row[1].b),
                   Ease(row[0].a, row[1].a));
    args->Set(K::kUpdateMessageParam, progress == 1.0f ? row[1] : row[2]);
}

void CTweenEngine::ApplyRectValue() {
    auto& r = rectValues;
    // Position and size are eased separately, so a rectangle can move and grow in the same tween.
    r[2] = engine::Rect(Ease(r[0].x, r[1].x), Ease(r[0].y, r[1].y), Ease(r[0].width, r[1].width),
                        Ease(r[0].height, r[1].height));
    args->Set(K::kUpdateMessageParam, progress == 1.0f ? r[1] : r[2]);
}

// ----- colour and audio

void CTweenEngine::WriteColor(std::size_t column) {
    engine::GameObject* go = gameObject();
    // No prepared rows means there is nothing to write. Otherwise the column picks the slot: 2 for
    // the value of the moment, 1 for the exact end.
    if (colorValues.empty()) return;
    if (auto* texture = go->GetComponent<engine::GUITexture>()) {
        texture->set_color(colorValues[0][column]);
    } else if (auto* text = go->GetComponent<engine::GUIText>()) {
        text->set_color(colorValues[0][column]);
    } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
        const auto& materials = renderer->sharedMaterials();
        // Row i belongs to material i. Taking the smaller count keeps both indexes in range if the
        // two differ: with three materials and two rows, the third material is left alone.
        const std::size_t rows = std::min(materials.size(), colorValues.size());
        for (std::size_t i = 0; i < rows; ++i)
            if (materials[i]) materials[i]->SetColor(ColorPropertyName(colorProperty), colorValues[i][column]);
    } else if (auto* light = go->GetComponent<engine::Light>()) {
        light->set_color(colorValues[0][column]);
    }
}

void CTweenEngine::ApplyColor() {
    // Eases the rows first and writes them together afterwards, since WriteColor decides which
    // component takes them.
    for (auto& row : colorValues)
        row[2] = Color(Ease(row[0].r, row[1].r), Ease(row[0].g, row[1].g), Ease(row[0].b, row[1].b),
                       Ease(row[0].a, row[1].a));
    WriteColor(2);
    // Writes once more from the end column, so the final colour is the exact end.
    if (progress == 1.0f) WriteColor(1);
}

void CTweenEngine::ApplyAudio() {
    // Volume travels in x and pitch in y, which lets one pair of numbers carry both.
    auto& v = vector2Values;
    v[2] = Vector2(Ease(v[0].x, v[1].x), Ease(v[0].y, v[1].y));
    if (!audioSource) return;
    audioSource->set_volume(v[2].x);
    audioSource->set_pitch(v[2].y);
    if (progress == 1.0f) {
        audioSource->set_volume(v[1].x);
        audioSource->set_pitch(v[1].y);
    }
}

void CTweenEngine::ApplySound() {}

// ----- move

void CTweenEngine::ApplyMoveOnPath() {
    BeginPhysicsStep(false);
    Transform* t = transform();
    // A curve may overshoot its range. A result of 1.1 is held at 1, so the spline is asked only
    // for points between its two ends.
    const float along = std::clamp(Ease(0.0f, 1.0f), 0.0f, 1.0f);
    const Vector3 point = pathSpline->Interpolate(along);
    if (localSpace) t->set_localPosition(point);
    else t->set_position(point);
    // A missing flag counts as false.
    const bool* face = args->Get<bool>(K::kFaceAlongPath);
    if (face && *face) {
        const float* a = args->Get<float>(K::kAheadFraction);
        const float ahead = a ? *a : CTweenDefaults::aheadFraction;
        const float saved = progress;
        // Ease reads the progress member, so looking ahead means moving it for a moment. At 0.5
        // with a fraction of 0.05 the curve is sampled at 0.55, and near the end the sum stops at
        // 1.
        progress = std::min(1.0f, progress + ahead);
        const float next = std::clamp(Ease(0.0f, 1.0f), 0.0f, 1.0f);
        // Must be restored before anything else reads progress, or the tween itself would jump
        // ahead.
        progress = saved;
        // Only stores the point to look at; the object is not turned here.
        args->Set(K::kLookTarget, pathSpline->Interpolate(next));
    }
    EndPhysicsStep(false);
}

void CTweenEngine::ApplyMoveTo() {
    BeginPhysicsStep(false);
    Transform* t = transform();
    auto& v = vector3Values;
    v[2] = EaseVector(v[0], v[1]);
    if (localSpace) t->set_localPosition(v[2]);
    else t->set_position(v[2]);
    // The exact end is written before EndPhysicsStep reads the transform, so a body is also sent
    // to the exact end.
    if (progress == 1.0f) {
        if (localSpace) t->set_localPosition(v[1]);
        else t->set_position(v[1]);
    }
    EndPhysicsStep(false);
}

// Takes the total offset since the start, not a step. Slot 3 holds the total already applied, so
// totals of 2 and then 5 translate by 2 and then 3. Working in differences keeps movement that
// other code adds in between.
void CTweenEngine::TranslateToOffset(const Vector3& offset) {
    // While the tween looks at a target, the step moves in the facing it
    // started with (kept in slot 4), then the look is put back.
    BeginPhysicsStep(false);
    Transform* t = transform();
    auto& v = vector3Values;
    const bool guard = args->Contains(K::kLookTarget);
    Vector3 looking;
    if (guard) {
        looking = t->eulerAngles();
        t->set_eulerAngles(v[4]);
    }
    v[2] = offset;
    // The step is taken in the tween's space, which is why the facing matters when that space
    // follows the object.
    t->Translate(v[2] - v[3], space);
    v[3] = v[2];
    if (guard) t->set_eulerAngles(looking);
    EndPhysicsStep(false);
}

// Slots 0 and 1 hold offsets here, not positions.
void CTweenEngine::ApplyMoveBy() { TranslateToOffset(EaseVector(vector3Values[0], vector3Values[1])); }

// ----- scale and rotation

void CTweenEngine::ApplyScale() {
    Transform* t = transform();
    auto& v = vector3Values;
    v[2] = EaseVector(v[0], v[1]);
    t->set_localScale(v[2]);
    if (progress == 1.0f) t->set_localScale(v[1]);
}

void CTweenEngine::ApplyLook() {
    Transform* t = transform();
    auto& v = vector3Values;
    // Angles are eased as plain numbers, with no shortest way round. A linear run from 350 to 10
    // passes 180 at its middle, while one from 350 to 370 passes 360.
    v[2] = EaseVector(v[0], v[1]);
    if (localSpace) t->set_localRotation(Quaternion::Euler(v[2]));
    else t->set_rotation(Quaternion::Euler(v[2]));
}

void CTweenEngine::ApplyRotateTo() {
    BeginPhysicsStep(true);
    Transform* t = transform();
    auto& v = vector3Values;
    v[2] = EaseVector(v[0], v[1]);
    if (localSpace) t->set_localRotation(Quaternion::Euler(v[2]));
    else t->set_rotation(Quaternion::Euler(v[2]));
    // Lands on the exact end angles, again before the physics step reads them back.
    if (progress == 1.0f) {
        if (localSpace) t->set_localRotation(Quaternion::Euler(v[1]));
        else t->set_rotation(Quaternion::Euler(v[1]));
    }
    EndPhysicsStep(true);
}

void CTweenEngine::ApplyRotateBy() {
    BeginPhysicsStep(true);
    auto& v = vector3Values;
    v[2] = EaseVector(v[0], v[1]);
    // Turns only by the part not yet applied, with slot 3 as the running total, as in
    // TranslateToOffset.
    transform()->Rotate(v[2] - v[3], space);
    v[3] = v[2];
    EndPhysicsStep(true);
}

// ----- shake

Vector3 CTweenEngine::ShakeOffset(const Vector3& amount) const {
    // The strength fades from 1 to 0 with progress. An amount of 2 at progress 0.75 draws from
    // -0.5 to 0.5, and at 1 the offset is zero, so a shake ends on its start.
    const float d = 1.0f - progress;
    return Vector3(RandomRange(-amount.x * d, amount.x * d), RandomRange(-amount.y * d, amount.y * d),
                   RandomRange(-amount.z * d, amount.z * d));
}

void CTweenEngine::ApplyShakePosition() {
    BeginPhysicsStep(false);
    Transform* t = transform();
    auto& v = vector3Values;
    const bool guard = args->Contains(K::kLookTarget);
    Vector3 looking;
    if (guard) {
        looking = t->eulerAngles();
        t->set_eulerAngles(v[3]);
    }
    // The start was taken in world space, so the shake writes world positions
    // also for a tween marked local: a moving parent cannot make it drift.
    t->set_position(v[0]);
    v[2] = ShakeOffset(v[1]);
    // The position was just reset to the start, so the random offsets never add up from frame to
    // frame.
    t->set_position(t->position() + v[2]);
    if (guard) t->set_eulerAngles(looking);
    EndPhysicsStep(false);
}

void CTweenEngine::ApplyShakeScale() {
    auto& v = vector3Values;
    transform()->set_localScale(v[0]);
    v[2] = ShakeOffset(v[1]);
    transform()->set_localScale(v[0] + v[2]);
}

void CTweenEngine::ApplyShakeRotation() {
    BeginPhysicsStep(true);
    Transform* t = transform();
    auto& v = vector3Values;
    // Going back to the start angles first keeps the random turns from accumulating.
    t->set_eulerAngles(v[0]);
    v[2] = ShakeOffset(v[1]);
    t->Rotate(v[2], space);
    EndPhysicsStep(true);
}

// ----- punch

float CTweenEngine::PunchCurve(float amplitude, float value) {
    // The formula alone would not end at rest: at 1 it still gives about 0.0008 of the amplitude.
    // These exact zeros bring the object back to where it began.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    constexpr float kPeriod = 0.3f;
    constexpr float kTwoPi = 6.2831855f;
    // A sine that dies away. At 0.075, a quarter of the period, the sine is 1 and the decay about
    // 0.59, so an amplitude of 10 gives about 5.9.
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * kTwoPi / kPeriod);
}

Vector3 CTweenEngine::PunchOffsets(const Vector3& amount, Vector3 offsets) const {
    // An axis whose amount is zero keeps the offset passed in, and a negative amount mirrors the
    // positive curve.
    for (int k = 0; k < 3; ++k) {
        const float a = amount[k];
        if (a > 0.0f) offsets[k] = PunchCurve(a, progress);
        else if (a < 0.0f) offsets[k] = -PunchCurve(-a, progress);
    }
    return offsets;
}

void CTweenEngine::ApplyPunchPosition() {
    // The curve returns to zero at the end, so the last difference takes back whatever offset is
    // still applied.
    TranslateToOffset(PunchOffsets(vector3Values[1], vector3Values[2]));
}

void CTweenEngine::ApplyPunchRotation() {
    BeginPhysicsStep(true);
    auto& v = vector3Values;
    v[2] = PunchOffsets(v[1], v[2]);
    transform()->Rotate(v[2] - v[3], space);
    v[3] = v[2];
    EndPhysicsStep(true);
}

void CTweenEngine::ApplyPunchScale() {
    auto& v = vector3Values;
    v[2] = PunchOffsets(v[1], v[2]);
    // Built from the start scale each time, so no running total is needed.
    transform()->set_localScale(v[0] + v[2]);
}
