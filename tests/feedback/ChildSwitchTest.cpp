/*
 * Switches children of a window on and off through CChildSwitch, which finds a child by path or by
 * bare name and touches it only if it carries the component given as template argument. The
 * fixture builds a small tree with an inactive label and a sprite one level deeper. The steps of
 * the test build on each other: the misses are checked against the state that the earlier hits
 * left.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "feedback/CChildSwitch.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowBase.h"

namespace {

class ChildSwitchTest : public CoreFixture {
protected:
    ChildSwitchTest() {
        window = engine::GameObject::Create("Window")->AddComponent<CWindowBase>();
        root = engine::GameObject::Create("Root");
        window->SetRoot(root);
        // Root/Panel (no label) /Panel/Title (label, inactive); Root/Deep/Title (sprite)
        panel = Child(root, "Panel");
        title = Child(panel, "Title");
        title->AddComponent<UILabel>();
        title->SetActive(false);
        deepTitle = Child(Child(root, "Deep"), "Badge");
        deepTitle->AddComponent<UISprite>();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    CWindowBase* window = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* deepTitle = nullptr;
};

TEST_F(ChildSwitchTest, ByPathOrByNameOnlyChildrenWithTheComponent) {
    CChildSwitch::SetChildActive<UILabel>(window, "Panel/Title", true);
    EXPECT_TRUE(title->activeSelf()) << "an inactive child is found and switched on";
    CChildSwitch::SetChildActive<UILabel>(window, "Panel", false);
    EXPECT_TRUE(panel->activeSelf()) << "the child at the path has no label";
    // A bare name is searched below the root's direct children too, and a hit sets the local
    // position together with the active state.
    CChildSwitch::SetChildActiveAt<UISprite>(window, "Badge", false, 1, 2, 3);
    EXPECT_FALSE(deepTitle->activeSelf()) << "a deeper child of that name";
    EXPECT_EQ(deepTitle->transform()->localPosition(), engine::Vector3(1, 2, 3));
    // One miss by name and one by component. Badge staying off at (1, 2, 3) shows that a miss
    // neither switches nor moves.
    CChildSwitch::SetChildActiveAt<UISprite>(window, "Nothing", true, 9, 9, 9);
    CChildSwitch::SetChildActiveAt<UILabel>(window, "Badge", true, 9, 9, 9);
    EXPECT_FALSE(deepTitle->activeSelf());
    EXPECT_EQ(deepTitle->transform()->localPosition(), engine::Vector3(1, 2, 3));
    // A null window throws; it is not treated as a miss.
    EXPECT_THROW(CChildSwitch::SetChildActive<UILabel>(nullptr, "Panel", true), engine::NullReferenceError);
}

}  // namespace
