/*
 * Keeps one tween call as plain data on a game object and makes that call on demand. The arguments
 * exist in two forms: a list of keys and values for use in code, and a stored form of flat lists,
 * one per type, that entries point into by index and tag. The list is rebuilt from the stored form
 * on first use, and setting it rewrites the stored form. Both directions look up an argument's
 * type from the chosen method, so the method must be set first. Playing waits out the delay, fills
 * a fresh table, and starts the engine call under a unique name that stopping uses later.
 */
#include "tween/CTweenEventPlayer.h"

#include <fmt/format.h>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/gui/Gizmos.h"
#include "engine/lib/Guid.h"
#include "tween/CNamedTweenPath.h"
#include "tween/CTweenEngine.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using K = CTweenArgs;
using M = TweenEventMethod;

ENGINE_REGISTER(CTweenEventPlayer, ENGINE_METHOD(Play), ENGINE_METHOD(Stop), ENGINE_METHOD(DrawGizmo));

// Returns the first player with that name in component order, so of two with the same name the
// second cannot be reached here. It does not return null: a missing object or an unknown name
// throws.
CTweenEventPlayer* CTweenEventPlayer::Find(GameObject* object, std::string_view name) {
    if (!object) throw engine::NullReferenceError("Tween event: the object is missing");
    for (CTweenEventPlayer* player : object->GetComponents<CTweenEventPlayer>())
        if (player->eventName == name) return player;
    throw engine::ArgumentError(std::string(kErrFindStart) + std::string(name) + std::string(kErrFindMiddle) +
                                object->name() + std::string(kErrFindEnd));
}

void CTweenEventPlayer::Start() {
    if (playOnStart) Play();
}

void CTweenEventPlayer::Play() {
    // A name that is not empty means an earlier play has launched its tween, which is stopped
    // before a new one begins.
    if (!runningName.empty()) Stop();
    // Has to come after Stop, which sets the flag; otherwise the new routine would end before
    // launching anything.
    stopped = false;
    StartCoroutine(PlayRoutine());
}

void CTweenEventPlayer::Stop() {
    // The name ends in a fresh identifier for each launch, so other tweens on the same object are
    // not affected.
    CTweenEngine::StopNamedTweens(gameObject(), runningName);
    runningName.clear();
    // Reaches a routine that is still waiting out its start delay and has no named tween to stop
    // yet.
    stopped = true;
}

// Loads on first use only. The reference points into this object, so do not hold it across a call
// to SetArguments.
const TweenEventArguments& CTweenEventPlayer::GetArguments() {
    if (!arguments) LoadArguments();
    return *arguments;
}

void CTweenEventPlayer::SetArguments(TweenEventArguments values) {
    // Replaces the list first, because StoreArguments reads it from the member.
    arguments = std::move(values);
    StoreArguments();
}

