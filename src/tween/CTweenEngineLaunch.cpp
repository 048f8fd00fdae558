// Argument tables and launching: every table form normalises its table,
// puts what its kind needs and attaches a new tween component to the target.

#include <cctype>
#include <cmath>

#include "core/CScreenLogger.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/gui/GUIText.h"
#include "engine/gui/GUITexture.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "tween/CTweenEngine.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using K = CTweenArgs;

namespace {

// Twenty-six small letters, 26 capitals and the nine digits 0 to 8 make up the 61 characters.
constexpr std::string_view kIdAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
// Ties the length to the bounds MakeTweenId draws with, so a changed alphabet stops the build
// until both are brought into line.
static_assert(kIdAlphabet.size() == 61);

// Forms that read or change the target before launching call this first. The others leave the
// check to AttachTween, which makes it before filing anything.
void RequireTarget(GameObject* target) {
    if (!target) throw engine::NullReferenceError("Tween: the target object is missing");
}

// Kept apart from Launch for forms that still have entries to write between naming the kind and
// attaching, such as the punch forms.
void PutKind(CTweenArgs& args, std::string_view kind, std::string_view variant) {
    args.Set(K::kKind, kind);
    args.Set(K::kVariant, variant);
}

// Files the kind and variant and starts the tween on the target.
void Launch(GameObject* target, const TweenArgsRef& args, std::string_view kind, std::string_view variant) {
    PutKind(*args, kind, variant);
    CTweenEngine::AttachTween(target, args);
}

// A transform given as the end value stands for its position, rotation and scale.
void TakeTransformValues(CTweenArgs& args, std::string_view key) {
    // Acts only when the entry under the key holds a transform; a vector end value stays as the
    // caller gave it.
    if (const auto* t = args.Get<Ref<Transform>>(key)) {
        // Bound to the transform itself before the writes, because one of them replaces the very
        // entry that t was read from.
        const Transform& tr = **t;
        args.Set(K::kPosition, tr.position());
        // Position and rotation are taken in world space, while the scale is the local one.
        args.Set(K::kRotation, tr.eulerAngles());
        args.Set(K::kScale, tr.localScale());
    }
}

// Without an entry in the table the choice falls to CTweenDefaults::localSpace.
bool LocalArgument(const CTweenArgs& args) {
    const bool* local = args.GetChecked<bool>(K::kIsLocal);
    return local ? *local : CTweenDefaults::localSpace;
}

// The current colour of the first coloured part of an object: a GUI
// texture, a GUI text, a renderer's own material or a light.
Color CurrentColor(GameObject* go) {
    // The first match decides, so on an object with both a GUI texture and a light the light's
    // colour is not looked at.
    if (auto* texture = go->GetComponent<engine::GUITexture>()) return texture->color();
    if (auto* text = go->GetComponent<engine::GUIText>()) return text->color();
    if (auto* renderer = go->GetComponent<engine::Renderer>())
        if (engine::Material* m = renderer->material()) return m->color();
    if (auto* light = go->GetComponent<engine::Light>()) return light->color();
    // An object without a coloured part counts as transparent black, which still gives
    // TweenColorFrom a value to work with.
    return Color(0, 0, 0, 0);
}

// Tries the kinds of part in the same order as CurrentColor, so a colour read from a GUI texture
// is also written back to that texture. An object with no coloured part is left alone.
void WriteCurrentColor(GameObject* go, const Color& color) {
    if (auto* texture = go->GetComponent<engine::GUITexture>()) texture->set_color(color);
    else if (auto* text = go->GetComponent<engine::GUIText>()) text->set_color(color);
    else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
        if (engine::Material* m = renderer->material()) m->set_color(color);
    } else if (auto* light = go->GetComponent<engine::Light>()) light->set_color(color);
}

