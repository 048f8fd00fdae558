// The item reveal window on the manual clock: each item's slot slides in
// over twelve frames, the next follows a second after the arrival while
// auto-advance is on, and the presenter ends the reveal after the last item
// and hands its callback on.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "assets/CAccountSettings.h"
#include "core/CScreenLogger.h"
#include "engine/platform/PlayerPrefs.h"
#include "core/CManagerHub.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "player/CItemIconList.h"
#include "player/PlayerFixture.h"
#include "scenes/CScreenEffects.h"
#include "screens/items/CItemRevealWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"

namespace {

// Fixture for the reveal tests. The tests drive the window frame by frame and read the outcome in
// three places: the window itself, the presenter's index and the counter `ended`, which every
// callback passed by Open adds to.
class ItemRevealWindowTest : public PlayerFixture {
protected:
    // The base set-up runs first because mc, which hands out the presenter and the controller, is
    // used right after it. The closing frame passes before a test opens its window, so the frame
    // counts in the tests start from a hub that has already run once.
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        effects = hub->gameObject()->AddComponent<CScreenEffects>();
        presenter = mc->GetModule17Presenter();
        controller = mc->GetModule17Controller();
        Frame();
    }

    // The window up, then the presentation of the ids; `ended` counts the
    // presentation's ends.
    CItemRevealWindow* Open(std::initializer_list<std::uint16_t> ids) {
        // A prefab that does not load gives null before Present is called, so no presentation is
        // left running and the caller's ASSERT_NE stops the test.
        auto prefab = AppGlobals::LoadPrefab(CItemRevealWindow::kPrefabName);
        if (!prefab) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(prefab.get());
        // Present comes after Instantiate, so the window already exists when the ids arrive. The
        // callback holds a pointer to this fixture and must not outlive the test.
        presenter->Present(std::vector<std::uint16_t>(ids), [this] { ++ended; });
        return go ? go->GetComponent<CItemRevealWindow>() : nullptr;
    }

    // Searches the log from its first line, so a line written earlier in the same test also
    // matches. Without a logger the loop does not start and the answer is false.
    static bool HasErrorLine(const std::string& fragment) {
        CScreenLogger* logger = AppGlobals::GetLogger();
        for (std::size_t i = 0; logger && i < logger->lineCount(); ++i)
            if (logger->line(i).text.find(fragment) != std::string::npos) return true;
        return false;
    }

    float SlideX(const CItemRevealWindow& window) const {
        return window.GetSlideObject()->transform()->localPosition().x;
    }
    // Gives 0 both for a missing slot and for one that is switched off, so 0 serves as "nothing
    // shown" and no test may use it as a real item id.
    std::uint16_t ShownItem(const CItemRevealWindow& window) const {
        engine::GameObject* slot = window.GetItemSlotObject();
        return slot && slot->activeSelf() ? slot->GetComponent<CItemSlot>()->GetItemId() : 0;
    }
    std::string ShownName(const CItemRevealWindow& window) const { return SlotName(window.GetItemSlotObject()); }
    bool ArrivalShown(const CItemRevealWindow& window) const {
        return window.GetArrivalSprite()->gameObject()->activeSelf();
    }

    CManagerHub* hub = nullptr;
    CScreenEffects* effects = nullptr;
    CModule17Presenter* presenter = nullptr;
    CModule17Controller* controller = nullptr;
    int ended = 0;
};

