// The notice switch panel over a hand-built notice window area: binding by
// the fixed names, showing reads the switches into the sliders, and the end
// of a slider's drag writes its switch on the main controller's store.

#include <gtest/gtest.h>

#include <string>

#include "../core/CoreFixture.h"
#include "events/CNoticeSwitchPanel.h"
#include "events/CNoticeSwitches.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButton.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Builds the notice area a panel expects and leaves binding to the tests, so that each can bind
// its own panel or none. The main controller is made first, because its switch store is what the
// panel's sliders read and write.
class NoticeSwitchPanelTest : public CoreFixture {
  protected:
    void SetUp() override {
        mc = MakeMainController();
        switches = mc->GetNoticeSwitches();
        ASSERT_NE(switches, nullptr);
        root = GameObject::Create("NoticeArea");
        root->transform()->set_localPosition(Vector3(30, -40, 0));
        GameObject* panelObject = Child(root, CNoticeSwitchPanel::kPanelName);
        panelObject->transform()->set_localPosition(Vector3(5, 5, -2));
        panelObject->AddComponent<UIPanel>();
        Child(panelObject, CNoticeSwitchPanel::kCloseButtonName)->AddComponent<UIButton>();
        for (std::size_t i = 0; i < 4; ++i)
            sliders[i] = MakeSlider(Child(panelObject, CNoticeSwitchPanel::kParentNames[i]),
                                    CNoticeSwitchPanel::kSliderNames[i]);
        Frame();
    }