// Starts colour tweens on every object below `target` (children before
// their parent), each with its own copy of the table marked as a copy.
void TweenChildren(GameObject* target, const TweenArgsRef& args,
                   void (*form)(GameObject*, TweenArgsRef)) {
    const bool* include = args->GetChecked<bool>(K::kIncludeChildren);
    // Only an explicit false stops the walk; a table that does not mention children includes them.
    if (include && !*include) return;
    Transform* t = target->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // The form writes its own entries into the table it launches, so siblings must not share
        // one. The copy is also taken before the parent files its own id and target.
        auto copy = CTweenArgs::MakeCopy(*args);
        copy->Set(K::kChildCopy, true);
        // The form calls TweenChildren again for the child, which is how the walk reaches
        // grandchildren and deeper levels although this loop covers one level.
        form(t->GetChild(i)->gameObject(), copy);
    }
}

// A from form's start value: the vector argument, a transform's value, or
// the current value with single axes replaced.
template <class FromTransform>
Vector3 FromStart(const CTweenArgs& args, std::string_view key, const Vector3& current, FromTransform fromTransform) {
    // An entry under the key shuts out the single axes, even when it is neither a transform nor a
    // vector; in that case the current value is the start.
    if (const ::TweenValue* v = args.Find(key)) {
        if (const auto* t = std::get_if<Ref<Transform>>(v)) return fromTransform(**t);
        if (const auto* p = std::get_if<Vector3>(v)) return *p;
        return current;
    }
    Vector3 start = current;
    // Axes that are not given keep their current value: from (1, 2, 3) with only y = 5 the start
    // is (1, 5, 3). Whole numbers are found here as well, since NormalizeArgs has already made
    // floats of them.
    if (const float* x = args.GetChecked<float>(K::kX)) start.x = *x;
    if (const float* y = args.GetChecked<float>(K::kY)) start.y = *y;
    if (const float* z = args.GetChecked<float>(K::kZ)) start.z = *z;
    return start;
}

