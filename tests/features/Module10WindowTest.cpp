// The module 10 window against the hub and a scripted server: the map's
// start checks and its 10/17 request, the attempt marks, entering a node's
// module 19 entry, and the map session that a battle closes and reopens.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "data/tables/CDataTable40.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module10/CModule10Window.h"
#include "services/CCommonUtil.h"

namespace {

using M = CModule10Window;

// The tests take the hub's own window and feed it rows built by hand, so the map's table is not
// loaded here. Start requests are read back as 10/17 messages, and refusals as tips. The session
// tests call the battle and button handlers directly and compare two separate things: whether the
// map is shown and whether its session is still active.
class Module10WindowTest : public Module19FamilyFixture {
protected:
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        LoadTexts({{M::kTextNoAttempts, "No attempts"}, {M::kTextNoLineUp, "No line-up"}});
        map = hub->GetModule10Window();
        ASSERT_NE(map, nullptr) << "the hub's row makes it";
    }
    // The group and number give the node's key as group * 1000 + number, so Row(2, 35) stands for
    // 2035. The group is cut to one byte and must stay within 255.
    static TDataTable40Row Row(int group, int number, std::int32_t link = 0) {
        TDataTable40Row row;
        row.id = 1;
        row.pointFlag = 1;
        row.major = static_cast<std::uint8_t>(group);
        row.minor = static_cast<std::uint16_t>(number);
        row.key = link;
        return row;
    }
    // Flushes first, so that a request still on its way is counted. The count runs from the start
    // of the test and is not reset by reading it.
    std::size_t Fights() {
        Flush();
        return Sent(10, 17).size();
    }
    CModule10Window* map = nullptr;
};

TEST_F(Module10WindowTest, AFightNeedsAnAttemptAndALineUp) {
    struct TCase {
        int attempts;
        // The attempts are checked before the line-up: with neither, the first case gets the
        // attempts tip, and 2 attempts let the second case reach the line-up check.
        const char* tip;
    } cases[] = {{0, "No attempts"}, {2, "No line-up"}};
    for (const TCase& c : cases) {
        Session().SetModule10Option(c.attempts);
        EXPECT_FALSE(M::CanStart()) << c.attempts;
        // CanStart shows the tip itself, so it is read here before TryStart runs the checks again.
        EXPECT_EQ(Tips().back(), c.tip);
        map->TryStart(Row(2, 35));
        EXPECT_EQ(Fights(), 0u);
        EXPECT_FALSE(map->IsMapSessionActive());
    }
}

TEST_F(Module10WindowTest, TheStartRequestCarriesTheNodesKeyAndAKeyOfZeroSendsNothing) {
    // SendStart sends without the checks of CanStart; no attempt or line-up is set up here.
    M::SendStart(Row(2, 35));
    ASSERT_EQ(Fights(), 1u);
    EXPECT_EQ(Sent(10, 17).back(), Msg({10, 17}) + U32Bytes(2035));
    M::SendStart(Row(0, 0));
    // Still the one request from before: 0 * 1000 + 0 is the key that is held back.
    EXPECT_EQ(Fights(), 1u);
}

TEST_F(Module10WindowTest, TheAttemptMarksShowUpToThree) {
    map->RequestOpen();
    ASSERT_NE(map->GetRoot(), nullptr);
    struct TCase {
        int attempts;
        int shown;
    } cases[] = {{0, 0}, {2, 2}, {5, 3}};
    for (const TCase& c : cases) {
        // Set while the map is open: the marks follow at once, without a reopen or a frame.
        Session().SetModule10Option(c.attempts);
        int shown = 0;
        for (const char* name : {"MainArea/InfoArea/Attempts/Attempt1", "MainArea/InfoArea/Attempts/Attempt2",
                                 "MainArea/InfoArea/Attempts/Attempt3"}) {
            engine::GameObject* mark = CCommonUtil::FindChild(map->GetRoot(), name);
            ASSERT_NE(mark, nullptr);
            shown += mark->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown) << c.attempts;
    }
}

TEST_F(Module10WindowTest, ABattleClosesTheMapInUseAndItsEndReopensItWithTheArrivalPending) {
    // No session has been started yet, so the end of this battle has nothing to reopen.
    map->OnBattleShown(true);
    map->OnBattleShown(false);
    EXPECT_FALSE(map->IsShown()) << "a map not in use stays closed";
    map->RequestOpen();
    ASSERT_TRUE(map->IsMapSessionActive());
    map->OnBattleShown(true);
    EXPECT_FALSE(map->IsShown());
    EXPECT_TRUE(map->IsMapSessionActive()) << "the close keeps the session";
    map->OnBattleShown(false);
    EXPECT_TRUE(map->IsShown());
    EXPECT_FALSE(map->IsArrivalPending()) << "the reopened map's load takes it";
    // Unlike the close by a battle, the player's own close ends the session, so a later battle
    // would not bring the map back.
    map->OnCloseButton();
    EXPECT_FALSE(map->IsShown());
    EXPECT_FALSE(map->IsMapSessionActive());
}

TEST_F(Module10WindowTest, TheTeamButtonHidesTheMapBehindTheSlotListAndShowsItAgainAfter) {
    CSlotListWindow* slots = hub->GetSlotListWindow();
    ASSERT_NE(slots, nullptr);
    map->RequestOpen();
    // Kept to tell hiding from closing: the same root afterwards means the map was not unloaded
    // and built again.
    engine::GameObject* root = map->GetRoot();
    ASSERT_NE(root, nullptr);
    map->OnTeamButton();
    ASSERT_TRUE(slots->IsShown());
    // The slot list closes every other shown window as it shows: the map
    // stays loaded, only hidden.
    EXPECT_EQ(map->GetRoot(), root);
    EXPECT_FALSE(root->activeSelf());
    slots->RequestClose();
    EXPECT_EQ(map->GetRoot(), root);
    EXPECT_TRUE(map->IsShown());
    EXPECT_TRUE(map->IsMapSessionActive());
}

}  // namespace