void CTweenEventPlayer::LoadArguments() {
    // Creates an empty list even when no keys are stored, so GetArguments does not load again for
    // a call without arguments.
    arguments.emplace();
    for (std::size_t i = 0; i < storedKeys.size(); ++i) {
        const std::string& key = storedKeys[i];
        // The type is not stored; it follows from the method and the key. That is why stored data
        // is only meaningful together with the method it was stored for.
        const TweenArgType type = TweenParamTable::TypeOf(method, key);
        // Entry i of the keys, indices and tags belongs together. The index then points into the
        // list for the entry's type, not into these three.
        const int index = engine::At(storedIndices, static_cast<std::ptrdiff_t>(i), "stored index");
        const std::optional<std::string>& tag = engine::At(storedTags, static_cast<std::ptrdiff_t>(i), "stored tag");
        TweenValue value;
        switch (type) {
            case TweenArgType::Int: value = static_cast<std::int32_t>(engine::At(storedInts, index)); break;
            case TweenArgType::Float: value = engine::At(storedFloats, index); break;
            case TweenArgType::Bool:
                // std::vector<bool> packs its elements and cannot hand out an ordinary reference
                // to one, so the range check is written out here.
                if (index < 0 || static_cast<std::size_t>(index) >= storedBools.size())
                    engine::ThrowIndexOutOfRange("stored bool", index, storedBools.size());
                // The cast turns the packed element's proxy into a real bool before it goes into
                // the variant.
                value = static_cast<bool>(storedBools[static_cast<std::size_t>(index)]);
                break;
            case TweenArgType::Text: value = engine::At(storedTexts, index); break;
            case TweenArgType::Vector3: value = engine::At(storedVectors, index); break;
            case TweenArgType::Color: value = engine::At(storedColors, index); break;
            case TweenArgType::Space: value = engine::At(storedSpaces, index); break;
            case TweenArgType::EaseKind: value = engine::At(storedEases, index); break;
            case TweenArgType::LoopMode: value = engine::At(storedLoops, index); break;
            case TweenArgType::GameObject: value = engine::At(storedGameObjects, index); break;
            case TweenArgType::Transform: value = engine::At(storedTransforms, index); break;
            case TweenArgType::AudioClip: value = engine::At(storedAudioClips, index); break;
            case TweenArgType::AudioSource: value = engine::At(storedAudioSources, index); break;
            // A point may be a position or a transform, and the type alone does not tell which, so
            // the tag picks the list.
            case TweenArgType::PointChoice:
                if (tag == kVectorTag) value = engine::At(storedVectors, index);
                else if (tag == kTransformTag) value = engine::At(storedTransforms, index);
                else continue;
                break;
            case TweenArgType::PathChoice:
                if (tag == kVectorTag) {
                    std::vector<Vector3> points;
                    // Two steps of indices: the entry points to an index list, and that list
                    // points into the shared list of vectors. A list of {2, 3} gives the third and
                    // fourth stored vectors.
                    for (int j : engine::At(storedVectorLists, index).indices) points.push_back(engine::At(storedVectors, j));
                    value = K::Box(std::move(points));
                } else if (tag == kTransformTag) {
                    std::vector<Ref<Transform>> nodes;
                    for (int j : engine::At(storedTransformLists, index).indices)
                        nodes.push_back(engine::At(storedTransforms, j));
                    value = TweenTransformArray(std::make_shared<const std::vector<Ref<Transform>>>(std::move(nodes)));
                } else if (tag == kPathNameTag) {
                    // A path given by name stays text here. PlayRoutine turns it into nodes.
                    value = engine::At(storedTexts, index);
                } else {
                    continue;
                }
                break;
        }
        arguments->emplace_back(key, std::move(value));
    }
}

