/*
 * Runs a tween component from claimed arguments to release. Awake copies the registry table whose
 * target is this object into fields, Start waits out any delay, and StartRunning sends the start
 * message, settles conflicts, prepares values and lets the frame steps begin. Update or
 * FixedUpdate then applies, reports and advances the progress until the end, where the tween
 * either loops through RestartAfterDelay or leaves the shared registry and is destroyed. A message
 * may destroy the component in mid-method, so methods that go on after one hold a Ref to
 * themselves and test it. Value lists are drawn from static pools and go back there in the
 * destructor.
 */
#include "tween/CTweenEngine.h"
#include "engine/lib/TextCompare.h"

#include "engine/objects/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CScreenLogger.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/Errors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/objects/Time.h"

using engine::GameObject;
using engine::Ref;
using engine::Time;

// The order matters: ClaimArguments takes the first table with a matching target, so with the
// newest in front a new launch wins over an older tween on the same object. The scans here and in
// Release step over null entries.
std::vector<TweenArgsRef> CTweenEngine::registry;
engine::Ref<engine::GameObject> CTweenEngine::fadeOverlay;

// Both coroutines are started by name with string literals, so a rename has to change the method,
// this entry and the literals together.
ENGINE_REGISTER(CTweenEngine, ENGINE_METHOD(WaitDelay), ENGINE_METHOD(RestartAfterDelay));

namespace {

std::optional<TweenLoopMode> ParseLoopMode(std::string_view name) {
    if (engine::text::EqualsIgnoreCase(name, "None")) return TweenLoopMode::None;
    if (engine::text::EqualsIgnoreCase(name, "Loop")) return TweenLoopMode::Loop;
    if (engine::text::EqualsIgnoreCase(name, "PingPong")) return TweenLoopMode::PingPong;
    return std::nullopt;
}

std::optional<engine::Space> ParseSpace(std::string_view name) {
    if (engine::text::EqualsIgnoreCase(name, "World")) return engine::Space::World;
    if (engine::text::EqualsIgnoreCase(name, "Self")) return engine::Space::Self;
    return std::nullopt;
}

std::optional<TweenColorProperty> ParseColorProperty(std::string_view name) {
    // Walks the values 0 to 3, so a property numbered outside that range would not be found by
    // name. Case is ignored: "_emission" gives Emission.
    for (int i = 0; i < 4; ++i) {
        auto p = static_cast<TweenColorProperty>(i);
        if (engine::text::EqualsIgnoreCase(name, CTweenEngine::ColorPropertyName(p))) return p;
    }
    return std::nullopt;
}

// An enumeration argument: the value itself, or the name of a member, or
// after a console warning the fallback for a failed parse.
template <class E, class Parse>
E ReadEnum(const CTweenArgs& args, std::string_view key, E absent, E failed, std::string_view warning,
           Parse parse) {
    const ::TweenValue* v = args.Find(key);
    // A missing key is normal and gives no warning; a value of another type, or a text that names
    // no member, ends at the warning below.
    if (!v) return absent;
    if (const E* e = std::get_if<E>(v)) return *e;
    if (const std::string* text = CTweenArgs::AsText(*v))
        if (std::optional<E> parsed = parse(*text)) return *parsed;
    CScreenLogger::ConsoleWarning(warning);
    return failed;
}

}  // namespace

float CTweenEngine::RandomRange(float min, float max) { return engine::Random::Range(min, max); }

int CTweenEngine::RandomRange(int min, int max) { return engine::Random::Range(min, max); }

