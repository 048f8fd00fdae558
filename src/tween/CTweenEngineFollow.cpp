// Follow functions: called once per frame by their users, each moves one
// property of an object a smoothed step toward a target; no tween is launched.

#include "core/CScreenLogger.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/math/Mathf.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/objects/Time.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using K = CTweenArgs;

namespace {

// The follow functions dereference the object soon after this check, so a missing one ends in a
// clear error instead.
void RequireObject(GameObject* object) {
    if (!object) throw engine::NullReferenceError("Tween: the object to follow with is missing");
}

// A given duration is multiplied by the follow scale, while the default is used as it stands. A
// duration of another type is not ignored, because the lookup is a checked one.
float SmoothingTime(const CTweenArgs& args) {
    if (const float* d = args.GetChecked<float>(K::kDuration)) return *d * CTweenDefaults::followTimeScale;
    return CTweenDefaults::followTime;
}

// The smoothing starts from rest in every call.
float Damp(float current, float target, float time) {
    float velocity = 0.0f;
    return Mathf::SmoothDamp(current, target, velocity, time, engine::Time::deltaTime());
}

// Takes the short way round the circle: from 350 to 10 it goes up through 360, a turn of 20
// degrees rather than 340.
float DampAngle(float current, float target, float time) {
    float velocity = 0.0f;
    return Mathf::SmoothDampAngle(current, target, velocity, time, engine::Time::deltaTime());
}

// The axes are smoothed separately, so each one closes its own distance and the path need not be a
// straight line.
Vector3 DampVector(const Vector3& current, const Vector3& target, float time) {
    return Vector3(Damp(current.x, target.x, time), Damp(current.y, target.y, time), Damp(current.z, target.z, time));
}

Vector3 DampAngles(const Vector3& current, const Vector3& target, float time) {
    return Vector3(DampAngle(current.x, target.x, time), DampAngle(current.y, target.y, time),
                   DampAngle(current.z, target.z, time));
}

}  // namespace

void CTweenEngine::ColorFollow(GameObject* object, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireObject(object);
    const bool* include = args->GetChecked<bool>(K::kIncludeChildren);
    // Children are included unless the table says false outright.
    if (!include || *include) {
        Transform* t = object->transform();
        // The same table goes down to each child, which recurses in turn. Every object starts from
        // its own current colour, so differently coloured children approach the target from
        // different sides.
        for (int i = 0; i < t->childCount(); ++i) ColorFollow(t->GetChild(i)->gameObject(), args);
    }

    // The first component found wins, in the same order as in WriteColor. Each later lookup is
    // skipped once an earlier one succeeds, so at most one of the four pointers is set.
    auto* texture = object->GetComponent<engine::GUITexture>();
    auto* text = texture ? nullptr : object->GetComponent<engine::GUIText>();
    auto* renderer = texture || text ? nullptr : object->GetComponent<engine::Renderer>();
    auto* light = texture || text || renderer ? nullptr : object->GetComponent<engine::Light>();
    engine::Material* material = renderer ? renderer->material() : nullptr;

    // An object with none of these components runs through the arithmetic with this value and
    // nothing is written. The same holds for a renderer without a material.
    Color current(0, 0, 0, 0);
    if (texture) current = texture->color();
    else if (text) current = text->color();
    else if (material) current = material->color();
    else if (light) current = light->color();

    // Starting from the current colour leaves unnamed channels where they are. With only an alpha
    // given, red, green and blue are smoothed toward themselves.
    Color target = current;
    // A whole colour takes precedence, and single channels are then ignored.
    if (const Color* c = args->GetChecked<Color>(K::kColor)) {
        target = *c;
    } else {
        if (const float* r = args->GetChecked<float>(K::kColorR)) target.r = *r;
        if (const float* g = args->GetChecked<float>(K::kColorG)) target.g = *g;
        if (const float* b = args->GetChecked<float>(K::kColorB)) target.b = *b;
        if (const float* a = args->GetChecked<float>(K::kColorA)) target.a = *a;
    }
    // Worked out once, so the four channels move with the same smoothing time.
    const float time = SmoothingTime(*args);
    const Color next(Damp(current.r, target.r, time), Damp(current.g, target.g, time),
                     Damp(current.b, target.b, time), Damp(current.a, target.a, time));
    if (texture) texture->set_color(next);
    else if (text) text->set_color(next);
    else if (material) material->set_color(next);
    else if (light) light->set_color(next);
}

