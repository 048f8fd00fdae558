#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;

std::vector<std::string> g_calls;

// Notes its Update and LateUpdate; sleeps in its Update when told to.
class Sleeper : public MonoBehaviour {
    ENGINE_COMPONENT(Sleeper, MonoBehaviour)
public:
    std::uint8_t sleepWake = engine::kWakeNone;
    double sleepFor = -1;  // below 0: stay awake
    Sleeper* wakes = nullptr;

protected:
    void Update() override {
        g_calls.push_back(name() + ".Update");
        if (wakes) wakes->WakeUpdate();
        if (sleepFor >= 0) SleepUpdateFor(sleepWake, sleepFor);
    }
    void LateUpdate() override { g_calls.push_back(name() + ".Late"); }
};
ENGINE_REGISTER(Sleeper);

class UpdateSleep : public testing_support::WorldFixture {
protected:
    UpdateSleep() { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
    Sleeper* Make(const char* name, std::uint8_t wake, double seconds = 1e9) {
        auto* s = GameObject::Create(name)->AddComponent<Sleeper>();
        s->sleepWake = wake;
        s->sleepFor = seconds;
        return s;
    }
};

using Calls = std::vector<std::string>;

TEST_F(UpdateSleep, ASleepingUpdateSkipsItsTurnUntilWokenWhileItsOtherMessagesGoOn) {
    Sleeper* s = Make("s", engine::kWakeNone);
    Frame();
    EXPECT_EQ(Take(), (Calls{"s.Update", "s.Late"}));
    EXPECT_TRUE(s->updateAsleep());
    Frames(3);
    EXPECT_EQ(Take(), (Calls{"s.Late", "s.Late", "s.Late"}));
    s->sleepFor = -1;
    s->WakeUpdate();
    Frames(2);
    EXPECT_EQ(Take(), (Calls{"s.Update", "s.Late", "s.Update", "s.Late"}));
    EXPECT_EQ(world->sleepingUpdates(), 0u);
}

TEST_F(UpdateSleep, ADueTimeWakesItOnTheFirstFrameAtOrPastIt) {
    Make("s", engine::kWakeNone, 0.05);
    Frame();  // sleeps until 0.05 s after this frame
    Take();
    Frames(2);  // 1/30 s on: not due
    EXPECT_EQ(Take(), (Calls{"s.Late", "s.Late"}));
    Frame();  // 0.05 s on
    EXPECT_EQ(Take(), (Calls{"s.Update", "s.Late"}));
}

TEST_F(UpdateSleep, ASceneOrInputChangeWakesOnlyTheScriptsThatWaitForIt) {
    testing_support::InputInjector input{*world};
    Make("scene", engine::kWakeOnScene);
    Make("input", engine::kWakeOnInput);
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Late", "input.Late"}));

    GameObject::Create("new");
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Update", "scene.Late", "input.Late"}));
    input.KeyDown(engine::KeyCode::Escape);
    Frame();
    EXPECT_EQ(Take(), (Calls{"input.Update", "scene.Late", "input.Late"}));
    Frame();  // the key is still held
    EXPECT_EQ(Take(), (Calls{"input.Update", "scene.Late", "input.Late"}));
    input.KeyUp(engine::KeyCode::Escape);
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Late", "input.Late"}));
}

TEST_F(UpdateSleep, AnObjectsOwnFlagSwitchedUnderAParentThatIsOffIsASceneChange) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    parent->SetActive(false);
    Make("scene", engine::kWakeOnScene);
    Frames(2);
    Take();
    child->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Update", "scene.Late"})) << "a script reading activeSelf sees it change";
    child->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Late"})) << "no change, no wake";
}

TEST_F(UpdateSleep, AWakeUpDuringThePassRunsTheWokenInThisPassWhenItsTurnIsStillToCome) {
    Sleeper* first = Make("first", engine::kWakeNone);
    Sleeper* waker = Make("waker", engine::kWakeNone);
    Sleeper* last = Make("last", engine::kWakeNone);
    waker->sleepFor = -1;
    Frame();
    Take();
    waker->wakes = last;
    Frame();
    EXPECT_EQ(Take(), (Calls{"waker.Update", "last.Update", "first.Late", "waker.Late", "last.Late"}));
    waker->wakes = first;
    Frame();  // first's turn has passed: it runs in the next frame
    EXPECT_EQ(Take(), (Calls{"waker.Update", "first.Late", "waker.Late", "last.Late"}));
    waker->wakes = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Calls{"first.Update", "waker.Update", "first.Late", "waker.Late", "last.Late"}));
}

TEST_F(UpdateSleep, DisablingOrDestroyingASleeperForgetsItsSleep) {
    Sleeper* s = Make("s", engine::kWakeNone);
    Sleeper* other = Make("other", engine::kWakeNone);
    Frame();
    Take();
    s->sleepFor = -1;
    s->set_enabled(false);
    EXPECT_FALSE(s->updateAsleep());
    s->set_enabled(true);
    GameObject::Destroy(other->gameObject());  // at the end of the frame
    Frame();
    EXPECT_EQ(Take(), (Calls{"s.Update", "other.Late", "s.Late"}));
    EXPECT_EQ(world->sleepingUpdates(), 0u);
    // Asking a disabled script to sleep does nothing.
    s->set_enabled(false);
    s->SleepUpdate(engine::kWakeNone);
    EXPECT_FALSE(s->updateAsleep());
}

}  // namespace

namespace {

TEST_F(UpdateSleep, AMoveOfAnyKindWakesTheScriptsThatWaitForOneAndOnlyAMoveSinceTheySlept) {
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
        EXPECT_EQ(Take(), (Calls{"mover.Update", "mover.Late", "still.Late"}));
        Frame();  // nothing moved since it slept again
        EXPECT_EQ(Take(), (Calls{"mover.Late", "still.Late"}));
    }
    // The same value again is no move.
    thing->transform()->set_localPosition({1, 2, 3});
    engine::Screen::SetResolution(800, 600);
    Frame();
    EXPECT_EQ(Take(), (Calls{"mover.Late", "still.Late"}));
}

}  // namespace

namespace {

TEST_F(UpdateSleep, AComponentAddedOrDestroyedOnItsOwnIsASceneChange) {
    GameObject* holder = GameObject::Create("holder");
    Make("scene", engine::kWakeOnScene);
    Frame();
    Take();
    auto* camera = holder->AddComponent<engine::Camera>();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Update", "scene.Late"}));
    engine::Object::Destroy(camera);
    Frame();  // the destruction comes at the end of this frame
    Take();
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Update", "scene.Late"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"scene.Late"}));
}

}  // namespace