namespace {

// Each kind of value list keeps at most this many spare lists.
constexpr std::size_t kTweenSpareListsKept = 64;

template <class T>
std::vector<std::vector<T>>& TweenSpareLists() {
    // Allocated once per element type and never freed, so a component destroyed late, during
    // static destruction, can still hand its lists back.
    static std::vector<std::vector<T>>* lists = [] {
        auto* made = new std::vector<std::vector<T>>;
        // The full reserve means that adding a list never reallocates, since KeepTweenSpare stops
        // at the same limit.
        made->reserve(kTweenSpareListsKept);
        return made;
    }();
    return *lists;
}

template <class T>
void TakeTweenSpare(std::vector<T>& into) {
    std::vector<std::vector<T>>& lists = TweenSpareLists<T>();
    if (lists.empty()) return;
    // The list arrives empty but with its old capacity, because KeepTweenSpare cleared it. With an
    // empty pool the caller's list stays as it was.
    into = std::move(lists.back());
    lists.pop_back();
}

// A kept list has room for at least this many values: the next tween may
// take it for a longer list than the last one held (a path's nodes and its
// curve), and would otherwise grow it as it starts.
constexpr std::size_t kTweenSpareListRoom = 8;

template <class T>
void KeepTweenSpare(std::vector<T>& from) {
    std::vector<std::vector<T>>& lists = TweenSpareLists<T>();
    // A list that never allocated has nothing worth keeping, and a full pool lets the list free
    // its storage as usual.
    if (from.capacity() == 0 || lists.size() >= kTweenSpareListsKept) return;
    from.clear();
    // A list with capacity 3 is raised to 8 here, one with capacity 20 keeps its 20. Clearing
    // first means no old elements are moved.
    if (from.capacity() < kTweenSpareListRoom) from.reserve(kTweenSpareListRoom);
    lists.push_back(std::move(from));
}

}  // namespace

CTweenEngine::CTweenEngine() { TakeSpareLists(); }

CTweenEngine::CTweenEngine(const CTweenEngine& other) : engine::MonoBehaviour(other) { TakeSpareLists(); }

CTweenEngine::~CTweenEngine() { KeepSpareLists(); }

void CTweenEngine::TakeSpareLists() {
    TakeTweenSpare(vector3Values);
    TakeTweenSpare(vector2Values);
    TakeTweenSpare(colorValues);
    TakeTweenSpare(floatValues);
    TakeTweenSpare(rectValues);
}

// The pool templates have internal linkage, so this member is how code outside this unit reaches
// the pool of 3D points.
void CTweenEngine::TakeSparePoints(std::vector<engine::Vector3>& into) { TakeTweenSpare(into); }

void CTweenEngine::KeepSpareLists() {
    KeepTweenSpare(vector3Values);
    KeepTweenSpare(vector2Values);
    KeepTweenSpare(colorValues);
    KeepTweenSpare(floatValues);
    KeepTweenSpare(rectValues);
    // Spline points are 3D vectors too, so they join the same pool as vector3Values.
    if (pathSpline) KeepTweenSpare(pathSpline->points);
}

std::string_view CTweenEngine::ColorPropertyName(ColorProperty property) {
    switch (property) {
        case ColorProperty::Color: return "_Color";
        case ColorProperty::SpecColor: return "_SpecColor";
        case ColorProperty::Emission: return "_Emission";
        case ColorProperty::ReflectColor: return "_ReflectColor";
    }
    // Reached by a value outside the enumeration, for instance one cast from an integer.
    return "_Color";
}

// ---------------------------------------------------------------------------
// Engine messages

void CTweenEngine::Awake() {
    ClaimArguments();
    // First time stamp for real-time steps: AdvanceProgress adds the time since this stamp and
    // then renews it.
    lastUnscaledTime = Time::realtimeSinceStartup();
}

void CTweenEngine::Start() {
    // A component the launcher did not attach has nothing to run.
    if (!args) return;
    if (delay > 0.0f) {
        initialWait_ = true;
        StartCoroutine("WaitDelay");
        return;
    }
    StartRunning();
}

void CTweenEngine::Update() {
    if (running && !usePhysics) FrameStep();
}

void CTweenEngine::FixedUpdate() {
    if (running && usePhysics) FrameStep();
}

void CTweenEngine::LateUpdate() {
    if (!running || !args || !args->Contains(CTweenArgs::kLookTarget)) return;
    // Runs after the movement of the frame has been applied in Update, so the object turns from
    // its new position.
    if (kind == kKindMove || kind == kKindShake || kind == kKindPunch) LookStep(gameObject(), *args);
}

