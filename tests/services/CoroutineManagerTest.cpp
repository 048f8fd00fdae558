/*
 * Drives CoroutineManager through simulated frames to check how managed routines start, wait,
 * nest, time out, fail, queue and stop. StartCoroutineEx takes a routine and returns a handle,
 * whose status the tests read while Frame, Frames and Seconds move the world on. The routines
 * report through references to locals of the test body, so those locals must live as long as the
 * routine can still be resumed. AppGlobals is cleared before and after each test, so that nothing
 * left there reaches the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "services/CoroutineManager.h"
#include "support/WorldFixture.h"

using engine::GameObject;

namespace {

// Something a routine waits for, like a web request.
struct FakeRequest {
    // Set by hand in the tests; a routine awaiting this request goes on only once isDone() returns
    // true.
    bool done = false;
    bool isDone() const { return done; }
};

class CoroutineManagerTest : public testing_support::WorldFixture {
protected:
    void SetUp() override { AppGlobals::Clear(); }
    void TearDown() override { AppGlobals::Clear(); }

    // Asks for the instance on each call and keeps no pointer, because a test may destroy the
    // manager and have a new one take its place.
    CoroutineManager* manager() { return CoroutineManager::Instance(); }
};

// Records each step before it waits, and -1 once past the last wait. CountFrames(3) therefore
// leaves 0, 1, 2, -1: the 0 during the start itself and one more entry in each of three frames.
engine::Routine CountFrames(int frames, std::vector<int>& steps) {
    for (int i = 0; i < frames; ++i) {
        steps.push_back(i);
        co_await engine::NextFrame{};
    }
    steps.push_back(-1);
}

// The flag stays false if the routine is stopped or timed out first, which is how the tests see
// that it was not resumed.
engine::Routine WaitFor(FakeRequest& request, bool& after) {
    co_await request;
    after = true;
}

TEST_F(CoroutineManagerTest, StartCoroutineExRunsTheRoutineOneStepPerFrameToItsEnd) {
    std::vector<int> steps;
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(CountFrames(3, steps));
    // The first step runs at once.
    EXPECT_EQ(steps, (std::vector<int>{0}));
    EXPECT_EQ(c->status(), ECoroutineStatus::Running);
    Frame();
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(c->isDone());
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(c->status(), ECoroutineStatus::Finished);
    // The handle already reads Finished, but the count is checked one frame later, so the test
    // leaves open when exactly the manager drops a finished coroutine.
    Frame();
    EXPECT_EQ(manager()->ActiveCount(), 0u);
    // One manager for the process, kept across loads.
    EXPECT_EQ(CoroutineManager::Instance(), manager());
    EXPECT_NE(GameObject::Find(CoroutineManager::kObjectName), nullptr);
}

TEST_F(CoroutineManagerTest, ARoutineWaitsForItsRequest) {
    FakeRequest request;
    bool after = false;
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(WaitFor(request, after));
    Frames(5);
    EXPECT_FALSE(after);
    request.done = true;
    Frame();
    EXPECT_TRUE(after);
    EXPECT_EQ(c->status(), ECoroutineStatus::Finished);
}

TEST_F(CoroutineManagerTest, TheOwnersDestructionStopsTheRoutine) {
    GameObject* owner = GameObject::Create("window");
    std::vector<int> steps;
    int doneCalls = 0;
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(
        CountFrames(100, steps), {.owner = owner, .onDone = [&](CoroutineEx&) { ++doneCalls; }});
    Frames(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(steps.size(), 3u);
    engine::Object::Destroy(owner);
    Frame();  // destroyed at the end of this frame
    // Counted only after the frame that destroys the owner, since the routine may still take a
    // step in that frame.
    const std::size_t seen = steps.size();
    Frames(3);
    EXPECT_EQ(steps.size(), seen);
    EXPECT_EQ(c->status(), ECoroutineStatus::Stopped);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(manager()->ActiveCount(), 0u);
}

TEST_F(CoroutineManagerTest, ATimeOutEndsTheRoutineInRealSeconds) {
    FakeRequest never;
    bool after = false;
    // Starts at a status the time-out cannot produce, so a callback that never ran would show. The
    // callback must also find the final status already set.
    ECoroutineStatus reported = ECoroutineStatus::Queued;
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(
        WaitFor(never, after), {.timeout = 2.0f, .onDone = [&](CoroutineEx& ex) { reported = ex.status(); }});
    Seconds(1.9);
    EXPECT_TRUE(c->IsRunning());
    Seconds(0.2);
    EXPECT_EQ(c->status(), ECoroutineStatus::TimedOut);
    EXPECT_EQ(reported, ECoroutineStatus::TimedOut);
    // The request is ready now, but a timed-out routine must not be resumed by it.
    never.done = true;
    Frame();
    EXPECT_FALSE(after);
}

TEST_F(CoroutineManagerTest, TheUpdateSleepsUntilAnOwnerGoesOrATimeOutIsDueAndStillEndsThemInTheirFrame) {
    CoroutineManager* running = manager();
    Frame();
    EXPECT_TRUE(running->updateAsleep()) << "nothing running";
    FakeRequest never;
    bool after = false;
    GameObject* owner = GameObject::Create("window");
    CoroutineExPtr owned = CoroutineManager::StartCoroutineEx(WaitFor(never, after), {.owner = owner, .onDone = {}});
    CoroutineExPtr timed = CoroutineManager::StartCoroutineEx(WaitFor(never, after), {.timeout = 0.51f, .onDone = {}});
    // The time-out is measured from this moment, so the checks on elapsed time below use it as
    // their zero.
    const double start = timed->startedAt();
    Frame();
    EXPECT_TRUE(manager()->updateAsleep());
    engine::Object::Destroy(owner);
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_EQ(owned->status(), ECoroutineStatus::Stopped);
    EXPECT_TRUE(timed->IsRunning());
    EXPECT_TRUE(manager()->updateAsleep());
    // The limit of 60 frames keeps the test from hanging if the time-out never comes.
    for (int i = 0; i < 60 && timed->IsRunning(); ++i) Frame();
    EXPECT_EQ(timed->status(), ECoroutineStatus::TimedOut);
    const double now = engine::Time::realtimeSinceStartup();
    EXPECT_GE(now - start, 0.51);
    // Taking off one frame gives the time of the previous frame, which must still lie before the
    // time-out. Together with the check above, this shows that the sleeping update woke neither
    // early nor a frame late.
    EXPECT_LT(now - kFrame - start, 0.51) << "in the first frame past the time-out";

    // A component owner can go without a scene change: it keeps the update awake.
    auto* source = GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    CoroutineExPtr byPart = CoroutineManager::StartCoroutineEx(WaitFor(never, after), {.owner = source, .onDone = {}});
    Frame();
    EXPECT_FALSE(manager()->updateAsleep());
    // Destroys the component alone; its game object stays in the world, so the manager has to
    // notice the loss by looking at the owner itself.
    engine::Object::DestroyImmediate(source);
    Frame();
    EXPECT_EQ(byPart->status(), ECoroutineStatus::Stopped);
    EXPECT_TRUE(manager()->updateAsleep());
}

// The time-out test reads the frame's real time as a float, which after a
// long uptime rounds a frame just short of the time-out up to it: the frame
// ends the coroutine, asleep or not.
TEST_F(CoroutineManagerTest, ATimeOutEndsTheRoutineInTheFrameWhoseRealTimeReadsPastIt) {
    FakeRequest never;
    bool after = false;
    for (const double uptime : {100.0, 3600.0, 100000.0}) {
        SCOPED_TRACE(uptime);
        // One long frame takes the clock to the wanted uptime. The larger the time, the coarser a
        // float gets: near 100 its step is about 0.0000076 s, near 100000 it is 0.0078125 s.
        Frame(uptime - engine::Time::realtimeSinceStartup());
        CoroutineExPtr timed = CoroutineManager::StartCoroutineEx(WaitFor(never, after), {.timeout = 1.0f, .onDone = {}});
        Frame();
        Frame();
        ASSERT_TRUE(timed->IsRunning());
        const double start = timed->startedAt();
        // Read from the world as a double, because the step computed below would be lost in a
        // value already rounded to float.
        const double now = world->time().realtimeSinceStartup;
        // A quarter of a float's step short of the time-out: read as a float, past it.
        const double quarterStep = static_cast<double>(std::nextafter(static_cast<float>(now), 1e9f) - static_cast<float>(now)) / 4.0;
        // A quarter step is less than half of one, so the frame's time rounds up to the time-out
        // and not down. The assertion that follows makes sure of this before the status is judged.
        Frame(start + 1.0 - quarterStep - now);
        ASSERT_GE(static_cast<double>(engine::Time::realtimeSinceStartup()) - start, 1.0);
        EXPECT_EQ(timed->status(), ECoroutineStatus::TimedOut);
    }
}

engine::Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await engine::NextFrame{};
    log.push_back("inner end");
}

// The handle is taken by value, so the routine's own frame keeps it while it waits; the log is
// only referred to and must outlive the routine.
engine::Routine Outer(std::vector<std::string>& log, CoroutineExPtr other) {
    log.push_back("outer start");
    // The inner routine starts within the same step, which is why "inner start" is logged before
    // any frame has passed.
    co_await Inner(log);
    log.push_back("outer after inner");
    co_await *other;
    log.push_back("outer after other");
}

TEST_F(CoroutineManagerTest, RoutinesNestAndAwaitOtherManagedCoroutines) {
    FakeRequest request;
    bool after = false;
    CoroutineExPtr other = CoroutineManager::StartCoroutineEx(WaitFor(request, after));
    std::vector<std::string> log;
    CoroutineExPtr outer = CoroutineManager::StartCoroutineEx(Outer(log, other));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    request.done = true;
    // Two frames leave room for the awaited coroutine to finish in one and the outer routine to
    // notice it in the next, whichever of them is updated first.
    Frames(2);
    EXPECT_EQ(log.back(), "outer after other");
    EXPECT_EQ(outer->status(), ECoroutineStatus::Finished);
}

engine::Routine Throws() {
    // Waiting first moves the exception out of the start call and into a later frame, where the
    // manager has to catch it.
    co_await engine::NextFrame{};
    throw std::runtime_error("table text missing");
}

TEST_F(CoroutineManagerTest, AFailingRoutineIsReportedAndMarkedFailed) {
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(Throws());
    Frame();
    EXPECT_EQ(c->status(), ECoroutineStatus::Failed);
    EXPECT_NE(c->error().find("table text missing"), std::string::npos);
    // Other coroutines go on.
    std::vector<int> steps;
    CoroutineManager::StartCoroutineEx(CountFrames(1, steps));
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{0, -1}));
}

// The handle comes by reference because it is still empty during the first step: StartCoroutineEx
// assigns it only after that step has run. The wait before Stop is therefore needed.
engine::Routine StopsItself(CoroutineExPtr& self, int& steps) {
    ++steps;
    co_await engine::NextFrame{};
    ++steps;
    // Stopping does not cut the running step short. The routine goes on to its next co_await and
    // is not resumed from there, so the count ends at 2.
    self->Stop();
    co_await engine::NextFrame{};
    ++steps;
}

TEST_F(CoroutineManagerTest, StopEndsTheRoutineFromOutsideOrFromWithin) {
    std::vector<int> steps;
    CoroutineExPtr c = CoroutineManager::StartCoroutineEx(CountFrames(10, steps));
    c->Stop();
    Frames(3);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(c->status(), ECoroutineStatus::Stopped);

    CoroutineExPtr self;
    int count = 0;
    self = CoroutineManager::StartCoroutineEx(StopsItself(self, count));
    Frames(3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(self->status(), ECoroutineStatus::Stopped);
}

// A first step that costs `seconds` of real time.
engine::Routine Expensive(engine::ManualClock& clock, double seconds, int& ran) {
    // Moves the manual clock forward, so the step seems to take this long without the test really
    // waiting.
    clock.Advance(seconds);
    ++ran;
    co_return;
}

TEST_F(CoroutineManagerTest, FirstStepsBeyondTheFrameBudgetWaitForTheNextUpdate) {
    Frame();
    manager()->SetFrameBudget(0.004f);
    int ran = 0;
    std::vector<CoroutineExPtr> started;
    for (int i = 0; i < 5; ++i) started.push_back(CoroutineManager::StartCoroutineEx(Expensive(clock, 0.003, ran)));
    // 3 ms each: the second start still finds budget, the third does not.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(started[2]->status(), ECoroutineStatus::Queued);
    EXPECT_EQ(manager()->QueuedCount(), 3u);
    Frame();
    // The queue follows the same rule, checking the time used before each start: at 0 and 3 ms a
    // routine may begin, at 6 ms the 4 ms are gone. Two run in this update and the last one in the
    // next.
    EXPECT_EQ(ran, 4);
    Frame();
    EXPECT_EQ(ran, 5);
    for (const auto& c : started) EXPECT_EQ(c->status(), ECoroutineStatus::Finished);

    // However small the budget, every update starts one.
    manager()->SetFrameBudget(0.0f);
    ran = 0;
    CoroutineManager::StartCoroutineEx(Expensive(clock, 0.001, ran));
    CoroutineManager::StartCoroutineEx(Expensive(clock, 0.001, ran));
    // With no budget even the first start is queued; the one guaranteed start belongs to the
    // update, not to the call.
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
    Frame();
    EXPECT_EQ(ran, 2);
}

TEST_F(CoroutineManagerTest, TheManagersEndStopsItsCoroutines) {
    std::vector<int> steps;
    int doneCalls = 0;
    CoroutineExPtr c =
        CoroutineManager::StartCoroutineEx(CountFrames(10, steps), {.onDone = [&](CoroutineEx&) { ++doneCalls; }});
    // No frame runs between this and the checks, so the manager must stop its coroutines and call
    // onDone during its own destruction.
    engine::Object::DestroyImmediate(manager()->gameObject());
    EXPECT_EQ(c->status(), ECoroutineStatus::Stopped);
    EXPECT_EQ(doneCalls, 1);
    Frames(2);
    EXPECT_EQ(steps.size(), 1u);
    // A new manager takes over.
    CoroutineExPtr next = CoroutineManager::StartCoroutineEx(CountFrames(1, steps));
    EXPECT_TRUE(next->IsRunning());
}

}  // namespace
