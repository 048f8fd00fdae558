// The module 21 rows and the window's controls: count bands, the marker
// choice and its new badge, the challenge's refusals and request, the owner
// button and its answer, the scroll position kept per tab, the stat bars,
// the screen block and the slot list button.

#include <gtest/gtest.h>

#include <memory>

#include "Module21Fixture.h"
#include "battle/CBattleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace module21_row_test {

using R = CModule21Row;
using W = CModule21Window;

// Adds what the row tests need beside the open window: a hand-built row object, a filled slot
// list, and shortcuts to the list panel and the header bars.
class Module21RowTest : public Module21Fixture {
protected:
    // A row object with a marker sprite on an atlas of the given sprites and a new badge.
    engine::GameObject* MarkerRow(std::initializer_list<const char*> sprites) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        engine::GameObject* marker = engine::GameObject::Create(std::string(R::kMarkerSpriteName));
        // The marker and the badge hang below the row under the names the row class itself
        // defines, so a renamed constant carries over to this object.
        marker->transform()->SetParent(row->transform(), false);
        auto atlas = std::make_shared<UIAtlas>("Test");
        // The atlas holds just these names. The marker choice depends on which sprites exist, so
        // this list decides where the search in the marker test ends.
        for (const char* name : sprites) {
            UIAtlasSprite entry;
            entry.name = name;
            atlas->spriteList().push_back(entry);
        }
        marker->AddComponent<UISprite>()->set_atlas(atlas);
        engine::GameObject::Create(std::string(R::kNewBadgeName))->transform()->SetParent(row->transform(), false);
        return row;
    }
    // After this OnChallenge gets past its "No line-up" refusal. The challenge test calls it once
    // before and once after to show the difference.
    void FillFrontRow() {
        inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 101}}, false));
        hub->GetSlotListWindow()->SetPositionEntry(0, 1, 1);
    }
    UIPanel* Panel() const { return window->GetListPanel(); }
    float Bar(std::string_view name) const {
        return CCommonUtil::FindChildComponent<UISlider>(window->GetRoot(), std::string("Header/") + std::string(name))
            ->sliderValue();
    }
};

TEST_F(Module21RowTest, CountsTakeThePrefixOfTheirBand) {
    struct TCase {
        std::uint16_t count;
        std::size_t band;
    };
    // The counts sit on both sides of each boundary: 0 and 1, 9 and 10, 249 and 250, 499 and 500.
    // The last, 65535, is the largest value a 16-bit count can hold.
    for (const TCase c : {TCase{0, 0}, {1, 1}, {9, 1}, {10, 2}, {249, 2}, {250, 3}, {499, 3}, {500, 4}, {65535, 4}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(R::CountBand(c.count), c.band);
    }
}

TEST_F(Module21RowTest, TheMarkerIsTheHighestPatternTheAtlasHoldsAndTheBadgeWaitsForAChallenge) {
    struct TCase {
        std::uint8_t level, cap;
        std::int32_t seen;
        const char* sprite;
        bool badge;
    };
    // The search starts at level + 1, or at the level itself once the cap is reached, and steps
    // down until the atlas has the sprite. Level 3 of 5 tries marker_4 and marker_3 and lands on
    // marker_2. The badge needs a level above 0, below the cap and higher than the level last
    // challenged at.
    const TCase cases[] = {
        {0, 5, 0, "marker_none", false},  // no level: the default, no badge
        {3, 5, 3, "marker_2", false},     // 4 and 3 missing; challenged at 3 already
        {3, 5, 2, "marker_2", true},
        {5, 5, 0, "marker_2", false},     // at the cap the level itself comes first; never a badge
        {1, 5, 0, "marker_2", true},      // level + 1 first
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.level));
        Session().SetModule21Mode(c.level);
        Session().SetModule21Flag(c.cap);
        // The seen level belongs to the class and not to one row, so each case sets it anew;
        // otherwise the previous case would decide this badge.
        R::SetMarkerSeen(c.seen);
        auto row = std::make_shared<R>();
        engine::GameObject* object = MarkerRow({"marker_1", "marker_2"});
        row->SetRow(object);
        row->SetMarkerMode(true);
        EXPECT_EQ(row->GetMarkerSprite()->spriteName(), c.sprite);
        EXPECT_EQ(row->GetNewBadge()->activeSelf(), c.badge);
        // Leaving marker mode has to put the ordinary entry sprite back, because a row can serve
        // either view.
        row->SetMarkerMode(false);
        EXPECT_EQ(row->GetMarkerSprite()->spriteName(), R::kEntryViewSprite);
    }
    // Binding without a row object drops what Set gave.
    auto row = std::make_shared<R>();
    row->Set(4, 3004, 101, "Dee", 3, 1.0f);
    row->Bind();
    EXPECT_EQ(row->GetEntryId(), 0);
    EXPECT_TRUE(row->GetName().empty());
}

