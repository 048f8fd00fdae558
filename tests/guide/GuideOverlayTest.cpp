// The guide overlay: its depths, the caption box (its icon, its panel
// closing it), the button group and the three parts, the hand's frames
// during a path hint, one guide step a press of button A with
// or without the gate, the main window's badge marks hidden while it shows
// and restored when it is cleared (view or not), and the first resume
// notification ignored, the path hint's ring filling and holding while the
// hand travels, the pulsing rings, the tap blocker's and the target
// button's one-shot step, the target button's place, and buttons A and B
// opening the windows their lessons go on in, views missing a required part
// ending the guide, and a caption written before the view arrives, shown once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"

#include "GuideFixture.h"
#include "events/CEventManager.h"
#include "screens/main/CMainWindow.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// Adds an event manager, through which a test reports a token to start a lesson, and a shortcut to
// the hub's overlay. A test that needs just the view calls Show; a test that needs a running
// lesson reports a token, and the view comes with it.
class GuideOverlayTest : public GuideFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it makes the hub, from which the overlay is read
        // below.
        GuideFixture::SetUp();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        overlay = hub->GetGuideOverlay();
    }
    // Gives null when the button or its sprite is not there, so the caller asserts on the result
    // before using it.
    engine::GameObject* FirstBadgeSprite() const {
        engine::GameObject* button = CCommonUtil::FindChild(hub->GetMainWindow()->GetRoot(), CMainWindow::kFirstBadgeButtonName);
        return button ? CCommonUtil::FindChild(button, "BadgeSprite") : nullptr;
    }
    // Searched for in the view the overlay has at that moment, so the view must be up before the
    // call.
    UISprite* Ring(std::string_view name) const {
        return CCommonUtil::FindChildComponent<UISprite>(overlay->GetView(), name);
    }
    // The world position, so that it can be compared with the hand path's points and with where
    // other objects stand.
    engine::Vector3 HandAt() const { return OverlayPart(CGuideOverlay::kHandName)->transform()->position(); }
    // A press that the camera sees over its object: moved there a frame
    // before it goes down.
    void Press(engine::Vector2 at) {
        input->MouseMove(at);
        Frame();
        input->MouseDown(0, at);
        Frame();
        input->MouseUp(0, at);
        Frame();
    }
    CEventManager* manager = nullptr;
    CGuideOverlay* overlay = nullptr;
};

TEST_F(GuideOverlayTest, TheViewAndItsCaptionSitAtTheirDepths) {
    overlay->Show();
    ASSERT_NE(overlay->GetView(), nullptr);
    // Both depths are local z values: the view's is measured from its own parent, the label's from
    // its parent inside the view.
    EXPECT_FLOAT_EQ(overlay->GetView()->transform()->localPosition().z, CGuideOverlay::kRootZ);
    EXPECT_FLOAT_EQ(OverlayPart(CGuideOverlay::kCaptionLabelName)->transform()->localPosition().z,
                    CGuideOverlay::kCaptionZ);
}

TEST_F(GuideOverlayTest, TheCaptionBoxShowsItsTextAndItsPanelCanCloseIt) {
    overlay->Show();
    engine::GameObject* box = OverlayPart(CGuideOverlay::kCaptionName);
    engine::GameObject* icon = OverlayPart(CGuideOverlay::kCaptionIconName);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(overlay->IsCaptionShown()) << "bound hidden";
    EXPECT_FALSE(icon->activeSelf());
    overlay->SetCaption("Open the bag");
    EXPECT_TRUE(overlay->IsCaptionShown());
    EXPECT_EQ(OverlayPart(CGuideOverlay::kCaptionLabelName)->GetComponent<UILabel>()->text(), "Open the bag");
    EXPECT_TRUE(overlay->GetPendingCaption().empty()) << "a caption with the view is not kept";
    overlay->SetCaptionIconVisible(true);
    EXPECT_TRUE(icon->activeSelf());
    // Invoking the event directly leaves the camera and the input out, so what is checked is the
    // overlay's reaction to the panel's event.
    box->GetComponent<UIPanel>()->thirdEvent.Invoke();
    EXPECT_FALSE(overlay->IsCaptionShown()) << "the box's panel closes it";
    // The box is shown again first. Otherwise it would still be hidden from the panel's event, and
    // the check after HideMarker would prove nothing.
    overlay->SetCaption("Pick the item");
    overlay->HideMarker();
    EXPECT_FALSE(overlay->IsCaptionShown());
}

