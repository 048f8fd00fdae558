/*
 * Runs coroutines under a per-frame time budget and records how each one ended. Run begins a
 * routine at once if nothing is queued and budget is left, otherwise it queues it; Update later
 * begins queued ones in order. Begin hands the routine to the engine wrapped in Drive, which
 * reports its end or its exception. Every ending goes through EndWith, which sets the status and
 * calls the done callback, while the entry stays listed until ForgetEnded removes it.
 */
#include "services/CoroutineManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/objects/ResetRegistry.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "engine/objects/Errors.h"
#include "engine/objects/World.h"

ENGINE_REGISTER(CoroutineManager);

namespace {

engine::Ref<CoroutineManager> g_instance;

}  // namespace

ENGINE_RESET_HOOK("coroutine manager", [] { g_instance.reset(); })

// ---- CoroutineEx

CoroutineEx::CoroutineEx(engine::Routine routine, TOptions options)
    : routine_(std::move(routine)),
      owner_(options.owner),
      hasOwner_(options.owner != nullptr),
      timeout_(options.timeout),
      onDone_(std::move(options.onDone)) {}

// The first ending wins: a routine that stops itself and then runs to its end stays Stopped,
// because Drive's later call returns at the first test.
void CoroutineEx::EndWith(ECoroutineStatus status, std::string error) {
    if (isDone()) return;
    const bool wasRunning = status_ == ECoroutineStatus::Running;
    status_ = status;
    error_ = std::move(error);
    // Drops the body of a routine that never left the queue; a begun one has already been moved
    // into Drive.
    routine_ = {};
    // Ended from outside its own routine: the engine drops the frames (after
    // the current step when the routine stops itself).
    if (wasRunning && status != ECoroutineStatus::Finished && status != ECoroutineStatus::Failed)
        if (CoroutineManager* manager = manager_.get()) manager->StopCoroutine(handle_);
    // Status and error are set by now, so the callback can read them. The member is emptied before
    // the call, so the callback cannot run twice.
    if (DoneCallback done = std::exchange(onDone_, nullptr)) {
        try {
            done(*this);
        } catch (const std::exception& e) {
            CScreenLogger::LogException("CoroutineEx done callback", e);
        }
    }
}

// ---- CoroutineManager

CoroutineManager::CoroutineManager(const CoroutineManager& other)
    : engine::MonoBehaviour(other), frameBudget_(other.frameBudget_) {}

CoroutineManager::~CoroutineManager() = default;

// The new component is not stored here: Awake records it in g_instance.
CoroutineManager* CoroutineManager::Instance() {
    if (CoroutineManager* manager = g_instance.get()) return manager;
    engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
    engine::Object::DontDestroyOnLoad(go);
    return go->AddComponent<CoroutineManager>();
}

CoroutineExPtr CoroutineManager::StartCoroutineEx(engine::Routine routine, CoroutineEx::TOptions options) {
    return Instance()->Run(std::move(routine), std::move(options));
}

void CoroutineManager::Awake() {
    // A further manager, such as a copy, does not replace the one already recorded.
    if (!g_instance) g_instance = this;
}

double CoroutineManager::Now() const { return gameObject()->world().clock().Now(); }

// The first call in a new frame resets the account. The test looks only at time already spent:
// with a budget of 4 and 3 spent, another routine may begin, however long its first step takes.
bool CoroutineManager::BudgetLeft() {
    const int frame = engine::Time::frameCount();
    if (frame != budgetFrame_) {
        budgetFrame_ = frame;
        budgetSpent_ = 0.0;
    }
    return budgetSpent_ < frameBudget_;
}

CoroutineExPtr CoroutineManager::Run(engine::Routine routine, CoroutineEx::TOptions options) {
    CoroutineExPtr coroutine(new CoroutineEx(std::move(routine), std::move(options)));
    coroutine->manager_ = this;
    // Update may be asleep until a due time worked out without this coroutine, so it is woken to
    // see the new owner and time-out.
    WakeUpdate();
    // An empty routine counts as finished, and its done callback runs before the caller receives
    // the pointer.
    if (!coroutine->routine_.valid()) {
        coroutine->EndWith(ECoroutineStatus::Finished);
        return coroutine;
    }
    // hasOwner_ tells an owner that is gone from one that was never given; both leave owner_
    // empty.
    if (coroutine->hasOwner_ && !coroutine->owner_) {
        coroutine->EndWith(ECoroutineStatus::Stopped);
        return coroutine;
    }
    // A new routine waits behind those already queued even when budget is left, which keeps the
    // starting order.
    if (queued_.empty() && BudgetLeft())
        Begin(coroutine);
    else
        queued_.push_back(coroutine);
    return coroutine;
}

void CoroutineManager::Begin(const CoroutineExPtr& coroutine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !isActiveAndEnabled()) {
        coroutine->EndWith(ECoroutineStatus::Failed, "the coroutine manager is not active");
        return;
    }
    coroutine->status_ = ECoroutineStatus::Running;
    coroutine->startedAt_ = engine::Time::realtimeSinceStartup();
    running_.push_back(coroutine);
    // Only the time until StartCoroutine returns is charged to the budget; later steps are not
    // measured.
    const double before = Now();
    const engine::Coroutine handle = StartCoroutine(Drive(coroutine, std::move(coroutine->routine_)));
    budgetSpent_ += Now() - before;
    // The first step may already have ended it.
    if (!coroutine->isDone()) coroutine->handle_ = handle;
}