void CTweenEventPlayer::StoreArguments() {
    // Built aside and swapped in at the end, so a failure leaves the stored
    // form as it was.
    struct {
        // The fields repeat the names and types of the stored members, so the hand-over at the end
        // can be read pair by pair. A new stored list needs a field here and a line there.
        std::vector<std::string> storedKeys;
        std::vector<int> storedIndices;
        std::vector<std::optional<std::string>> storedTags;
        std::vector<int> storedInts;
        std::vector<float> storedFloats;
        std::vector<bool> storedBools;
        std::vector<std::string> storedTexts;
        std::vector<Vector3> storedVectors;
        std::vector<engine::Color> storedColors;
        std::vector<engine::Space> storedSpaces;
        std::vector<CTweenEasing::EaseKind> storedEases;
        std::vector<TweenLoopMode> storedLoops;
        std::vector<Ref<GameObject>> storedGameObjects;
        std::vector<Ref<Transform>> storedTransforms;
        std::vector<std::shared_ptr<engine::AudioClip>> storedAudioClips;
        std::vector<Ref<engine::AudioSource>> storedAudioSources;
        std::vector<CIndexList> storedVectorLists;
        std::vector<CIndexList> storedTransformLists;
    } next;
    // Call this after the value has been pushed: `count` is the list's new size, so count - 1 is
    // the place of that value. For the third float the size is 3 and the stored index 2.
    auto append = [&next](const std::string& key, std::size_t count, std::optional<std::string> tag) {
        next.storedKeys.push_back(key);
        next.storedIndices.push_back(static_cast<int>(count) - 1);
        next.storedTags.push_back(std::move(tag));
    };
    // Without a list `next` stays empty, and the hand-over below then clears the stored form.
    if (arguments) {
        for (const auto& [key, value] : *arguments) {
            const TweenArgType type = TweenParamTable::TypeOf(method, key);
            // Turns a value of the wrong type into an exception that carries the key, instead of
            // dereferencing a null pointer.
            auto need = [&key](const auto* p) {
                if (!p) CTweenArgs::ThrowInvalidCast(key);
                return p;
            };
            switch (type) {
                case TweenArgType::Int:
                    next.storedInts.push_back(*need(std::get_if<std::int32_t>(&value)));
                    append(key, next.storedInts.size(), std::nullopt);
                    break;
                case TweenArgType::Float:
                    next.storedFloats.push_back(*need(std::get_if<float>(&value)));
                    append(key, next.storedFloats.size(), std::nullopt);
                    break;
                case TweenArgType::Bool:
                    next.storedBools.push_back(*need(std::get_if<bool>(&value)));
                    append(key, next.storedBools.size(), std::nullopt);
                    break;
                case TweenArgType::Text:
                    next.storedTexts.push_back(*need(std::get_if<std::string>(&value)));
                    append(key, next.storedTexts.size(), std::nullopt);
                    break;
                case TweenArgType::Vector3:
                    next.storedVectors.push_back(*need(std::get_if<Vector3>(&value)));
                    append(key, next.storedVectors.size(), std::nullopt);
                    break;
                case TweenArgType::Color:
                    next.storedColors.push_back(*need(std::get_if<engine::Color>(&value)));
                    append(key, next.storedColors.size(), std::nullopt);
                    break;
                case TweenArgType::Space:
                    next.storedSpaces.push_back(*need(std::get_if<engine::Space>(&value)));
                    append(key, next.storedSpaces.size(), std::nullopt);
                    break;
                case TweenArgType::EaseKind:
                    next.storedEases.push_back(*need(std::get_if<CTweenEasing::EaseKind>(&value)));
                    append(key, next.storedEases.size(), std::nullopt);
                    break;
                case TweenArgType::LoopMode:
                    next.storedLoops.push_back(*need(std::get_if<TweenLoopMode>(&value)));
                    append(key, next.storedLoops.size(), std::nullopt);
                    break;
                case TweenArgType::GameObject:
                    next.storedGameObjects.push_back(*need(std::get_if<Ref<GameObject>>(&value)));
                    append(key, next.storedGameObjects.size(), std::nullopt);
                    break;
                case TweenArgType::Transform:
                    next.storedTransforms.push_back(*need(std::get_if<Ref<Transform>>(&value)));
                    append(key, next.storedTransforms.size(), std::nullopt);
                    break;
                case TweenArgType::AudioClip:
                    next.storedAudioClips.push_back(*need(std::get_if<std::shared_ptr<engine::AudioClip>>(&value)));
                    append(key, next.storedAudioClips.size(), std::nullopt);
                    break;
                case TweenArgType::AudioSource:
                    next.storedAudioSources.push_back(*need(std::get_if<Ref<engine::AudioSource>>(&value)));
                    append(key, next.storedAudioSources.size(), std::nullopt);
                    break;
                case TweenArgType::PointChoice:
                    // An empty value counts as a transform that is not set. It is stored as an
                    // empty reference with the transform tag, so it loads back as a transform
                    // rather than as an empty value.
                    if (std::holds_alternative<std::monostate>(value) ||
                        std::holds_alternative<Ref<Transform>>(value)) {
                        const auto* t = std::get_if<Ref<Transform>>(&value);
                        next.storedTransforms.push_back(t ? *t : Ref<Transform>());
                        append(key, next.storedTransforms.size(), std::string(kTransformTag));
                    } else {
                        next.storedVectors.push_back(*need(std::get_if<Vector3>(&value)));
                        append(key, next.storedVectors.size(), std::string(kVectorTag));
                    }
                    break;
                case TweenArgType::PathChoice:
                    if (std::holds_alternative<std::monostate>(value))
                        throw engine::NullReferenceError("Tween event: the path argument '" + key + "' is null");
                    if (const auto* points = std::get_if<TweenVector3Array>(&value)) {
                        CIndexList list;
                        // An array pointer that is null gives an empty index list, so the key is
                        // kept and loads back as a path without nodes.
                        if (*points)
                            for (const Vector3& p : **points) {
                                // Path points share one list with the single vectors. If a vector
                                // is already at 0, a path of three points gets {1, 2, 3} and the
                                // next single vector goes to 4.
                                next.storedVectors.push_back(p);
                                list.indices.push_back(static_cast<int>(next.storedVectors.size()) - 1);
                            }
                        next.storedVectorLists.push_back(std::move(list));
                        append(key, next.storedVectorLists.size(), std::string(kVectorTag));
                    } else if (const auto* nodes = std::get_if<TweenTransformArray>(&value)) {
                        CIndexList list;
                        if (*nodes)
                            for (const Ref<Transform>& t : **nodes) {
                                // The same sharing applies to the nodes of a path and the single
                                // transforms.
                                next.storedTransforms.push_back(t);
                                list.indices.push_back(static_cast<int>(next.storedTransforms.size()) - 1);
                            }
                        next.storedTransformLists.push_back(std::move(list));
                        append(key, next.storedTransformLists.size(), std::string(kTransformTag));
                    } else if (const auto* name = std::get_if<std::string>(&value)) {
                        next.storedTexts.push_back(*name);
                        // The tag sets a name apart from the two node forms, whose indices point
                        // into other lists.
                        append(key, next.storedTexts.size(), std::string(kPathNameTag));
                    }
                    break;
            }
        }
    }
    // Everything that can fail is done by now. Moving vectors does not allocate, so the lists
    // change together and their indices keep matching.
    storedKeys = std::move(next.storedKeys);
    storedIndices = std::move(next.storedIndices);
    storedTags = std::move(next.storedTags);
    storedInts = std::move(next.storedInts);
    storedFloats = std::move(next.storedFloats);
    storedBools = std::move(next.storedBools);
    storedTexts = std::move(next.storedTexts);
    storedVectors = std::move(next.storedVectors);
    storedColors = std::move(next.storedColors);
    storedSpaces = std::move(next.storedSpaces);
    storedEases = std::move(next.storedEases);
    storedLoops = std::move(next.storedLoops);
    storedGameObjects = std::move(next.storedGameObjects);
    storedTransforms = std::move(next.storedTransforms);
    storedAudioClips = std::move(next.storedAudioClips);
    storedAudioSources = std::move(next.storedAudioSources);
    storedVectorLists = std::move(next.storedVectorLists);
    storedTransformLists = std::move(next.storedTransformLists);
}