TEST_F(GuideOverlayTest, TheButtonGroupShowsWithItsButtonsAndThePartsAreTheGroupSpriteTheAnimationAndTheObject) {
    // The lesson has started but no step has run yet, so the group, the parts and the extra sprite
    // are all expected to be hidden.
    manager->ReportEventToken(TokenOf(1));
    ASSERT_TRUE(guide->IsActive());
    engine::GameObject* group = OverlayPart(CGuideOverlay::kButtonGroupName);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->activeSelf());
    for (std::string_view part : CGuideOverlay::kPartNames) EXPECT_FALSE(OverlayPart(part)->activeSelf()) << part;
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kExtraSpriteName)->activeSelf());

    overlay->AllowButtonA();
    EXPECT_TRUE(group->activeSelf());
    // activeInHierarchy needs both the button and the group around it to be on. Button B is
    // checked by its own flag instead, as it has to be off itself while the group is on.
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kButtonAName)->activeInHierarchy());
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kButtonBName)->activeSelf());
    OverlayPart(CGuideOverlay::kButtonAName)->GetComponent<CImageButton>()->OnClick();
    EXPECT_FALSE(group->activeSelf()) << "a press puts the group away with its button";
    overlay->ShowTargetButton();
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kTargetButtonName)->activeInHierarchy());
    // The target button sits in the same group as button A, so putting it away has to take the
    // group with it.
    overlay->HideTargetButton();
    EXPECT_FALSE(group->activeSelf());

    // Parts count from 1 and the name array from 0: part 3 is kPartNames[2].
    for (std::int32_t part = 1; part <= 3; ++part) {
        engine::GameObject* go = OverlayPart(CGuideOverlay::kPartNames[static_cast<std::size_t>(part - 1)]);
        overlay->SetPartShown(part, true);
        EXPECT_TRUE(go->activeSelf()) << part;
        overlay->SetPartShown(part, false);
        EXPECT_FALSE(go->activeSelf()) << part;
    }
}

TEST_F(GuideOverlayTest, TheHandPlaysItsPointingFramesDuringAPathHintAndItsRestingFramesAfter) {
    overlay->Show();
    auto* hand = CCommonUtil::FindChildComponent<CSpriteFrameAnim>(overlay->GetView(), CGuideOverlay::kHandName);
    ASSERT_NE(hand, nullptr);
    // The hint switches the animation to another name prefix at once, and the frame count follows
    // the sprites that carry it: three pointing frames here, two resting ones after HidePathHint.
    overlay->ShowPathHint();
    EXPECT_EQ(hand->GetNamePrefix(), CGuideOverlay::kHandPointPrefix);
    EXPECT_EQ(hand->GetFrameCount(), 3) << "the sample atlas's pointing frames";
    overlay->ShowPointerAt(0.0f, 0.0f, 0.0f);
    // Thirty frames are half a second. Reading the sprite's name after them checks that the new
    // prefix has reached the sprite that is drawn, not just the animation's settings.
    Frames(30);
    EXPECT_TRUE(hand->GetComponent<UISprite>()->spriteName().starts_with(CGuideOverlay::kHandPointPrefix))
        << hand->GetComponent<UISprite>()->spriteName();
    overlay->HidePathHint();
    EXPECT_EQ(hand->GetNamePrefix(), CGuideOverlay::kHandRestPrefix);
    EXPECT_EQ(hand->GetFrameCount(), 2);
}