void CTweenEngine::ColorFollow(GameObject* object, Color color, float duration) {
    ColorFollow(object, MakeArgs(K::kColor, color, K::kDuration, duration));
}

void CTweenEngine::FadeFollow(GameObject* object, TweenArgsRef args) {
    // Checked here because the table is read before ColorFollow gets to normalise it.
    if (!args) throw engine::NullReferenceError("Tween: the argument table is missing");
    const ::TweenValue* alpha = args->Find(K::kAlpha);
    if (!alpha) throw engine::NullReferenceError("Tween: a fade follow needs an alpha");
    // The alpha is stored as a colour channel in the caller's own table, so the entry remains
    // there after the call. If the table also holds a whole colour, ColorFollow uses that instead.
    args->SetValue(K::kColorA, *alpha);
    ColorFollow(object, std::move(args));
}

void CTweenEngine::FadeFollow(GameObject* object, float alpha, float duration) {
    FadeFollow(object, MakeArgs(K::kAlpha, alpha, K::kDuration, duration));
}

void CTweenEngine::AudioFollow(GameObject* object, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireObject(object);
    engine::AudioSource* source = nullptr;
    // A source named in the table is final: if that reference is empty, the object's own source is
    // not tried and the error below is reported.
    if (const auto* s = args->GetChecked<Ref<engine::AudioSource>>(K::kSource)) source = s->get();
    else source = object->GetComponent<engine::AudioSource>();
    // A missing source is logged and the call ends, unlike a missing object, which throws.
    if (!source) {
        CScreenLogger::ConsoleError(kErrFollowNoAudioSource);
        return;
    }
    const Vector2 current(source->volume(), source->pitch());
    // A volume or pitch that is not given stays at its current value.
    Vector2 target = current;
    if (const float* volume = args->GetChecked<float>(K::kVolume)) target.x = *volume;
    if (const float* pitch = args->GetChecked<float>(K::kPitch)) target.y = *pitch;
    const float time = SmoothingTime(*args);
    source->set_volume(DampAngle(current.x, target.x, time));
    source->set_pitch(DampAngle(current.y, target.y, time));
}

void CTweenEngine::AudioFollow(GameObject* object, float volume, float pitch, float duration) {
    AudioFollow(object, MakeArgs(K::kVolume, volume, K::kPitch, pitch, K::kDuration, duration));
}

void CTweenEngine::RotateFollow(GameObject* object, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireObject(object);
    Transform* t = object->transform();
    // World angles, kept apart from the current ones below, which may be local. They are needed
    // only to put the transform back for a rigidbody.
    const Vector3 before = t->eulerAngles();
    const bool* localArg = args->GetChecked<bool>(K::kIsLocal);
    const bool local = localArg ? *localArg : CTweenDefaults::localSpace;
    const Vector3 current = local ? t->localEulerAngles() : t->eulerAngles();
    Vector3 target;
    if (const ::TweenValue* r = args->Find(K::kRotation)) {
        if (const auto* tr = std::get_if<Ref<Transform>>(r)) target = (*tr)->eulerAngles();
        else if (const auto* v = std::get_if<Vector3>(r)) target = *v;
    }
    const Vector3 next = DampAngles(current, target, SmoothingTime(*args));
    if (local) t->set_localEulerAngles(next);
    else t->set_eulerAngles(next);
    // The same handover as in EndPhysicsStep, but the presence of a body is enough here. The new
    // angles are read in world terms, the transform goes back, and the body is asked to make the
    // turn.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        const Vector3 after = t->eulerAngles();
        t->set_eulerAngles(before);
        body->MoveRotation(Quaternion::Euler(after));
    }
}

