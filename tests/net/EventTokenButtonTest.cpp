#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "net/CEventTokenButton.h"

namespace {

class EventTokenButtonTest : public CoreFixture {};

TEST_F(EventTokenButtonTest, InFrontSetsTheDepth) {
    for (int front : {1, 0}) {
        auto* go = engine::GameObject::Create("Button");
        go->transform()->set_localPosition({3, 4, 0});
        auto* button = go->AddComponent<CEventTokenButton>();
        button->inFront = static_cast<std::uint8_t>(front);
        Frame();
        engine::Vector3 p = go->transform()->localPosition();
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
        EXPECT_EQ(p.z, front ? -5 : 15);
        EXPECT_FALSE(button->HasEventManager());
        button->Trigger();
    }
}

}  // namespace