TEST_F(Module21RowTest, AChallengeNeedsALineUpMayAskForTheGaugeAndElseSendsTheEntry) {
    // Place 2, level 3, cap 5 and nothing seen yet. The seen level must stay 0 through the
    // refusals and become 3 once a request goes out.
    Session().SetModule21Value(2);
    Session().SetModule21Mode(3);
    Session().SetModule21Flag(5);
    R::SetMarkerSeen(0);
    auto empty = std::make_shared<R>();
    empty->OnChallenge();  // entry id 0 off place 1: nothing at all
    Frames(2);
    EXPECT_TRUE(Tips().empty());

    auto row = std::make_shared<R>();
    row->Set(7, 3007, 101, "Gus", 1, 0.0f);
    row->OnChallenge();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "No line-up");

    FillFrontRow();
    // 3 is short of the 5 that a challenge requires, so the call ends in the gauge window, put in
    // mode 2 with 5 as the required amount.
    Session().SetStat3(3);
    CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
    ASSERT_NE(gauge, nullptr);
    gauge->SetFlag(1);
    row->OnChallenge();
    EXPECT_EQ(gauge->GetMode(), 2);
    EXPECT_EQ(gauge->GetRequired(), 5);
    // A few frames give a wrongly sent request time to arrive; checked at once, the empty list
    // would prove little.
    Frames(3);
    EXPECT_TRUE(Sent(21).empty()) << "nothing is sent while the gauge asks";
    EXPECT_EQ(R::GetMarkerSeen(), 0);

    // Exactly 5 is enough, so the limit is inclusive. The same row now goes through without the
    // gauge window.
    Session().SetStat3(5);
    row->OnChallenge();
    ASSERT_TRUE(SentCount(21, 1));
    // The entry id follows the two head bytes as 32 bits, low byte first, so 7 becomes 7, 0, 0, 0.
    EXPECT_EQ(Sent(21).back(), Msg({21, 4, 7, 0, 0, 0}));
    EXPECT_TRUE(hub->GetBattleController()->GetSuppressFlag()) << "a battle is expected";
    EXPECT_EQ(R::GetMarkerSeen(), 3);
}

TEST_F(Module21RowTest, TheOwnerButtonAsksForAnotherPlayerAndShowsTheAnswerOrTheOwnRecord) {
    OpenWindow();
    // Entry 2 belongs to 1001, the local player, and the others to strangers. The 255 part has to
    // follow, since the rows are built at the end of the list.
    Deliver({Part(1, {{1, 2002, "Cato"}, {2, 1001, "Tester"}, {3, 2003, "Dara"}}), Part(255, {})});
    ASSERT_EQ(window->GetRows().size(), 3u);
    // Row index 2 is entry 3, owned by 2003. The request carries the owner's id, while the window
    // remembers the entry id for the answer.
    window->GetRows()[2]->OnOwner();
    ASSERT_TRUE(SentCount(24, 1));
    EXPECT_EQ(Sent(24).back(), SummaryRequest(2003));
    EXPECT_EQ(window->GetAskedEntryId(), 3);
    EXPECT_TRUE(window->GetKeepTab());
    // 2002 is not the player asked about, so the answer is reported as an error and the window
    // stays open.
    Deliver(Summary(2002, 14, 5200, "Sails"));
    EXPECT_FALSE(LinesWith(std::string(W::kOtherOwnerError)).empty());
    EXPECT_TRUE(window->GetRoot()->activeSelf()) << "an answer about another player leaves the window";

    // Row 0 is owned by 2002, so the same answer that was refused above now matches the question
    // and is accepted.
    window->GetRows()[0]->OnOwner();
    Deliver(Summary(2002, 14, 5200, "Sails"));
    EXPECT_TRUE(!window->GetRoot() || !window->GetRoot()->activeSelf()) << "the module 23 window takes over";
    EXPECT_EQ(module23->GetViewMode(), CModule23Window::kFromModule21Window);
    ASSERT_NE(module23->GetSubject(), nullptr);
    EXPECT_EQ(module23->GetSubject()->playerId, 2002);
    EXPECT_EQ(module23->GetSubject()->GetModule21Value(), 1) << "the entry's place";

    // Earlier requests are still in the list, so the check compares its size before and after
    // instead of expecting it to be empty.
    const std::size_t asked = Sent(24).size();
    window->GetRows()[1]->OnOwner();
    Frames(3);
    EXPECT_EQ(Sent(24).size(), asked) << "the own entry sends nothing";
    // Compared by address: the own entry shows the session object itself, not a record built from
    // a message.
    EXPECT_EQ(module23->GetSubject(), &Session());
}

