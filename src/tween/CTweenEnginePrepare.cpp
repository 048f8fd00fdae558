// Start and end values of each kind, fixed once when a tween begins to run.

#include <cmath>

#include "core/CScreenLogger.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using K = CTweenArgs;

namespace {

// The end of the absolute rule: a copy of the start with the vector argument
// (read through `fromTransform` when it is a transform) or the axis arguments.
template <class FromTransform>
Vector3 AbsoluteEnd(const CTweenArgs& args, std::string_view vectorKey, const Vector3& start,
                    FromTransform fromTransform) {
    // Axes that get no argument keep the start value: a start of (1, 2, 3) with only y = 5 gives
    // (1, 5, 3).
    Vector3 end = start;
    // The vector key wins over the axis arguments. Once it is found the function returns, so x, y
    // and z are not looked at even if they are in the table too.
    if (const ::TweenValue* v = args.Find(vectorKey)) {
        // The target transform is read once, here. If it moves later, the end computed from it
        // does not follow.
        if (const auto* t = std::get_if<Ref<Transform>>(v)) end = fromTransform(**t);
        else if (const auto* p = std::get_if<Vector3>(v)) end = *p;
        return end;
    }
    if (const float* x = args.GetChecked<float>(K::kX)) end.x = *x;
    if (const float* y = args.GetChecked<float>(K::kY)) end.y = *y;
    if (const float* z = args.GetChecked<float>(K::kZ)) end.z = *z;
    return end;
}

// The end of the relative rule: each axis of the start changed by `op`.
template <class Op>
Vector3 RelativeEnd(const CTweenArgs& args, const Vector3& start, Op op) {
    // An axis without an argument is left out of `op` altogether, so a missing factor leaves a
    // scale unchanged instead of multiplying it by zero.
    Vector3 end = start;
    // A whole vector amount takes the place of the single axes, as in the absolute rule. `op` gets
    // the start first and the argument second.
    if (const Vector3* amount = args.GetChecked<Vector3>(K::kAmount)) {
        end.x = op(start.x, amount->x);
        end.y = op(start.y, amount->y);
        end.z = op(start.z, amount->z);
        return end;
    }
    if (const float* x = args.GetChecked<float>(K::kX)) end.x = op(start.x, *x);
    if (const float* y = args.GetChecked<float>(K::kY)) end.y = op(start.y, *y);
    if (const float* z = args.GetChecked<float>(K::kZ)) end.z = op(start.z, *z);
    return end;
}

// The amount rule of shakes and punches.
Vector3 AmountOf(const CTweenArgs& args) {
    // Unlike the two rules above, this one has no start value to fall back on: the result is the
    // strength of the motion, not a place to end at.
    Vector3 amount;
    if (const Vector3* a = args.GetChecked<Vector3>(K::kAmount)) return *a;
    if (const float* x = args.GetChecked<float>(K::kX)) amount.x = *x;
    if (const float* y = args.GetChecked<float>(K::kY)) amount.y = *y;
    if (const float* z = args.GetChecked<float>(K::kZ)) amount.z = *z;
    return amount;
}

// A named function so that the move, scale and rotate kinds can pass the same `op` to RelativeEnd.
float Add(float a, float b) { return a + b; }

// For arguments that have no usable default. It throws when the key is absent, so callers can copy
// the result without a null check; the message carries the key.
template <class T>
const T& Required(const CTweenArgs& args, std::string_view key) {
    const T* v = args.GetChecked<T>(key);
    if (!v) throw engine::NullReferenceError("Tween: the argument '" + std::string(key) + "' is missing");
    return *v;
}

}  // namespace

// Turns a speed into a duration, and then replaces the duration that was there. Callers pass the
// distance between start and end, so both must be final before the call. A distance of 10 at speed
// 4 gives 2.5.
void CTweenEngine::ApplySpeed(float distance) {
    // A speed of zero or less would give no finite duration: it counts as absent.
    const float* speed = args->GetChecked<float>(K::kSpeed);
    if (speed && *speed > 0.0f) duration = distance / *speed;
}

