/*
 * Checks what an event token button does in its first frame. It sets its own depth from inFront,
 * passes that switch to the sprite on its front child and looks once for the event manager's
 * object. The tests therefore prepare the objects and the switch before they run the frame.
 */
#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "events/CEventTokenButton.h"
#include "toolkit/UISprite.h"

namespace {

class EventTokenButtonTest : public CoreFixture {};

TEST_F(EventTokenButtonTest, InFrontSetsTheDepthAndTheFrontSpriteSwitch) {
    for (int front : {1, 0}) {
        auto* go = engine::GameObject::Create("Button");
        // The old depth 0 is neither -5 nor 15, so a changed z comes from the button, while x and
        // y must stay 3 and 4.
        go->transform()->set_localPosition({3, 4, 0});
        auto* child = engine::GameObject::Create(std::string(CEventTokenButton::kFrontSpriteChild));
        child->transform()->SetParent(go->transform(), false);
        auto* sprite = child->AddComponent<UISprite>();
        sprite->set_flag(front ? 0 : 1);  // the opposite of what the button sets
        auto* button = go->AddComponent<CEventTokenButton>();
        button->inFront = static_cast<std::uint8_t>(front);
        Frame();
        engine::Vector3 p = go->transform()->localPosition();
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
        EXPECT_EQ(p.z, front ? -5 : 15);
        EXPECT_EQ(sprite->flag(), front);
    }
}

TEST_F(EventTokenButtonTest, ASpritelessButtonStillTakesItsDepth) {
    auto* go = engine::GameObject::Create("Button");
    // The child exists but carries no UISprite, so the depth must not depend on finding one.
    engine::GameObject::Create(std::string(CEventTokenButton::kFrontSpriteChild))
        ->transform()
        ->SetParent(go->transform(), false);
    auto* button = go->AddComponent<CEventTokenButton>();
    button->inFront = 1;
    Frame();
    EXPECT_EQ(go->transform()->localPosition().z, -5);
}

TEST_F(EventTokenButtonTest, FindsTheEventManagerObjectAtStart) {
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<CEventTokenButton>();
    Frame();
    EXPECT_FALSE(lone->HasEventManager());
    engine::GameObject::Create(std::string(CEventTokenButton::kEventManagerObject));
    auto* found = engine::GameObject::Create("Found")->AddComponent<CEventTokenButton>();
    Frame();
    EXPECT_TRUE(found->HasEventManager());
    EXPECT_FALSE(lone->HasEventManager());  // it looked once, at its start
}

}  // namespace
