#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;

// The Update and the LateUpdate pass sleep alike: each case runs in both.
enum Pass { kUpdatePass, kLatePass };

// The scripts' calls in each pass, by name.
std::vector<std::string> g_calls[2];

// Notes its Update and LateUpdate; sleeps in the pass it is given when told to.
class Sleeper : public MonoBehaviour {
    ENGINE_COMPONENT(Sleeper, MonoBehaviour)
public:
    Pass pass = kUpdatePass;
    std::uint8_t sleepWake = engine::kWakeNone;
    double sleepFor = -1;  // below 0: stay awake
    Sleeper* wakes = nullptr;
    std::function<void()> inPass;  // run once in its pass

    void Wake() {
        if (pass == kUpdatePass) WakeUpdate();
        else WakeLateUpdate();
    }
    bool asleep() const { return pass == kUpdatePass ? updateAsleep() : lateUpdateAsleep(); }

protected:
    void Update() override { Run(kUpdatePass); }
    void LateUpdate() override { Run(kLatePass); }

private:
    void Run(Pass p) {
        g_calls[p].push_back(name());
        if (p != pass) return;
        if (wakes) wakes->Wake();
        if (auto run = std::exchange(inPass, nullptr)) run();
        if (sleepFor < 0) return;
        if (pass == kUpdatePass) SleepUpdateFor(sleepWake, sleepFor);
        else SleepLateUpdate(sleepWake, gameObject()->world().time().realtimeSinceStartup + sleepFor);
    }
};
ENGINE_REGISTER(Sleeper);

using Calls = std::vector<std::string>;

class UpdateSleep : public testing_support::WorldFixture, public testing::WithParamInterface<Pass> {
protected:
    UpdateSleep() {
        for (auto& calls : g_calls) calls.clear();
    }
    // The calls of the pass that sleeps since the last look; the other's are dropped.
    Calls Take() {
        Calls taken = std::exchange(g_calls[GetParam()], {});
        g_calls[1 - GetParam()].clear();
        return taken;
    }
    const Calls& Others() const { return g_calls[1 - GetParam()]; }
    Sleeper* Make(const char* name, std::uint8_t wake, double seconds = 1e9) {
        auto* s = GameObject::Create(name)->AddComponent<Sleeper>();
        s->pass = GetParam();
        s->sleepWake = wake;
        s->sleepFor = seconds;
        return s;
    }
};

INSTANTIATE_TEST_SUITE_P(Passes, UpdateSleep, testing::Values(kUpdatePass, kLatePass),
                         [](const testing::TestParamInfo<Pass>& info) {
                             return info.param == kUpdatePass ? "Update" : "LateUpdate";
                         });

TEST_P(UpdateSleep, ASleepingPassSkipsItsTurnUntilWokenWhileItsOtherMessagesGoOn) {
    Sleeper* s = Make("s", engine::kWakeNone);
    Frame();
    EXPECT_EQ(Take(), (Calls{"s"}));
    EXPECT_TRUE(s->asleep());
    Frames(3);
    EXPECT_EQ(Others(), (Calls{"s", "s", "s"}));
    EXPECT_EQ(Take(), (Calls{}));
    s->sleepFor = -1;
    s->Wake();
    Frames(2);
    EXPECT_EQ(Take(), (Calls{"s", "s"}));
    EXPECT_EQ(world->sleepingUpdates(), 0u);
}

TEST_P(UpdateSleep, ADueTimeWakesItOnTheFirstFrameAtOrPastIt) {
    Make("s", engine::kWakeNone, 0.05);
    Frame();  // sleeps until 0.05 s after this frame
    Take();
    Frames(2);  // 1/30 s on: not due
    EXPECT_EQ(Take(), (Calls{}));
    Frame();  // 0.05 s on
    EXPECT_EQ(Take(), (Calls{"s"}));
}

TEST_P(UpdateSleep, ASceneOrInputChangeWakesOnlyTheScriptsThatWaitForIt) {
    testing_support::InputInjector input{*world};
    Make("scene", engine::kWakeOnScene);
    Make("input", engine::kWakeOnInput);
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{}));

    GameObject::Create("new");
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene"}));
    input.KeyDown(engine::KeyCode::Escape);
    Frame();
    EXPECT_EQ(Take(), (Calls{"input"}));
    Frame();  // the key is still held
    EXPECT_EQ(Take(), (Calls{"input"}));
    input.KeyUp(engine::KeyCode::Escape);
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{}));
}

TEST_P(UpdateSleep, AnObjectsOwnFlagSwitchedUnderAParentThatIsOffIsASceneChange) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    parent->SetActive(false);
    Make("scene", engine::kWakeOnScene);
    Frames(2);
    Take();
    child->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene"})) << "a script reading activeSelf sees it change";
    child->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{})) << "no change, no wake";
}

