// The module 21 window over the wire: the ranking parts and their
// acknowledgements, the records' fields and the entry id limit, the featured
// list, the pages built from the pooled rows, the place rule of page 2, the
// marker view and the marker level's rebuild, and the list's clip.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Module21Fixture.h"
#include "core/CMainController.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "feedback/CWaitIndicator.h"
#include "player/CPlayerInfo.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace module21_window_test {

using W = CModule21Window;

// Drives the main window through delivered messages and reads back what it built. Its two helpers
// tell whether the window holds the wait indicator and how many pooled rows are in use.
class Module21WindowTest : public Module21Fixture {
protected:
    // The wait is keyed by the window itself, so a wait held under another key does not count
    // here.
    bool Waiting() const { return mc->GetWaitIndicator()->GetLocalWait().HasKey(window); }
    // The first row uses the template and not the pool, so this comes to one less than the rows
    // shown.
    std::size_t ActivePooled() const {
        std::size_t n = 0;
        for (const auto& object : window->GetRowPool())
            if (object && object->activeSelf()) ++n;
        return n;
    }
};

TEST_F(Module21WindowTest, PartsFillTheListAcknowledgeEachPartAndTheEndRebuildsTheShownPage) {
    OpenWindow();
    ASSERT_TRUE(SentCount(21, 1));
    EXPECT_EQ(Sent(21)[0], Msg({21, 2, 1})) << "the start tells the server";
    window->SelectTab(3);
    Deliver(Part(1, Records(1, 60)));
    EXPECT_TRUE(Waiting()) << "a first part on page 3 waits for the end";
    // The end part carries 9 where the others carry 7, so the shown number must come from the last
    // part received.
    Deliver({Part(2, Records(61, 100)), Part(255, {}, 9)});
    EXPECT_FALSE(Waiting());
    // Opening, part 1 and part 2. The end part itself is not acknowledged.
    ASSERT_TRUE(SentCount(21, 3));
    EXPECT_EQ(Sent(21)[1], Msg({21, 1, 1}));
    EXPECT_EQ(Sent(21)[2], Msg({21, 1, 2}));
    // Page 3 starts at entry 31, which gives 70 rows: the template for the first and 69 pooled
    // objects for the others.
    EXPECT_EQ(ShownIds(), Range(31, 100));
    EXPECT_EQ(window->GetShownNumber(), 9);
    EXPECT_EQ(window->GetRows().front()->GetRowObject(), window->GetRowTemplate());
    ASSERT_EQ(window->GetRowPool().size(), 69u);
    EXPECT_EQ(ActivePooled(), 69u);

    // Page 1 reuses the first pooled objects and hides the others; the pool keeps them all.
    window->SelectTab(1);
    EXPECT_EQ(ShownIds(), Range(1, 30));
    ASSERT_EQ(window->GetRowPool().size(), 69u);
    // 30 rows need 29 pooled objects; the other 40 are switched off and kept for a longer page.
    EXPECT_EQ(ActivePooled(), 29u);
    // Row i takes pooled object i - 1, because row 0 is the template.
    EXPECT_EQ(window->GetRows()[1]->GetRowObject(), window->GetRowPool()[0].get());
    // Row index 12 shows entry 13, and its object is renamed to match, padded to three digits.
    EXPECT_EQ(window->GetRows()[12]->GetRowObject()->name(), "Row013");
    EXPECT_FALSE(window->GetRows()[3]->GetChallengeButton()->gameObject()->activeSelf())
        << "no challenges off page 2";
    const UILabel* count = CCommonUtil::FindChildComponent<UILabel>(window->GetRows()[0]->GetRowObject(), "Count");
    // A count of 12 lies in the band from 10 to 249, whose prefix is "II".
    EXPECT_EQ(count->text(), "II 12");

    // An end part on page 2 changes nothing and sends nothing.
    Session().SetModule21Value(4);
    // Place 4 is allowed on page 2. No featured list has come, so the page is built empty.
    window->SelectTab(2);
    Deliver(Part(255, {}));
    Frames(2);
    EXPECT_EQ(Sent(21).size(), 3u);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(Module21WindowTest, RecordsKeepTheirFieldsAndAnIdPastOneHundredStopsThePart) {
    OpenWindow();
    // Values at the limits: 70001 is 65536 + 4465, so 16 bits keep 4465; 0xFFFF is the largest
    // count; icon 0 stands for none and becomes the default; 1e300 does not fit a float.
    std::vector<TRecord> records = {{1, 3001, "Ada", 70001, 2.5, 0xFFFF}, {2, 3002, "Bo", 0, 1e300, 0}};
    Deliver(Part(1, records));
    const auto& list = window->GetRankingList();
    // One slot more than the 100 entries, so that an entry id is its own index.
    ASSERT_EQ(list.size(), 101u);
    EXPECT_EQ(list[1].GetOwnerId(), 3001);
    EXPECT_EQ(list[1].GetName(), "Ada");
    EXPECT_EQ(list[1].GetIconItemId(), 4465) << "the low 16 bits of 70001";
    EXPECT_EQ(list[1].GetGradedCount(), 65535);
    EXPECT_FLOAT_EQ(list[1].GetExtraValue(), 2.5f);
    EXPECT_EQ(list[2].GetExtraValue(), std::numeric_limits<float>::infinity()) << "a double too large for a float";
    EXPECT_EQ(list[2].GetIconItemId(), CModule21Entry::kDefaultIconItemId);

    // The bad id sits in the middle on purpose: 5 is stored before it, and 6 after it is not
    // reached.
    Deliver(Part(2, {{5, 3005, "Cy"}, {101, 3101, "Far"}, {6, 3006, "Di"}}));
    EXPECT_EQ(list[5].GetName(), "Cy") << "the record before stays";
    EXPECT_EQ(list[6].GetEntryId(), 0) << "the rest of the part is dropped";
    EXPECT_FALSE(LinesWith("outside 0 to 100").empty());
    Deliver(Part(255, {}));
    // The opening and the acknowledgement of part 1. Had part 2 been acknowledged, there would be
    // a third message.
    ASSERT_TRUE(SentCount(21, 2));
    EXPECT_EQ(Sent(21).back(), Msg({21, 1, 1})) << "the failed part is not acknowledged";
}

TEST_F(Module21WindowTest, TheFeaturedListTakesItsNonEmptyEntriesInOrder) {
    // Set before the tab is chosen: without a place the window would fall back to page 1, and the
    // rows checked below would not be the featured ones.
    Session().SetModule21Value(2);
    OpenWindow();
    window->SelectTab(2);
    Deliver(Featured(true, {{0, 1, "Zero"}, {5, 3005, "Eve"}, {0, 1, "Zero"}, {6, 3006, "Fay", 0}}));
    // Fetched once and read again after each delivery below, so the window has to refill this same
    // list and not replace it.
    const CModule21Entry::TFeatured* featured = window->GetFeaturedList();
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ((*featured)[1].GetEntryId(), 5);
    EXPECT_EQ((*featured)[2].GetEntryId(), 6);
    EXPECT_EQ((*featured)[2].GetStoredIconItemId(), CModule21Entry::kDefaultIconItemId);
    EXPECT_EQ((*featured)[3].GetEntryId(), 0);
    EXPECT_EQ(ShownIds(), (std::vector<std::int32_t>{5, 6})) << "page 2 is rebuilt";
    EXPECT_TRUE(window->GetRows()[0]->GetChallengeButton()->gameObject()->activeSelf());

    Deliver(Featured(true, Records(1, 6)));
    EXPECT_EQ((*featured)[1].GetEntryId(), 0) << "a sixth record leaves the list empty";
    EXPECT_FALSE(LinesWith("more than five featured").empty());
    // Fills the list again, so that the false message after it has something to empty.
    Deliver(Featured(true, Records(1, 2)));
    EXPECT_EQ((*featured)[2].GetEntryId(), 2);
    Deliver(Featured(false, Records(1, 2)));
    EXPECT_EQ((*featured)[1].GetEntryId(), 0) << "false empties the list";
}

TEST_F(Module21WindowTest, PageTwoNeedsAPlaceAndPlaceOneShowsTheMarkerView) {
    OpenWindow();
    // No place has been set in this test, so page 2 is refused with a tip.
    window->SelectTab(2);
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "from place 3 on");
    EXPECT_EQ(window->GetCurrentTab(), 1) << "page 1 is built instead";

    struct TCase {
        std::int32_t place;
        bool markers;
    };
    for (const TCase c : {TCase{1, true}, TCase{2, false}}) {
        SCOPED_TRACE(c.place);
        Session().SetModule21Value(c.place);
        Deliver(Featured(true, Records(1, 3)));
        // Choosing the tab already shown builds nothing, so the second case has to leave page 2
        // before its new place can take effect.
        window->SelectTab(1);
        window->SelectTab(2);
        ASSERT_EQ(window->GetRows().size(), 3u);
        for (const auto& row : window->GetRows()) {
            const auto* name = CCommonUtil::FindChildComponent<UILabel>(row->GetRowObject(), "Name");
            // The marker view hides the name label, which makes the label a simple sign of which
            // view a row shows.
            EXPECT_EQ(name->gameObject()->activeSelf(), !c.markers);
        }
    }

    // The marker level: the same level keeps page 2, another rebuilds it.
    Session().SetModule21Mode(3);
    // A rebuild makes new row objects, so the identity of the first row tells whether one took
    // place.
    const auto before = window->GetRows().front();
    Session().SetModule21Mode(3);
    EXPECT_EQ(window->GetRows().front(), before);
    // The level arrives by message this time, so one delivery has to update the session and
    // rebuild the page.
    Deliver(Msg({21, 8, 4}));
    EXPECT_EQ(Session().GetModule21Mode(), 4);
    EXPECT_NE(window->GetRows().front(), before);
}