TEST_F(ItemRevealWindowTest, EachItemSlidesInOverTwelveFramesAndTheNextFollowsASecondAfterItsArrival) {
    DeliverSlotTemplate();
    CAccountSettings* settings = AppGlobals::GetAccountSettings();
    ASSERT_NE(settings, nullptr);
    // This switch decides auto-advance: with it on, the arrival schedules the next item one second
    // later. The next test turns it off and gets a delay of 0.
    settings->SetSwitchA(true);
    CItemRevealWindow* window = Open({101, 102});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(hub->GetItemRevealWindow(), window);

    // Both passes run the same checks, which works because each pass leaves the window in
    // kStatePrepare, the state the next pass begins with.
    for (const auto& [item, name] : {std::pair<std::uint16_t, const char*>{101, "Potion"}, {102, "Blade"}}) {
        SCOPED_TRACE(item);
        // The frame that prepares the item starts its slide from the left.
        Frame();
        EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateSliding);
        EXPECT_EQ(ShownItem(*window), item);
        EXPECT_EQ(ShownName(*window), name);
        EXPECT_FLOAT_EQ(SlideX(*window), -900.0f);
        EXPECT_FALSE(ArrivalShown(*window));
        // The slide covers 900 units in twelve equal steps of 75. After eleven steps x is -900 +
        // 11 * 75 = -75, and the twelfth brings it to 0 and the state to shown.
        Frames(11);
        EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateSliding);
        EXPECT_FLOAT_EQ(SlideX(*window), -75.0f);
        Frame();
        EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateShown);
        EXPECT_FLOAT_EQ(SlideX(*window), 0.0f);
        EXPECT_TRUE(ArrivalShown(*window));
        EXPECT_TRUE(window->IsAutoAdvance());
        EXPECT_TRUE(window->IsWaiting());
        EXPECT_FLOAT_EQ(window->GetDelay(), 1.0f);

        // The wait is measured on the manual clock and capped at two seconds, so a window that
        // never advances fails the checks below instead of looping forever.
        const double arrived = clock.Now();
        while (window->GetState() == CItemRevealWindow::kStateShown && clock.Now() - arrived < 2.0) Frame();
        const double waited = clock.Now() - arrived;
        // The small tolerance below one second absorbs rounding in the summed frame times. The two
        // frames above it are allowed because the change of state is noticed only after a whole
        // frame.
        EXPECT_GE(waited, 1.0 - 1e-6);
        EXPECT_LT(waited, 1.0 + 2 * kFrame);
        EXPECT_EQ(window->GetState(), CItemRevealWindow::kStatePrepare);
        EXPECT_FALSE(ArrivalShown(*window));
        EXPECT_EQ(window->GetItemSlotObject(), nullptr);
    }

    // Past the last item the reveal ends once: the window goes, the callback
    // passes through the module 17 controller, which has nothing of its own
    // to present, and the fade is hidden.
    EXPECT_TRUE(effects->IsFadeShown());
    // After the second item the window is back in kStatePrepare with the index at 2. This frame
    // finds no third item and ends the reveal, which is why the fade is still up just before it.
    Frame();
    EXPECT_EQ(hub->GetItemRevealWindow(), nullptr);
    // The index keeps its last value after the end; it equals the number of ids presented.
    EXPECT_EQ(presenter->GetIndex(), 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(presenter->GetValue(), 0);
    EXPECT_EQ(controller->GetCallback(), nullptr);
    EXPECT_FALSE(effects->IsFadeShown());
}

TEST_F(ItemRevealWindowTest, WithAutoAdvanceOffTheShownItemWaitsForAPress) {
    DeliverSlotTemplate();
    AppGlobals::GetAccountSettings()->SetSwitchA(false);
    CItemRevealWindow* window = Open({101, 102});
    ASSERT_NE(window, nullptr);
    // One frame prepares the item and twelve slide it in, so frame 13 is the first with the item
    // in the shown state.
    Frames(13);
    ASSERT_EQ(window->GetState(), CItemRevealWindow::kStateShown);
    EXPECT_FALSE(window->IsAutoAdvance());
    EXPECT_TRUE(window->IsWaiting());
    EXPECT_FLOAT_EQ(window->GetDelay(), 0.0f);
    EXPECT_FALSE(window->IsInvoking(CItemRevealWindow::kAdvanceMethod));
    // Three times the auto-advance delay, long enough for a wrongly scheduled advance to show up.
    Seconds(3.0);
    EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateShown);
    // (The slot's icon bundle failed meanwhile and gave the icon up; the item stays shown.)
    EXPECT_EQ(ShownName(*window), "Potion");

    // A press on the window continues with the next item.
    window->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(window->GetState(), CItemRevealWindow::kStatePrepare);
    Frame();
    EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateSliding);
    EXPECT_EQ(ShownItem(*window), 102);
}

TEST_F(ItemRevealWindowTest, WithoutModule19DataTheWindowWaitsAndSchedulesNothing) {
    DeliverSlotTemplate();
    // The account settings are reached through this hub slot, and emptying it makes
    // GetAccountSettings return null. The window must treat that like a switch that is off: it
    // waits for a press and invokes nothing.
    hub->SetSlot<CManagerHub>(CManagerHub::ESlot::Module19Controller, nullptr);
    ASSERT_EQ(AppGlobals::GetAccountSettings(), nullptr);
    CItemRevealWindow* window = Open({101});
    ASSERT_NE(window, nullptr);
    Frames(13);
    ASSERT_EQ(window->GetState(), CItemRevealWindow::kStateShown);
    EXPECT_FALSE(window->IsAutoAdvance());
    EXPECT_TRUE(window->IsWaiting());
    EXPECT_FALSE(window->IsInvoking(CItemRevealWindow::kAdvanceMethod));
}