TEST_F(Module21RowTest, EachTabKeepsItsScrollPositionFromTheHomePositionOn) {
    OpenWindow();
    UIPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, W::kScrollHomeY);
    // The player drags page 1 down.
    const float homeClip = panel->clipRange().y;
    engine::Vector3 at = panel->transform()->localPosition();
    at.y = 300.0f;
    // A drag moves the panel one way and its clip the other by the same amount, which keeps the
    // visible area in place. The test has to change both, because both are compared after the tab
    // comes back.
    panel->transform()->set_localPosition(at);
    engine::Vector4 clip = panel->clipRange();
    clip.y = homeClip - (300.0f - W::kScrollHomeY);
    panel->set_clipRange(clip);

    window->SelectTab(3);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, W::kScrollHomeY) << "page 3 opens at home";
    // The memory is indexed by tab number, and leaving tab 1 is what stores its position.
    EXPECT_FLOAT_EQ(window->GetScrollMemory()[1].first, 300.0f);
    window->SelectTab(1);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 300.0f) << "page 1 comes back where it was";
    EXPECT_FLOAT_EQ(panel->clipRange().y, clip.y);
    // Had this counted as a change, the previous tab would now be 1 instead of 3.
    window->SelectTab(1);
    EXPECT_EQ(window->GetPreviousTab(), 3) << "the tab already shown builds nothing";
}

TEST_F(Module21RowTest, TheBarsFollowTheStatsTheBlockLiftsAfterHalfASecondAndTheButtonsLeadOn) {
    // 30 of 120 gives 0.25. The second bar has 5 over a maximum of 0, which is taken as 1, and the
    // result is held at a full bar.
    Session().SetStat1(30);
    Session().SetStat2(120);
    Session().SetStat3(5);
    Session().SetStat4(0);
    OpenWindow();
    EXPECT_FLOAT_EQ(Bar("Gauge1Bar"), 0.25f);
    EXPECT_FLOAT_EQ(Bar("Gauge2Bar"), 1.0f) << "a maximum of 0 counts as 1";
    // Changing the maximum alone updates the open window: 30 of 60 is 0.5, and the label beside
    // the bar follows.
    Session().SetStat2(60);
    EXPECT_FLOAT_EQ(Bar("Gauge1Bar"), 0.5f) << "from the 30 the label holds";
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), "Header/Gauge1Max")->text(), "of 60");

    const engine::BoxCollider* block = window->GetRoot()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->size().x, static_cast<float>(engine::Screen::width()));
    // Checked at 0.4 and again at 0.6 seconds, so the lift must fall between the two. The collider
    // remains, and its width of 0 is what ends the block.
    Seconds(0.4);
    EXPECT_NE(block->size().x, 0.0f);
    Seconds(0.2);
    EXPECT_EQ(block->size().x, 0.0f);

    window->OnSecondBarButton();
    CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
    EXPECT_EQ(gauge->GetFlag(), 1);
    EXPECT_EQ(gauge->GetMode(), 2);

    // The slot list button keeps the tab, closes (21/2 false) and opens the slot list window, which leads back.
    window->SelectTab(3);
    window->OpenSlotList();
    EXPECT_EQ(window->GetRoot(), nullptr);
    // The first message came from opening the window and this second one from closing it. No list
    // part was delivered, so no acknowledgement adds to the count.
    ASSERT_TRUE(SentCount(21, 2));
    EXPECT_EQ(Sent(21).back(), Msg({21, 2, 0}));
    CSlotListWindow* slots = hub->GetSlotListWindow();
    EXPECT_EQ(slots->GetReturnWindow(), W::kClassName);
    ASSERT_NE(slots->GetRoot(), nullptr);
    // Closing the slot list window brings back the window named as its return window, with tab 3
    // still chosen and a fresh opening message sent.
    slots->RequestClose();
    Frame();
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_EQ(window->GetCurrentTab(), 3);
    ASSERT_TRUE(SentCount(21, 3));
    EXPECT_EQ(Sent(21).back(), Msg({21, 2, 1}));
}

}  // namespace module21_row_test