// Picks a pair from kind and variant: one method that fills the start and end slots, and the apply
// method that reads the same slots. The slot layout is a contract between the two, so change them
// together.
void CTweenEngine::PrepareValues() {
    // Cleared first, so that a return or an exception below cannot leave the function of an
    // earlier run in place.
    applyFunction = nullptr;
    if (!args) return;
    const std::string& v = variant;
    // Held in a local until the prepare method has returned. If that method throws, applyFunction
    // stays null and no half-filled slots are tied to an apply method.
    TweenApplyFunction bound = nullptr;
    if (kind == kKindValue) {
        // The comma runs the prepare method before the assignment, and both belong to the one
        // `if`. Splitting them into two statements needs braces.
        if (v == kVariantFloat) PrepareFloatValues(), bound = &CTweenEngine::ApplyFloatValue;
        else if (v == kVariantVector2) PrepareVector2Values(), bound = &CTweenEngine::ApplyVector2Value;
        else if (v == kVariantVector3) PrepareVector3Values(), bound = &CTweenEngine::ApplyVector3Value;
        else if (v == kVariantColor) PrepareValueColorValues(), bound = &CTweenEngine::ApplyColorValue;
        else if (v == kVariantRect) PrepareRectValues(), bound = &CTweenEngine::ApplyRectValue;
    } else if (kind == kKindColor) {
        // A variant that no branch names leaves `bound` null, here and in the other kinds.
        if (v == kVariantTo) PrepareColorValues(), bound = &CTweenEngine::ApplyColor;
    } else if (kind == kKindAudio) {
        if (v == kVariantTo) PrepareAudioValues(), bound = &CTweenEngine::ApplyAudio;
    } else if (kind == kKindSound) {
        // Sound is the one kind that does not look at the variant.
        PrepareSoundValues(), bound = &CTweenEngine::ApplySound;
    } else if (kind == kKindMove) {
        if (v == kVariantTo) {
            // A path takes precedence: when the table holds both a path and a position, the
            // position is not used for the move.
            if (args->Contains(K::kPath)) PreparePathValues(), bound = &CTweenEngine::ApplyMoveOnPath;
            else PrepareMoveToValues(), bound = &CTweenEngine::ApplyMoveTo;
        } else if (v == kVariantAdd || v == kVariantBy) {
            PrepareMoveAddValues(), bound = &CTweenEngine::ApplyMoveBy;
        }
    } else if (kind == kKindScale) {
        // The three variants differ only in how the end is worked out. Each stores an absolute
        // start and end, so one apply method serves them all.
        if (v == kVariantTo) PrepareScaleToValues(), bound = &CTweenEngine::ApplyScale;
        else if (v == kVariantBy) PrepareScaleByValues(), bound = &CTweenEngine::ApplyScale;
        else if (v == kVariantAdd) PrepareScaleAddValues(), bound = &CTweenEngine::ApplyScale;
    } else if (kind == kKindRotate) {
        // Add and by share an apply method that differs from the one for to, and their prepare
        // methods fill four slots instead of three.
        if (v == kVariantTo) PrepareRotateToValues(), bound = &CTweenEngine::ApplyRotateTo;
        else if (v == kVariantAdd) PrepareRotateAddValues(), bound = &CTweenEngine::ApplyRotateBy;
        else if (v == kVariantBy) PrepareRotateByValues(), bound = &CTweenEngine::ApplyRotateBy;
    } else if (kind == kKindShake) {
        if (v == kVariantPosition) PrepareShakePositionValues(), bound = &CTweenEngine::ApplyShakePosition;
        else if (v == kVariantScale) PrepareShakeScaleValues(), bound = &CTweenEngine::ApplyShakeScale;
        else if (v == kVariantRotation) PrepareShakeRotationValues(), bound = &CTweenEngine::ApplyShakeRotation;
    } else if (kind == kKindPunch) {
        if (v == kVariantPosition) PreparePunchPositionValues(), bound = &CTweenEngine::ApplyPunchPosition;
        else if (v == kVariantRotation) PreparePunchRotationValues(), bound = &CTweenEngine::ApplyPunchRotation;
        else if (v == kVariantScale) PreparePunchScaleValues(), bound = &CTweenEngine::ApplyPunchScale;
    } else if (kind == kKindLook) {
        if (v == kVariantTo) PrepareLookValues(), bound = &CTweenEngine::ApplyLook;
    }
    applyFunction = bound;
}

