/*
 * Drives the static Input getters with injected events. Tests queue events, step the world with
 * Frame(), then read what that frame shows; a read made before the step still sees the old state.
 * "Down" and "up" answers hold for one frame, while a held key, a held button and a touch last
 * until an event ends them. The getters take no world as an argument, so the injector has to feed
 * the same world that is stepped and read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/objects/Errors.h"
#include "engine/platform/Input.h"
#include "engine/objects/MonoBehaviour.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::WorldFixture {
protected:
    // Bound to the fixture's world. As a member of the derived class it is built after that world
    // and gone before it.
    testing_support::InputInjector input{*world};
};

TEST_F(InputTest, KeyPressAndReleaseLastOneFrameEach) {
    input.KeyDown(KeyCode::Return);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::anyKeyDown());
    input.KeyUp(KeyCode::Return);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::anyKey());
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

// A world made in the place of one that went starts with no input of its
// own, and does not read the held key of the one before.
TEST_F(InputTest, AWorldMadeWhereOneWentReadsNoneOfItsInput) {
    // The optional gives both worlds the same storage, so the second has the address of the first,
    // and input state told apart by address alone would carry over.
    std::optional<World> other(std::in_place, clock);
    {
        testing_support::InputInjector keys(*other);
        keys.KeyDown(KeyCode::Return);
        clock.Advance(kFrame);
        other->Step();
        ASSERT_TRUE(Input::GetKey(KeyCode::Return));
    }
    // The injector's scope has closed by now, so it is gone before the world it was made from.
    other.reset();
    other.emplace(clock);
    // Read both before the new world's first step and after it, since the old key could show at
    // either moment.
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    testing_support::InputInjector fresh(*other);
    clock.Advance(kFrame);
    other->Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
    Frame();
    input.KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, PrimaryMouseButtonIsKeyMouse0AndOneTouch) {
    input.Press(Vector2(100, 50));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));

    input.Move(Vector2(110, 60));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 10));

    // A frame without events keeps the touch listed but turns its phase from Moved to Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input.Release(Vector2(110, 60));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse0));
    // The ended touch is still listed in the frame of its release, so that Ended can be read; it
    // leaves the list one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstTouchMovesTheMouseAndHoldsThePrimaryButton) {
    // GetTouch takes an index, not a finger id: fingers 3 and 4 are found at 0 and 1, in order of
    // arrival.
    input.Touch(3, TouchPhase::Began, Vector2(20, 30));
    input.Touch(4, TouchPhase::Began, Vector2(200, 300));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 30, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);

    // Finger 4 is still down, yet the button goes up and the mouse stops at (25, 35), because both
    // follow the first finger.
    input.Touch(3, TouchPhase::Ended, Vector2(25, 35));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(25, 35, 0));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::set_multiTouchEnabled(false);
    input.Touch(1, TouchPhase::Began, Vector2(1, 1));
    input.Touch(2, TouchPhase::Began, Vector2(2, 2));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// Frames without input skip the frame's bookkeeping: each kind of event
// after a run of them is seen in its frame and gone in the next.
TEST_F(InputTest, AfterFramesWithoutInputEachEventIsSeenInItsFrame) {
    // The cases share one world and depend on their order: "key up", "release" and "touch ended"
    // each end what the case before began. That is also why no touch or key is left after the
    // loop.
    struct Case {
        const char* what;
        std::function<void()> inject;
        std::function<bool()> seen;
    } cases[] = {
        {"key", [&] { input.KeyDown(KeyCode::Space); }, [] { return Input::GetKeyDown(KeyCode::Space); }},
        {"key up", [&] { input.KeyUp(KeyCode::Space); }, [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"click", [&] { input.Press(Vector2(5, 5)); }, [] { return Input::GetMouseButtonDown(0); }},
        {"release", [&] { input.Release(Vector2(5, 5)); }, [] { return Input::GetMouseButtonUp(0); }},
        {"touch", [&] { input.Touch(2, TouchPhase::Began, Vector2(7, 7)); }, 
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began; }},
        {"touch ended", [&] { input.Touch(2, TouchPhase::Ended, Vector2(7, 7)); },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
        {"scroll", [&] { input.source().Scroll(Vector2(0, 1)); }, [] { return Input::mouseScrollDelta().y == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(3);
        // What the case before left held must not pass for a new event after three quiet frames.
        ASSERT_FALSE(c.seen());
        c.inject();
        Frame();
        EXPECT_TRUE(c.seen());
        Frame();
        EXPECT_FALSE(c.seen());
    }
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, BadIndicesAreErrors) {
    Frame();
    EXPECT_THROW(Input::GetMouseButton(7), ArgumentError);
    // No touch is down, so even index 0 is out of range.
    EXPECT_THROW(Input::GetTouch(0), IndexOutOfRangeError);
}

// Counts the updates that see Space go down, so a press that is missed or seen twice changes the
// number.
class KeyWatcher : public MonoBehaviour {
    ENGINE_COMPONENT(KeyWatcher, MonoBehaviour)
public:
    int downs = 0;

protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space)) ++downs;
    }
};

ENGINE_REGISTER(KeyWatcher);

TEST_F(InputTest, TheScrollWheelAxisReadsThisFramesScroll) {
    input.source().Scroll(Vector2(0, 0.05f));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis(Input::kAxisScrollWheel), 0.05f);
    Frame();
    // The axis gives one frame's scroll and not a running sum, so it is back at zero.
    EXPECT_EQ(Input::GetAxis(Input::kAxisScrollWheel), 0.0f);
    EXPECT_THROW(Input::GetAxis("Horizontal Wheel"), ArgumentError);
}

TEST_F(InputTest, ScriptsSeeEachPressInExactlyOneUpdate) {
    auto* watcher = GameObject::Create("w")->AddComponent<KeyWatcher>();
    input.KeyDown(KeyCode::Space);
    Frames(3);
    // An up and a down queued for the same frame still make a new press: the count is 1 after the
    // first three frames and 2 after these.
    input.KeyUp(KeyCode::Space);
    input.KeyDown(KeyCode::Space);
    Frames(2);
    EXPECT_EQ(watcher->downs, 2);
}

}  // namespace
