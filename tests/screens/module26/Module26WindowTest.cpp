// The module 26 window, its collection pager and the reveal panel: the
// confirmation texts and their refusals while a request is in flight, the
// close refused during a request, the debug button and the tabs; the
// pager's pages, markers, drags and slot presses; the reveal's taps from
// the fly-in to the result rows.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "features/Module26Fixture.h"
#include "features/module17/CModule17Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "player/CSlotInfoView.h"
#include "screens/module26/CCollectionPager.h"
#include "screens/module26/CModule26ResultRow.h"
#include "screens/module26/CModule26RevealPanel.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"

namespace module26_window_test {

using W = CModule26Window;

// Runs the module 26 window, its collection pager and its reveal panel on one opened window. This
// fixture sets the purse, the bag and the debug flag and opens the window; one derived fixture
// adds a catalogue and pointer input for the pager, the other sends a request and feeds the reveal
// with the reply. Control passes from a confirmation to a request held by the controller, then to
// the reveal panel and back to the window when the reveal ends. While a request is out the window
// refuses new confirmations and its own closing, so tests must end the request before they expect
// either.
class Module26WindowTest : public Module26Fixture {
protected:
    // Debug flag, currencies and bag are set before RequestOpen, since the opening tests read
    // labels and the debug button without any further refresh. The pager is fetched only once the
    // window is open.
    void SetUp() override {
        Module26Fixture::SetUp();
        AppGlobals::SetDebugFlag(1);
        Session().SetCurrency1(1000);
        Session().SetCurrency2(9000);
        FillBag(0);
        DeliverSlotTemplate();
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
        pager = window->GetPager();
        ASSERT_NE(pager, nullptr);
    }
    // The debug flag is global and would carry over into later tests, so it is cleared here.
    void TearDown() override {
        AppGlobals::SetDebugFlag(0);
        Module26Fixture::TearDown();
    }
    engine::GameObject* Child(std::string_view path) const {
        return CCommonUtil::FindChild(window->GetRoot(), path);
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = Child(path);
        return go && go->activeSelf();
    }
    std::string ConfirmLabel() const {
        // Neither the panel nor the label is checked for null, so this may be called only on a
        // window tree that has both.
        return CCommonUtil::FindChildComponent<UILabel>(Child(W::kConfirmPanelName), W::kConfirmLabelName)->text();
    }

    CCollectionPager* pager = nullptr;
};

TEST_F(Module26WindowTest, OpeningKeepsTheWindowAndFillsItsLabels) {
    // The registry counts the window as shown while it opens; its own root stays.
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), "Labels/Currency1")->text(), "1000");
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), "Labels/Currency2")->text(), "9000");
    // FillBag(0) leaves no items and the base capacity is 50. Ten extra slots later make it 60,
    // and the label must follow without a call from the test.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), W::kBagLabelName)->text(), "0/50");
    EXPECT_FALSE(Active(W::kConfirmPanelName));
    EXPECT_FALSE(Active(W::kTabChooserName));
    EXPECT_FALSE(Active(W::kPagerName)) << "the pager waits for a tab";
    // More room in the bag refreshes the shown window.
    inventory->SetExtraCapacity(10);
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), W::kBagLabelName)->text(), "0/60");
}