// ----- value kind

void CTweenEngine::PrepareFloatValues() {
    // The layout used by the value kinds: slot 0 is the start, slot 1 the end, and the third slot
    // is only given room here.
    floatValues.assign(3, 0.0f);
    floatValues[0] = Required<float>(*args, K::kFrom);
    floatValues[1] = Required<float>(*args, K::kTo);
    // The absolute value makes the distance independent of direction: going from 5 to 2 counts as
    // 3, just like 2 to 5.
    ApplySpeed(std::fabs(floatValues[0] - floatValues[1]));
}

void CTweenEngine::PrepareVector2Values() {
    vector2Values.assign(3, Vector2{});
    vector2Values[0] = Required<Vector2>(*args, K::kFrom);
    vector2Values[1] = Required<Vector2>(*args, K::kTo);
    // Both points are lifted to z = 0 so that the three-dimensional distance can be used; the zero
    // difference in z adds nothing.
    ApplySpeed(Vector3::Distance(Vector3(vector2Values[0].x, vector2Values[0].y, 0.0f),
                                 Vector3(vector2Values[1].x, vector2Values[1].y, 0.0f)));
}

void CTweenEngine::PrepareVector3Values() {
    vector3Values.assign(3, Vector3{});
    vector3Values[0] = Required<Vector3>(*args, K::kFrom);
    vector3Values[1] = Required<Vector3>(*args, K::kTo);
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareValueColorValues() {
    // Colours are kept in rows of three, with the start in entry 0 and the end in entry 1. One row
    // is enough here; the colour kind may need more. ApplySpeed is not called, so a speed argument
    // does not change the duration.
    colorValues.assign(1, {});
    colorValues[0][0] = Required<Color>(*args, K::kFrom);
    colorValues[0][1] = Required<Color>(*args, K::kTo);
}

void CTweenEngine::PrepareRectValues() {
    // As with colours, no distance is measured between rectangles, so the duration stays as it was
    // set.
    rectValues.assign(3, engine::Rect{});
    rectValues[0] = Required<engine::Rect>(*args, K::kFrom);
    rectValues[1] = Required<engine::Rect>(*args, K::kTo);
}

// ----- colour kind

void CTweenEngine::PrepareColorValues() {
    engine::GameObject* go = gameObject();
    // Rows are appended below, so those of an earlier run must go first.
    colorValues.clear();
    // The first component found decides, in the order GUITexture, GUIText, Renderer, Light. A
    // renderer gives one row for each material, in the order of its list; the others give one row.
    if (auto* texture = go->GetComponent<engine::GUITexture>()) {
        colorValues.push_back({texture->color(), {}, {}});
    } else if (auto* text = go->GetComponent<engine::GUIText>()) {
        colorValues.push_back({text->color(), {}, {}});
    } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
        // The renderer's own material copies are made here, once, so the
        // steps write them in place.
        for (engine::Material* m : renderer->materials())
            colorValues.push_back({m->GetColor(ColorPropertyName(colorProperty)), {}, {}});
    } else if (auto* light = go->GetComponent<engine::Light>()) {
        colorValues.push_back({light->color(), {}, {}});
    } else {
        // With nothing to read a colour from, a transparent black row still gives the end value
        // below a place to go.
        colorValues.push_back({Color(0, 0, 0, 0), {}, {}});
    }

    const Color* color = args->GetChecked<Color>(K::kColor);
    const float* r = args->GetChecked<float>(K::kColorR);
    const float* g = args->GetChecked<float>(K::kColorG);
    const float* b = args->GetChecked<float>(K::kColorB);
    const float* a = args->GetChecked<float>(K::kColorA);
    const float* amount = args->GetChecked<float>(K::kAmount);
    // alpha is read only when amount is absent, so amount wins if both are given.
    const float* alpha = amount ? nullptr : args->GetChecked<float>(K::kAlpha);
    for (auto& row : colorValues) {
        // The end begins as the row's own start, so channels without an argument do not change.
        // With several materials each row keeps its own values for them.
        row[1] = row[0];
        // A whole colour replaces all four channels and makes the single channel arguments count
        // for nothing.
        if (color) {
            row[1] = *color;
        } else {
            if (r) row[1].r = *r;
            if (g) row[1].g = *g;
            if (b) row[1].b = *b;
            if (a) row[1].a = *a;
        }
        // Opacity comes last and so overrides the alpha of either form above: an opaque red with
        // amount 0.25 ends as red with alpha 0.25.
        if (amount) row[1].a = *amount;
        else if (alpha) row[1].a = *alpha;
    }
}