// Turns the transform at once to look at the target argument, limited to one
// axis when the look axis names one.
void TurnToLookTarget(Transform* t, const CTweenArgs& args, const Vector3& current) {
    // TweenLookFrom makes sure the entry exists. If it holds neither a transform nor a vector,
    // both get_if tests fail and no LookAt takes place.
    const ::TweenValue* target = args.Find(K::kLookTarget);
    const Vector3* upArg = args.GetChecked<Vector3>(K::kUpVector);
    const Vector3 up = upArg ? *upArg : CTweenDefaults::up;
    if (const auto* tr = std::get_if<Ref<Transform>>(target)) t->LookAt((*tr).operator->(), up);
    else if (const auto* p = std::get_if<Vector3>(target)) t->LookAt(*p, up);
    if (args.Contains(K::kLookAxis)) {
        const std::string* axis = args.GetChecked<std::string>(K::kLookAxis);
        // LookAt may change all three angles, so the two axes not named are put back from the
        // angles held before the turn. With axis y, (10, 20, 30) before and (5, 80, 0) after give
        // (10, 80, 30). An axis text that matches none of the three keeps the full turn.
        Vector3 turned = t->eulerAngles();
        if (axis && *axis == K::kX) turned.y = current.y, turned.z = current.z;
        else if (axis && *axis == K::kY) turned.x = current.x, turned.z = current.z;
        else if (axis && *axis == K::kZ) turned.x = current.x, turned.y = current.y;
        t->set_eulerAngles(turned);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables

TweenArgsRef CTweenEngine::MakeArgsFrom(std::span<const ::TweenValue> values) {
    auto args = CTweenArgs::Make(values.size() / 2);
    // An odd count is only logged, and the caller gets a null table; passing that on to a table
    // form makes NormalizeArgs throw. Five values, for example, would leave the last key without a
    // value.
    if (values.size() % 2 != 0) {
        CScreenLogger::ConsoleError(kErrOddArguments);
        return nullptr;
    }
    // Keys sit at even indices with their values right after them. An empty list skips the loop
    // and yields an empty table.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const std::string* key = CTweenArgs::AsText(values[i]);
        if (!key) {
            // Both cases throw; the test only picks the message that tells a null key from one of
            // the wrong type.
            if (std::holds_alternative<std::monostate>(values[i]))
                throw engine::ArgumentError("Tween: an argument key is null");
            throw engine::ArgumentError("Tween: an argument key must be a text");
        }
        args->AddValue(*key, values[i + 1]);
    }
    return args;
}

// Works in two passes: the first checks and converts values in the caller's table, the second
// copies them under lower-case keys into a new one. Forms go on with the new table, so the entries
// they set do not show up in the caller's.
TweenArgsRef CTweenEngine::NormalizeArgs(const TweenArgsRef& args) {
    if (!args) throw engine::NullReferenceError("Tween: the argument table is missing");
    // Callers pass whole numbers and doubles where floats are meant; the
    // caller's own table is converted too.
    for (auto& [key, value] : args->entries()) {
        // A null value stops the pass at once, and entries visited before it stay converted in the
        // caller's table.
        if (std::holds_alternative<std::monostate>(value))
            throw engine::NullReferenceError("Tween: the argument '" + key.str() + "' is null");
        // A float holds whole numbers exactly only up to 16777216, so 16777217 arrives as
        // 16777216.
        if (const auto* i = std::get_if<std::int32_t>(&value)) value = static_cast<float>(*i);
        else if (const auto* d = std::get_if<double>(&value)) value = static_cast<float>(*d);
    }
    auto result = CTweenArgs::Make(args->size());
    for (const auto& [key, value] : args->entries()) {
        // Lower changes the key in place, so it works on a copy and the caller's table keeps its
        // spelling.
        CTweenKey lowered = key;
        lowered.Lower();
        result->AddValue(lowered, value);
    }
    return result;
}

// Fifteen places with 60 possible characters each give about 4.7e26 ids. Nothing here compares the
// result with ids already in use, so uniqueness rests on chance.
std::string CTweenEngine::MakeTweenId() {
    std::string id;
    id.reserve(15);
    // Indices 0 to 59: the alphabet's last character is never drawn.
    for (int i = 0; i < 15; ++i) id.push_back(kIdAlphabet[static_cast<std::size_t>(RandomRange(0, 60))]);
    return id;
}

void CTweenEngine::AttachTween(GameObject* target, const TweenArgsRef& args) {
    if (!args) throw engine::NullReferenceError("Tween: the argument table is missing");
    // Checked before filing, so a failed launch leaves no table behind.
    RequireTarget(target);
    // An id from the caller is kept, which lets several tweens carry the same one.
    if (!args->Contains(K::kId)) args->Set(K::kId, MakeTweenId());
    if (!args->Contains(K::kTarget)) args->Set(K::kTarget, Ref<GameObject>(target));
    // AddComponent is given a class name and no table, so the table has to be in the registry
    // before the component is created. The newest one goes to the front.
    registry.insert(registry.begin(), args);
    target->AddComponent(StaticClass().name());
}

// ---------------------------------------------------------------------------
// Table forms

void CTweenEngine::TweenPositionTo(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // A transform under the position key also fills in rotation and scale, so a move can carry all
    // three end values.
    TakeTransformValues(*args, K::kPosition);
    Launch(target, args, kKindMove, kVariantTo);
}

void CTweenEngine::TweenPositionFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // Needed this early because the target's transform is read below, long before AttachTween
    // would check it.
    RequireTarget(target);
    Transform* t = target->transform();
    const bool local = LocalArgument(*args);
    // A path takes precedence: when one is given, the position and single-axis entries are not
    // consulted for the start.
    if (const ::TweenValue* pathValue = args->Find(K::kPath)) {
        std::vector<Vector3> nodes;
        if (const auto* points = std::get_if<TweenVector3Array>(pathValue)) {
            // Copies the points, so the node appended below does not grow the caller's array. A
            // null array leaves the list empty and ends in the range error.
            if (*points) nodes = **points;
        } else if (const auto* transforms = std::get_if<TweenTransformArray>(pathValue)) {
            if (*transforms)
                for (const Ref<Transform>& node : **transforms) nodes.push_back(node->position());
        } else {
            CTweenArgs::ThrowInvalidCast(K::kPath);
        }
        // Guards the back() and front() calls below, which are undefined on an empty vector.
        if (nodes.empty()) throw engine::IndexOutOfRangeError("Tween: the path has no nodes");
        // The object's own place becomes the last node, unless the path already ends there in
        // world space. With nodes (0, 0, 0) and (5, 0, 0) and the object at (9, 0, 0), it jumps to
        // the first node and travels through the second back to (9, 0, 0).
        if ((nodes.back() - t->position()).sqrMagnitude() >= Vector3::kEqualSqrDistance)
            nodes.push_back(local ? t->localPosition() : t->position());
        // The jump must follow the append above, which reads the position that this overwrites.
        if (local) t->set_localPosition(nodes.front());
        else t->set_position(nodes.front());
        args->Set(K::kPath, std::move(nodes));
    } else {
        const Vector3 current = local ? t->localPosition() : t->position();
        const Vector3 start =
            FromStart(*args, K::kPosition, current, [](const Transform& p) { return p.position(); });
        if (local) t->set_localPosition(start);
        else t->set_position(start);
        // The old place becomes the end value, so the launch below is an ordinary move-to. An
        // object at 0 with a start of 5 jumps to 5 and moves back to 0.
        args->Set(K::kPosition, current);
    }
    Launch(target, args, kKindMove, kVariantTo);
}