TEST_F(Module26WindowTest, EachRequestButtonOpensItsConfirmationWithThePrice) {
    // The press is a plain function pointer, which works because the lambdas below capture
    // nothing; the window comes in as the argument.
    struct TCase {
        void (*press)(W&);
        std::int32_t type;
        std::string text;
    };
    const std::string a(W::kMarkerA), b(W::kMarkerB);
    // No price message has arrived yet, so these are the amounts the window shows by default. The
    // markers enclose just the number within each text.
    const TCase cases[] = {
        {[](W& w) { w.ConfirmType1(); }, 1, "once " + a + "150" + b + " gold"},
        {[](W& w) { w.ConfirmType2(); }, 2, "ten " + a + "750" + b + " gold"},
        {[](W& w) { w.ConfirmType3(); }, 3, "once " + a + "5000" + b + " gems"},
        {[](W& w) { w.ConfirmType4(); }, 4, "big " + a + "25000" + b + " gems"},
    };
    for (const TCase& c : cases) {
        c.press(*window);
        EXPECT_TRUE(Active(W::kConfirmPanelName));
        EXPECT_EQ(ConfirmLabel(), c.text);
        EXPECT_EQ(window->GetPendingType(), c.type);
        window->HideConfirm();
        // Cancelling hides the panel but leaves the type pending; it is accepting that sets it
        // back to 0.
        EXPECT_EQ(window->GetPendingType(), c.type) << "cancel keeps it";
    }
    // The prices are given in type order, so type 3 takes the third number and its text changes
    // from 5000 to 33.
    Deliver(Prices(1, 2, 33, 4));
    window->OpenConfirm(3);
    EXPECT_EQ(ConfirmLabel(), "once " + a + "33" + b + " gems");
    window->HideConfirm();
    window->OpenConfirm(5);
    EXPECT_FALSE(Active(W::kConfirmPanelName)) << "no confirmation of type 5";

    // Type 7 is paid with a ticket item instead of a currency. Without one it gives a tip and
    // opens nothing; a single entry in the module 3/69 list is enough for the question to appear.
    window->ConfirmType7();
    EXPECT_FALSE(Active(W::kConfirmPanelName));
    const auto tips = Tips();
    // The tip is searched for in the whole list, so the check does not depend on it being the
    // newest.
    EXPECT_NE(std::find(tips.begin(), tips.end(), "no tickets"), tips.end());
    mc->GetModule3Cmd69List()->Entries().push_back(TModule3Cmd69Entry{1, C::kTicketItemId, 1, 0});
    window->ConfirmType7();
    EXPECT_EQ(ConfirmLabel(), "ticket?");
}

TEST_F(Module26WindowTest, AcceptSendsThePendingTypeAndARequestInFlightRefusesBothSteps) {
    window->ConfirmType2();
    window->OnAccept();
    ASSERT_TRUE(SentCount(26, 1));
    // Accepting sends type 2, hides the panel and clears the pending type in one step. The cleared
    // type is what leaves the second OnAccept below with nothing to send.
    EXPECT_EQ(Requests().back(), Message(2));
    EXPECT_FALSE(Active(W::kConfirmPanelName));
    EXPECT_EQ(window->GetPendingType(), 0);
    EXPECT_FALSE(Active(W::kGroupAName)) << "the controls are off while the request is out";
    EXPECT_FALSE(Active(W::kDebugObjectName));

    window->ConfirmType1();
    EXPECT_FALSE(Active(W::kConfirmPanelName));
    EXPECT_EQ(window->GetPendingType(), 0);
    window->OnAccept();
    // A few frames pass before the count is read, so a request sent late would show up as well.
    Frames(3, 0);
    EXPECT_EQ(Requests().size(), 1u);

    // Closing waits for the request.
    window->Close();
    EXPECT_TRUE(window->IsShown());
    // Both calls are made before the window is expected to recover: the controls come back, and
    // the Close that was refused a moment ago now works.
    controller->Reset();
    controller->EndReveal();
    EXPECT_TRUE(Active(W::kGroupAName));
    EXPECT_TRUE(Active(W::kDebugObjectName));
    window->Close();
    EXPECT_FALSE(window->IsShown());
}

TEST_F(Module26WindowTest, TheDebugButtonShowsOnlyWithTheDebugFlag) {
    EXPECT_TRUE(Active(W::kDebugObjectName));
    AppGlobals::SetDebugFlag(0);
    // The debug flag is read when the controls are switched, not watched, so changing it takes
    // effect with this call. Group B does not depend on it.
    window->SetControlsActive(true);
    EXPECT_FALSE(Active(W::kDebugObjectName));
    EXPECT_TRUE(Active(W::kGroupBName));
}

