/*
 * Checks what a name leads to when two objects register under it, for the panel and the animation
 * registries alike. Both tests build two equal windows and differ in whether the first is
 * destroyed before the second is made: a destroyed holder gives way, a live one keeps the name.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CPanelRegistry.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CUiRegistries.h"

using namespace engine;

namespace {

// A window closed by destroying it and opened again gets new objects under
// the same names; the names must lead to the new ones.
class RegisteredNamesTest : public UiFixture {
protected:
    static GameObject* MakeWindow() {
        GameObject* go = GameObject::Create("Shop(Clone)");
        go->AddComponent<UIPanel>();
        go->AddComponent<UIDragObject>();
        go->AddComponent<UISprite>();
        go->AddComponent<CSpriteFrameAnim>();
        // Only the panel is registered by hand; the animation gets into its registry without a
        // call here.
        CUiRegistries::RegisterPanel(go);
        return go;
    }
};

TEST_F(RegisteredNamesTest, ARecreatedWindowsPanelAndAnimationAreFoundByName) {
    GameObject* first = MakeWindow();
    Frame();
    Object::Destroy(first);
    // Destroy takes effect at the end of a frame, so one has to pass before the second window is
    // made; until then the first could still hold the name.
    Frame();

    GameObject* second = MakeWindow();
    Frame();
    GameObject* panel = nullptr;
    ASSERT_TRUE(CUiRegistries::GetPanelRegistry().TryGetPanel("Shop", panel));
    EXPECT_EQ(panel, second);
    CSpriteFrameAnim* anim = nullptr;
    ASSERT_TRUE(CUiRegistries::GetSpriteAnimRegistry().TryGet("Shop", anim));
    EXPECT_EQ(anim, second->GetComponent<CSpriteFrameAnim>());
}

TEST_F(RegisteredNamesTest, ALiveHolderKeepsItsName) {
    GameObject* first = MakeWindow();
    Frame();
    GameObject* second = MakeWindow();
    Frame();
    GameObject* panel = nullptr;
    ASSERT_TRUE(CUiRegistries::GetPanelRegistry().TryGetPanel("Shop", panel));
    EXPECT_EQ(panel, first);
    CSpriteFrameAnim* anim = nullptr;
    ASSERT_TRUE(CUiRegistries::GetSpriteAnimRegistry().TryGet("Shop", anim));
    EXPECT_EQ(anim, first->GetComponent<CSpriteFrameAnim>());
    EXPECT_NE(second, first);
}

}  // namespace