TEST_F(Module21WindowTest, ClosingReHomesThePoolAndResetsBothListsAndTheNextOpeningReusesIt) {
    OpenWindow();
    Deliver({Part(1, Records(1, 12)), Part(255, {})});
    // Twelve rows: the template and 11 pooled objects.
    ASSERT_EQ(window->GetRowPool().size(), 11u);
    window->RequestClose();
    ASSERT_TRUE(SentCount(21, 3));
    EXPECT_EQ(Sent(21).back(), Msg({21, 2, 0}));
    EXPECT_EQ(window->GetRoot(), nullptr);
    for (const auto& object : window->GetRowPool()) {
        ASSERT_TRUE(object);
        // The pooled objects move under the anchor, outside the window's root, so they outlast it.
        // Left below the root, they would go with it and the next opening could not reuse them.
        EXPECT_EQ(object->transform()->parent(), anchor->transform());
        EXPECT_FALSE(object->activeSelf());
    }
    EXPECT_EQ(window->GetRankingList()[3].GetEntryId(), 0);

    OpenWindow();
    Deliver({Part(1, Records(1, 12)), Part(255, {})});
    // Still 11 and not 22: the second opening creates no further objects.
    ASSERT_EQ(window->GetRowPool().size(), 11u) << "the pooled objects are used again";
    const engine::GameObject* grid = window->GetGridObject();
    const UISprite* button = CCommonUtil::FindChildComponent<UISprite>(window->GetRoot(), "Controls/SummaryButton");
    for (const auto& object : window->GetRowPool()) {
        EXPECT_EQ(object->transform()->parent(), grid->transform());
        const UISprite* marker = CCommonUtil::FindChildComponent<UISprite>(object.get(), "Marker");
        // The markers were set up under the old root, so a reused object must be given the new
        // root's atlas. A button sprite from that root serves as the reference.
        EXPECT_EQ(marker->atlasAsset(), button->atlasAsset()) << "the new root's atlas";
    }
}