TEST_F(Module26WindowTest, TheTabChooserOpensThePagerOnTheChosenCatalogue) {
    window->ConfirmType1();
    window->ShowTabChooser();
    EXPECT_FALSE(Active(W::kTabChooserName)) << "not over the confirmation";
    window->HideConfirm();
    window->ShowTabChooser();
    EXPECT_TRUE(Active(W::kTabChooserName));
    struct TCase {
        std::int32_t tab;
        std::string_view sprite;
        std::int32_t catalogue;
    };
    // The order makes each step change the sprite: tab 2, then 1, then 7, which shares the sprite
    // of tab 2 but opens its own catalogue 7. A sprite left over from the step before would fail.
    for (const TCase c : {TCase{2, W::kTab2Sprite, 2}, TCase{1, W::kTab1Sprite, 1}, TCase{7, W::kTab2Sprite, 7}}) {
        window->SelectTab(c.tab);
        EXPECT_FALSE(Active(W::kTabChooserName));
        EXPECT_EQ(window->GetTabSprite()->spriteName(), c.sprite) << c.tab;
        EXPECT_TRUE(Active(W::kPagerName));
        EXPECT_EQ(pager->GetCatalogueType(), c.catalogue);
    }
}

TEST_F(Module26WindowTest, AWindowWithoutItsOptionalPartsStillWorks) {
    window->Close();
    ASSERT_FALSE(window->IsShown());
    engine::GameObject* root = engine::GameObject::Create("BareRoot");
    engine::GameObject* group = engine::GameObject::Create("GroupA");
    group->transform()->SetParent(root->transform(), false);
    engine::GameObject::Create("Button1")->transform()->SetParent(group->transform(), false);
    // The new root holds just GroupA with one button, so pager, labels, confirmation panel and tab
    // chooser are absent. The window is closed first, then Attach swaps the root and Init looks
    // its parts up again.
    window->Attach(root, false);
    window->Init();
    EXPECT_EQ(window->GetPager(), nullptr);
    window->ConfirmType7();
    window->SelectTab(2);
    window->SetControlsActive(false);
    window->RefreshLabels();
    // Beyond getting through the calls, the window must not have logged a line under its own name
    // about the absent parts.
    EXPECT_TRUE(LinesWith("CModule26Window").empty()) << testing::PrintToString(Lines());
}

// ---- the collection pager

class CollectionPagerTest : public Module26WindowTest {
protected:
    // The resolution is set before the base class opens the window, and At relies on it: it adds
    // half of 1024 by 768, so At(0, 0) is pixel (512, 384), the centre. The rows must be in the
    // catalogue before SelectTab(1) fills the pager from it.
    void SetUp() override {
        engine::Screen::SetResolution(1024, 768);
        Module26WindowTest::SetUp();
        MakeUiCameraObject("UI Camera")->AddComponent<UICamera>();
        // 25 catalogue rows of type 1 in id order (none owned; equal classes).
        catalog->Clear();
        for (std::uint16_t i = 0; i < 25; ++i) {
            TItemRow r;
            r.id = static_cast<std::uint16_t>(2000 + i);
            r.category = 8;
            r.itemClass = 1;
            catalog->AddRow(CItemRow(r));
        }
        window->SelectTab(1);
        Settle();
    }
    void TearDown() override {
        // The camera keeps static input state, which would otherwise reach the next test.
        UICamera::ResetState();
        Module26WindowTest::TearDown();
    }
    // Half a second lets a page tween finish. The pager refuses a move while one is running, so
    // tests settle before the next step.
    void Settle() { Seconds(0.5); }
    static engine::Vector2 At(float x, float y) { return {x + 512.0f, y + 384.0f}; }
    // Presses, moves by `travel` in steps of 10 and releases.
    void DragBy(float travel) {
        input.Move(At(0, 0));
        input.Press(At(0, 0));
        Frames(2);
        const float step = travel > 0 ? 10.0f : -10.0f;
        // Comparing absolute values lets one loop serve both directions. A travel of -60 gives
        // moves at -10, -20 and so on to -60, then the release at the same point; with a multiple
        // of 10 the release adds no movement of its own.
        for (float x = step; std::abs(x) <= std::abs(travel); x += step) {
            input.Move(At(x, 0));
            Frames(1);
        }
        input.Release(At(travel, 0));
        Frames(1);
        Settle();
    }
    float PageX(std::int32_t page) const {
        // Three page objects serve all pages in turn, so page numbers from 1 map to objects 0, 1,
        // 2 and then 0 again: page 3 is object 2, and a page 4 would reuse object 0.
        return pager->GetPage((page - 1) % 3)->transform()->localPosition().x;
    }
    std::uint16_t SlotItem(std::int32_t s) const { return pager->GetSlot(s)->GetItemId(); }
    bool SlotShown(std::int32_t s) const { return pager->GetSlot(s)->gameObject()->activeSelf(); }