engine::Routine CTweenEventPlayer::PlayRoutine() {
    // With no delay the routine goes straight on, without waiting.
    if (startDelay > 0.0f) co_await engine::WaitForSeconds{startDelay};
    // Stop may have been called during the wait. Nothing has been launched yet, so ending here is
    // enough.
    if (stopped) co_return;
    // Each play gets its own table, so the name set below does not get into the kept arguments.
    auto table = CTweenArgs::Make();
    for (const auto& [key, value] : GetArguments()) {
        // Only the path key is checked for text; a string under another key is passed on
        // unchanged.
        const std::string* pathName = key == K::kPath ? CTweenArgs::AsText(value) : nullptr;
        if (pathName) {
            // The name is looked up at each play, after the delay, so the nodes are those the path
            // has at that moment.
            std::optional<std::vector<Vector3>> nodes = CNamedTweenPath::NodesOf(*pathName);
            if (nodes) table->AddValue(key, K::Box(std::move(*nodes)));
            else table->AddValue(key, std::monostate{});
        } else {
            table->AddValue(key, value);
        }
    }
    // The event name alone could be shared by several players or by repeated plays, so an
    // identifier makes it unique. It is kept in the member because Stop must find the tween under
    // exactly this name.
    runningName = fmt::format("{} {}", eventName, engine::Guid::NewGuid().ToString());
    // Set after the arguments are copied, so that the name Stop relies on is in place when the
    // tween is launched.
    table->Set(K::kName, runningName);
    Launch(table);
}