void CTweenEngine::OnEnable() {
    if (!paused) return;
    paused = false;
    if (delay > 0.0f) {
        // Has to be set for this wait to lead anywhere: WaitDelay starts the run only if one of
        // its two flags is up.
        resumeAfterDelay = true;
        ResumeDelayWait();
    }
}

void CTweenEngine::OnDestroy() {
    // A tween whose object goes away without a stop must not leave its table
    // behind: the registry would keep counting it and keep a dead target.
    if (released_ || !args) return;
    auto it = std::find(registry.begin(), registry.end(), args);
    if (it != registry.end()) registry.erase(it);
}

// ---------------------------------------------------------------------------
// Claiming and starting

void CTweenEngine::ClaimArguments() {
    GameObject* self = gameObject();
    for (const TweenArgsRef& table : registry) {
        if (!table) continue;
        const ::TweenValue* target = table->Find(CTweenArgs::kTarget);
        if (target && CTweenArgs::AsGameObject(*target) == self) {
            args = table;
            break;
        }
    }
    if (!args) return;
    const CTweenArgs& a = *args;

    auto text = [&a](std::string_view key) -> std::string {
        const ::TweenValue* v = a.Find(key);
        // An absent key and an explicitly empty value both read as an empty text; a value of
        // another type throws.
        if (!v || std::holds_alternative<std::monostate>(*v)) return {};
        if (const std::string* s = CTweenArgs::AsText(*v)) return *s;
        CTweenArgs::ThrowInvalidCast(key);
    };
    tweenId = text(CTweenArgs::kId);
    kind = text(CTweenArgs::kKind);
    if (const ::TweenValue* n = a.Find(CTweenArgs::kName); n && !std::holds_alternative<std::monostate>(*n))
        tweenName = text(CTweenArgs::kName);
    variant = text(CTweenArgs::kVariant);

    const float* d = a.GetChecked<float>(CTweenArgs::kDuration);
    duration = d ? *d : CTweenDefaults::duration;
    if (GameObject* go = gameObject()) {
        body_ = go->GetComponent<engine::Rigidbody>();
        // A rigid body moves the tween's steps from Update to FixedUpdate for its whole life.
        if (body_) usePhysics = true;
    }
    const float* dl = a.GetChecked<float>(CTweenArgs::kDelay);
    delay = dl ? *dl : CTweenDefaults::delay;

    // The two fallbacks differ here: a missing key takes the configured default, an unreadable one
    // takes Color, as the warning says.
    colorProperty = ReadEnum(a, CTweenArgs::kColorProperty, static_cast<ColorProperty>(CTweenDefaults::colorProperty),
                             ColorProperty::Color, kWarnColorProperty, ParseColorProperty);
    loopMode = ReadEnum(a, CTweenArgs::kLoop, LoopMode::None, LoopMode::None, kWarnLoop, ParseLoopMode);
    const auto defaultEase = static_cast<EaseKind>(CTweenDefaults::easeKind);
    easeKind = ReadEnum(a, CTweenArgs::kEase, defaultEase, defaultEase, kWarnEase, ParseEaseKind);
    const auto defaultSpace = static_cast<engine::Space>(CTweenDefaults::space);
    space = ReadEnum(a, CTweenArgs::kSpace, defaultSpace, defaultSpace, kWarnSpace, ParseSpace);

    const bool* local = a.GetChecked<bool>(CTweenArgs::kIsLocal);
    localSpace = local ? *local : CTweenDefaults::localSpace;
    const bool* realTime = a.GetChecked<bool>(CTweenArgs::kRealTimeSteps);
    realTimeSteps = realTime ? *realTime : CTweenDefaults::realTimeSteps;

    GetEasingFunction();
}

void CTweenEngine::GetEasingFunction() {
    const auto value = static_cast<int>(easeKind);
    // An out-of-range kind leaves the pointer as it was, which is null on a new component.
    if (value >= 0 && value < kCurveCount) easeFunction = CurveFor(easeKind);
}