    // This initializer runs when the fixture is constructed, ahead of SetUp, so the world must
    // already exist by then.
    testing_support::InputInjector input{*world};
};

TEST_F(CollectionPagerTest, TenSlotsAPageOnThreeRecycledPageObjects) {
    // 25 rows at ten a page give two full pages and one of five. Slots are numbered across the
    // page objects: 0 to 9, 10 to 19 and 20 to 29.
    EXPECT_EQ(pager->GetPageCount(), 3);
    EXPECT_EQ(pager->GetCurrentPage(), 1);
    EXPECT_EQ(SlotItem(0), 2000);
    EXPECT_EQ(SlotItem(19), 2019);
    for (std::int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(SlotShown(20 + i), i < 5) << "page 3 shows five of its slots: " << i;
    EXPECT_EQ(SlotItem(24), 2024);
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(Child(W::kPagerName), "PageLabel")->text(), "1/3");
    // Index 2 of kPageX is the centre, 3 the place to its right and 4 the one beyond, where the
    // third page waits out of turn.
    EXPECT_FLOAT_EQ(PageX(1), CCollectionPager::kPageX[2]);
    EXPECT_FLOAT_EQ(PageX(2), CCollectionPager::kPageX[3]);
    EXPECT_FLOAT_EQ(PageX(3), CCollectionPager::kPageX[4]) << "parked on page 1";
}

TEST_F(CollectionPagerTest, MarkersShowTheOwnedCountOnCatalogueOneOnly) {
    controller->OnModule26Message(OwnedList({2000, 2001, 2002}, {}, {}));
    // The tab is chosen again after the owned list arrives, so the pager is filled with the three
    // owned items counted.
    window->SelectTab(1);
    Settle();
    for (std::int32_t s = 0; s < 5; ++s) EXPECT_EQ(pager->GetMarker(s)->activeSelf(), s < 3) << s;
    for (std::uint16_t i = 0; i < 5; ++i) {
        TItemRow r;
        r.id = static_cast<std::uint16_t>(3000 + i);
        r.category = 4;
        catalog->AddRow(CItemRow(r));
    }
    window->SelectTab(2);
    Settle();
    // All thirty markers are checked, ten for each of the three page objects, so one left on from
    // catalogue 1 would be found even on a page that is not in view.
    for (std::int32_t s = 0; s < 30; ++s) EXPECT_FALSE(pager->GetMarker(s)->activeSelf()) << s;
}

TEST_F(CollectionPagerTest, ADragBeyondFiftyTurnsThePageAndAShorterOneSnapsBack) {
    struct TCase {
        std::int32_t fromPage;
        float travel;
        std::int32_t page;
    };
    // The cases form one walk, each starting on the page where the one before ended. A drag to the
    // left (negative) goes forward and one to the right goes back: 40 stays under the limit of 50
    // and snaps back, 60 passes it. At page 1 and page 3 even 60 stays put, as there is no page
    // beyond.
    const TCase cases[] = {
        {1, 40.0f, 1}, {1, -40.0f, 1}, {1, 60.0f, 1}, {1, -60.0f, 2},    // page 1
        {2, 40.0f, 2}, {2, -60.0f, 3}, {3, 60.0f, 2}, {2, 60.0f, 1},     // the middle page
        {1, -60.0f, 2}, {2, -60.0f, 3}, {3, -40.0f, 3}, {3, -60.0f, 3},  // the last page
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.fromPage << ", drag " << c.travel);
        // A wrong starting page would make all later cases meaningless, so this one stops the
        // test.
        ASSERT_EQ(pager->GetCurrentPage(), c.fromPage);
        DragBy(c.travel);
        EXPECT_EQ(pager->GetCurrentPage(), c.page);
        EXPECT_FALSE(pager->IsDragging());
        EXPECT_TRUE(pager->CanMove());
        EXPECT_NEAR(PageX(c.page), CCollectionPager::kPageX[2], 0.01f) << "the page settles in the centre";
    }
}