// A window's control the guide points at: the hand stands where it stands,
// whatever the overlay's own place and scale.
TEST_F(GuideOverlayTest, ThePointerShownOnAnObjectStandsWhereTheObjectStands) {
    overlay->Show();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->set_localPosition({40.0f, -25.0f, 3.0f});
    holder->transform()->set_localScale({2.0f, 2.0f, 1.0f});
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(holder->transform(), false);
    button->transform()->set_localPosition({10.0f, 5.0f, 0.0f});
    overlay->ShowPointerOn(button);
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kPointerName)->activeSelf());
    // The holder's scale of 2 applies to the button's local offset: x is 40 + 2 * 10 = 60 and y is
    // -25 + 2 * 5 = -15. Taking the button's local position would give 10 and 5.
    EXPECT_NEAR(HandAt().x, 60.0f, 1e-3f);
    EXPECT_NEAR(HandAt().y, -15.0f, 1e-3f);
    overlay->ShowPointerOn(nullptr);
    EXPECT_NEAR(HandAt().x, 60.0f, 1e-3f) << "no object moves nothing";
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
        // The gate is set by hand in each round, so the press is tried both ways whatever state
        // the lesson's last step left it in.
        if (c.gate) CGuideController::ArmInput(0);
        else CGuideController::DisarmInput();
        // A press puts button A away, so it has to be allowed again in each round. The step is
        // read anew as well, since the first round has already moved it on.
        overlay->AllowButtonA();
        const std::int32_t before = guide->GetStep();
        ClickOn(buttonA);
        // ClickOn sends a press and a release in two separate frames; a step for each of them
        // would give before + 2.
        EXPECT_EQ(guide->GetStep(), before + 1);
    }
}

TEST_F(GuideOverlayTest, TheMainWindowsMarksHideWhileItShowsAndComeBackWhenCleared) {
    engine::GameObject* mark = FirstBadgeSprite();
    ASSERT_NE(mark, nullptr);
    // Switched on first, so that Show has a mark to hide and ClearModel one to restore.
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
    // The marks have been restored by now, so this clear has no hiding of the guide's to undo. A
    // clear that simply switched the marks on would bring up this one, which something else turned
    // off.
    mark->SetActive(false);
    overlay->ClearModel();
    EXPECT_FALSE(mark->activeSelf()) << "a mark hidden by others stays hidden";
}

TEST_F(GuideOverlayTest, TheFirstResumeNotificationIsIgnored) {
    int resumed = 0;
    overlay->SetResumeCallback([&](bool) { ++resumed; });
    overlay->OnResumeState(true);
    EXPECT_EQ(resumed, 0);
    // Three notifications in all: the first is skipped, the second runs the callback, and the
    // third must leave the count at 1. Without the third, a callback that stays set would look the
    // same as one that is used up.
    overlay->OnResumeState(true);
    overlay->OnResumeState(true);
    EXPECT_EQ(resumed, 1) << "the resume callback runs once";
}