// Takes the shared pointer by value, so the coroutine object lives as long as this frame, even if
// the caller drops its own pointer.
engine::Routine CoroutineManager::Drive(CoroutineExPtr coroutine, engine::Routine body) {
    try {
        co_await body;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        coroutine->EndWith(ECoroutineStatus::Failed, CScreenLogger::DescribeException(e));
        co_return;
    }
    coroutine->EndWith(ECoroutineStatus::Finished);
}

void CoroutineManager::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // Index loop: an ending coroutine's callback may start new ones.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // A copy of the pointer, since a callback may grow the vector and move its elements while
        // this one is in use.
        CoroutineExPtr coroutine = running_[i];
        if (coroutine->isDone()) continue;
        // The owner is tested first, so a coroutine whose owner is gone ends as Stopped even if
        // its time has also run out. Started at 10.0 with a time-out of 2.5, one ends at the first
        // update from 12.5 on.
        if (coroutine->hasOwner_ && !coroutine->owner_)
            coroutine->EndWith(ECoroutineStatus::Stopped);
        else if (coroutine->timeout_ > 0.0f && now - coroutine->startedAt_ >= coroutine->timeout_)
            coroutine->EndWith(ECoroutineStatus::TimedOut);
    }
    for (const CoroutineExPtr& coroutine : queued_)
        if (coroutine->hasOwner_ && !coroutine->owner_) coroutine->EndWith(ECoroutineStatus::Stopped);
    // Ended entries are removed before the queue is served, so each one taken from it below is
    // still waiting to begin.
    ForgetEnded();

    // One queued routine begins per update even when the budget is already spent, so the queue
    // keeps moving.
    bool first = true;
    while (!queued_.empty() && (first || BudgetLeft())) {
        CoroutineExPtr next = std::move(queued_.front());
        queued_.erase(queued_.begin());
        first = false;
        // The first pass skips the call in the loop condition. Without this one, Begin would
        // charge its time to the previous frame's account, and the next check would wipe it.
        BudgetLeft();  // opens this frame's account
        Begin(next);
    }
    SleepWhileNothingDue();
}

// With nothing queued the update only ends coroutines whose owner went or
// whose time ran out: it sleeps until the first time-out or a destruction.
// A component owner can be destroyed without a scene change, so a
// coroutine owned by one keeps the update awake.
void CoroutineManager::SleepWhileNothingDue() {
    // Queued routines need the next frame's update, so there is no sleep while any wait.
    if (!queued_.empty()) return;
    // Stays infinite when no running coroutine has a time-out, leaving no timed wake-up.
    double due = std::numeric_limits<double>::infinity();
    for (const CoroutineExPtr& coroutine : running_) {
        if (coroutine->isDone()) continue;
        if (coroutine->hasOwner_ && !dynamic_cast<const engine::GameObject*>(coroutine->owner_.get())) return;
        // The update's own test reads the frame's real time as a float, which
        // may round up past the time-out: the due time is put that much early.
        if (coroutine->timeout_ > 0.0f)
            due = std::min(due, GameClockDue(static_cast<float>(coroutine->startedAt_), coroutine->timeout_));
    }
    SleepUpdate(engine::kWakeOnScene, due);
}

void CoroutineManager::ForgetEnded() {
    std::erase_if(running_, [](const CoroutineExPtr& c) { return c->isDone(); });
    std::erase_if(queued_, [](const CoroutineExPtr& c) { return c->isDone(); });
}

// Ended coroutines can stay listed until the next ForgetEnded, so they are skipped instead of
// trusting the list sizes.
std::size_t CoroutineManager::ActiveCount() const noexcept {
    std::size_t n = 0;
    for (const auto& c : running_) n += c->isDone() ? 0 : 1;
    for (const auto& c : queued_) n += c->isDone() ? 0 : 1;
    return n;
}

std::size_t CoroutineManager::QueuedCount() const noexcept {
    std::size_t n = 0;
    for (const auto& c : queued_) n += c->isDone() ? 0 : 1;
    return n;
}

void CoroutineManager::StopOwnedBy(const engine::Object* owner) {
    // A null owner would otherwise match coroutines whose own owner is already gone.
    if (!owner) return;
    // The list is taken by value, because a done callback may start coroutines and change the
    // member lists during the loop.
    const auto stopOwned = [owner](std::vector<CoroutineExPtr> list) {
        for (const CoroutineExPtr& c : list)
            if (c->hasOwner_ && c->owner_.get() == owner) c->Stop();
    };
    stopOwned(running_);
    stopOwned(queued_);
    ForgetEnded();
}

void CoroutineManager::StopAll() {
    // Copies: the callbacks of the ending coroutines may start others.
    const std::vector<CoroutineExPtr> running = running_;
    const std::vector<CoroutineExPtr> queued = queued_;
    for (const CoroutineExPtr& c : running) c->Stop();
    for (const CoroutineExPtr& c : queued) c->Stop();
    ForgetEnded();
}

void CoroutineManager::OnDisable() {
    // The engine ends the routines of an inactive behaviour.
    StopAll();
}

void CoroutineManager::OnDestroy() {
    StopAll();
    for (const CoroutineExPtr& c : running_) c->manager_ = nullptr;
    for (const CoroutineExPtr& c : queued_) c->manager_ = nullptr;
    running_.clear();
    queued_.clear();
    // Cleared only by the recorded manager, so destroying another one leaves it in place. The next
    // Instance call then creates a new manager.
    if (g_instance.get() == this) g_instance = nullptr;
}