void CTweenEngine::StartRunning() {
    Ref<CTweenEngine> self(this);
    FireCallback(CTweenArgs::kStartMessage);
    if (!self) return;
    // A loop pass keeps the values prepared for the first one; preparing again would read the
    // object where the last pass left it.
    if (!restarting) {
        ResolveConflicts();
        PrepareValues();
    }
    // Sits outside the restart test, so a looping sound tween plays its clip again on each pass.
    if (kind == kKindSound && audioSource && soundClip_) audioSource->PlayOneShot(soundClip_, 1.0f);
    // A tween without an apply function (an unknown kind or variant) stays
    // idle instead of failing at every frame.
    running = applyFunction != nullptr;
}

// Compares this tween with running ones of the same kind and variant on the object. If the tables
// differ, the older tween is released: a move of 2 seconds gives way to a new one of 3 seconds. If
// they agree, the older one is kept.
void CTweenEngine::ResolveConflicts() {
    // Read in place: a release only queues the destruction, so the list
    // stands while it is walked.
    const auto& components = gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* other = dynamic_cast<CTweenEngine*>(components[i].get());
        if (!other || other == this) continue;
        if (other->kind == kKindValue) return;
        if (!other->running || other->kind != kind) continue;
        if (other->variant != variant) return;
        // With equal sizes, finding each of our keys on the other side proves that both tables
        // have the same keys.
        if (!other->args || !args || other->args->size() != args->size()) {
            other->Release();
            return;
        }
        bool twin = true;
        for (const auto& [key, value] : args->entries()) {
            const ::TweenValue* theirs = other->args->Find(key);
            // The id must be present but its value is not compared, so tables alike in all else
            // count as twins.
            if (!theirs || (key != CTweenArgs::kId && !CTweenArgs::ValuesEqual(*theirs, value))) {
                twin = false;
                break;
            }
        }
        if (!twin) {
            other->Release();
            return;
        }
        // The running twin goes on; this one gives way.
        Release();
    }
}

engine::Routine CTweenEngine::WaitDelay() {
    delayStartTime = Time::time();
    co_await engine::WaitForSeconds{delay};
    // With neither flag set the wait ends without effect. Both are cleared, so if two waits
    // overlap, the first to end starts the run and the second does nothing.
    if (resumeAfterDelay || initialWait_) {
        resumeAfterDelay = false;
        initialWait_ = false;
        StartRunning();
    }
}

engine::Routine CTweenEngine::RestartAfterDelay() {
    if (delay > 0.0f) {
        delayStartTime = Time::time();
        co_await engine::WaitForSeconds{delay};
    }
    // Set before StartRunning, which then skips conflicts and preparation.
    restarting = true;
    StartRunning();
}

void CTweenEngine::ResumeDelayWait() { StartCoroutine("WaitDelay"); }

// ---------------------------------------------------------------------------
// The frame step

void CTweenEngine::FrameStep() {
    // The test comes before the step, so an overshoot is never applied. With a duration of 1 and
    // frames of 0.4 seconds, progress 0, 0.4 and 0.8 are applied; 1.2 fails the test and
    // FinishTween applies exactly 1.
    if ((!reversed && progress < 1.0f) || (reversed && progress > 0.0f)) StepTween();
    else FinishTween();
}

void CTweenEngine::StepTween() {
    // Applying before advancing makes the first step show progress 0, and the update message
    // reports the state just written.
    Ref<CTweenEngine> self(this);
    (this->*applyFunction)();
    FireCallback(CTweenArgs::kUpdateMessage);
    if (!self) return;
    AdvanceProgress();
}

void CTweenEngine::AdvanceProgress() {
    if (realTimeSteps) elapsed += Time::realtimeSinceStartup() - lastUnscaledTime;
    else elapsed += Time::deltaTime();
    // With 0.5 of 2 seconds elapsed, progress is 0.25 forwards and 0.75 reversed.
    progress = reversed ? 1.0f - elapsed / duration : elapsed / duration;
    lastUnscaledTime = Time::realtimeSinceStartup();
}