TEST_F(GuideOverlayTest, ThePathHintsRingFillsInASecondHoldsThenRestartsWithTheHandOnItsPath) {
    overlay->Show();
    EXPECT_FLOAT_EQ(Ring(CGuideOverlay::kRingAName)->transform()->localPosition().y, 36.9f);
    EXPECT_FLOAT_EQ(Ring(CGuideOverlay::kRingCName)->transform()->localPosition().x, 27.0f);
    // The hint's number becomes the overlay's mode, and hiding the hint sets it back to 0. Hints 1
    // and 2 move the hand along a path and fill ring A; hints 3 and 4 pulse rings B and C without
    // the hand.
    overlay->SetFrameShown(1, true);
    ASSERT_EQ(overlay->GetMode(), 1);
    const auto& path = overlay->GetHandPathA();
    // Checked before any frame has run: showing the hint places the hand itself, without waiting
    // for an update.
    EXPECT_LT(engine::Vector3::Distance(HandAt(), path.front()), 0.01f) << "the hand starts at the path's start";

    // Each frame adds 1/60 of the ring, so 59 frames give about 0.983. One more would fill it and
    // begin the hold, during which neither fill nor hand moves.
    Frames(59);  // just under a second: the ring nearly full, the hand near the end
    const float fill = Ring(CGuideOverlay::kRingAName)->fillAmount();
    EXPECT_NEAR(fill, 59.0f / 60.0f, 1e-4f);
    // The hand need not stand exactly on a point of the path, so its progress is judged by its
    // distance to the end: less than the fourth point's.
    EXPECT_LT(engine::Vector3::Distance(HandAt(), path.back()), engine::Vector3::Distance(path[3], path.back()))
        << "past the path's fourth point";
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kRingGroupName)->activeSelf());

    // Full: ring and hand stand still for 0.3 s, then both start again.
    const engine::Vector3 held = HandAt();
    int heldFrames = 0;
    // The loop's first Frame fills the ring, and each turn then counts one frame on which it is
    // still full. The hand's place was read before that filling frame, so the hand may not move on
    // it either. The limit of 60 ends the loop if the ring never starts again.
    for (Frame(); Ring(CGuideOverlay::kRingAName)->fillAmount() >= CGuideOverlay::kFullRing && heldFrames < 60; Frame()) {
        ++heldFrames;
        EXPECT_EQ(HandAt(), held);
    }
    // A hold of 0.3 s is 18 frames of 1/60 s. The tolerance of one and a half frames accepts 17 to
    // 19, since rounding can move the end of the hold by a frame.
    EXPECT_NEAR(heldFrames * kFrame, CGuideOverlay::kRingHold, 1.5 * kFrame);
    // The loop left off on the very frame the ring restarted, so the fill is exactly zero and the
    // hand must be back on that same frame.
    EXPECT_FLOAT_EQ(Ring(CGuideOverlay::kRingAName)->fillAmount(), 0.0f);
    EXPECT_LT(engine::Vector3::Distance(HandAt(), path.front()), 0.01f) << "back at the start";

    // Held touches hide the rings; the hand goes on.
    input->MouseDown(0, At(-400.0f, 300.0f));
    // Ten frames are a sixth of a second. The hand getting more than one unit from the start shows
    // that the hint keeps running while its ring group is switched off.
    Frames(10);
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kRingGroupName)->activeSelf());
    EXPECT_GT(engine::Vector3::Distance(HandAt(), path.front()), 1.0f);
    input->MouseUp(0, At(-400.0f, 300.0f));
    Frame();
    EXPECT_TRUE(OverlayPart(CGuideOverlay::kRingGroupName)->activeSelf());

    overlay->SetFrameShown(1, false);
    EXPECT_EQ(overlay->GetMode(), 0);
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kRingGroupName)->activeSelf());
    EXPECT_FALSE(OverlayPart(CGuideOverlay::kRingAName)->activeSelf());
}

TEST_F(GuideOverlayTest, TheSmallPathHintUsesTheSecondPathAndASmallerRing) {
    overlay->Show();
    // Read before the hint is shown, because the hint changes it. Ring A serves both path hints,
    // and hint 2 is expected to shrink it to 0.7 of this scale.
    const engine::Vector3 scale = Ring(CGuideOverlay::kRingAName)->transform()->localScale();
    overlay->SetFrameShown(2, true);
    EXPECT_EQ(overlay->GetMode(), 2);
    EXPECT_NEAR(Ring(CGuideOverlay::kRingAName)->transform()->localScale().x, scale.x * 0.7f, 1e-5f);
    EXPECT_LT(engine::Vector3::Distance(HandAt(), overlay->GetHandPathB().front()), 0.01f);
    Frames(30);
    EXPECT_GT(engine::Vector3::Distance(HandAt(), overlay->GetHandPathB().front()), 1.0f);
}

