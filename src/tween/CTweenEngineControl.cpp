// Stop, pause, resume and count the tweens that run or wait for their delay.

#include <array>
#include <cctype>

#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "tween/CTweenEngine.h"

using engine::GameObject;
using engine::Ref;
using K = CTweenArgs;

namespace {

// The kind text followed by the variant text starts with the query, letter
// case aside.
bool MatchesPrefix(std::string_view kind, std::string_view variant, std::string_view query) {
    // A query longer than both texts together cannot match, and this check also keeps the index
    // into the variant in range. An empty query matches any tween.
    if (query.size() > kind.size() + variant.size()) return false;
    for (std::size_t i = 0; i < query.size(); ++i) {
        // Reads the two texts as one without joining them. With kind "move" and variant "to", the
        // query "moveT" compares its fifth letter with the first of the variant.
        const char c = i < kind.size() ? kind[i] : variant[i - kind.size()];
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(c)) != std::tolower(static_cast<unsigned char>(query[i])))
            return false;
    }
    return true;
}

// A missing key reads as empty text, while a value of another type is an error. The view points
// into the table's own string, so it is valid only while the table keeps that value.
std::string_view TextOf(const CTweenArgs& table, std::string_view key) {
    const ::TweenValue* v = table.Find(key);
    if (!v) return {};
    if (const std::string* text = CTweenArgs::AsText(*v)) return *text;
    CTweenArgs::ThrowInvalidCast(key);
}

void RequireObject(GameObject* object) {
    if (!object) throw engine::NullReferenceError("Tween: the object is missing");
}

// The targets of the registry's tables, in registry order, taken before any
// action changes the registry. Objects destroyed since their launch are gone.
std::vector<Ref<GameObject>> RegistryTargets() {
    std::vector<Ref<GameObject>> targets;
    // The registry's size is the exact count, because each table adds one entry or the function
    // throws.
    targets.reserve(CTweenEngine::registry.size());
    for (const TweenArgsRef& table : CTweenEngine::registry) {
        const ::TweenValue* target = table ? table->Find(K::kTarget) : nullptr;
        // Throwing here happens before any tween is touched, so a bad entry leaves the whole
        // request undone rather than half done.
        if (!target || !std::holds_alternative<Ref<GameObject>>(*target))
            throw engine::ArgumentError("Specified cast is not valid: a tween's target is not a game object");
        // One entry per table: an object with several tables appears several times.
        targets.push_back(std::get<Ref<GameObject>>(*target));
    }
    return targets;
}

enum class Action { Stop, Pause, Resume };

void Act(CTweenEngine* tween, Action action) {
    switch (action) {
        case Action::Stop:
            tween->Release();
            break;
        case Action::Pause:
            // A tween with a delay keeps only what is left of it. A delay of 2 that began at time
            // 10 and is paused at 10.5 becomes 1.5, and the waiting coroutine is stopped.
            if (tween->delay > 0.0f) {
                tween->delay -= engine::Time::time() - tween->delayStartTime;
                tween->StopCoroutine("WaitDelay");
            }
            // Set before the component is disabled, so the flag is already true for anything that
            // runs on disabling.
            tween->paused = true;
            tween->set_enabled(false);
            break;
        case Action::Resume:
            // Resuming only enables the component at this point; the paused flag and the reduced
            // delay stay on the tween as the pause left them.
            tween->set_enabled(true);
            break;
    }
}

template <class Filter>
void ActOn(GameObject* object, Action action, bool includeChildren, const Filter& filter) {
    // Also guards the recursion and the overloads below, which pass their pointer on unchecked.
    RequireObject(object);
    // The object's tweens as they stand before any is acted on; a few are
    // noted on the stack, so that stopping them takes nothing from the heap.
    std::array<CTweenEngine*, 8> few{};
    std::size_t count = 0;
    for (const auto& component : object->components())
        if (auto* tween = dynamic_cast<CTweenEngine*>(component.get())) {
            // Tested before storing, so a ninth tween never writes past the array. The count then
            // becomes 9, which marks the notes as incomplete and sends the work to the full list
            // below. Exactly eight tweens still fit.
            if (count == few.size()) {
                count = few.size() + 1;
                break;
            }
            few[count++] = tween;
        }
    // The filter is asked just before each tween is acted on, not while the tweens are being
    // noted.
    if (count <= few.size()) {
        for (std::size_t i = 0; i < count; ++i)
            if (filter(*few[i])) Act(few[i], action);
    } else {
        for (CTweenEngine* tween : object->GetComponents<CTweenEngine>())
            if (filter(*tween)) Act(tween, action);
    }
    if (!includeChildren) return;
    // Children are collected before any of them is acted on, since an action could change the
    // hierarchy under a running index. The references let a child destroyed in the meantime be
    // skipped.
    std::vector<Ref<GameObject>> children;
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) children.emplace_back(t->GetChild(i)->gameObject());
    for (const Ref<GameObject>& child : children)
        if (child) ActOn(child.get(), action, true, filter);
}

auto Everything() {
    return [](const CTweenEngine&) { return true; };
}
// The filter holds a view, not a copy, so it must not outlive the caller's text. Its users finish
// with it before they return.
auto ByPrefix(std::string_view prefix) {
    return [prefix](const CTweenEngine& t) { return MatchesPrefix(t.kind, t.variant, prefix); };
}
// Names must match in full and in letter case, unlike the kind prefix. A tween without a name
// never matches.
auto ByName(std::string_view name) {
    return [name](const CTweenEngine& t) { return t.tweenName && *t.tweenName == name; };
}

