/*
 * Registers one panel object through the static registries and checks that it is found by its name
 * without the clone suffix, and that forgetting the name leaves the depth stack alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "core/AppGlobals.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UIPanel.h"
#include "ui/CPanelRegistry.h"
#include "ui/CUiRegistries.h"
#include "ui/CWindowHost.h"

using namespace engine;

namespace {

class PanelRegistryTest : public UiFixture {
protected:
    PanelRegistryTest() { GameObject::Create("UI Root")->AddComponent<CWindowHost>(); }
};

TEST_F(PanelRegistryTest, PanelKeysAreRegisteredOnceAndForgottenByName) {
    CPanelRegistry& panels = CUiRegistries::GetPanelRegistry();
    GameObject* go = GameObject::Create("Shop(Clone)");
    go->AddComponent<UIPanel>();
    go->AddComponent<UIDragObject>();
    CUiRegistries::RegisterPanel(go);
    // Registering the same object again must add nothing: the stack below still holds one entry,
    // not two.
    CUiRegistries::RegisterPanel(go);
    GameObject* found = nullptr;
    ASSERT_TRUE(panels.TryGetPanel("Shop", found));
    EXPECT_EQ(found, go);
    EXPECT_EQ(panels.depthStack().size(), 1u);
    AppGlobals::UnregisterPanel("Shop");
    EXPECT_FALSE(panels.TryGetPanel("Shop", found));
    EXPECT_FALSE(panels.TryGetPanel("", found));
    EXPECT_NE(panels.depthStack().GetEntry(go), nullptr) << "the stack keeps its entry";
}

}  // namespace