TEST_F(CollectionPagerTest, TheArrowsTurnPagesAndAMoveUnderWayRefusesAnother) {
    pager->MovePage(1);
    // The second call is dropped rather than queued: after settling, page 2 is still the one in
    // the centre.
    pager->MovePage(1);
    EXPECT_EQ(pager->GetCurrentPage(), 2) << "the second waits for the tween";
    Settle();
    EXPECT_NEAR(PageX(2), CCollectionPager::kPageX[2], 0.01f);
    EXPECT_NEAR(PageX(1), CCollectionPager::kPageX[1], 0.01f);
    EXPECT_EQ(SlotItem(20), 2020) << "page 3's object holds page 3 from the start";
    pager->MovePage(1);
    Settle();
    EXPECT_EQ(pager->GetCurrentPage(), 3);
    pager->MovePage(1);
    EXPECT_EQ(pager->GetCurrentPage(), 3) << "past the last page";
    // This works without a pause, because the refused move past page 3 started no tween.
    pager->MovePage(-1);
    Settle();
    pager->MovePage(-1);
    Settle();
    EXPECT_EQ(pager->GetCurrentPage(), 1);
    EXPECT_EQ(SlotItem(0), 2000);
}

TEST_F(CollectionPagerTest, ASlotPressOpensTheItemOfItsCatalogueIndexOnTheCurrentPageOnly) {
    CSlotInfoView* info = CSlotInfoView::Find();
    ASSERT_NE(info, nullptr);
    pager->OnSlotPressed(13);
    EXPECT_FALSE(info->IsShown()) << "page object 1 is not the current one";
    pager->OnSlotPressed(3);
    EXPECT_EQ(info->GetSlot().ItemId, 2003);
    pager->MovePage(1);
    Settle();
    // Slot 14 is the fifth slot of page object 1, which page 2 now uses. The catalogue index is (2
    // - 1) * 10 + 4 = 14, hence item 2014.
    pager->OnSlotPressed(14);
    EXPECT_EQ(info->GetSlot().ItemId, 2014);
}

// ---- the reveal panel

class Module26RevealTest : public Module26WindowTest {
protected:
    void SetUp() override {
        Module26WindowTest::SetUp();
        CacheRevealBundle();
    }
    // A request of the type answered with the draws (item id, unique id).
    void Draw(std::int32_t type, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& draws) {
        const std::size_t before = Requests().size();
        window->OpenConfirm(type);
        window->OnAccept();
        ASSERT_TRUE(SentCount(26, before + 1));
        Deliver({Records(draws), Result(static_cast<std::uint8_t>(draws.size()))});
        controller->OnRevealBundleLoaded(C::kRevealName);
        panel = controller->GetRevealPanel();
        ASSERT_NE(panel, nullptr);
    }
    void Tap() {
        input.Click({100, 100});
        Frames(2);
    }
    engine::GameObject* RevealPart(std::string_view path) const {
        return CCommonUtil::FindChild(controller->GetRevealObject(), path);
    }
    bool RevealActive(std::string_view path) const {
        engine::GameObject* go = RevealPart(path);
        return go && go->activeSelf();
    }
    // 0 means that the panel has no slot to show yet.
    std::uint16_t ShownItem() const { return panel->GetRevealSlot() ? panel->GetRevealSlot()->GetItemId() : 0; }

    CModule26RevealPanel* panel = nullptr;
    testing_support::InputInjector input{*world};
};

