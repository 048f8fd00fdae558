// The first item lesson walked with presses injected through the engine's
// input and delivered by the UI camera: while the input gate is armed a
// press on anything but the allowed control (a window's close button, the
// overlay's own continue control) is dropped, and the allowed overlay button
// advances the guide through its UI binding.

#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "assets/sound/CUiClickSounds.h"
#include "engine/physics/BoxCollider.h"
#include "events/CEventManager.h"
#include "screens/main/CMainWindow.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

namespace {

// Walks one lesson from its start event to its end and checks step, gate and overlay after each
// move. SetUp adds an event manager and a close button that counts its clicks to the fixture's
// scene. The lesson moves by presses on the overlay's continue control, by one press on overlay
// button A, and by direct calls to the slot list's OnGuidedUse in place of the player's picks.
// Steps run from 0 to 8 and each check builds on the step before it, so the order of the presses
// can't be changed.
class GuideWalkTest : public GuideFixture {
  protected:
    void SetUp() override {
        GuideFixture::SetUp();
        LoadTexts({{1900001, "Open the bag"}, {1900002, "Pick the item"}, {1900003, "Well done"}});
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))
                      ->AddComponent<CEventManager>();
        engine::GameObject* close = engine::GameObject::Create("CloseButton");
        close->transform()->set_position(engine::Vector3(-300, 100, 0));
        close->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(80, 40, 1));
        // The handler captures the fixture and counts in a member, because presses arrive long
        // after SetUp and its locals are gone.
        close->AddComponent<CImageButton>()->SetClickAction([this] { ++closeClicks; });
        closeButton = close;
        Frame();
    }

    // A missing caption part gives an empty string, so the comparison fails with a readable
    // mismatch instead of reading through null.
    std::string Caption() const {
        engine::GameObject* caption = OverlayPart(CGuideOverlay::kCaptionLabelName);
        return caption ? caption->GetComponent<UILabel>()->text() : std::string();
    }
    // False means no window, no root or an inactive root alike. The test asserts first that the
    // window exists, so that a later false isn't owed to its absence.
    bool MainWindowShown() const {
        CMainWindow* main = hub->GetMainWindow();
        return main && main->GetRoot() && main->GetRoot()->activeSelf();
    }

    CEventManager* manager = nullptr;
    engine::GameObject* closeButton = nullptr;
    int closeClicks = 0;
};

TEST_F(GuideWalkTest, TheFirstLessonLetsOnlyItsControlThroughTheGateUntilItEnds) {
    ASSERT_NE(hub->GetMainWindow(), nullptr);
    // The lesson starts inside this call: the checks below run before the next frame.
    manager->ReportEventToken(TokenOf(1));
    ASSERT_TRUE(guide->IsActive());
    ASSERT_EQ(guide->GetMode(), 1);
    ASSERT_EQ(guide->GetStep(), 0);
    ASSERT_NE(hub->GetGuideOverlay()->GetView(), nullptr) << "the overlay shows at the start";
    Frame();
    // Both pointers are looked up once and used for the rest of the walk, so the overlay has to
    // keep the same parts until the last press.
    engine::GameObject* next = OverlayPart(CGuideOverlay::kContinueName);
    engine::GameObject* buttonA = OverlayPart(CGuideOverlay::kButtonAName);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(buttonA, nullptr);

    ClickOn(next);
    EXPECT_EQ(guide->GetStep(), 1);
    EXPECT_EQ(Caption(), "Open the bag");
    EXPECT_TRUE(MainWindowShown());

    ClickOn(next);
    ASSERT_EQ(guide->GetStep(), 2);
    EXPECT_TRUE(AppGlobals::inputGateOn);
    EXPECT_TRUE(buttonA->activeSelf());
    EXPECT_TRUE(guide->IsAllowed(buttonA));
    engine::GameObject* pointer = OverlayPart(CGuideOverlay::kPointerName);
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_FLOAT_EQ(OverlayPart(CGuideOverlay::kHandName)->transform()->localPosition().x, 96.75875f);

    ClickOn(closeButton);
    EXPECT_EQ(closeClicks, 0) << "a window's close button is not on the allowed list";
    // This control moved steps 0 and 1, so its failure here comes from the armed gate and not from
    // the control.
    ClickOn(next);
    EXPECT_EQ(guide->GetStep(), 2) << "nor is the overlay's own continue control";

    ClickOn(buttonA);
    ASSERT_EQ(guide->GetStep(), 3) << "overlay button A advances through its binding, once";
    EXPECT_FALSE(MainWindowShown());
    // With the gate on and nothing allowed, no control can move the lesson; only the slot list's
    // answer does.
    EXPECT_EQ(guide->CountAllowed(), 0u);
    EXPECT_TRUE(slotList->IsGuideWaiting());
    EXPECT_TRUE(AppGlobals::inputGateOn) << "the gate stays armed until the slot list answers";
    ClickOn(closeButton);
    EXPECT_EQ(closeClicks, 0);

    slotList->OnGuidedUse();
    ASSERT_EQ(guide->GetStep(), 4);
    EXPECT_FALSE(AppGlobals::inputGateOn);
    EXPECT_EQ(Caption(), "Pick the item");
    // Same button and same click as the two dropped presses; only the gate has changed, and the
    // count goes from 0 to 1.
    ClickOn(closeButton);
    EXPECT_EQ(closeClicks, 1) << "with the gate off every press passes";
    EXPECT_EQ(hub->GetUiClickSounds()->GetLastElement(), closeButton)
        << "its binding asks for the click sound";

    ClickOn(next);
    ASSERT_EQ(guide->GetStep(), 5);
    EXPECT_TRUE(AppGlobals::inputGateOn);
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kRingAName)->activeSelf());
    EXPECT_EQ(slotList->GetCellOption(), 1) << "the candidates are locked for the lesson";
    EXPECT_TRUE(slotList->IsGuideWaiting());

    // One method serves both waits and the current step decides what it does: 5 goes to 6 here,
    // and 6 to 7 below.
    slotList->OnGuidedUse();  // a cell picked
    ASSERT_EQ(guide->GetStep(), 6);
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kRingAName)->activeSelf());
    EXPECT_TRUE(slotList->IsGuideWaiting()) << "now for the save button";
    slotList->OnGuidedUse();  // its button pressed
    ASSERT_EQ(guide->GetStep(), 7);
    EXPECT_FALSE(AppGlobals::inputGateOn);
    EXPECT_EQ(slotList->GetCellOption(), 0);
    EXPECT_EQ(Caption(), "Well done");

    ClickOn(next);
    EXPECT_EQ(guide->GetStep(), 8);
    EXPECT_EQ(guide->GetMode(), 0);
    EXPECT_FALSE(guide->IsActive());
    EXPECT_FALSE(AppGlobals::inputGateOn);
    EXPECT_FALSE(CUiBinding::GuideRestricted);
    // Mode and gate are clear at once, but the view is checked only after a frame.
    Frame();
    EXPECT_EQ(hub->GetGuideOverlay()->GetView(), nullptr) << "the overlay is closed";
}

}  // namespace
