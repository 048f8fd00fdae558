// The two small windows opened by class name: the module 19 shortcut
// window's go button (a shown module 31 window closed, the module 19 window
// opened on its first sub-panel, the shortcut closed) and close button, and
// the anchored window standing 20 in front of its anchor.

#include <gtest/gtest.h>

#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "screens/module19/CAnchoredWindow.h"
#include "screens/module19/CModule19ShortcutWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module31/CModule31Window.h"
#include "services/CCommonUtil.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace module19_shortcut_window_test {

class SmallWindowsTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        shortcut = hub->GetModule19ShortcutWindow();
        ASSERT_NE(shortcut, nullptr);
        // The hub's own module 19 window, which the registry opens by its class name.
        module19 = hub->GetModule19Window();
        if (!module19) {
            module19 = AddWindow<CModule19Window>(false);
            hub->SetSlot(CManagerHub::ESlot::Module19Window, module19);
        }
        // A root of its own, so that the registry shows it without its layout.
        module19->Attach(engine::GameObject::Create("Module19Root"), false);
        module19->SetShown(false);
        module19->SetListTabValue(3);
    }
    void OpenShortcut() {
        AppGlobals::GetWindowRegistry()->Open(CModule19ShortcutWindow::StaticClass().name());
        ASSERT_TRUE(shortcut->IsShown()) << testing::PrintToString(Lines());
        ASSERT_NE(shortcut->GetGoButton(), nullptr);
        ASSERT_NE(shortcut->GetCloseButton(), nullptr);
        EXPECT_EQ(shortcut->GetRoot()->transform()->localPosition().z, CModule19ShortcutWindow::kRootZ);
    }

    CModule19ShortcutWindow* shortcut = nullptr;
    CModule19Window* module19 = nullptr;
};

TEST_F(SmallWindowsTest, GoOpensTheModule19WindowOnItsFirstSubPanelAndCloses) {
    struct TCase {
        bool module31Shown;
    };
    for (const TCase c : {TCase{false}, TCase{true}}) {
        SCOPED_TRACE(c.module31Shown);
        CModule31Window* module31 = AddWindow<CModule31Window>(c.module31Shown);
        hub->SetSlot(CManagerHub::ESlot::Module31Window, module31);
        module19->SetShown(false);
        module19->SetListTabValue(3);
        OpenShortcut();
        shortcut->GetGoButton()->GetClickAction()();
        EXPECT_FALSE(module31->IsShown());
        EXPECT_TRUE(module19->IsShown());
        EXPECT_EQ(module19->GetListTab(), 1);
        EXPECT_FALSE(shortcut->IsShown());
        EXPECT_EQ(shortcut->GetRoot(), nullptr) << "released on close";
    }
}

TEST_F(SmallWindowsTest, TheCloseButtonOnlyCloses) {
    OpenShortcut();
    shortcut->GetCloseButton()->GetClickAction()();
    EXPECT_FALSE(shortcut->IsShown());
    EXPECT_FALSE(module19->IsShown());
    EXPECT_EQ(module19->GetListTab(), 3);
}

TEST_F(SmallWindowsTest, TheAnchoredWindowStandsTwentyInFrontOfItsAnchor) {
    auto* window = hub->gameObject()->AddComponent<CAnchoredWindow>();
    window->ShowAt(nullptr);
    EXPECT_EQ(window->GetAnchor(), nullptr);
    EXPECT_EQ(window->GetRoot(), nullptr) << "nothing opens without an anchor";

    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->transform()->set_localPosition(engine::Vector3(5.0f, 6.0f, -7.0f));
    window->ShowAt(anchor);
    ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    EXPECT_EQ(window->GetAnchor(), anchor);
    EXPECT_EQ(window->GetRoot()->transform()->localPosition().z, -27.0f);
}

}  // namespace module19_shortcut_window_test