TEST_F(Module26RevealTest, EachItemFliesInAndShowsAfterTheFlashAndTheLastTapLeadsToTheRows) {
    Draw(1, {{301, 301}, {302, 302}, {306, 306}});
    EXPECT_EQ(panel->GetMode(), 1);
    EXPECT_TRUE(RevealActive(CModule26RevealPanel::kRevealGroupName));
    EXPECT_FALSE(RevealActive(CModule26RevealPanel::kItemAreaName));
    EXPECT_FALSE(RevealActive(CModule26RevealPanel::kResultPanelName));
    for (std::int32_t i = 0; i < CModule26RevealPanel::kFlyCount; ++i) ASSERT_NE(panel->GetFlyObject(i), nullptr);
    const std::uint16_t items[] = {301, 302, 306};
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // No tap: the fly-in, the burst and the flash end with the item shown.
        Seconds(0.8);
        EXPECT_FALSE(panel->IsRevealed()) << "the fly-in lasts 0.9 s at least";
        ASSERT_TRUE(FramesUntil([&] { return panel->IsRevealed(); }));
        EXPECT_EQ(ShownItem(), items[n]);
        EXPECT_TRUE(RevealActive(CModule26RevealPanel::kItemAreaName));
        EXPECT_FALSE(RevealActive(CModule26RevealPanel::kRevealGroupName));
        // The index counts the items shown so far, so it is already 1 with the first item on
        // screen.
        EXPECT_EQ(panel->GetItemIndex(), static_cast<std::int32_t>(n) + 1);
        EXPECT_EQ(RevealActive("ItemArea/NextMarker"), n < 2) << "more items follow";
        Tap();
        if (n < 2) {
            EXPECT_FALSE(panel->IsRevealed());
            EXPECT_TRUE(RevealActive(CModule26RevealPanel::kRevealGroupName)) << "the next fly-in";
        }
    }
    // After the last: the module 17 controller has nothing to present, so the rows follow at once.
    EXPECT_TRUE(panel->IsFinished());
    EXPECT_TRUE(RevealActive(CModule26RevealPanel::kResultPanelName));
    EXPECT_TRUE(RevealActive("ResultPanel/Variant1"));
    EXPECT_FALSE(RevealActive("ResultPanel/Variant3"));
    // One result row for each draw: three draws give Row1 to Row3 and no Row4.
    EXPECT_NE(RevealPart("ResultPanel/List/Row3"), nullptr);
    EXPECT_EQ(RevealPart("ResultPanel/List/Row4"), nullptr);
    // The result rows do not end the request by themselves; EndReveal returns the controller to
    // idle and gives the window its controls back.
    controller->EndReveal();
    EXPECT_EQ(controller->GetState(), C::kStateIdle);
    EXPECT_TRUE(Active(W::kGroupAName));
}

TEST_F(Module26RevealTest, ATapDuringTheFlyInShowsTheItemAtOnceAndNoneIsSkipped) {
    Draw(1, {{301, 301}, {302, 302}});
    Frames(5);
    // Taps take turns: the first cuts the fly-in short and shows item 301, the next one starts the
    // second item.
    Tap();
    EXPECT_TRUE(panel->IsRevealed());
    EXPECT_EQ(ShownItem(), 301);
    Tap();
    EXPECT_FALSE(panel->IsRevealed());
    // A tap during the flash of the second shows it; the flash's end shows nothing more.
    ASSERT_TRUE(FramesUntil([&] { return panel->IsFlashing(); }));
    Tap();
    EXPECT_EQ(ShownItem(), 302);
    // Long enough for the interrupted flash to have ended. The index must stay at 2, as its end
    // may not count the item again, and the panel is not finished because the closing tap has not
    // come.
    Seconds(1.0);
    EXPECT_EQ(panel->GetItemIndex(), 2);
    EXPECT_FALSE(panel->IsFinished());
}