TEST_F(GuideOverlayTest, RingsBAndCPulseWithTheHandHidden) {
    overlay->Show();
    struct TCase {
        std::int32_t hint;
        std::string_view ring;
    };
    for (const TCase c : {TCase{3, CGuideOverlay::kRingBName}, TCase{4, CGuideOverlay::kRingCName}}) {
        SCOPED_TRACE(c.hint);
        overlay->SetFrameShown(c.hint, true);
        EXPECT_EQ(overlay->GetMode(), c.hint);
        EXPECT_TRUE(OverlayPart(c.ring)->activeInHierarchy());
        EXPECT_FALSE(OverlayPart(CGuideOverlay::kPointerName)->activeSelf());
        UISprite* ring = Ring(c.ring);
        // Emptied by hand, so that the pulse starts from a known fill: 30 frames later it has to
        // be 30/60 = 0.5.
        ring->set_fillAmount(0.0f);
        Frames(30);
        EXPECT_NEAR(ring->fillAmount(), 0.5f, 1e-3f);
        // Half a second fills the other half, 0.3 s is the hold, and two more frames carry the
        // ring past its restart. By then it has refilled by a few sixtieths at most, which is
        // below 0.1.
        Seconds(0.5 + 0.3 + 2 * kFrame);  // full, held, restarted
        EXPECT_LT(ring->fillAmount(), 0.1f);
        overlay->SetFrameShown(c.hint, false);
        EXPECT_EQ(overlay->GetMode(), 0);
        EXPECT_FALSE(OverlayPart(c.ring)->activeSelf());
    }
}

TEST_F(GuideOverlayTest, APressOnTheBlockerRunsThePendingStepOnceOthersKeepTheWait) {
    overlay->Show();
    int steps = 0;
    overlay->SetPendingStep([&] { ++steps; });
    // Opens the wait: the blocker object goes on and IsWaitingForTap holds until a press on the
    // blocker ends both and runs the step set above.
    overlay->SetTapBlocker(true);
    ASSERT_TRUE(overlay->IsWaitingForTap());
    engine::GameObject* blocker = OverlayPart(CGuideOverlay::kTapBlockerName);
    ASSERT_TRUE(blocker->activeSelf());

    engine::GameObject* choice = OverlayPart(CGuideOverlay::kChoiceNames[0]);
    // The choice is switched on so that the press at its place lands on it and not on the blocker.
    // Such a press may use up neither the wait nor the step.
    choice->SetActive(true);
    Press(At(choice->transform()->position().x, choice->transform()->position().y));
    EXPECT_EQ(steps, 0) << "a press elsewhere";
    EXPECT_TRUE(overlay->IsWaitingForTap());

    // World (-400, 300) is screen pixel (112, 684) in the fixture's camera, a spot where the
    // blocker takes the press.
    Press(At(-400.0f, 300.0f));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(overlay->IsWaitingForTap());
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(overlay->GetPendingStep());

    // SetActive turns the object on without opening a wait, and the pending step was used up by
    // the press before. The blocker being visible is not enough to make a press count.
    blocker->SetActive(true);
    Press(At(-400.0f, 300.0f));
    EXPECT_EQ(steps, 1) << "the wait is over";
    EXPECT_FALSE(Logged(std::string(CGuideOverlay::kTapLogLine))) << "the guide log is off";

    mc->guideLog = true;
    // No pending step is set this time, so the wait also has to end with nothing to run. The
    // blocker line is logged twice, with True as the wait opens and False as the press closes it,
    // besides the line for the tap.
    overlay->SetTapBlocker(true);
    Press(At(-400.0f, 300.0f));
    EXPECT_TRUE(Logged(std::string(CGuideOverlay::kBlockerLogPrefix) + "True"));
    EXPECT_TRUE(Logged(std::string(CGuideOverlay::kBlockerLogPrefix) + "False"));
    EXPECT_TRUE(Logged(std::string(CGuideOverlay::kTapLogLine)));
    mc->guideLog = false;
}

