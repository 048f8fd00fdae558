// The progress page window: where it shows, the first module 40 entry put on
// show with a background that grows from three lines, the entry's action
// (a claim, the wait in minutes, the progress list), the two pages' counters
// while the repeat mode runs or not, and its return after the window stack
// closed it.

#include <gtest/gtest.h>

#include <string>

#include "ProgressNewsFixture.h"
#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"
#include "screens/progress/CProgressPageWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

namespace progress_page_test {

using W = CProgressPageWindow;

// Opens the progress page window over the main window, runs one frame, and then tests it through
// entries queued in module 40, button clicks and the active state of its parts. A queued entry
// goes on show once the stage is raised and a frame has run, whereas the open-entry counter
// follows the queue without either. Whether the window may be seen is decided again as frames run,
// from the main window, the module 19 window and its overlays. The last fixture starts from the
// unopened window instead.
class ProgressPageWindowTest : public ProgressNewsFixture {
protected:
    void SetUp() override {
        ProgressNewsFixture::SetUp();
        window = hub->GetProgressPageWindow();
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
        Frame();
    }
    engine::GameObject* Root() const { return window->GetRoot(); }
    // Asks for the state in the hierarchy, so a part counts as hidden when any parent is off, even
    // if its own flag is still on. A path that finds nothing also gives false.
    bool Shows(std::string_view path) const { return Active(Root(), path); }
    std::string Text(std::string_view path) const {
        return CCommonUtil::FindChildComponent<UILabel>(Root(), path)->text();
    }
    // Calls the button's handler directly, without pointer input.
    void Press(std::string_view path) const { CCommonUtil::FindChildComponent<CImageButton>(Root(), path)->OnClick(); }
    // The next entry goes on show at the next frame.
    void ShowNext() {
        module40->SetStage(1);
        Frame();
    }

    W* window = nullptr;
};

TEST_F(ProgressPageWindowTest, ItShowsOverTheMainWindowOrAModule19WindowOnItsMainPanelWithoutOverlays) {
    EXPECT_TRUE(Root()->activeSelf());
    // Hides the main window while no module 19 window is attached, so the page window has nothing
    // left to stand on.
    hub->GetMainWindow()->SetVisible(false);
    Frame();
    EXPECT_FALSE(Root()->activeSelf()) << "nothing it may stand on is shown";

    CModule19Window* module19 = hub->GetModule19Window();
    ASSERT_NE(module19, nullptr);
    engine::GameObject* root19 = engine::GameObject::Create("Module19Root");
    engine::GameObject::Create(std::string(CModule19Window::kMainPanelName))->transform()->SetParent(root19->transform(), false);
    engine::GameObject* overlay = engine::GameObject::Create(std::string(CModule19Window::kOverlayNames[2]));
    overlay->transform()->SetParent(root19->transform(), false);
    // The overlay starts off, so the main panel alone decides the first check; turning it on later
    // tests that an overlay outranks both windows.
    overlay->SetActive(false);
    module19->Attach(root19, false);
    Frame();
    EXPECT_TRUE(Root()->activeSelf()) << "the module 19 window's main panel is up";
    overlay->SetActive(true);
    hub->GetMainWindow()->SetVisible(true);
    Frame();
    EXPECT_FALSE(Root()->activeSelf()) << "an overlay hides it even over the main window";
    module19->Attach(nullptr, false);
}

TEST_F(ProgressPageWindowTest, TheFirstEntryGoesOnShowAndItsBackgroundGrowsFromThreeLines) {
    struct TCase {
        const char* second;
        float growth;  // lines past the second, in label heights
    };
    // The first text always takes a line of its own. "Gift" with one line below makes two lines
    // and no growth, with two lines below it makes three and grows by one, with three it grows by
    // two.
    const TCase cases[] = {{"from Bo", 0.0f}, {"from Bo\nand Al", 1.0f}, {"from Bo\nand Al\nand Cy", 2.0f}};
    const UISprite* background = window->GetBackground();
    ASSERT_NE(background, nullptr);
    // The label's vertical scale serves as the height of one line, the unit in which the
    // background grows.
    const float labelHeight = window->GetEntryLabel()->transform()->localScale().y;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.second);
        AddEntry(0, "Gift", c.second, 40);
        ShowNext();
        EXPECT_EQ(window->GetEntryLabel()->text(), std::string("Gift\n") + c.second);
        EXPECT_TRUE(Shows(W::kEntryPanel));
        EXPECT_FALSE(Shows(W::kEmptyPanel));
        EXPECT_FALSE(Shows(std::string(W::kEntryPanel) + "/" + std::string(W::kKindMarker)));
        EXPECT_EQ(module40->GetStage(), 0) << "the news is taken";
        EXPECT_EQ(module40->GetShownId(), 40);
        EXPECT_EQ(window->GetShownKey(), "Gift");
        // The prefab's background is 60 high at y 0; it grows down, its top kept.
        EXPECT_FLOAT_EQ(background->transform()->localScale().y, 60.0f + c.growth * labelHeight);
        // Moving the centre down by half the growth keeps the top edge still. For two extra lines
        // of height h the background is 60 + 2h high and centred at -h, so its top is at -h + 30 +
        // h = 30, the same as without growth.
        EXPECT_FLOAT_EQ(background->transform()->localPosition().y, -0.5f * c.growth * labelHeight);
        // The window shows the head of the queue, so this entry has to go before the next case
        // adds its own.
        module40->DropFirstQueued();
    }
    AddEntry(1, "Chapter", "opened");
    ShowNext();
    EXPECT_TRUE(Shows(std::string(W::kEntryPanel) + "/" + std::string(W::kKindMarker))) << "a list entry's mark";
    module40->DropFirstQueued();
    // The stage is raised with an empty queue. Unlike the popup, which closes then, this window
    // stays open and changes to its empty panel.
    ShowNext();
    EXPECT_TRUE(Shows(W::kEmptyPanel)) << "no entry left";
    EXPECT_FALSE(Shows(W::kEntryPanel));
}

