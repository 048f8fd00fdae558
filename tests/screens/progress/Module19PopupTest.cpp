// The module 19 popup: hidden while suppressed or with nothing to stand on,
// a list entry's text and a claim entry's, its close on an empty list, and
// the claim through the module 40 window or the wait tip.

#include <gtest/gtest.h>

#include <string>

#include "ProgressNewsFixture.h"
#include "player/CProgressController.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

namespace module19_popup_test {

using P = CModule19Popup;

// Drives the module 19 popup from outside: tests queue entries in the module 40 controller, raise
// its stage, run a frame and read back the label, the shown kind and whether the root is active.
// SetUp opens the popup by hand, so these tests start with it shown. The two later fixtures leave
// it closed, because there a slot 1 message has to open it, and one of them also holds the icon
// widget back.
class Module19PopupTest : public ProgressNewsFixture {
protected:
    void SetUp() override {
        ProgressNewsFixture::SetUp();
        popup = hub->GetModule19Popup();
        ASSERT_NE(popup, nullptr);
        popup->Open();
        ASSERT_TRUE(popup->IsShown()) << testing::PrintToString(Lines());
    }
    engine::GameObject* Root() const { return popup->GetRoot(); }
    std::string Text() const { return popup->GetEntryLabel()->text(); }
    void Press() const { CCommonUtil::FindChildComponent<CImageButton>(Root(), P::kActionButton)->OnClick(); }
    void ShowNext() {
        // Stage 1 announces news, and the popup's next frame puts the first queued entry on show
        // and sets the stage back to 0. AddEntry alone leaves the label as it was, so each new
        // entry needs this call.
        module40->SetStage(1);
        Frame();
    }