void CTweenEngine::TweenPositionAdd(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // The amount goes on as given; unlike the To form, this one does not split up a transform.
    Launch(target, args, kKindMove, kVariantAdd);
}

void CTweenEngine::TweenPositionBy(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindMove, kVariantBy);
}

void CTweenEngine::TweenScaleTo(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    TakeTransformValues(*args, K::kScale);
    Launch(target, args, kKindScale, kVariantTo);
}

void CTweenEngine::TweenScaleFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    Transform* t = target->transform();
    // Read before the scale is overwritten in the next statement, as it becomes the end value.
    const Vector3 current = t->localScale();
    t->set_localScale(FromStart(*args, K::kScale, current, [](const Transform& p) { return p.localScale(); }));
    args->Set(K::kScale, current);
    Launch(target, args, kKindScale, kVariantTo);
}

void CTweenEngine::TweenScaleAdd(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindScale, kVariantAdd);
}

void CTweenEngine::TweenScaleBy(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindScale, kVariantBy);
}

void CTweenEngine::TweenRotationTo(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    TakeTransformValues(*args, K::kRotation);
    Launch(target, args, kKindRotate, kVariantTo);
}

void CTweenEngine::TweenRotationFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    Transform* t = target->transform();
    const bool local = LocalArgument(*args);
    // Read in the space in which the start is written and handed on as the end rotation.
    const Vector3 current = local ? t->localEulerAngles() : t->eulerAngles();
    const Vector3 start = FromStart(*args, K::kRotation, current, [](const Transform& p) { return p.eulerAngles(); });
    if (local) t->set_localEulerAngles(start);
    else t->set_eulerAngles(start);
    args->Set(K::kRotation, current);
    Launch(target, args, kKindRotate, kVariantTo);
}

void CTweenEngine::TweenRotationAdd(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindRotate, kVariantAdd);
}

void CTweenEngine::TweenRotationBy(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindRotate, kVariantBy);
}

void CTweenEngine::TweenLookAt(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // A transform target also supplies an end position and rotation, while the look target entry
    // itself stays. A plain point passes through unchanged.
    if (const auto* t = args->Get<Ref<Transform>>(K::kLookTarget)) {
        args->Set(K::kPosition, (*t)->position());
        args->Set(K::kRotation, (*t)->eulerAngles());
    }
    Launch(target, args, kKindLook, kVariantTo);
}