TEST_F(ItemRevealWindowTest, TheSkipButtonShowsForSeveralItemsAndEndsTheRevealAtOnce) {
    DeliverSlotTemplate();
    {
        CItemRevealWindow* single = Open({101});
        ASSERT_NE(single, nullptr);
        Frame();
        EXPECT_FALSE(single->GetSkipButton()->gameObject()->activeSelf());
        // With a single item both ways of skipping have no effect: the index is already 1 from
        // preparing that item, and the callback does not run.
        CItemRevealWindow::SkipAll();
        presenter->SkipToEnd();
        EXPECT_EQ(presenter->GetIndex(), 1);
        EXPECT_EQ(ended, 0);
        // Close drops the presentation without running its callback, so `ended` is still 0 when
        // the second window opens.
        presenter->Close();
        EXPECT_EQ(ended, 0);
        Frame();
    }
    CItemRevealWindow* window = Open({101, 102, 103});
    ASSERT_NE(window, nullptr);
    Frame();
    CImageButton* skip = window->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->gameObject()->activeSelf());
    EXPECT_EQ(presenter->GetIndex(), 1);
    // The index counts prepared items, so it is 1 while the first of three is on screen. The click
    // moves it straight to 3 and runs the callback at once; the hub's window is checked after one
    // more frame.
    skip->OnClick();
    EXPECT_EQ(presenter->GetIndex(), 3);
    EXPECT_EQ(ended, 1);
    Frame();
    EXPECT_EQ(hub->GetItemRevealWindow(), nullptr);
}

// Items that cannot be shown do not stop the reveal: an id without a row is
// dropped when the presentation starts, an item without the slot template
// is passed over frame by frame, and the index is not reset at the end.
TEST_F(ItemRevealWindowTest, AnItemWithoutARowOrWithoutASlotTemplateIsSkippedFrameByFrame) {
    struct TCase {
        const char* name;
        bool slotTemplate;
        std::initializer_list<std::uint16_t> ids;
        std::uint16_t firstShown;  // 0: none is shown
    };
    // The case without a template has to come first, because a template delivered for one case
    // remains in the fixture for the next.
    const TCase cases[] = {
        {"no template", false, {101, 102}, 0},
        {"row missing", true, {999, 102}, 102},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks for the template under the icon list before delivering it, so that it is not
        // delivered twice.
        if (c.slotTemplate && !CItemIconList::Find()->transform()->Find(std::string(CItemIconList::kTemplateBundle)))
            DeliverSlotTemplate();
        CItemRevealWindow* window = Open(c.ids);
        ASSERT_NE(window, nullptr);
        Frame();
        // The index is 1 in both cases for different reasons: without a template item 101 was
        // passed over, while with 999 dropped item 102 is the first and only id.
        EXPECT_EQ(presenter->GetIndex(), 1);
        EXPECT_FLOAT_EQ(SlideX(*window), -900.0f);
        if (c.firstShown != 0) {
            EXPECT_TRUE(HasErrorLine("item 999 has no item row"));
            EXPECT_EQ(presenter->GetIdCount(), 1);
            EXPECT_EQ(window->GetState(), CItemRevealWindow::kStateSliding);
            EXPECT_EQ(ShownItem(*window), c.firstShown);
            // This case stops in the middle of a slide, so the window is taken down by hand. The
            // other case runs to its own end.
            window->Teardown();
        } else {
            EXPECT_EQ(window->GetState(), CItemRevealWindow::kStatePrepare);
            Frame();
            EXPECT_EQ(presenter->GetIndex(), 2);
            EXPECT_EQ(window->GetState(), CItemRevealWindow::kStatePrepare);
            // `ended` runs on across the cases, so the end is checked as a difference. With two
            // ids that cannot be shown, frames one and two pass over them and frame three ends the
            // reveal.
            const int before = ended;
            Frame();
            EXPECT_EQ(ended, before + 1);
            EXPECT_EQ(presenter->GetIndex(), 2);
        }
        Frame();
        EXPECT_EQ(hub->GetItemRevealWindow(), nullptr);
    }
}

}  // namespace
