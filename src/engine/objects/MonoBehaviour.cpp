/*
 * Passes a behaviour's requests on to the world, which keeps the frame lists, timed invokes and
 * coroutines. Enabling, sleeping and waking go to the world of the behaviour's own object and do
 * nothing without one, while invokes and coroutines go to the current world. Methods given by name
 * are first looked up in the class's method table.
 */
#include "engine/objects/MonoBehaviour.h"

#include <fmt/format.h>

#include "engine/objects/World.h"

namespace engine {

ENGINE_REGISTER(MonoBehaviour);

MonoBehaviour::~MonoBehaviour() {
    // A behaviour may be destroyed while no world is current, hence the test.
    if (World* world = World::Current()) world->ForgetBehaviour(this);
}

void MonoBehaviour::OnEnabledChanged() {
    // With the object inactive only the flag changes; the world is not told.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    World& world = gameObject()->world();
    if (enabled()) world.Enable(this);
    else world.Disable(this);
}

void MonoBehaviour::SleepUpdate(std::uint8_t wake, double dueRealtime) {
    if (gameObject()) gameObject()->world().Sleep(this, World::kUpdateList, wake, dueRealtime);
}

void MonoBehaviour::SleepUpdateFor(std::uint8_t wake, double seconds) {
    if (gameObject()) {
        World& world = gameObject()->world();
        // The wait becomes a fixed moment in real time: asked at 12.5 for 2 seconds, the sleep is
        // due at 14.5.
        world.Sleep(this, World::kUpdateList, wake, world.time().realtimeSinceStartup + seconds);
    }
}

void MonoBehaviour::SleepLateUpdate(std::uint8_t wake, double dueRealtime) {
    if (gameObject()) gameObject()->world().Sleep(this, World::kLateList, wake, dueRealtime);
}

void MonoBehaviour::WakeUpdate() noexcept {
    // A negative slot means nothing sleeps on the update list, so the world is not called. A
    // sleeping LateUpdate is left alone.
    if (sleeperSlots_[World::kUpdateList] >= 0) Wake(World::kUpdateList);
}

void MonoBehaviour::Wake(int list) noexcept {
    if (gameObject()) gameObject()->world().Wake(this, static_cast<World::FrameList>(list));
}

namespace {

// Returns null for an unknown method, after logging it if a world is current; callers must stop
// there.
const MethodInfo* FindOrReport(MonoBehaviour* self, std::string_view method, const char* what) {
    const MethodInfo* m = self->GetClass().FindMethod(method);
    if (!m) {
        if (World* w = World::Current())
            w->Log(LogType::Error, fmt::format("{}: method '{}' not found on {}", what, method,
                                               self->TypeName()));
    }
    return m;
}

}  // namespace

void MonoBehaviour::Invoke(std::string_view method, float delay) {
    // The name is resolved now, so a wrong one is reported at the call and not when the delay
    // ends.
    if (const MethodInfo* m = FindOrReport(this, method, "Invoke"))
        World::Get().ScheduleInvoke(this, m, delay, 0.0f, false);
}

void MonoBehaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (const MethodInfo* m = FindOrReport(this, method, "InvokeRepeating"))
        World::Get().ScheduleInvoke(this, m, delay, repeatRate, true);
}

void MonoBehaviour::CancelInvoke() { World::Get().CancelInvokes(this); }

void MonoBehaviour::CancelInvoke(std::string_view method) {
    // An empty name cancels nothing; the overload without a name serves the whole behaviour.
    if (!method.empty()) World::Get().CancelInvokes(this, method);
}

bool MonoBehaviour::IsInvoking() const { return World::Get().IsInvoking(this); }

bool MonoBehaviour::IsInvoking(std::string_view method) const {
    return !method.empty() && World::Get().IsInvoking(this, method);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return World::Get().StartCoroutine(this, std::move(routine));
}

Coroutine MonoBehaviour::StartCoroutine(std::string_view method, const MessageArg& arg) {
    const MethodInfo* m = FindOrReport(this, method, "StartCoroutine");
    if (!m) return {};
    World& world = World::Get();
    // Tested before the method is invoked, so the body of an ordinary method does not run.
    if (!m->isRoutine) {
        world.Log(LogType::Error,
                  fmt::format("StartCoroutine: '{}' on {} is not a routine", method, TypeName()));
        return {};
    }
    // An exception thrown while the routine is made or started goes to the world's error report,
    // and the caller gets an empty Coroutine.
    try {
        return world.StartCoroutine(this, m->Invoke(this, &arg), m->name);
    } catch (const std::exception& e) {
        world.ReportError(e, method);
        return {};
    }
}

void MonoBehaviour::StopCoroutine(std::string_view method) {
    if (!method.empty()) World::Get().StopCoroutines(this, method);
}

void MonoBehaviour::StopCoroutine(Coroutine coroutine) {
    World::Get().StopCoroutine(this, coroutine);
}

void MonoBehaviour::StopAllCoroutines() { World::Get().StopCoroutines(this); }

}  // namespace engine