TEST_F(ProgressPageWindowTest, AClaimWaitsForSlotOneInWholeMinutesAndAListEntryOpensTheList) {
    // A slot not done opens the module 40 panel on it as well.
    hub->gameObject()->AddComponent<CModule40Panel>();
    AddEntry(0, "Gift", "from Bo");
    ShowNext();
    // The pair lies on either side of a full minute: 119 / 60 gives 1 with the remainder dropped,
    // 120 / 60 gives 2.
    for (const auto& [seconds, tip] : {std::pair{119, "wait 1 min"}, std::pair{120, "wait 2 min"}}) {
        SlotOne(false, static_cast<std::uint16_t>(seconds));
        Press(W::kActionButton);
        ASSERT_FALSE(Tips().empty()) << testing::PrintToString(Lines());
        EXPECT_EQ(Tips().back(), tip);
    }
    // A refused claim must not leave the window busy.
    EXPECT_FALSE(window->IsBusy());
    SlotOne(true, 0);
    Press(W::kActionButton);
    EXPECT_TRUE(window->IsBusy());
    EXPECT_TRUE(hub->GetModule40Window()->IsShown()) << "the claim opens the module 40 window";
    // The claim takes the entry out of the queue as it opens the window.
    EXPECT_TRUE(module40->GetQueuedEntries().empty());

    // A list entry's action asks for the progress list and needs no slot.
    hub->GetModule40Window()->RequestClose();
    // The page window needs the main window under it again to put the next entry on show.
    hub->GetMainWindow()->RequestOpen();
    AddEntry(1, "Chapter", "opened");
    ShowNext();
    // Slot 1 is set to count down again. A claim would now answer with a wait tip, so the
    // unchanged tip count below shows that a list entry does not ask the slot.
    SlotOne(false, 600);
    // The claim above left the busy flag set. Without clearing it, the check after the press would
    // pass even if the press did nothing.
    window->SetBusy(false);
    const std::size_t tips = Tips().size();
    ASSERT_EQ(window->GetShownKind(), 1);
    Press(W::kActionButton);
    EXPECT_TRUE(window->IsBusy());
    EXPECT_EQ(Tips().size(), tips);
}