// Maps the stored method to the engine's table form. Most calls act on the object that holds this
// player.
void CTweenEventPlayer::Launch(const TweenArgsRef& table) {
    GameObject* self = gameObject();
    using E = CTweenEngine;
    switch (method) {
        case M::TweenAudioFrom: E::TweenAudioFrom(self, table); return;
        case M::TweenAudioTo: E::TweenAudioTo(self, table); return;
        case M::AudioFollow: E::AudioFollow(self, table); return;
        // The two overlay calls take no object; they act on the engine's own overlay.
        case M::TweenFadeOverlayFrom: E::TweenFadeOverlayFrom(table); return;
        case M::TweenFadeOverlayTo: E::TweenFadeOverlayTo(table); return;
        case M::TweenColorFrom: E::TweenColorFrom(self, table); return;
        case M::TweenColorTo: E::TweenColorTo(self, table); return;
        case M::ColorFollow: E::ColorFollow(self, table); return;
        case M::TweenAlphaFrom: E::TweenAlphaFrom(self, table); return;
        case M::TweenAlphaTo: E::TweenAlphaTo(self, table); return;
        case M::FadeFollow: E::FadeFollow(self, table); return;
        case M::TweenLookFrom: E::TweenLookFrom(self, table); return;
        case M::TweenLookAt: E::TweenLookAt(self, table); return;
        case M::LookFollow: E::LookFollow(self, table); return;
        case M::TweenPositionAdd: E::TweenPositionAdd(self, table); return;
        case M::TweenPositionBy: E::TweenPositionBy(self, table); return;
        case M::TweenPositionFrom: E::TweenPositionFrom(self, table); return;
        case M::TweenPositionTo: E::TweenPositionTo(self, table); return;
        case M::MoveFollow: E::MoveFollow(self, table); return;
        case M::TweenPunchPosition: E::TweenPunchPosition(self, table); return;
        case M::TweenPunchRotation: E::TweenPunchRotation(self, table); return;
        case M::TweenPunchScale: E::TweenPunchScale(self, table); return;
        case M::TweenRotationAdd: E::TweenRotationAdd(self, table); return;
        case M::TweenRotationBy: E::TweenRotationBy(self, table); return;
        case M::TweenRotationFrom: E::TweenRotationFrom(self, table); return;
        case M::TweenRotationTo: E::TweenRotationTo(self, table); return;
        case M::RotateFollow: E::RotateFollow(self, table); return;
        case M::TweenScaleAdd: E::TweenScaleAdd(self, table); return;
        case M::TweenScaleBy: E::TweenScaleBy(self, table); return;
        case M::TweenScaleFrom: E::TweenScaleFrom(self, table); return;
        case M::TweenScaleTo: E::TweenScaleTo(self, table); return;
        case M::ScaleFollow: E::ScaleFollow(self, table); return;
        case M::TweenShakePosition: E::TweenShakePosition(self, table); return;
        case M::TweenShakeRotation: E::TweenShakeRotation(self, table); return;
        case M::TweenShakeScale: E::TweenShakeScale(self, table); return;
        case M::PlayClip: E::PlayClip(self, table); return;
    }
    // Every case returns, so this line is reached only by a number that no case names. The message
    // gives that number because there is no name to show.
    throw engine::ArgumentError(std::string(kErrUnknownMethod) + std::to_string(static_cast<int>(method)));
}

void CTweenEventPlayer::DrawGizmo() {
    // The icon only marks where the object stands; drawing it does not touch the arguments or a
    // running tween.
    if (showIcon) engine::Gizmos::DrawIcon(transform()->position(), kIconFile, true);
}
