/*
 * Starts position and scale tweens through CCommonUtil, moves time with the fixture's Seconds,
 * then reads the card's transform and what completion reported. Completion arrives either at a
 * component method given by name or at a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class TweenReceiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(TweenReceiver, engine::MonoBehaviour)
public:
    std::vector<std::string> calls;
    void OnArrived() { calls.push_back("OnArrived"); }
};
// BeginTween is handed the method as the text "OnArrived", so the name registered here and that
// text must stay the same.
ENGINE_REGISTER(TweenReceiver, ENGINE_METHOD(OnArrived));

class CommonUtilAnimationTest : public testing_support::WorldFixture {};

TEST_F(CommonUtilAnimationTest, BeginTweenRunsFromTheGivenPointAndTellsTheTweenReceiver) {
    auto* receiver = GameObject::Create("window")->AddComponent<TweenReceiver>();
    GameObject* card = GameObject::Create("card");
    TweenPosition* tween =
        CCommonUtil::BeginTween(card, receiver->gameObject(), "OnArrived", 0.25f, Vector3(0, 0, 0), Vector3(100, 0, 0));
    ASSERT_NE(tween, nullptr);
    // Half of the 0.25 s run, so x is near 50 and the receiver has heard nothing yet.
    Seconds(0.125);
    EXPECT_NEAR(card->transform()->localPosition().x, 50.0f, 5.0f);
    EXPECT_TRUE(receiver->calls.empty());
    // 0.125 + 0.2 = 0.325 s is past the end: the card rests exactly on the end point and one call
    // has arrived.
    Seconds(0.2);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(100, 0, 0));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnArrived"}));

    // Restarted with the scale tween and no receiver.
    TweenScale* scale = CCommonUtil::BeginTween2(card, nullptr, "", 0.1f, Vector3(1, 1, 1), Vector3(2, 2, 1));
    ASSERT_NE(scale, nullptr);
    Seconds(0.2);
    EXPECT_EQ(card->transform()->localScale(), Vector3(2, 2, 1));
}

TEST_F(CommonUtilAnimationTest, BeginTweenWithMethodHandsTheGroupToTheCallback) {
    GameObject* card = GameObject::Create("card");
    // Differs from the 3 passed below, so a callback that never ran fails the test.
    int group = -1;
    CCommonUtil::BeginTweenWithMethod(
        card, 3, [&](UITweener* t) { group = t->tweenGroup; }, 0.1f, Vector3(0, 0, 0), Vector3(0, 10, 0));
    Seconds(0.2);
    EXPECT_EQ(group, 3);
}

}  // namespace