TEST_F(ProgressPageWindowTest, PagesCountOpenEntriesAndOnlyTheReturnWorksWhileTheRepeatRuns) {
    const std::string summary = std::string(W::kSummary) + "/" + std::string(W::kCounterLabel);
    EXPECT_FALSE(Shows(W::kSummary)) << "nothing open";
    AddEntry(0, "Gift", "from Bo");
    // No frame is run and no stage raised in between: adding the entry is enough to update the
    // counter.
    EXPECT_TRUE(Shows(W::kSummary));
    EXPECT_EQ(Text(summary), "1");
    // A persisted-progress entry not seen yet: both sources have open items.
    Deliver(testing_support::ReplyTable::MessageFromFields(
        "45 1 u8:1 u16:1001 u8:1 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 u8:0 i32:42 u8:0 u8:1 u8:0"));
    window->RefreshOpenPage();
    // One module 40 entry and one unseen progress entry add up to 2.
    EXPECT_EQ(Text(summary), "2");

    Press(W::kPage1Button);
    EXPECT_TRUE(Shows(W::kPage2));
    EXPECT_FALSE(Shows(W::kPage1));
    EXPECT_FALSE(Shows(W::kSummary));
    EXPECT_EQ(Text(std::string(W::kEmptyPanel) + "/CounterA/Count"), "1");
    EXPECT_FALSE(Shows(std::string(W::kEmptyPanel) + "/CounterB")) << "the entry is no module 24 contact's";

    CAccountSettings* settings = AppGlobals::GetAccountSettings();
    ASSERT_NE(settings, nullptr);
    settings->SetAutoMode(true, false);
    // The window is on page 2 when the repeat mode starts, and the next frame must bring it back
    // to page 1 by itself.
    Frame();
    EXPECT_TRUE(Shows(W::kPage1)) << "the repeat mode keeps page 1";
    Press(W::kPage1Button);
    EXPECT_TRUE(Shows(W::kPage1));
    Press(W::kBackground);
    EXPECT_EQ(module40->GetQueuedEntries().size(), 1u) << "the background does nothing either";
    settings->SetAutoMode(false, false);
    // The same press that was ignored a moment ago now takes the entry from the queue, so it was
    // the mode that held it back.
    Press(W::kBackground);
    EXPECT_TRUE(module40->GetQueuedEntries().empty());
}

TEST_F(ProgressPageWindowTest, AfterTheWindowStackClosedItItComesBackOnItsPage) {
    Press(W::kPage1Button);
    AppGlobals::GetWindowRegistry()->CloseAllShown();
    EXPECT_FALSE(Shows(W::kPage2Button)) << "the stack turns the whole tree off";
    // The window itself is not asked to open again: the main window's return and one frame must be
    // enough to restore it.
    hub->GetMainWindow()->RequestOpen();
    Frame();
    EXPECT_TRUE(Root()->activeSelf());
    EXPECT_TRUE(Shows(W::kPage2Button));
    // Page 2 was chosen before the stack closed the window, and that choice must survive the
    // closing.
    EXPECT_FALSE(Shows(W::kPage1));
    EXPECT_TRUE(Shows(W::kEmptyPanel));
    EXPECT_FALSE(Shows(W::kEntryPanel));
    EXPECT_TRUE(Shows(W::kBackground));
    EXPECT_TRUE(Shows(W::kActionButton));
}

// Before its first opening the window has nothing to refresh and leaves the
// Update pass; the opening brings it back, and waiting news goes on show in
// the next frame as before.
using ProgressPageWindowBeforeOpeningTest = ProgressNewsFixture;

TEST_F(ProgressPageWindowBeforeOpeningTest, TheUnopenedWindowSleepsAndItsOpeningWakesIt) {
    W* window = hub->GetProgressPageWindow();
    ASSERT_NE(window, nullptr);
    Frames(2);
    EXPECT_TRUE(window->updateAsleep());
    window->RequestOpen();
    ASSERT_TRUE(window->IsShown());
    // Checked before any frame runs, so the opening itself must have woken the window.
    EXPECT_FALSE(window->updateAsleep());
    AddEntry(0, "Gift", "from Bo", 40);
    module40->SetStage(1);
    Frame();
    EXPECT_EQ(window->GetEntryLabel()->text(), "Gift\nfrom Bo");
    EXPECT_EQ(module40->GetStage(), 0);
}

}  // namespace progress_page_test