TEST_P(UpdateSleep, AWakeUpDuringThePassRunsTheWokenInThisPassWhenItsTurnIsStillToCome) {
    Sleeper* first = Make("first", engine::kWakeNone);
    Sleeper* waker = Make("waker", engine::kWakeNone);
    Sleeper* last = Make("last", engine::kWakeNone);
    waker->sleepFor = -1;
    Frame();
    Take();
    waker->wakes = last;
    Frame();
    EXPECT_EQ(Take(), (Calls{"waker", "last"}));
    waker->wakes = first;
    Frame();  // first's turn has passed: it runs in the next frame
    EXPECT_EQ(Take(), (Calls{"waker"}));
    waker->wakes = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Calls{"first", "waker"}));
}

TEST_P(UpdateSleep, AChangeDuringThePassWakesTheSleepersWaitingForItWhoseTurnIsStillToCome) {
    GameObject* thing = GameObject::Create("thing");
    const struct {
        const char* what;
        std::uint8_t wake;
        std::function<void()> change;
    } cases[] = {
        {"a scene change", engine::kWakeOnScene, [] { GameObject::Create("made"); }},
        {"a move", engine::kWakeOnMove, [thing] { thing->transform()->Translate({1, 0, 0}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sleeper* first = Make("first", c.wake);
        Sleeper* changer = Make("changer", engine::kWakeNone);
        Sleeper* last = Make("last", c.wake);
        changer->sleepFor = -1;
        Frame();
        Take();
        changer->inPass = c.change;
        Frame();
        EXPECT_EQ(Take(), (Calls{"changer", "last"}));
        Frame();
        EXPECT_EQ(Take(), (Calls{"first", "changer"}));
        for (Sleeper* s : {first, changer, last}) GameObject::DestroyImmediate(s->gameObject());
    }
}

// A change wakes the sleepers asleep when it comes; one that goes to sleep
// after it, in the same call that made it or a later one, has seen it.
TEST_P(UpdateSleep, AScriptThatSleepsAfterAChangeHasSeenIt) {
    Sleeper* changer = Make("changer", engine::kWakeOnScene);
    Sleeper* later = Make("later", engine::kWakeOnScene);
    Frame();
    Take();
    changer->Wake();
    later->Wake();
    changer->inPass = [] { GameObject::Create("made"); };
    Frame();
    EXPECT_EQ(Take(), (Calls{"changer", "later"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{}));
}

// Long stretches of sleepers are passed over a word at a time: every awake
// script still runs in its turn, at either end of a stretch and between.
TEST_P(UpdateSleep, InALongListOfSleepersEachAwakeScriptRunsInItsTurn) {
    constexpr int kScripts = 150;
    std::vector<Sleeper*> scripts;
    for (int i = 0; i < kScripts; ++i) scripts.push_back(Make(("s" + std::to_string(i)).c_str(), engine::kWakeNone));
    Frame();
    Take();
    for (const std::vector<int>& awake : std::vector<std::vector<int>>{
             {0}, {149}, {8}, {9}, {63}, {64}, {1, 9, 17}, {1, 63, 64, 65, 127, 128},
             {7, 8, 16, 24, 25, 32, 33, 38, 39, 100, 149}, {20}}) {
        Calls expected;
        for (int i : awake) {
            scripts[static_cast<std::size_t>(i)]->Wake();
            expected.push_back("s" + std::to_string(i));
        }
        Frame();
        EXPECT_EQ(Take(), expected);
    }
    // A wake from an early turn of a script far down the list runs it in this pass.
    scripts[3]->sleepFor = -1;
    scripts[3]->Wake();
    Frame();
    Take();
    scripts[3]->wakes = scripts[30];
    Frame();
    EXPECT_EQ(Take(), (Calls{"s3", "s30"}));
    // Scripts gone early in the list: the places of those after them move
    // down, past the stretches the pass skips at once.
    for (int i = 10; i < 20; ++i) engine::Object::DestroyImmediate(scripts[static_cast<std::size_t>(i)]->gameObject());
    Frame();
    Take();
    for (int i : {63, 70, 130, 149}) scripts[static_cast<std::size_t>(i)]->Wake();
    Frame();
    EXPECT_EQ(Take(), (Calls{"s3", "s30", "s63", "s70", "s130", "s149"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"s3", "s30"}));
}

TEST_P(UpdateSleep, DisablingOrDestroyingASleeperForgetsItsSleep) {
    Sleeper* s = Make("s", engine::kWakeNone);
    Sleeper* other = Make("other", engine::kWakeNone);
    Frame();
    Take();
    s->sleepFor = -1;
    s->set_enabled(false);
    EXPECT_FALSE(s->asleep());
    s->set_enabled(true);
    GameObject::Destroy(other->gameObject());  // at the end of the frame
    Frame();
    EXPECT_EQ(Take(), (Calls{"s"}));
    EXPECT_EQ(world->sleepingUpdates(), 0u);
    // Asking a disabled script to sleep does nothing.
    s->set_enabled(false);
    s->sleepFor = 1e9;
    s->SleepUpdate(engine::kWakeNone);
    s->SleepLateUpdate(engine::kWakeNone);
    EXPECT_FALSE(s->updateAsleep());
    EXPECT_FALSE(s->lateUpdateAsleep());
}

}  // namespace

namespace {

TEST_P(UpdateSleep, AMoveOfAnyKindWakesTheScriptsThatWaitForOneAndOnlyAMoveSinceTheySlept) {
    GameObject* thing = GameObject::Create("thing");
    auto* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"a transform", [&] { thing->transform()->set_localPosition({1, 2, 3}); }},
        {"a collider", [] { engine::Physics::NoteSceneChange(); }},
        {"the screen", [] { engine::Screen::SetResolution(800, 600); }},
        {"the orientation", [] { engine::Screen::set_orientation(engine::ScreenOrientation::Portrait); }},
        {"a camera", [&] { camera->set_orthographicSize(7); }},
    };
    Make("mover", engine::kWakeOnMove);
    Make("still", engine::kWakeNone);
    Frame();
    Take();
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        move();
        Frame();
        EXPECT_EQ(Take(), (Calls{"mover"}));
        Frame();  // nothing moved since it slept again
        EXPECT_EQ(Take(), (Calls{}));
    }
    // The same value again is no move.
    thing->transform()->set_localPosition({1, 2, 3});
    engine::Screen::SetResolution(800, 600);
    Frame();
    EXPECT_EQ(Take(), (Calls{}));
}

}  // namespace