TEST_F(Module26RevealTest, ARareItemShowsItsTipAndModeThreeTheSecondVariant) {
    Draw(3, {{307, 307}});
    // The panel's mode is the request type, here 3, and it selects which variant of the result
    // panel appears.
    EXPECT_EQ(panel->GetMode(), 3);
    Tap();
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "Gem rare"), tips.end());
    // The flag is set before the tap that opens the result panel, which shows the notice, gives
    // its tip and clears the flag, so it appears once.
    controller->SetNoticeFlag(true);
    Tap();
    EXPECT_TRUE(RevealActive("ResultPanel/Variant3"));
    EXPECT_FALSE(RevealActive("ResultPanel/Variant1"));
    EXPECT_FALSE(RevealActive("ResultPanel/Counter")) << "the counter belongs to mode 1";
    EXPECT_TRUE(RevealActive("ResultPanel/Notice"));
    EXPECT_FALSE(controller->GetNoticeFlag());
    const auto after = Tips();
    EXPECT_NE(std::find(after.begin(), after.end(), "notice"), after.end());
}

TEST_F(Module26RevealTest, TheRowsFollowTheEntriesCountsAndValues) {
    // Three draws into bag slot 12 and one item above 200.
    Deliver(FullList({TWireSlot{12, 302}}, false));
    // Three draws share unique id 12, the bag slot filled above, and so belong to one entry with
    // count 3. Unique id 305 lies past the 200 bag slots and stands for an item of its own.
    Draw(1, {{302, 12}, {302, 12}, {302, 12}, {305, 305}});
    // The first record keeps its default values; the second one carries value 1 for item 302 in
    // slot 12.
    CModule17State::TRecordList records(2);
    records[1].slot.ItemId = 302;
    records[1].slot.UniqueId = 12;
    records[1].value = 1;
    controller->SetGainRecords(records);
    // Finish goes straight to the result rows without a tap for each draw, and the frame after it
    // lets them appear.
    panel->Finish();
    Frames(1);
    ASSERT_TRUE(panel->IsFinished());
    struct TCase {
        std::string_view row;
        std::uint16_t item;
        bool noteEmpty;
        std::string_view marker;
    };
    const TCase cases[] = {
        {"Row1", 302, true, W::kMarkerA},   // value 1 below count 3: the first row marked
        {"Row2", 302, false, W::kMarkerA},
        {"Row3", 302, false, W::kMarkerA},
        {"Row4", 305, true, W::kMarkerB},   // count 1, value 0
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.row);
        engine::GameObject* row = RevealPart(std::string("ResultPanel/List/") + std::string(c.row));
        ASSERT_NE(row, nullptr);
        CModule26ResultRow* result = row->GetComponent<CModule26ResultRow>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetSlot().ItemId, c.item);
        EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(row, "Note")->text().empty(), c.noteEmpty);
        EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(row, "Level")->text(), std::string(c.marker) + "1");
    }
    // Stars 15 apart up to the item class (302 is class 5).
    engine::GameObject* first = RevealPart("ResultPanel/List/Row1");
    const float x = CCommonUtil::FindChild(first, "Star")->transform()->localPosition().x;
    for (std::int32_t k = 2; k <= 5; ++k) {
        engine::GameObject* star = CCommonUtil::FindChild(first, "Star" + std::to_string(k));
        ASSERT_NE(star, nullptr) << k;
        // Star number k sits 15 * (k - 1) from the first, so Star2 is at x + 15 and Star5 at x +
        // 60. Class 5 ends there, and the class 1 item in Row4 has the first star alone.
        EXPECT_FLOAT_EQ(star->transform()->localPosition().x, x + 15.0f * static_cast<float>(k - 1));
    }
    EXPECT_EQ(CCommonUtil::FindChild(first, "Star6"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChild(RevealPart("ResultPanel/List/Row4"), "Star2"), nullptr) << "class 1";
}

TEST_F(Module26RevealTest, ARepeatButtonOpensTheWindowsConfirmation) {
    Draw(1, {{301, 301}});
    panel->Finish();
    Frames(1);
    // The panel sends nothing itself: it hands type 4 to the window, which asks first as it does
    // for its own buttons. The type need not match the draw just shown, which was type 1.
    panel->RequestRepeat(4);
    EXPECT_EQ(window->GetPendingType(), 4);
    EXPECT_TRUE(Active(W::kConfirmPanelName));
}

}  // namespace module26_window_test