    P* popup = nullptr;
};

TEST_F(Module19PopupTest, SuppressedOrWithoutAMainWindowOrModule19MainPanelItHides) {
    AddEntry(0, "Gift", "from Bo");
    Frame();
    EXPECT_TRUE(Root()->activeSelf());
    popup->SetValue(true);
    Frame();
    EXPECT_FALSE(Root()->activeSelf()) << "suppressed";
    popup->SetValue(false);

    // The module 19 window up, but on another panel, and no main window.
    CModule19Window* module19 = hub->GetModule19Window();
    ASSERT_NE(module19, nullptr);
    engine::GameObject* root19 = engine::GameObject::Create("Module19Root");
    engine::GameObject* panel = engine::GameObject::Create(std::string(CModule19Window::kMainPanelName));
    panel->transform()->SetParent(root19->transform(), false);
    // With the panel off and the main window hidden below, neither place the popup may stand on is
    // available. Turning the panel on later changes that one condition.
    panel->SetActive(false);
    module19->Attach(root19, false);
    hub->GetMainWindow()->SetVisible(false);
    Frame();
    EXPECT_FALSE(Root()->activeSelf());
    panel->SetActive(true);
    Frame();
    EXPECT_TRUE(Root()->activeSelf()) << "over the module 19 window's main panel";
    module19->Attach(nullptr, false);
}

TEST_F(Module19PopupTest, AListEntryShowsItsSecondTextAndAClaimWithoutAFirstTextShowsNothingNew) {
    AddEntry(1, "Chapter", "The harbour chapter opened");
    ShowNext();
    EXPECT_EQ(Text(), "The harbour chapter opened");
    EXPECT_EQ(popup->GetShownKind(), 1);
    EXPECT_EQ(module40->GetStage(), 0);
    module40->DropFirstQueued();
    // The last argument is the entry's value, which GetShownId reports once the entry is on show;
    // without it the fixture's default of 7 would apply.
    AddEntry(0, "", "from Bo", 9);
    ShowNext();
    EXPECT_EQ(Text(), "The harbour chapter opened") << "no first text, no new text";
    EXPECT_EQ(module40->GetShownId(), 9) << "the entry is on show all the same";
    module40->DropFirstQueued();
    AddEntry(0, "Gift", "from Bo");
    ShowNext();
    EXPECT_EQ(Text(), "Gift\nfrom Bo");
}

TEST_F(Module19PopupTest, WithNoStageRaisedItSleepsAndTheStageOrTheSuppressionActsInTheirFrame) {
    AddEntry(0, "Gift", "from Bo");
    Frames(2);
    ASSERT_EQ(module40->GetStage(), 0);
    // A queued entry does not keep the popup awake while the stage is 0. Raising the stage or
    // setting the suppression must therefore wake it in time for the very next frame, which the
    // steps below check.
    EXPECT_TRUE(popup->updateAsleep());
    ShowNext();
    EXPECT_EQ(Text(), "Gift\nfrom Bo");
    Frame();
    EXPECT_TRUE(popup->updateAsleep());
    popup->SetValue(true);
    Frame();
    EXPECT_FALSE(Root()->activeSelf()) << "suppressed";
}

TEST_F(Module19PopupTest, AnEmptyListWithTheNewsFlagUpClosesThePopup) {
    ShowNext();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(Module19PopupTest, AClaimGoesThroughTheModule40WindowOnceSlotOneIsDone) {
    hub->gameObject()->AddComponent<CModule40Panel>();
    AddEntry(0, "Gift", "from Bo", 12);
    ShowNext();
    // The tip counts whole minutes and drops the rest: 179 seconds is 2 minutes and 59 seconds, so
    // it reads "wait 2 min", built from the two texts the base fixture loads.
    SlotOne(false, 179);
    Press();
    ASSERT_FALSE(Tips().empty()) << testing::PrintToString(Lines());
    EXPECT_EQ(Tips().back(), "wait 2 min");
    EXPECT_FALSE(popup->GetValue());
    SlotOne(true, 0);
    Press();
    CModule40Window* module40Window = hub->GetModule40Window();
    EXPECT_EQ(module40Window->GetMode(), 1);
    // The claim hands the entry over to the window: its first text becomes the receiver's name and
    // its value, 12, the receiver's id.
    EXPECT_EQ(module40Window->GetReceiverName(), "Gift");
    EXPECT_EQ(module40Window->GetReceiverId(), 12);
    EXPECT_TRUE(module40Window->IsShown());
    EXPECT_TRUE(popup->GetValue()) << "suppressed until someone clears it";
}

// The popup opens itself when slot 1 turns claimable with an entry waiting,
// and only where the progress page does not show the entries.
class Module19PopupOpeningTest : public ProgressNewsFixture {};

TEST_F(Module19PopupOpeningTest, SlotOneTurningClaimableWithAnEntryWaitingOpensThePopup) {
    struct TCase {
        const char* name;
        bool entry, done, progress, opens;
    };
    // The first row meets all the conditions for opening; the other three each change one field of
    // it.
    const TCase cases[] = {
        {"an entry waits and slot 1 is done", true, true, false, true},
        {"slot 1 still counts down", true, false, false, false},
        {"no entry waits", false, true, false, false},
        {"the progress page shows the entries", true, true, true, false},
    };
    P* popup = hub->GetModule19Popup();
    ASSERT_NE(popup, nullptr);
    for (const TCase& c : cases) {
        // Drops the entry a former case queued; otherwise the row without an entry would still
        // find one waiting.
        module40->ClearLists();
        hub->GetProgressController()->SetEnabled(c.progress);
        if (c.entry) AddEntry(0, "Bren", "See you at the harbour");
        SlotOne(c.done, c.done ? 0 : 300);
        Frame();
        EXPECT_EQ(popup->IsShown(), c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(popup->GetEntryLabel()->text(), "Bren\nSee you at the harbour") << c.name;
        }
        // Closes the popup between cases, so that one opened by the first row is not still shown
        // when the next row is checked.
        popup->RequestClose();
        Frame();
    }
}

class Module19PopupLateIconTest : public ProgressNewsFixture {
protected:
    // The test framework constructs the fixture before it calls SetUp, so the flag is already
    // false when SetUp decides whether to cache the widget.
    Module19PopupLateIconTest() { iconWidgetAtStart = false; }
};

TEST_F(Module19PopupLateIconTest, APopupOpenedBeforeTheIconWidgetShowsItsEntryOnceTheWidgetArrives) {
    P* popup = hub->GetModule19Popup();
    ASSERT_NE(popup, nullptr);
    AddEntry(0, "Bren", "See you at the harbour");
    SlotOne(true, 0);
    Frame();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetEntryLabel()->text(), "") << "no icon object yet: nothing on show";
    // The stage is not raised again here: the entry that was waiting when the popup opened must
    // appear by itself in the frame after the widget arrives.
    CacheIconWidget();
    Frame();
    EXPECT_EQ(popup->GetEntryLabel()->text(), "Bren\nSee you at the harbour");
    EXPECT_EQ(module40->GetStage(), 0) << "the entry is on show";
}

}  // namespace module19_popup_test