// ----- audio and sound kinds

void CTweenEngine::PrepareAudioValues() {
    // An explicit source goes before the one on the object itself.
    if (const auto* source = args->GetChecked<Ref<engine::AudioSource>>(K::kSource)) audioSource = *source;
    else audioSource = gameObject()->GetComponent<engine::AudioSource>();
    // The exception leaves PrepareValues before it binds an apply method, so no step can run with
    // a null source.
    if (!audioSource) {
        CScreenLogger::ConsoleError(kErrNoAudioSource);
        Release();
        throw engine::NullReferenceError(std::string(kErrNoAudioSource));
    }
    // Volume travels in x and pitch in y. All slots begin with the current values, so an argument
    // that is left out does not change: volume 0.8 and pitch 1 with only volume = 0 end at (0, 1).
    vector2Values.assign(3, Vector2(audioSource->volume(), audioSource->pitch()));
    if (const float* volume = args->GetChecked<float>(K::kVolume)) vector2Values[1].x = *volume;
    if (const float* pitch = args->GetChecked<float>(K::kPitch)) vector2Values[1].y = *pitch;
}

void CTweenEngine::PrepareSoundValues() {
    if (const auto* source = args->GetChecked<Ref<engine::AudioSource>>(K::kSource)) audioSource = *source;
    else audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!audioSource) {
        // Unlike the audio kind, a missing source is no error here: one is added to the object.
        // Automatic play is switched off so that the new source does not start by itself.
        audioSource = gameObject()->AddComponent<engine::AudioSource>();
        audioSource->set_playOnAwake(false);
    }
    soundClip_ = Required<std::shared_ptr<engine::AudioClip>>(*args, K::kClip);
    // Required only proves that the key is there with the right type. The shared pointer in it can
    // still be null, and length() is called on it below.
    if (!soundClip_) throw engine::NullReferenceError("Tween: the clip argument holds no clip");
    audioSource->set_clip(soundClip_);
    // Pitch and volume are written to the source at once, not stored as a start and an end. Pitch
    // has to be set before it is read back for the duration.
    if (const float* pitch = args->GetChecked<float>(K::kPitch)) audioSource->set_pitch(*pitch);
    if (const float* volume = args->GetChecked<float>(K::kVolume)) audioSource->set_volume(*volume);
    // A still source (pitch 0) keeps the tween's own duration; one played
    // backwards lasts as long as one played forwards.
    const float pitch = audioSource->pitch();
    // A clip of 3 seconds at pitch 1.5 or -1.5 lasts 2 seconds. This replaces a duration given by
    // the caller.
    if (pitch != 0.0f) duration = soundClip_->length() / std::fabs(pitch);
}