TEST_F(Module21WindowTest, AnOwnerButtonBelowTheListsClipTakesNoClickUntilADragOnTheRowsBringsItIn) {
    // Real pointer input needs a UI camera in the scene to find the object under the pointer.
    testing_support::WorldFixture::MakeUiCameraObject()->AddComponent<UICamera>();
    OpenWindow();
    Deliver({Part(1, Records(1, 12)), Part(255, {})});
    ASSERT_EQ(ShownIds(), Range(1, 12));
    Frames(2);
    // Takes the middle of the object's collider through the camera that draws its layer, which
    // gives the screen pixel to click.
    auto screenPoint = [](engine::GameObject* go) {
        const engine::Vector3 p =
            UICamera::FindCameraForLayer(go->layer())->WorldToScreenPoint(go->GetComponent<engine::Collider>()->bounds().center);
        return engine::Vector2(p.x, p.y);
    };
    engine::GameObject* fifth = window->GetRows()[4]->GetRowObject()->transform()->Find("OwnerButton")->gameObject();
    testing_support::InputInjector input{*world};
    // The button exists and is active, but it lies outside the list's clip, so the click must not
    // reach it.
    input.Click(screenPoint(fifth));
    Frames(2);
    EXPECT_TRUE(Sent(24).empty()) << "the fifth row lies below the list's area, on the screen";

    // Held on the second row, pulled up 300 pixels and held still.
    const engine::Vector2 from = screenPoint(window->GetRows()[1]->GetRowObject());
    input.Press(from);
    Frames(2);
    // Ten moves of 30 pixels, one per frame, make up the 300. A single jump would not look like a
    // drag in progress.
    for (int step = 1; step <= 10; ++step) {
        input.Move({from.x, from.y + 30.0f * static_cast<float>(step)});
        Frames(1);
    }
    // The pointer rests before the release, and two seconds follow it, so the list has come to
    // rest before the next click is aimed.
    Frames(20);
    input.Release({from.x, from.y + 300.0f});
    Seconds(2.0);
    // The position is worked out again, because the fifth row has moved with the list.
    input.Click(screenPoint(fifth));
    ASSERT_TRUE(SentCount(24, 1));
    std::string summary{char(24), char(9)};
    // 2005 is the owner of entry 5, by the 2000 + id rule of Records, so the request proves that
    // the fifth row took the click and not a neighbour.
    CPacketCodec::AppendUInt32(summary, 2005u);
    EXPECT_EQ(Sent(24)[0], summary);
}

}  // namespace module21_window_test