TEST_F(GuideOverlayTest, ButtonsAAndBOpenTheirLessonsWindowAndHide) {
    auto* module17 = engine::GameObject::Create("Module17")->AddComponent<CModule17ItemWindow>();
    // The overlay is handed no window in this test, so the hub has to know this one before button
    // B is pressed.
    ASSERT_EQ(hub->GetModule17ItemWindow(), module17);
    overlay->Show();
    struct TCase {
        std::string_view button;
        CWindowBase* window;
    };
    for (const TCase c : {TCase{CGuideOverlay::kButtonAName, slotList}, TCase{CGuideOverlay::kButtonBName, module17}}) {
        SCOPED_TRACE(c.button);
        // Each window gets an inactive root of its own, so a true IsShown afterwards is the
        // click's doing.
        engine::GameObject* root = engine::GameObject::Create("WindowRoot");
        root->SetActive(false);
        c.window->SetRoot(root);  // a hidden window: its open request shows it
        engine::GameObject* button = OverlayPart(c.button);
        if (c.button == CGuideOverlay::kButtonAName) overlay->AllowButtonA();
        else overlay->AllowButtonB();
        ClickOn(button);
        EXPECT_TRUE(c.window->IsShown());
        EXPECT_FALSE(button->activeSelf());
        EXPECT_FALSE(OverlayPart(CGuideOverlay::kButtonGroupName)->activeSelf());
    }
}

TEST_F(GuideOverlayTest, TheTargetButtonMovesInXAndYOnlyAndRunsThePendingStepOnce) {
    overlay->Show();
    engine::GameObject* target = OverlayPart(CGuideOverlay::kTargetButtonName);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->activeSelf());
    overlay->ShowTargetButton();
    ASSERT_TRUE(target->activeSelf());
    const engine::Vector3 start = target->transform()->position();
    struct TCase {
        engine::Vector3 to;
        engine::Vector3 expected;
    };
    // The rows share one button, and the zero row comes first, while the button still stands at
    // its start. In the second row x and y are taken over and the 40 is dropped: z stays what it
    // was.
    for (const TCase c : {TCase{{0.0f, 0.0f, 0.0f}, start}, TCase{{-200.0f, 100.0f, 40.0f}, {-200.0f, 100.0f, start.z}}}) {
        overlay->PlaceTargetButton(c.to.x, c.to.y, c.to.z);
        EXPECT_EQ(target->transform()->position(), c.expected);
    }

    int steps = 0;
    int actions = 0;
    overlay->SetPendingStep([&] { ++steps; });
    overlay->SetTargetAction([&] { ++actions; });
    ClickOn(target);
    // The button stays up after a click, so it can be pressed again. The first click uses up the
    // pending step, while the target action stays set and runs both times: 1 step, 2 actions.
    ClickOn(target);
    EXPECT_EQ(steps, 1) << "the pending step is one-shot";
    EXPECT_EQ(actions, 2);
    overlay->HideTargetButton();
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(GuideOverlayTest, WithoutAHintTheUpdatesSleepAndAHintOrATapWaitBringsThemBackAtOnce) {
    overlay->Show();
    // With no hint and no tap wait, one frame is enough for both the overlay and the guide
    // controller to put their updates to sleep.
    Frame();
    EXPECT_TRUE(overlay->updateAsleep());
    ASSERT_NE(hub->GetGuideController(), nullptr);
    EXPECT_TRUE(hub->GetGuideController()->updateAsleep()) << "nothing grows its idle time";

    overlay->SetFrameShown(3, true);
    UISprite* ring = Ring(CGuideOverlay::kRingBName);
    // Starting from empty, one frame has to add exactly its own share, 1/60 or about 0.0167. An
    // update that woke a frame late would leave 0 and fail the check.
    ring->set_fillAmount(0.0f);
    Frame();
    EXPECT_NEAR(ring->fillAmount(), kFrame, 1e-4f) << "the ring pulses from the hint's first frame";
    overlay->SetFrameShown(3, false);
    Frame();
    EXPECT_TRUE(overlay->updateAsleep());

    int steps = 0;
    overlay->SetPendingStep([&] { ++steps; });
    overlay->SetTapBlocker(true);
    Frame();
    EXPECT_TRUE(overlay->updateAsleep()) << "the tap wait sleeps until there is input";
    // The overlay was asleep just before, so the step counted below means that the input woke it
    // in time to see this press.
    Press(At(-400.0f, 300.0f));
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_TRUE(overlay->updateAsleep());
}