namespace {

TEST_P(UpdateSleep, AComponentAddedOrDestroyedOnItsOwnIsASceneChange) {
    GameObject* holder = GameObject::Create("holder");
    Make("scene", engine::kWakeOnScene);
    Frame();
    Take();
    auto* camera = holder->AddComponent<engine::Camera>();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene"}));
    engine::Object::Destroy(camera);
    Frame();  // the destruction comes at the end of this frame
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{}));
}

}  // namespace

namespace {

// Does what it is given in its Update, or when invoked.
class Actor : public MonoBehaviour {
    ENGINE_COMPONENT(Actor, MonoBehaviour)
public:
    std::function<void()> inUpdate;
    std::function<void()> act;
    void Act() { act(); }

protected:
    void Update() override {
        if (auto run = std::exchange(inUpdate, nullptr)) run();
    }
};
ENGINE_REGISTER(Actor, ENGINE_METHOD(Act));

// Notes, at its turn, the frame of the marked turn's last note.
class TurnWatcher : public MonoBehaviour {
    ENGINE_COMPONENT(TurnWatcher, MonoBehaviour)
public:
    std::vector<std::pair<std::string, int>>* seen = nullptr;
    bool sleeps = false;

protected:
    void Update() override {
        seen->emplace_back(name(), gameObject()->world().markedTurnFrame());
        if (sleeps) SleepUpdate(engine::kWakeNone);
    }
};
ENGINE_REGISTER(TurnWatcher);

// Sleeps its Update and its LateUpdate until woken.
class Twin : public MonoBehaviour {
    ENGINE_COMPONENT(Twin, MonoBehaviour)
protected:
    void Update() override {
        g_calls[kUpdatePass].push_back("Update");
        SleepUpdate(engine::kWakeNone);
    }
    void LateUpdate() override {
        g_calls[kLatePass].push_back("Late");
        SleepLateUpdate(engine::kWakeNone);
    }
};
ENGINE_REGISTER(Twin);

class LateUpdateSleep : public testing_support::WorldFixture {
protected:
    LateUpdateSleep() {
        for (auto& calls : g_calls) calls.clear();
    }
    Calls TakeLate() {
        g_calls[kUpdatePass].clear();
        return std::exchange(g_calls[kLatePass], {});
    }
};

TEST_F(LateUpdateSleep, AWakeEarlierInTheFrameRunsTheSleepingLateUpdateInThatFramesPass) {
    auto* late = GameObject::Create("late")->AddComponent<Sleeper>();
    late->pass = kLatePass;
    late->sleepWake = engine::kWakeOnScene | engine::kWakeOnMove;
    late->sleepFor = 1e9;
    auto* actor = GameObject::Create("actor")->AddComponent<Actor>();
    GameObject* thing = GameObject::Create("thing");
    float x = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> wakes = {
        {"woken by an Update", [&] { actor->inUpdate = [&] { late->WakeLateUpdate(); }; }},
        {"an object made in an Update", [&] { actor->inUpdate = [] { GameObject::Create("made"); }; }},
        {"a move in an Update", [&] { actor->inUpdate = [&] { thing->transform()->set_localPosition({++x, 0, 0}); }; }},
        {"an object switched off by an invoke",
         [&] {
             actor->act = [&] { thing->SetActive(!thing->activeSelf()); };
             actor->Invoke("Act", 0);
         }},
        {"a move by an invoke",
         [&] {
             actor->act = [&] { thing->transform()->set_localPosition({++x, 0, 0}); };
             actor->Invoke("Act", 0);
         }},
    };
    Frame();
    TakeLate();
    for (const auto& [what, wake] : wakes) {
        SCOPED_TRACE(what);
        wake();
        Frame();
        EXPECT_EQ(TakeLate(), (Calls{"late"}));
        Frame();
        EXPECT_EQ(TakeLate(), (Calls{}));
    }
}

// A pass with no script ready is skipped: each step below leaves the one
// script it is about as the only one that can be ready.
TEST_F(LateUpdateSleep, ThePassFindsItsOnlyReadyScriptAfterAStartASleepASwitchOrADestruction) {
    const auto make = [](const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<Sleeper>();
        s->pass = kLatePass;
        return s;
    };
    Sleeper* a = make("a");
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"a"}));
    a->sleepFor = 1e9;
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"a"}));
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{}));
    // Switched off and on while asleep: back in the pass, awake.
    a->set_enabled(false);
    a->set_enabled(true);
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"a"}));
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{}));
    // Switched on only after a frame that passed over its start.
    Sleeper* b = make("b");
    b->set_enabled(false);
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{}));
    b->set_enabled(true);
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"b"}));
    // The only ready one destroyed, then another made and started.
    engine::Object::DestroyImmediate(b->gameObject());
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{}));
    make("c");
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"c"}));
    Frame();
    EXPECT_EQ(TakeLate(), (Calls{"c"}));
}

