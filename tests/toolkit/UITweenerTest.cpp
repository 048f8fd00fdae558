/*
 * Runs position, scale, colour and alpha tweens over simulated time and checks where they end,
 * whether they stay enabled and whom they tell. Begin starts a tween from the object's present
 * value; the tests then set callbacks or style before any time passes. Waits run past the duration
 * where the end matters, so the checks do not hang on an exact frame.
 */
#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UISprite.h"

using namespace engine;

namespace {

// Counts the calls and keeps the last tween, so a test can check both that the message came once
// and who sent it.
class TweenReceiver : public MonoBehaviour {
    ENGINE_COMPONENT(TweenReceiver, MonoBehaviour)
public:
    int calls = 0;
    UITweener* last = nullptr;
    void OnTweenDone(UITweener* t) {
        ++calls;
        last = t;
    }
};

}  // namespace

// Registration makes the method reachable by the name that callWhenFinished holds as text.
ENGINE_REGISTER(TweenReceiver, ENGINE_METHOD(OnTweenDone));

class UITweenerTest : public testing_support::WorldFixture {};

TEST_F(UITweenerTest, APositionTweenEndsAtItsTargetWithItsCallbackAndReceiver) {
    GameObject* go = GameObject::Create("Moving");
    go->transform()->set_localPosition(Vector3(10, 0, 0));
    TweenReceiver* receiver = GameObject::Create("Receiver")->AddComponent<TweenReceiver>();
    TweenPosition* tw = TweenPosition::Begin(go, 0.5f, Vector3(110, 0, 0));
    int finished = 0;
    tw->onFinished = [&](UITweener* t) {
        ++finished;
        EXPECT_EQ(t, tw);
    };
    tw->eventReceiver = receiver->gameObject();
    tw->callWhenFinished = "OnTweenDone";

    Seconds(0.25);
    const float mid = go->transform()->localPosition().x;
    // Half of the way from 10 to 110 is 60; the band of 20 on either side leaves room for easing
    // and frame steps.
    EXPECT_GT(mid, 40.0f);
    EXPECT_LT(mid, 80.0f);
    EXPECT_EQ(finished, 0);
    // The total is now 0.65 s against a duration of 0.5 s, so the tween has ended.
    Seconds(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->last, tw);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(110, 0, 0));
    EXPECT_FALSE(tw->enabled());
    // More time after the end must not bring a second callback.
    Seconds(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(UITweenerTest, AssigningTheFinishedCallbackReplacesTheOldOne) {
    GameObject* go = GameObject::Create("Scaled");
    TweenScale* tw = TweenScale::Begin(go, 0.1f, Vector3(2, 2, 2));
    int first = 0, second = 0;
    tw->onFinished = [&](UITweener*) { ++first; };
    tw->onFinished = [&](UITweener*) { ++second; };
    Seconds(0.3);
    // The callback holds a single function, so the first one is dropped, not chained.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(UITweenerTest, PingPongColourKeepsRunningBackAndForth) {
    GameObject* go = GameObject::Create("Glow");
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->set_color(Color::red);
    TweenColor* tw = TweenColor::Begin(go, 0.5f, Color::white);
    tw->style = UITweener::Style::PingPong;
    Seconds(0.5);
    Seconds(0.45);  // most of the way back
    EXPECT_TRUE(tw->enabled());
    // Green goes from 0 in red to 1 in white. After 0.95 s of a 1 s round trip it is close to 0
    // again.
    EXPECT_LT(sprite->color().g, 0.3f);
}

TEST_F(UITweenerTest, ZeroDurationAppliesAtOnceAndStaysOff) {
    GameObject* go = GameObject::Create("Faded");
    UISprite* sprite = go->AddComponent<UISprite>();
    TweenAlpha* tw = TweenAlpha::Begin(go, 0.0f, 0.25f);
    // No time has passed since Begin, so the value was applied inside that call.
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
    EXPECT_FALSE(tw->enabled());
}

TEST_F(UITweenerTest, PlayBackwardReturnsToTheStart) {
    GameObject* go = GameObject::Create("Moving");
    TweenPosition* tw = TweenPosition::Begin(go, 0.2f, Vector3(100, 0, 0));
    Seconds(0.3);
    ASSERT_EQ(go->transform()->localPosition(), Vector3(100, 0, 0));
    // The finished tween has to run again from its end, back to the origin where the new object
    // stood when Begin was called.
    tw->Play(false);
    Seconds(0.3);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(tw->enabled());
}