TEST_F(GuideOverlayTest, AViewWithARequiredPartMissingEndsTheGuide) {
    struct TCase {
        const char* children;
        const char* error;
    };
    // Each row is the child list of a view that has one part without a piece it needs, such as a
    // button group with ButtonA alone. The error is searched for within the logged line, so it
    // need not be the whole of it.
    const TCase cases[] = {
        {R"({"name": "Pointer"})", "pointer has no hand"},
        {R"({"name": "Caption", "children": [{"name": "Label", "components": [{"type": "UILabel"}]}]})",
         "caption box has no panel"},
        {R"({"name": "Caption", "components": [{"type": "UIPanel"}]})", "caption box has no label"},
        {R"({"name": "Buttons", "children": [{"name": "ButtonA", "components": [{"type": "CImageButton"}]}]})",
         "button group lacks Buttons/ButtonB"},
    };
    // The resource root and the console switch are static and outlive this test, so both are
    // remembered here and put back at the end.
    const std::filesystem::path previous = engine::Resources::root();
    std::filesystem::create_directories(dataDir.path() / "res/UI");
    engine::Resources::SetRoot(dataDir.path() / "res");
    const bool consoleWasOn = CScreenLogger::IsConsoleEnabled();
    CScreenLogger::SetConsoleEnabled(true);
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.error);
        // Reported anew in each round, because the broken view of the round before ended its
        // lesson.
        manager->ReportEventToken(TokenOf(1));
        ASSERT_TRUE(guide->IsActive());
        // A new name for each case, so that no case can be given the view loaded for an earlier
        // one.
        const std::string name = "BrokenOverlay" + std::to_string(++n);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the overlay loads it.
        std::ofstream(dataDir.path() / "res/UI" / (name + ".prefab"))
            << R"({"name": ")" << name << R"(", "children": [)" << c.children << "]}";
        std::vector<std::string> console;
        // Set after the lesson has started, so that lines written by the start are not counted:
        // loading the broken view has to log exactly one.
        CScreenLogger::SetConsoleSink([&](ELogLevel, std::string_view text) { console.emplace_back(text); });
        // Drops any view the lesson already has; the next call then hands over the broken one
        // directly, as a finished load would.
        overlay->ClearModel();
        overlay->OnPrefabLoaded(name);
        // The sink holds a reference to this round's vector, so it is taken off before the vector
        // goes. It also has to come before the ASSERT_EQ below, which leaves the test at once when
        // it fails.
        CScreenLogger::SetConsoleSink(nullptr);
        EXPECT_FALSE(guide->IsActive()) << "the guide ended";
        ASSERT_EQ(console.size(), 1u);
        EXPECT_NE(console[0].find(c.error), std::string::npos) << console[0];
        EXPECT_EQ(overlay->GetView(), nullptr) << "the ended guide cleared it";
    }
    engine::Resources::SetRoot(previous);
    CScreenLogger::SetConsoleEnabled(consoleWasOn);
}

TEST_F(GuideOverlayTest, ACaptionWrittenBeforeTheViewShowsWhenItArrives) {
    overlay->SetCaption("Early words");
    // The caption was written without a view and is waiting. Clearing the model must not lose it,
    // or the view loaded next would come up with its box hidden.
    overlay->ClearModel();
    overlay->OnPrefabLoaded(CGuideOverlay::kPrefabName);
    EXPECT_TRUE(overlay->IsCaptionShown());
    EXPECT_EQ(OverlayPart(CGuideOverlay::kCaptionLabelName)->GetComponent<UILabel>()->text(), "Early words");
    EXPECT_TRUE(overlay->GetPendingCaption().empty()) << "shown, it is no longer kept";
    // A later view does not bring the old words back.
    overlay->ClearModel();
    // The first arrival used the caption up, so a second load finds nothing waiting and leaves the
    // box hidden.
    overlay->OnPrefabLoaded(CGuideOverlay::kPrefabName);
    EXPECT_FALSE(overlay->IsCaptionShown());
}

}  // namespace
