// The guide overlay: its depths, one guide step a press of button A with
// or without the gate, the main window's badge marks hidden while it shows
// and restored when it is cleared (view or not), and the first resume
// notification ignored.

#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "events/CEventManager.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"

namespace {

class GuideOverlayTest : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        overlay = hub->GetGuideOverlay();
    }
    engine::GameObject* FirstBadgeSprite() const {
        engine::GameObject* button = CCommonUtil::FindChild(hub->GetMainWindow()->GetRoot(), CMainWindow::kFirstBadgeButtonName);
        return button ? CCommonUtil::FindChild(button, "BadgeSprite") : nullptr;
    }
    CEventManager* manager = nullptr;
    CGuideOverlay* overlay = nullptr;
};

TEST_F(GuideOverlayTest, TheViewAndItsCaptionSitAtTheirDepths) {
    overlay->Show();
    ASSERT_NE(overlay->GetView(), nullptr);
    EXPECT_FLOAT_EQ(overlay->GetView()->transform()->localPosition().z, CGuideOverlay::kRootZ);
    EXPECT_FLOAT_EQ(OverlayPart(CGuideOverlay::kCaptionName)->transform()->localPosition().z, CGuideOverlay::kCaptionZ);
}

TEST_F(GuideOverlayTest, ButtonAAdvancesTheGuideOnceAPressWithOrWithoutTheGate) {
    manager->ReportEventToken(TokenOf(1));
    ASSERT_TRUE(guide->IsActive());
    Frame();
    engine::GameObject* buttonA = OverlayPart(CGuideOverlay::kButtonAName);
    ASSERT_NE(buttonA, nullptr);
    struct TCase {
        bool gate;
    };
    for (const TCase c : {TCase{true}, TCase{false}}) {
        SCOPED_TRACE(c.gate);
        if (c.gate) CGuideController::ArmInput(0);
        else CGuideController::DisarmInput();
        buttonA->SetActive(true);
        guide->AllowObject(buttonA);
        const std::int32_t before = guide->GetStep();
        ClickOn(buttonA);
        EXPECT_EQ(guide->GetStep(), before + 1);
    }
}

TEST_F(GuideOverlayTest, TheMainWindowsMarksHideWhileItShowsAndComeBackWhenCleared) {
    engine::GameObject* mark = FirstBadgeSprite();
    ASSERT_NE(mark, nullptr);
    mark->SetActive(true);
    overlay->Show();
    EXPECT_FALSE(mark->activeSelf());
    overlay->ClearModel();
    EXPECT_EQ(overlay->GetView(), nullptr);
    EXPECT_TRUE(mark->activeSelf());
    // Cleared again without a view: the marks are restored still, once.
    hub->GetMainWindow()->HideForGuide();
    overlay->ClearModel();
    EXPECT_TRUE(mark->activeSelf());
    mark->SetActive(false);
    overlay->ClearModel();
    EXPECT_FALSE(mark->activeSelf()) << "a mark hidden by others stays hidden";
}

TEST_F(GuideOverlayTest, TheFirstResumeNotificationIsIgnored) {
    int resumed = 0;
    overlay->SetResumeCallback([&](bool) { ++resumed; });
    overlay->OnResumeState(true);
    EXPECT_EQ(resumed, 0);
    overlay->OnResumeState(true);
    overlay->OnResumeState(true);
    EXPECT_EQ(resumed, 1) << "the resume callback runs once";
}

}  // namespace