void CTweenEngine::FinishTween() {
    Ref<CTweenEngine> self(this);
    running = false;
    // Snaps to the end that was reached: 1.03 becomes 1, and -0.02 on a reversed pass becomes 0.
    progress = progress > 0.5f ? 1.0f : 0.0f;
    (this->*applyFunction)();
    // A value tween shows its result through the update message alone, so the exact end value
    // needs one more.
    if (kind == kKindValue) {
        FireCallback(CTweenArgs::kUpdateMessage);
        if (!self) return;
    }
    if (loopMode != LoopMode::None) LoopTween();
    else Release();
    if (!self) return;
    // Sent after every pass, so a ping-pong tween reports completion at both ends.
    FireCallback(CTweenArgs::kCompleteMessage);
}

void CTweenEngine::LoopTween() {
    if (loopMode == LoopMode::Loop) {
        // The object jumps back to its start now and waits out the delay there.
        elapsed = 0.0f;
        progress = 0.0f;
        (this->*applyFunction)();
        StartCoroutine("RestartAfterDelay");
    } else if (loopMode == LoopMode::PingPong) {
        // Progress keeps its snapped 1 or 0, which is where the opposite direction begins, so
        // nothing jumps.
        reversed = !reversed;
        elapsed = 0.0f;
        StartCoroutine("RestartAfterDelay");
    }
}

void CTweenEngine::FireCallback(std::string_view roleKey) {
    if (!args) return;
    const ::TweenValue* method = args->Find(roleKey);
    // Copies of a tween made for child objects stay silent, so a message goes out once and not
    // once per child.
    if (!method || args->Contains(CTweenArgs::kChildCopy)) return;

    std::string_view targetKey, paramKey;
    std::string builtTarget, builtParam;
    if (roleKey == CTweenArgs::kStartMessage) {
        targetKey = CTweenArgs::kStartMessageTarget;
        paramKey = CTweenArgs::kStartMessageParam;
    } else if (roleKey == CTweenArgs::kUpdateMessage) {
        targetKey = CTweenArgs::kUpdateMessageTarget;
        paramKey = CTweenArgs::kUpdateMessageParam;
    } else if (roleKey == CTweenArgs::kCompleteMessage) {
        targetKey = CTweenArgs::kCompleteMessageTarget;
        paramKey = CTweenArgs::kCompleteMessageParam;
    } else {
        // Other roles have no ready-made keys; theirs are composed into local strings that must
        // outlive the views below.
        builtTarget = std::string(roleKey) + std::string(CTweenArgs::kTarget);
        builtParam = std::string(roleKey) + std::string(CTweenArgs::kParamSuffix);
        targetKey = builtTarget;
        paramKey = builtParam;
    }

    GameObject* receiver = gameObject();
    // Without a target entry the tween's own object receives the message. An entry of another
    // type, or a destroyed receiver, throws.
    if (const ::TweenValue* t = args->Find(targetKey)) {
        if (!std::holds_alternative<Ref<GameObject>>(*t)) CTweenArgs::ThrowInvalidCast(targetKey);
        receiver = std::get<Ref<GameObject>>(*t).get();
        if (!receiver) throw engine::NullReferenceError("Tween: the message receiver has been destroyed");
    }

    const std::string* name = CTweenArgs::AsText(*method);
    if (!name) {
        CScreenLogger::ConsoleError(kErrMessageName);
        Release();
        return;
    }
    const ::TweenValue* param = args->Find(paramKey);
    receiver->SendMessage(*name, param ? CTweenArgs::ToMessageArg(*param) : engine::MessageArg{},
                          engine::SendMessageOptions::DontRequireReceiver);
}

void CTweenEngine::Release() {
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        const ::TweenValue* id = *it ? (*it)->Find(CTweenArgs::kId) : nullptr;
        const std::string* text = id ? CTweenArgs::AsText(*id) : nullptr;
        // Matching goes by id, not by pointer. released_ is set only if the entry removed is this
        // tween's own table; otherwise OnDestroy still looks for it.
        if (text && *text == tweenId) {
            if (*it == args) released_ = true;
            registry.erase(it);
            break;
        }
    }
    Destroy(this);
}