void CTweenEngine::RotateFollow(GameObject* object, Vector3 angles, float duration) {
    RotateFollow(object, MakeArgs(K::kRotation, angles, K::kDuration, duration));
}

void CTweenEngine::ScaleFollow(GameObject* object, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireObject(object);
    Transform* t = object->transform();
    const Vector3 current = t->localScale();
    Vector3 target = current;
    // A scale entry takes precedence over single axes and may be a vector or another transform,
    // whose local scale is copied as the target. Without it, axes that are not given keep their
    // current size.
    if (const ::TweenValue* s = args->Find(K::kScale)) {
        if (const auto* tr = std::get_if<Ref<Transform>>(s)) target = (*tr)->localScale();
        else if (const auto* v = std::get_if<Vector3>(s)) target = *v;
    } else {
        if (const float* x = args->GetChecked<float>(K::kX)) target.x = *x;
        if (const float* y = args->GetChecked<float>(K::kY)) target.y = *y;
        if (const float* z = args->GetChecked<float>(K::kZ)) target.z = *z;
    }
    t->set_localScale(DampVector(current, target, SmoothingTime(*args)));
}

void CTweenEngine::ScaleFollow(GameObject* object, Vector3 scale, float duration) {
    ScaleFollow(object, MakeArgs(K::kScale, scale, K::kDuration, duration));
}

void CTweenEngine::MoveFollow(GameObject* object, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireObject(object);
    Transform* t = object->transform();
    // The world position is kept for the rigidbody step at the end, even when the follow itself
    // works in local space.
    const Vector3 before = t->position();
    const bool* localArg = args->GetChecked<bool>(K::kIsLocal);
    const bool local = localArg ? *localArg : CTweenDefaults::localSpace;
    const Vector3 current = local ? t->localPosition() : t->position();
    Vector3 target = current;
    // With a position entry the single axes are not read. Without one, giving only x moves the
    // object along x and leaves y and z alone.
    if (const ::TweenValue* p = args->Find(K::kPosition)) {
        if (const auto* tr = std::get_if<Ref<Transform>>(p)) target = (*tr)->position();
        else if (const auto* v = std::get_if<Vector3>(p)) target = *v;
    } else {
        if (const float* x = args->GetChecked<float>(K::kX)) target.x = *x;
        if (const float* y = args->GetChecked<float>(K::kY)) target.y = *y;
        if (const float* z = args->GetChecked<float>(K::kZ)) target.z = *z;
    }
    const Vector3 next = DampVector(current, target, SmoothingTime(*args));
    const bool* face = args->GetChecked<bool>(K::kFaceAlongPath);
    // Facing along the path replaces any look target in the table with the point this step is
    // about to reach.
    if (face && *face) args->Set(K::kLookTarget, next);
    // Must come before the position is written. Once the object stands on the point it should
    // face, there is no direction left to look in.
    if (args->Contains(K::kLookTarget)) LookStep(object, *args);
    if (local) t->set_localPosition(next);
    else t->set_position(next);
    // With a body present, the transform returns to its old place and the body is asked to move to
    // the new world position.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        const Vector3 after = t->position();
        t->set_position(before);
        body->MovePosition(after);
    }
}

void CTweenEngine::MoveFollow(GameObject* object, Vector3 position, float duration) {
    MoveFollow(object, MakeArgs(K::kPosition, position, K::kDuration, duration));
}

void CTweenEngine::LookFollow(GameObject* object, TweenArgsRef args) {
    // The object is not checked here because LookStep does that itself.
    args = NormalizeArgs(args);
    LookStep(object, *args);
}