template <class Filter>
void ActOnRegistry(Action action, const Filter& filter) {
    // Children are left out because the registry itself leads to the objects that carry tweens.
    for (const Ref<GameObject>& target : RegistryTargets())
        if (target) ActOn(target.get(), action, false, filter);
}

}  // namespace

void CTweenEngine::StopTweens() {
    for (const Ref<GameObject>& target : RegistryTargets())
        if (target) ActOn(target.get(), Action::Stop, false, Everything());
    // Clearing afterwards also drops tables whose object is already gone, which the loop skipped.
    // The filtered versions leave the registry alone, since other tweens may still be in it.
    registry.clear();
}
void CTweenEngine::StopTweens(std::string_view kindPrefix) { ActOnRegistry(Action::Stop, ByPrefix(kindPrefix)); }
void CTweenEngine::StopTweens(GameObject* object) { ActOn(object, Action::Stop, false, Everything()); }
void CTweenEngine::StopTweens(GameObject* object, bool includeChildren) {
    ActOn(object, Action::Stop, includeChildren, Everything());
}
void CTweenEngine::StopTweens(GameObject* object, std::string_view kindPrefix) {
    ActOn(object, Action::Stop, false, ByPrefix(kindPrefix));
}
// The prefix is applied again at each level, so a child's tween is judged by its own kind and
// variant.
void CTweenEngine::StopTweens(GameObject* object, std::string_view kindPrefix, bool includeChildren) {
    ActOn(object, Action::Stop, includeChildren, ByPrefix(kindPrefix));
}
void CTweenEngine::StopNamedTweens(std::string_view name) { ActOnRegistry(Action::Stop, ByName(name)); }
void CTweenEngine::StopNamedTweens(GameObject* object, std::string_view name) {
    ActOn(object, Action::Stop, false, ByName(name));
}
void CTweenEngine::StopNamedTweens(GameObject* object, std::string_view name, bool includeChildren) {
    ActOn(object, Action::Stop, includeChildren, ByName(name));
}

// Reaches only objects with a table in the registry, and throws without pausing anything if one of
// those tables has no valid target.
void CTweenEngine::PauseTweens() { ActOnRegistry(Action::Pause, Everything()); }
void CTweenEngine::PauseTweens(std::string_view kindPrefix) { ActOnRegistry(Action::Pause, ByPrefix(kindPrefix)); }
void CTweenEngine::PauseTweens(GameObject* object) { ActOn(object, Action::Pause, false, Everything()); }
void CTweenEngine::PauseTweens(GameObject* object, bool includeChildren) {
    ActOn(object, Action::Pause, includeChildren, Everything());
}
void CTweenEngine::PauseTweens(GameObject* object, std::string_view kindPrefix) {
    ActOn(object, Action::Pause, false, ByPrefix(kindPrefix));
}
void CTweenEngine::PauseTweens(GameObject* object, std::string_view kindPrefix, bool includeChildren) {
    ActOn(object, Action::Pause, includeChildren, ByPrefix(kindPrefix));
}

void CTweenEngine::ResumeTweens() { ActOnRegistry(Action::Resume, Everything()); }
void CTweenEngine::ResumeTweens(std::string_view kindPrefix) { ActOnRegistry(Action::Resume, ByPrefix(kindPrefix)); }
void CTweenEngine::ResumeTweens(GameObject* object) { ActOn(object, Action::Resume, false, Everything()); }
void CTweenEngine::ResumeTweens(GameObject* object, bool includeChildren) {
    ActOn(object, Action::Resume, includeChildren, Everything());
}
void CTweenEngine::ResumeTweens(GameObject* object, std::string_view kindPrefix) {
    ActOn(object, Action::Resume, false, ByPrefix(kindPrefix));
}
void CTweenEngine::ResumeTweens(GameObject* object, std::string_view kindPrefix, bool includeChildren) {
    ActOn(object, Action::Resume, includeChildren, ByPrefix(kindPrefix));
}

// Counts tables, not components, so an entry whose object has been destroyed still counts while it
// is in the registry.
int CTweenEngine::CountTweens() { return static_cast<int>(registry.size()); }

int CTweenEngine::CountTweens(std::string_view kindPrefix) {
    int count = 0;
    // Kind and variant come from the table here, whereas the count for one object reads them from
    // its components. Empty entries are skipped.
    for (const TweenArgsRef& table : registry)
        if (table && MatchesPrefix(TextOf(*table, K::kKind), TextOf(*table, K::kVariant), kindPrefix)) ++count;
    return count;
}

// Looks at this object alone; tweens on its children are not counted.
int CTweenEngine::CountTweens(GameObject* object) {
    RequireObject(object);
    return static_cast<int>(object->GetComponents<CTweenEngine>().size());
}

// An empty prefix gives the same number as the count without one.
int CTweenEngine::CountTweens(GameObject* object, std::string_view kindPrefix) {
    RequireObject(object);
    int count = 0;
    for (CTweenEngine* tween : object->GetComponents<CTweenEngine>())
        if (MatchesPrefix(tween->kind, tween->variant, kindPrefix)) ++count;
    return count;
}
