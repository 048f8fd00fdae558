/*
 * Checks delayed calls and coroutines against the world's frame clock. A Timed script records the
 * frame numbers of its calls in one list and the steps of its routines in another, and the tests
 * step the world and compare those lists. A coroutine runs up to its first wait inside
 * StartCoroutine, before any frame passes. Calls and coroutines differ on deactivation: pending
 * calls go on, coroutines end. Both stop when the object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;

class Timed : public MonoBehaviour {
    ENGINE_COMPONENT(Timed, MonoBehaviour)
public:
    std::vector<int> fired;  // frame numbers
    std::vector<std::string> trace;
    bool throwInRoutine = false;
    // Can be awaited because it has isDone(). The routine waits on this member itself, so setting
    // done later lets it go on.
    struct Job {
        bool done = false;
        bool isDone() const { return done; }
    } job;

    void Tick() { fired.push_back(Time::frameCount()); }
    void Other() { trace.push_back("Other"); }

    Routine Waits(float seconds) {
        trace.push_back("begin");
        co_await WaitForSeconds{seconds};
        trace.push_back("after@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        trace.push_back("inner begin");
        co_await NextFrame{};
        if (throwInRoutine) throw engine::FormatError("inner failed");
        trace.push_back("inner end");
    }
    // Awaiting Inner() starts it at once and runs it to its own first wait. When it ends, this
    // routine goes on in the same frame; when it throws, the error passes through here and "outer
    // end" is not recorded.
    Routine Outer() {
        trace.push_back("outer begin");
        co_await Inner();
        trace.push_back("outer end@" + std::to_string(Time::frameCount()));
    }
    Routine WaitsForJob() {
        co_await job;
        trace.push_back("job@" + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        trace.push_back("eof@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame{};
        }
    }
};
// Invoke and StartCoroutine given a string can reach only methods listed here. Inner, WaitsForJob
// and EndOfFrame are not listed, and are started by calling them.
ENGINE_REGISTER(Timed, ENGINE_METHOD(Tick), ENGINE_METHOD(Other), ENGINE_METHOD(Waits),
                ENGINE_METHOD(Outer), ENGINE_METHOD(Forever));

class Scheduling : public testing_support::WorldFixture {
protected:
    Timed* MakeTimed() {
        Timed* t = GameObject::Create("timed")->AddComponent<Timed>();
        Frame();  // frame 1: started
        return t;
    }
};

TEST_F(Scheduling, InvokeFiresOnTheFirstFrameAtOrPastItsTime) {
    struct Case {
        float delay;
        int expectedFrame;
    } cases[] = {
        {0.0f, 2},    // never in the frame that scheduled it
        {0.004f, 2},  // shorter than a frame: the next frame
        {0.02f, 3},
        {0.04f, 4},
        {0.051f, 5},
        {0.99f, 61},
    };
    // Frames are counted with the scheduling frame as 1. With frames of about 1/60 s, a delay of
    // 0.04 s is 2.4 frames, so the call comes in the third frame after, which is number 4. The
    // clock runs on between cases, hence the base.
    for (const Case& c : cases) {
        Timed* t = MakeTimed();
        int base = Time::frameCount();
        t->Invoke("Tick", c.delay);
        EXPECT_TRUE(t->IsInvoking("Tick"));
        // Runs past the longest delay, which needs 60 frames, so a call that wrongly fired again
        // would have time to show.
        Frames(80);
        ASSERT_EQ(t->fired.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(t->fired[0] - base + 1, c.expectedFrame) << "delay " << c.delay;
        EXPECT_FALSE(t->IsInvoking());
        GameObject::DestroyImmediate(t->gameObject());
    }
}

TEST_F(Scheduling, InvokeOrderRepeatAndCancel) {
    Timed* t = MakeTimed();
    t->InvokeRepeating("Tick", 0.1f, 0.1f);
    t->Invoke("Other", 0.25f);
    // Tick falls due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes five calls; Other falls due
    // once, at 0.25 s.
    Seconds(0.51);
    EXPECT_EQ(t->fired.size(), 5u);
    EXPECT_EQ(t->trace, (std::vector<std::string>{"Other"}));
    t->CancelInvoke("Tick");
    Seconds(0.5);
    EXPECT_EQ(t->fired.size(), 5u);
    t->Invoke("NoSuchMethod", 0.1f);
    EXPECT_TRUE(Logged("NoSuchMethod"));
}

TEST_F(Scheduling, InvokesStopWithTheObjectButNotWithDeactivation) {
    Timed* t = MakeTimed();
    t->InvokeRepeating("Tick", 0.0f, 0.1f);
    t->gameObject()->SetActive(false);
    Seconds(0.25);
    // Calls are due at 0, 0.1 and 0.2 s, all while the object is inactive.
    EXPECT_GE(t->fired.size(), 2u);
    GameObject::DestroyImmediate(t->gameObject());
    Seconds(0.5);  // no call into the destroyed script
}

TEST_F(Scheduling, CoroutineWaitsScaledSecondsAndNests) {
    Timed* t = MakeTimed();
    t->StartCoroutine("Waits", 0.1f);
    EXPECT_EQ(t->trace, (std::vector<std::string>{"begin"}));  // ran to its first wait at once
    Time::set_timeScale(0.5f);
    // At half speed 0.18 s counts as 0.09 s, short of the 0.1 s wait. The next 0.04 s brings it to
    // 0.11 s, and the routine goes on.
    Seconds(0.18);
    EXPECT_EQ(t->trace.size(), 1u);
    Seconds(0.04);
    EXPECT_EQ(t->trace.size(), 2u);
    Time::set_timeScale(1.0f);

    t->trace.clear();
    int start = Time::frameCount();
    t->StartCoroutine(t->Outer());
    EXPECT_EQ(t->trace, (std::vector<std::string>{"outer begin", "inner begin"}));
    Frame();
    EXPECT_EQ(t->trace, (std::vector<std::string>{"outer begin", "inner begin", "inner end",
                                                  "outer end@" + std::to_string(start + 1)}));
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

TEST_F(Scheduling, CoroutineErrorEndsItAndIsReported) {
    Timed* t = MakeTimed();
    t->throwInRoutine = true;
    t->StartCoroutine(t->Outer());
    Frames(3);
    // Exactly one report, although two routines were unwound and three frames ran.
    EXPECT_EQ(errors, (std::vector<std::string>{"coroutine: inner failed"}));
    EXPECT_EQ(world->runningCoroutines(), 0u);
}

TEST_F(Scheduling, CoroutineWaitsForAnythingWithIsDoneAndForTheEndOfFrame) {
    Timed* t = MakeTimed();
    t->StartCoroutine(t->WaitsForJob());
    t->StartCoroutine(t->EndOfFrame());
    int now = Time::frameCount();
    EXPECT_EQ(t->trace, (std::vector<std::string>{}));
    // The job is still not done after these three frames, so that routine goes on only in the
    // fourth, now + 4. The end-of-frame wait is over within the first.
    Frames(3);
    EXPECT_EQ(t->trace, (std::vector<std::string>{"eof@" + std::to_string(now + 1)}));
    t->job.done = true;
    Frame();
    EXPECT_EQ(t->trace.back(), "job@" + std::to_string(now + 4));
}

TEST_F(Scheduling, StopByNameHandleAndDeactivation) {
    Timed* t = MakeTimed();
    t->StartCoroutine("Forever");
    auto handle = t->StartCoroutine(t->Forever());
    Frame();
    // Each routine ticks once when started and once in the frame: 2 + 2 = 4.
    EXPECT_EQ(t->trace.size(), 4u);
    t->StopCoroutine("Forever");
    Frame();
    EXPECT_EQ(t->trace.size(), 5u);  // the one started from a value goes on
    t->StopCoroutine(handle);
    Frame();
    EXPECT_EQ(t->trace.size(), 5u);
    t->StartCoroutine("Forever");
    t->gameObject()->SetActive(false);
    // Deactivation ends the routine at once, without waiting for a frame.
    EXPECT_EQ(world->runningCoroutines(), 0u);
    t->StartCoroutine("Forever");  // refused on an inactive object
    EXPECT_TRUE(Logged("inactive"));
    t->gameObject()->SetActive(true);
    t->StartCoroutine("Forever");
    GameObject::DestroyImmediate(t->gameObject());
    EXPECT_EQ(world->runningCoroutines(), 0u);
    // Steps once more after the destruction, when a routine left behind would be resumed on a
    // script that is gone.
    Frame();
}

}  // namespace
