#pragma once
// Runs the game's managed coroutines: each has a status, may have an owner
// whose destruction stops it and a time-out in real seconds, and may await
// other routines or managed coroutines. The first steps of new coroutines
// share a per-frame time budget: past it, they wait for the manager's next
// update, which also stops the coroutines whose owner went or whose time ran out.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "services/CoroutineEx.h"

class CoroutineManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CoroutineManager, engine::MonoBehaviour)
public:
    // The object the process's manager lives on when none was placed.
    static constexpr std::string_view kObjectName = "CoroutineManager";
    // A quarter of a 60 fps frame for first steps.
    static constexpr float kDefaultFrameBudget = 0.004f;

    CoroutineManager() = default;
    CoroutineManager(const CoroutineManager& other);
    ~CoroutineManager() override;

    // Runs the routine as a managed coroutine on the process's manager,
    // which is made (kept across loads) when there is none.
    static CoroutineExPtr StartCoroutineEx(engine::Routine routine, CoroutineEx::TOptions options = {});
    // The process's manager: the first that woke, else a new one.
    static CoroutineManager* Instance();

    // Runs the routine on this manager: at once while the frame's budget
    // lasts and nothing waits before it, else at a later update.
    CoroutineExPtr Run(engine::Routine routine, CoroutineEx::TOptions options = {});

    // Real seconds per frame for first steps; at least one queued
    // coroutine starts in every update whatever the budget.
    float frameBudget() const noexcept { return frameBudget_; }
    void SetFrameBudget(float seconds) noexcept { frameBudget_ = seconds; }

    // Coroutines queued or running.
    std::size_t ActiveCount() const noexcept;
    std::size_t QueuedCount() const noexcept;
    void StopAll();
    void StopOwnedBy(const engine::Object* owner);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CoroutineEx;

    void Begin(const CoroutineExPtr& coroutine);
    engine::Routine Drive(CoroutineExPtr coroutine, engine::Routine body);
    bool BudgetLeft();
    double Now() const;
    void ForgetEnded();
    void SleepWhileNothingDue();

    std::vector<CoroutineExPtr> running_;
    std::vector<CoroutineExPtr> queued_;  // oldest first
    float frameBudget_ = kDefaultFrameBudget;
    int budgetFrame_ = -1;
    double budgetSpent_ = 0.0;
};