// The marked turn is noted at its place in the Update pass, asleep or
// awake, as scripts before it go and it leaves the list and joins it again.
TEST_F(LateUpdateSleep, TheMarkedTurnIsNotedAtItsPlaceWhereverItMoves) {
    std::vector<std::pair<std::string, int>> seen;
    const auto make = [&](const char* name) {
        auto* w = GameObject::Create(name)->AddComponent<TurnWatcher>();
        w->seen = &seen;
        return w;
    };
    TurnWatcher* a = make("a");
    TurnWatcher* m = make("m");
    make("b");
    world->SetTurnMark(m);
    using Seen = std::vector<std::pair<std::string, int>>;
    const auto frame = [&] {
        seen.clear();
        Frame();
        return world->time().frameCount;
    };
    int f = frame();
    EXPECT_EQ(seen, (Seen{{"a", f - 1}, {"m", f}, {"b", f}}));
    // A script before it gone: its place moves down.
    engine::Object::DestroyImmediate(a->gameObject());
    f = frame();
    EXPECT_EQ(seen, (Seen{{"m", f}, {"b", f}}));
    // Switched off and on, it joins the list again after the others.
    m->set_enabled(false);
    m->set_enabled(true);
    f = frame();
    EXPECT_EQ(seen, (Seen{{"b", f - 1}, {"m", f}}));
    // Asleep, its turn is still noted.
    m->sleeps = true;
    frame();
    f = frame();
    EXPECT_EQ(seen, (Seen{{"b", f - 1}}));
    EXPECT_EQ(world->markedTurnFrame(), f);
    // Off the list, it is not.
    m->set_enabled(false);
    f = frame();
    EXPECT_EQ(seen, (Seen{{"b", f - 1}}));
    EXPECT_EQ(world->markedTurnFrame(), f - 1);
}

TEST_F(LateUpdateSleep, EachPassSleepsAndWakesOnItsOwn) {
    auto* twin = GameObject::Create("twin")->AddComponent<Twin>();
    Frame();
    EXPECT_TRUE(twin->updateAsleep());
    EXPECT_TRUE(twin->lateUpdateAsleep());
    EXPECT_EQ(world->sleepingUpdates(), 2u);
    g_calls[kUpdatePass].clear();
    TakeLate();
    twin->WakeLateUpdate();
    Frame();
    EXPECT_EQ(g_calls[kUpdatePass], (Calls{}));
    EXPECT_EQ(TakeLate(), (Calls{"Late"}));
    twin->WakeUpdate();
    Frame();
    EXPECT_EQ(g_calls[kUpdatePass], (Calls{"Update"}));
    EXPECT_EQ(TakeLate(), (Calls{}));
    twin->set_enabled(false);
    EXPECT_FALSE(twin->updateAsleep());
    EXPECT_FALSE(twin->lateUpdateAsleep());
    EXPECT_EQ(world->sleepingUpdates(), 0u);
}

}  // namespace