    static GameObject* Child(GameObject* parent, std::string_view name) {
        GameObject* go = GameObject::Create(std::string(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // A bar 100 wide whose thumb rides the end of its foreground.
    static UISlider* MakeSlider(GameObject* parent, std::string_view name) {
        // At full size 100 a thumb's x equals the value times 100, so 0.3 puts it at 30.
        GameObject* bar = Child(parent, name);
        GameObject* fg = Child(bar, "Foreground");
        fg->transform()->set_localScale(Vector3(100, 10, 1));
        GameObject* thumb = Child(bar, "Thumb");
        auto* slider = bar->AddComponent<UISlider>();
        slider->foreground = fg->transform();
        slider->thumb = thumb->transform();
        slider->set_fullSize(Vector2(100, 10));
        return slider;
    }
    // The player drags the slider to `value` and lets go.
    static void DragAndRelease(UISlider* slider, float value) {
        // Setting the value makes the slider pending through its change callback; the release that
        // follows commits it. Without the change a release writes nothing.
        slider->set_sliderValue(value);
        slider->OnPress(false);
    }
    static float ThumbX(UISlider* slider) { return slider->thumb->localPosition().x; }

    CMainController* mc = nullptr;
    CNoticeSwitches* switches = nullptr;
    GameObject* root = nullptr;
    std::array<UISlider*, 4> sliders{};
    CNoticeSwitchPanel panel;
};

TEST_F(NoticeSwitchPanelTest,
       ShowingActivatesThePanelOverTheScreenAndReadsEachSwitchIntoItsSlider) {
    panel.Bind(root);
    ASSERT_NE(panel.GetPanel(), nullptr);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(panel.GetSlider(i), sliders[i]) << i;
    // The parents name positions 2, 4, 3 and 5 in the order of the sliders' names.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(CNoticeSwitchPanel::PositionOf(sliders[i]), CNoticeSwitchPanel::kPositions[i])
            << i;

    switches->Set(4, false);
    switches->Set(5, false);
    panel.Hide();
    EXPECT_FALSE(panel.RefreshVisible());
    panel.Show();
    EXPECT_TRUE(panel.RefreshVisible());
    // The panel's local position cancels the root's: 30 + (-30) = 0 and -40 + 40 = 0. Its z of -2
    // is kept, and the old 5, 5 is dropped.
    EXPECT_EQ(panel.GetPanel()->transform()->localPosition(), Vector3(-30, 40, -2));
    // Switches 4 and 5 were turned off above, and by kPositions they belong to the second and
    // fourth sliders, hence the zeros there.
    const float expected[] = {1.0f, 0.0f, 1.0f, 0.0f};  // switches 2, 4, 3, 5
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(sliders[i]->sliderValue(), expected[i]) << i;

    // The close button hides the panel again.
    GameObject* close = CCommonUtil::FindChild(panel.GetPanel()->gameObject(),
                                               CNoticeSwitchPanel::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    close->GetComponent<UIEventListener>()->OnClick();
    EXPECT_FALSE(panel.RefreshVisible());
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(NoticeSwitchPanelTest, TheEndOfADragWritesTheDraggedSlidersSwitchByItsHalf) {
    panel.Bind(root);
    panel.Show();
    struct Case {
        std::size_t slider;
        float value;
        std::int32_t position;
        bool on;
    };
    // A value above one half switches on; exactly 0.5 counts as off, as the first and last rows
    // and 0.51 show.
    const Case cases[] = {
        {0, 0.5f, 2, false}, {0, 0.51f, 2, true}, {1, 0.0f, 4, false},
        {2, 0.2f, 3, false}, {3, 0.9f, 5, true},  {3, 0.5f, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slider) + " at " + std::to_string(c.value));
        // Set to the opposite first, so that the expected value can come from the drag alone.
        switches->Set(c.position, !c.on);
        DragAndRelease(sliders[c.slider], c.value);
        EXPECT_EQ(switches->Get(c.position), c.on);
        EXPECT_EQ(panel.GetPendingSlider(), nullptr);
    }
    // A release without a change commits nothing.
    switches->Set(2, false);
    sliders[0]->OnPress(false);
    EXPECT_FALSE(switches->Get(2));
    // Only the dragged slider's switch changed.
    switches->ResetAll();
    DragAndRelease(sliders[2], 0.0f);
    // Slider 2 belongs to position 3, so after the reset that one is off and the other four are
    // still on.
    for (std::int32_t position : {1, 2, 4, 5}) EXPECT_TRUE(switches->Get(position)) << position;
    EXPECT_FALSE(switches->Get(3));
}

TEST_F(NoticeSwitchPanelTest, WhileASliderIsPendingSnappingLeavesEveryThumbWhereItIs) {
    panel.Bind(root);
    panel.Show();
    DragAndRelease(sliders[0], 1.0f);  // nothing pending
    // Without a release both changes stay uncommitted. The pending place holds one slider, so the
    // later change, slider 1, takes it.
    sliders[0]->set_sliderValue(0.3f);
    sliders[1]->set_sliderValue(0.8f);
    ASSERT_EQ(panel.GetPendingSlider(), sliders[1]);
    const float before[] = {ThumbX(sliders[0]), ThumbX(sliders[1])};
    EXPECT_FLOAT_EQ(before[0], 30.0f);
    panel.SnapSliders();
    EXPECT_FLOAT_EQ(ThumbX(sliders[0]), before[0]);
    EXPECT_FLOAT_EQ(ThumbX(sliders[1]), before[1]);

    panel.CommitPending();
    panel.SnapSliders();
    // With nothing pending, snapping takes each thumb to the nearer end of its 100: 0.3 goes to 0
    // and 0.8 to 100.
    EXPECT_FLOAT_EQ(ThumbX(sliders[0]), 0.0f);
    EXPECT_FLOAT_EQ(ThumbX(sliders[1]), 100.0f);
}

TEST_F(NoticeSwitchPanelTest, ASliderUnderAnUnknownParentChangesNoSwitchButIsNoLongerPending) {
    GameObject* stray = Child(root, "Elsewhere");
    UISlider* strayed = MakeSlider(stray, "StraySlider");
    panel.Bind(root);
    // The stray slider is not one of the four the panel binds, so its change has to be reported by
    // hand to make it pending.
    panel.OnSliderChanged(strayed);
    strayed->set_sliderValue(0.0f);
    ASSERT_EQ(panel.GetPendingSlider(), strayed);
    panel.CommitPending();
    EXPECT_EQ(panel.GetPendingSlider(), nullptr);
    // The switches start on. Turning the value 0 into a switch needs a position, which the unknown
    // parent does not give, so all five stay on.
    for (std::int32_t position = 1; position <= 5; ++position)
        EXPECT_TRUE(switches->Get(position)) << position;

    // A slider without a known parent is not synced either.
    CNoticeSwitchPanel::SyncSlider(strayed);
    EXPECT_FLOAT_EQ(strayed->sliderValue(), 0.0f);
    // A null slider is accepted by both calls and leaves nothing pending.
    CNoticeSwitchPanel::SyncSlider(nullptr);
    panel.OnSliderChanged(nullptr);
    EXPECT_EQ(panel.GetPendingSlider(), nullptr);
}

TEST_F(NoticeSwitchPanelTest, WithoutARootOrAPanelNothingIsBoundAndShowingDoesNothing) {
    CNoticeSwitchPanel unbound;
    unbound.Bind(nullptr);
    unbound.Show();
    unbound.Hide();
    EXPECT_FALSE(unbound.RefreshVisible());
    GameObject* bare = GameObject::Create("Bare");
    unbound.Bind(bare);
    // The bare object has no child with the panel's name, so Bind finds no panel and the sliders
    // stay null; Show has to cope with that.
    unbound.Show();
    EXPECT_EQ(unbound.GetPanel(), nullptr);
    EXPECT_EQ(unbound.GetSlider(0), nullptr);
    // The sliders of a panel never bound keep their own callbacks empty.
    EXPECT_FALSE(sliders[0]->onDragFinished);
}

TEST_F(NoticeSwitchPanelTest, APanelGoneBeforeItsSlidersLeavesThemWithoutCallbacks) {
    {
        CNoticeSwitchPanel shortLived;
        shortLived.Bind(root);
        EXPECT_TRUE(sliders[0]->onDragFinished);
    }
    // The sliders outlive the panel here. Callbacks left behind would call into a destroyed
    // object, so the destructor takes them all off.
    for (UISlider* slider : sliders) {
        EXPECT_FALSE(slider->onDragFinished);
        EXPECT_FALSE(slider->onValueChange);
    }
    DragAndRelease(sliders[0], 0.0f);
    // With the callbacks gone the drag to 0 reaches no switch, and switch 2 stays on.
    EXPECT_TRUE(switches->Get(2));
}

TEST_F(NoticeSwitchPanelTest, ACommittedChangeWritesItsLineOnlyWithTheDebugFlagAndTheLogSwitch) {
    panel.Bind(root);
    const std::string line(CNoticeSwitchPanel::kCommittedLine);
    struct Case {
        std::uint8_t debug;
        bool logSwitch;
        bool logged;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.debug) + "/" + std::to_string(c.logSwitch));
        AppGlobals::SetDebugFlag(c.debug);
        panel.logSwitch = c.logSwitch;
        logs.clear();
        console.clear();
        // Two drags to opposite ends make sure that the value changes at least once, wherever the
        // slider stood. Each round leaves it at 1, so the next one starts with a change to 0.
        DragAndRelease(sliders[0], 0.0f);
        DragAndRelease(sliders[0], 1.0f);
        EXPECT_EQ(Logged(line) || HasLine(line), c.logged);
    }
    // The flag is global and would carry over into later tests.
    AppGlobals::SetDebugFlag(0);
}

}  // namespace