void CTweenEngine::TweenLookFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    Transform* t = target->transform();
    // Must be taken before the turn: it is both the end rotation and the source for the axes that
    // the look axis holds still.
    const Vector3 current = t->eulerAngles();
    if (!args->Contains(K::kLookTarget))
        throw engine::NullReferenceError("Tween: a look-from tween needs a look target");
    TurnToLookTarget(t, *args, current);
    args->Set(K::kRotation, current);
    // Launched as a rotation and not as a look, since the turn has already happened and only the
    // way back to the old angles remains.
    Launch(target, args, kKindRotate, kVariantTo);
}

void CTweenEngine::TweenShakePosition(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // The three shake forms differ only in the variant they file.
    Launch(target, args, kKindShake, kVariantPosition);
}

void CTweenEngine::TweenShakeScale(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindShake, kVariantScale);
}

void CTweenEngine::TweenShakeRotation(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    Launch(target, args, kKindShake, kVariantRotation);
}

void CTweenEngine::TweenPunchPosition(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    PutKind(*args, kKindPunch, kVariantPosition);
    // Set and not SetIfAbsent, so a punch replaces an ease the caller has given. It has to be in
    // the table before AttachTween files it.
    args->Set(K::kEase, EaseKind::Punch);
    AttachTween(target, args);
}

void CTweenEngine::TweenPunchRotation(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    PutKind(*args, kKindPunch, kVariantRotation);
    args->Set(K::kEase, EaseKind::Punch);
    AttachTween(target, args);
}

void CTweenEngine::TweenPunchScale(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    PutKind(*args, kKindPunch, kVariantScale);
    args->Set(K::kEase, EaseKind::Punch);
    AttachTween(target, args);
}

void CTweenEngine::TweenColorTo(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    // Children start before this table receives its ease, kind, id and target, so none of these
    // leak into their copies.
    TweenChildren(target, args, [](GameObject* child, TweenArgsRef copy) { TweenColorTo(child, std::move(copy)); });
    // Linear is only the fallback; an ease from the caller wins.
    args->SetIfAbsent(K::kEase, EaseKind::Linear);
    Launch(target, args, kKindColor, kVariantTo);
}

void CTweenEngine::TweenColorFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    TweenChildren(target, args, [](GameObject* child, TweenArgsRef copy) { TweenColorFrom(child, std::move(copy)); });
    args->SetIfAbsent(K::kEase, EaseKind::Linear);
    const Color current = CurrentColor(target);
    Color given = current;
    // A whole colour beats the single channels, which are looked at only in its absence.
    if (const Color* c = args->GetChecked<Color>(K::kColor)) {
        given = *c;
    } else {
        if (const float* r = args->GetChecked<float>(K::kColorR)) given.r = *r;
        if (const float* g = args->GetChecked<float>(K::kColorG)) given.g = *g;
        if (const float* b = args->GetChecked<float>(K::kColorB)) given.b = *b;
        if (const float* a = args->GetChecked<float>(K::kColorA)) given.a = *a;
    }
    // Amount or alpha overrides the alpha chosen above, and amount wins if both are given. Red
    // with alpha 1 and an amount of 0.25 starts at alpha 0.25. The value is read before Remove
    // takes away the entry that the pointer refers to.
    if (const float* amount = args->GetChecked<float>(K::kAmount)) {
        given.a = *amount;
        args->Remove(K::kAmount);
    } else if (const float* alpha = args->GetChecked<float>(K::kAlpha)) {
        given.a = *alpha;
        args->Remove(K::kAlpha);
    }
    WriteCurrentColor(target, given);
    // The colour held before the jump is the end value, so the object fades back to it.
    args->Set(K::kColor, current);
    Launch(target, args, kKindColor, kVariantTo);
}

void CTweenEngine::TweenAlphaTo(GameObject* target, TweenArgsRef args) { TweenColorTo(target, std::move(args)); }