// ----- move kind

void CTweenEngine::PrepareMoveToValues() {
    Transform* t = transform();
    // The start is taken in the space the tween works in, so a vector or axis argument is
    // understood in that same space.
    const Vector3 start = localSpace ? t->localPosition() : t->position();
    vector3Values.assign(3, start);
    vector3Values[1] = AbsoluteEnd(*args, K::kPosition, start, [](const Transform& p) { return p.position(); });
    const bool* face = args->GetChecked<bool>(K::kFaceAlongPath);
    // Facing along the way means looking at the end point, so the end must be known before it goes
    // into the table as the look target.
    if (face && *face) args->Set(K::kLookTarget, vector3Values[1]);
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareMoveAddValues() {
    Transform* t = transform();
    // The relative move reads the world position and does not look at localSpace.
    const Vector3 start = t->position();
    // Five slots, all filled with the start position; those that must differ are overwritten
    // below.
    vector3Values.assign(5, start);
    // The rotation at the start is kept in slot 4, next to the positions.
    vector3Values[4] = t->eulerAngles();
    vector3Values[1] = RelativeEnd(*args, start, Add);
    // Slot 2 must begin at zero, but assign has just filled it with the start position.
    vector3Values[2] = Vector3{};
    const bool* face = args->GetChecked<bool>(K::kFaceAlongPath);
    if (face && *face) args->Set(K::kLookTarget, vector3Values[1]);
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PreparePathValues() {
    // The nodes are read where the table holds them; the positions of a
    // path of transforms go to kept storage.
    thread_local std::vector<Vector3> transformNodes;
    const std::vector<Vector3>* nodes = nullptr;
    const ::TweenValue* value = args->Find(K::kPath);
    // The variant decides how the nodes are reached. An array of points is used where it lies,
    // without a copy, so the table must keep it alive until the nodes are copied below.
    if (const auto* points = std::get_if<TweenVector3Array>(value)) {
        if (!*points) throw engine::NullReferenceError("Tween: the path argument holds no nodes");
        nodes = points->get();
    } else if (const auto* transforms = std::get_if<TweenTransformArray>(value)) {
        if (!*transforms) throw engine::NullReferenceError("Tween: the path argument holds no nodes");
        // The storage is shared by all calls on this thread, so the nodes of an earlier path must
        // be removed first.
        transformNodes.clear();
        for (const Ref<Transform>& node : **transforms) transformNodes.push_back(node->position());
        nodes = &transformNodes;
    } else {
        // This call has to leave the method by an exception: `nodes` is still null and is
        // dereferenced next.
        CTweenArgs::ThrowInvalidCast(K::kPath);
    }
    const std::vector<Vector3>& path = *nodes;
    if (path.size() == 1) {
        CScreenLogger::ConsoleError(kErrSingleNodePath);
        Release();
    }

    const Vector3 here = transform()->position();
    const bool* approach = args->GetChecked<bool>(K::kApproachPath);
    // The current position becomes the first point unless the object already stands on the first
    // node or the caller has turned the approach off. Without the argument the approach is on.
    const bool prepend = (here - engine::At(path, 0, "path node")).sqrMagnitude() >= Vector3::kEqualSqrDistance &&
                         (!approach || *approach);
    // Two extra slots hold the control points before and after the path, and one more holds the
    // current position. Three nodes with an approach give six slots: 0 and 5 for control, 1 for
    // the position, 2 to 4 for the nodes.
    const std::size_t n = path.size() + (prepend ? 3 : 2);
    vector3Values.assign(n, Vector3{});
    std::size_t slot = 1;
    if (prepend) vector3Values[slot++] = here;
    for (const Vector3& node : path) vector3Values[slot++] = node;

    auto& c = vector3Values;
    const auto last = static_cast<std::ptrdiff_t>(n) - 1;
    // Each control point mirrors the second point through the first, which continues the path in a
    // straight line: points at x = 0 and x = 2 put the control point at x = -2.
    engine::At(c, 0) = engine::At(c, 1) + (engine::At(c, 1) - engine::At(c, 2));
    engine::At(c, last) = engine::At(c, last - 1) + (engine::At(c, last - 1) - engine::At(c, last - 2));
    // When the first and last points coincide the path is a loop, and the control points are taken
    // from across the seam so that the curve passes through it smoothly. For A, B, C, A the outer
    // slots become C and B. This must come after the mirrored values, which it replaces.
    if ((engine::At(c, 1) - engine::At(c, last - 1)).sqrMagnitude() < Vector3::kEqualSqrDistance) {
        c[0] = engine::At(c, last - 2);
        c[static_cast<std::size_t>(last)] = engine::At(c, 2);
    }
    // The curve keeps its copy in storage it already has, or in spare storage.
    if (pathSpline) {
        pathSpline->points.assign(vector3Values.begin(), vector3Values.end());
    } else {
        std::vector<Vector3> curve;
        TakeSparePoints(curve);
        curve.assign(vector3Values.begin(), vector3Values.end());
        pathSpline.emplace(std::move(curve));
    }
    // The speed applies to the length along the path, not to the straight line between its ends.
    ApplySpeed(CTweenPaths::MeasurePath(vector3Values));
}

// ----- scale kind

void CTweenEngine::PrepareScaleToValues() {
    const Vector3 start = transform()->localScale();
    vector3Values.assign(3, start);
    // The scale kind works on local scale throughout, for a target transform too.
    vector3Values[1] = AbsoluteEnd(*args, K::kScale, start, [](const Transform& p) { return p.localScale(); });
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareScaleByValues() {
    const Vector3 start = transform()->localScale();
    vector3Values.assign(3, start);
    // Here the amount is a factor: (1, 2, 1) by (2, 2, 2) gives (2, 4, 2).
    vector3Values[1] = RelativeEnd(*args, start, [](float a, float b) { return a * b; });
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareScaleAddValues() {
    const Vector3 start = transform()->localScale();
    vector3Values.assign(3, start);
    vector3Values[1] = RelativeEnd(*args, start, Add);
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

// ----- rotate kind

void CTweenEngine::PrepareRotateToValues() {
    Transform* t = transform();
    const Vector3 start = localSpace ? t->localEulerAngles() : t->eulerAngles();
    vector3Values.assign(3, start);
    Vector3 end = AbsoluteEnd(*args, K::kRotation, start, [](const Transform& p) { return p.eulerAngles(); });
    // Moves each end angle to the equivalent one nearest the start. From 350 to 10 the end becomes
    // 370, so the turn is 20 degrees forward instead of 340 back, and the distance below measures
    // that short turn.
    end.x = ShortestAngleLerp(start.x, end.x, 1.0f);
    end.y = ShortestAngleLerp(start.y, end.y, 1.0f);
    end.z = ShortestAngleLerp(start.z, end.z, 1.0f);
    vector3Values[1] = end;
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareRotateAddValues() {
    const Vector3 start = transform()->eulerAngles();
    vector3Values.assign(4, start);
    // The end is deliberately not passed through ShortestAngleLerp: adding 720 has to stay two
    // full turns.
    vector3Values[1] = RelativeEnd(*args, start, Add);
    vector3Values[2] = Vector3{};
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

void CTweenEngine::PrepareRotateByValues() {
    const Vector3 start = transform()->eulerAngles();
    vector3Values.assign(4, start);
    // The argument counts full turns, so 0.25 adds 90 degrees.
    vector3Values[1] = RelativeEnd(*args, start, [](float a, float turns) { return a + 360.0f * turns; });
    vector3Values[2] = Vector3{};
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

// ----- shake and punch kinds

void CTweenEngine::PrepareShakePositionValues() {
    Transform* t = transform();
    vector3Values.assign(4, Vector3{});
    vector3Values[0] = t->position();
    // Slot 1 holds the strength, not an end value. There is no distance to measure, so the shake
    // and punch kinds keep their duration whatever the speed argument says.
    vector3Values[1] = AmountOf(*args);
    vector3Values[3] = t->eulerAngles();
}

void CTweenEngine::PrepareShakeScaleValues() {
    vector3Values.assign(3, Vector3{});
    vector3Values[0] = transform()->localScale();
    vector3Values[1] = AmountOf(*args);
}

void CTweenEngine::PrepareShakeRotationValues() {
    vector3Values.assign(3, Vector3{});
    vector3Values[0] = transform()->eulerAngles();
    vector3Values[1] = AmountOf(*args);
}

void CTweenEngine::PreparePunchPositionValues() {
    Transform* t = transform();
    vector3Values.assign(5, Vector3{});
    vector3Values[0] = t->position();
    vector3Values[1] = AmountOf(*args);
    // The punch keeps the starting rotation in slot 4, the position shake in slot 3. Each index
    // has to match its own apply method.
    vector3Values[4] = t->eulerAngles();
}

void CTweenEngine::PreparePunchRotationValues() {
    vector3Values.assign(4, Vector3{});
    vector3Values[0] = transform()->eulerAngles();
    vector3Values[1] = AmountOf(*args);
}

void CTweenEngine::PreparePunchScaleValues() {
    vector3Values.assign(3, Vector3{});
    vector3Values[0] = transform()->localScale();
    vector3Values[1] = AmountOf(*args);
}

// ----- look kind

void CTweenEngine::PrepareLookValues() {
    Transform* t = transform();
    // Must be saved before LookAt below, which turns the real transform.
    const Vector3 start = t->eulerAngles();
    vector3Values.assign(3, start);
    const ::TweenValue* target = args->Find(K::kLookTarget);
    if (!target) {
        CScreenLogger::ConsoleError(kErrNoLookTarget);
        Release();
    }
    const Vector3* upArg = args->GetChecked<Vector3>(K::kUpVector);
    const Vector3 up = upArg ? *upArg : CTweenDefaults::up;
    Vector3 end = start;
    if (target) {
        // The end rotation is found by turning the object to the target, reading its angles and
        // putting the old ones back. The restore must follow the read, or the end would equal the
        // start.
        if (const auto* tr = std::get_if<Ref<Transform>>(target)) t->LookAt((*tr).operator->(), up);
        else if (const auto* p = std::get_if<Vector3>(target)) t->LookAt(*p, up);
        end = t->eulerAngles();
        t->set_eulerAngles(start);
    }
    // Limits the turn to one axis by resetting the other two to the start. Other text leaves all
    // three free.
    if (const std::string* axis = args->Get<std::string>(K::kLookAxis)) {
        if (*axis == K::kX) end.y = start.y, end.z = start.z;
        else if (*axis == K::kY) end.x = start.x, end.z = start.z;
        else if (*axis == K::kZ) end.x = start.x, end.y = start.y;
    }
    end.x = ShortestAngleLerp(start.x, end.x, 1.0f);
    end.y = ShortestAngleLerp(start.y, end.y, 1.0f);
    end.z = ShortestAngleLerp(start.z, end.z, 1.0f);
    vector3Values[1] = end;
    ApplySpeed(Vector3::Distance(vector3Values[0], vector3Values[1]));
}

// Interpolates along the shorter way round and may return angles below 0 or above 360. From 10 to
// 350 the difference is 340, so at t = 1 the result is 10 - 20 = -10. A difference of exactly 180
// either way is taken as it stands. Only one full turn is corrected, which is enough for
// differences up to 540 degrees.
float CTweenEngine::ShortestAngleLerp(float start, float end, float t) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * t;
    if (d > 180.0f) return start - (360.0f - end + start) * t;
    return start + d * t;
}