// Shared by LookFollow and MoveFollow, which both normalise the table before passing it on. It
// turns the object one smoothed step and leaves its position alone.
void CTweenEngine::LookStep(GameObject* object, const CTweenArgs& table) {
    RequireObject(object);
    const CTweenArgs* args = &table;
    float time = CTweenDefaults::followTime;
    // A turn time takes precedence. Otherwise the turn gets 0.15 of the duration, so a duration of
    // 2 gives 0.3 before the follow scale, and the object turns faster than it moves.
    if (const float* turn = args->GetChecked<float>(K::kTurnTime)) time = *turn * CTweenDefaults::followTimeScale;
    else if (const float* d = args->GetChecked<float>(K::kDuration))
        time = *d * 0.15f * CTweenDefaults::followTimeScale;

    Transform* t = object->transform();
    const Vector3 current = t->eulerAngles();
    const ::TweenValue* target = args->Find(K::kLookTarget);
    // Only LookFollow can end up here, as MoveFollow calls only when a target is present. The
    // object keeps its rotation.
    if (!target) {
        CScreenLogger::ConsoleError(kErrFollowNoLookTarget);
        return;
    }
    const ::TweenValue* upValue = args->Find(K::kUpVector);
    const Vector3* upArg = upValue ? std::get_if<Vector3>(upValue) : nullptr;
    // An up vector of another type is an error rather than a reason to use the default.
    if (upValue && !upArg) CTweenArgs::ThrowInvalidCast(K::kUpVector);
    const Vector3 up = upArg ? *upArg : CTweenDefaults::up;
    // Turns the object fully toward the target just to learn the angles; the rotation is put back
    // a few lines below. A target of any other type turns nothing, so the facing equals the
    // current angles and the step has no distance to cover.
    if (const auto* tr = std::get_if<Ref<Transform>>(target)) t->LookAt((*tr).operator->(), up);
    else if (const auto* p = std::get_if<Vector3>(target)) t->LookAt(*p, up);
    const Vector3 facing = t->eulerAngles();
    // Without this the object would snap to the target for anything that reads it before the
    // smoothed angles are written.
    t->set_eulerAngles(current);

    t->set_eulerAngles(DampAngles(current, facing, time));
    // Limiting to one axis puts the other two back to their angles from before the step. For the y
    // axis, x and z are restored and only y keeps the turn. Text that names none of the three
    // leaves the full turn in place.
    if (const std::string* axis = args->GetChecked<std::string>(K::kLookAxis)) {
        Vector3 limited = t->eulerAngles();
        if (*axis == K::kX) limited.y = current.y, limited.z = current.z;
        else if (*axis == K::kY) limited.x = current.x, limited.z = current.z;
        else if (*axis == K::kZ) limited.x = current.x, limited.y = current.y;
        t->set_eulerAngles(limited);
    }
}

void CTweenEngine::LookFollow(GameObject* object, Vector3 point, float duration) {
    LookFollow(object, MakeArgs(K::kLookTarget, point, K::kDuration, duration));
}

// Covers a share of the remaining distance, so steps shrink as the target nears. From 0 toward 10
// at speed 2, a frame of 0.1 seconds gives 2, and the next gives 3.6. The result stays short of
// the target as long as speed times frame time is below 1.
float CTweenEngine::StepFloatToward(float current, float target, float speed) {
    return current + (target - current) * speed * engine::Time::deltaTime();
}

Vector2 CTweenEngine::StepVector2Toward(Vector2 current, Vector2 target, float speed) {
    // One factor for both components keeps the step on the straight line to the target, unlike the
    // separate smoothing of DampVector.
    const float k = speed * engine::Time::deltaTime();
    return Vector2(current.x + (target.x - current.x) * k, current.y + (target.y - current.y) * k);
}

Vector3 CTweenEngine::StepVector3Toward(Vector3 current, Vector3 target, float speed) {
    const float k = speed * engine::Time::deltaTime();
    return Vector3(current.x + (target.x - current.x) * k, current.y + (target.y - current.y) * k,
                   current.z + (target.z - current.z) * k);
}

// Position and size shrink their distance by the same share, so the rectangle approaches the
// target evenly.
engine::Rect CTweenEngine::StepRectToward(engine::Rect current, engine::Rect target, float speed) {
    const float k = speed * engine::Time::deltaTime();
    return engine::Rect(current.x + (target.x - current.x) * k, current.y + (target.y - current.y) * k,
                        current.width + (target.width - current.width) * k,
                        current.height + (target.height - current.height) * k);
}