// With only an alpha given, the other channels keep their current values: (1, 0, 0, 1) with alpha
// 0 starts at (1, 0, 0, 0) and returns to full red.
void CTweenEngine::TweenAlphaFrom(GameObject* target, TweenArgsRef args) {
    TweenColorFrom(target, std::move(args));
}

void CTweenEngine::TweenAudioTo(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    args->SetIfAbsent(K::kEase, EaseKind::Linear);
    Launch(target, args, kKindAudio, kVariantTo);
}

void CTweenEngine::TweenAudioFrom(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    RequireTarget(target);
    engine::AudioSource* source = nullptr;
    // A source named in the table wins; the target's own component is looked up only when there is
    // no such entry.
    if (const auto* s = args->GetChecked<Ref<engine::AudioSource>>(K::kSource)) source = s->get();
    else source = target->GetComponent<engine::AudioSource>();
    // Unlike a missing target, a missing source is logged without an exception, and no tween is
    // attached.
    if (!source) {
        CScreenLogger::ConsoleError(kErrNoAudioSource);
        return;
    }
    const float oldVolume = source->volume();
    const float oldPitch = source->pitch();
    const float* volume = args->GetChecked<float>(K::kVolume);
    const float* pitch = args->GetChecked<float>(K::kPitch);
    source->set_volume(volume ? *volume : oldVolume);
    source->set_pitch(pitch ? *pitch : oldPitch);
    // The old levels may be filed only now, because volume and pitch point at these same entries
    // and were needed for the two calls above. A source at 0.8 with a given volume of 0 drops to 0
    // and rises to 0.8 again.
    args->Set(K::kVolume, oldVolume);
    args->Set(K::kPitch, oldPitch);
    args->SetIfAbsent(K::kEase, EaseKind::Linear);
    Launch(target, args, kKindAudio, kVariantTo);
}

void CTweenEngine::PlayClip(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    // Only the kind is filed here; a sound gets no variant.
    args->Set(K::kKind, kKindSound);
    AttachTween(target, args);
}

void CTweenEngine::TweenValue(GameObject* target, TweenArgsRef args) {
    args = NormalizeArgs(args);
    const ::TweenValue* from = args->Find(K::kFrom);
    // All three entries are required; if one is absent the call logs and returns with nothing
    // attached.
    if (!args->Contains(K::kUpdateMessage) || !from || !args->Contains(K::kTo)) {
        CScreenLogger::ConsoleError(kErrValueArguments);
        return;
    }
    std::string_view variantText;
    // The type of the start value alone picks the variant; the end value's type is not compared
    // here. A start of 0 given as a whole number counts as a float after NormalizeArgs.
    if (std::holds_alternative<engine::Vector2>(*from)) variantText = kVariantVector2;
    else if (std::holds_alternative<Vector3>(*from)) variantText = kVariantVector3;
    else if (std::holds_alternative<engine::Rect>(*from)) variantText = kVariantRect;
    else if (std::holds_alternative<float>(*from)) variantText = kVariantFloat;
    else if (std::holds_alternative<Color>(*from)) variantText = kVariantColor;
    else {
        CScreenLogger::ConsoleError(kErrValueType);
        return;
    }
    PutKind(*args, kKindValue, variantText);
    args->SetIfAbsent(K::kEase, EaseKind::Linear);
    AttachTween(target, args);
}

void CTweenEngine::TweenFadeOverlayTo(TweenArgsRef args) {
    // The overlay is shared by the engine and not passed in, so its absence is logged here before
    // RequireTarget could throw over it.
    if (!fadeOverlay) {
        CScreenLogger::ConsoleError(kErrNoFadeOverlay);
        return;
    }
    TweenColorTo(fadeOverlay.get(), std::move(args));
}

void CTweenEngine::TweenFadeOverlayFrom(TweenArgsRef args) {
    if (!fadeOverlay) {
        CScreenLogger::ConsoleError(kErrNoFadeOverlay);
        return;
    }
    TweenColorFrom(fadeOverlay.get(), std::move(args));
}
