// The group lists follow module 25: whole lists, moved groups, pages of the
// player's own groups, confirmations and removals, each refreshing the group
// window's tab only when the Parts' conditions hold.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "player/CGroupListHandler.h"
#include "player/TCountdown.h"
#include "screens/group/CGroupWindow.h"
#include "support/TestPlayerMessages.h"
#include "toolkit/UILabel.h"

namespace {

using testing_support::GroupListMessage;
using testing_support::GroupMovedMessage;
using testing_support::TTestGroup;
using testing_support::TTestGroupMember;

constexpr std::int32_t kLocalId = 1001;

std::vector<TTestGroupMember> Members(std::int32_t count, std::int32_t firstId) {
    std::vector<TTestGroupMember> out;
    for (std::int32_t i = 0; i < count; ++i)
        out.push_back(
            {.id = firstId + i, .itemId = 7, .name = "M" + std::to_string(i), .rankValue = i});
    return out;
}

class GroupListHandlerTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        handler = mc->GetGroupListHandler();
        ASSERT_NE(handler, nullptr);
        Session().playerId = kLocalId;
    }

    // A hub with an open group window on `tab`: a root with only the empty
    // panel, bound at the first frame. No group has a type row, so every
    // rebuild of a tab shows that tab's empty text.
    CGroupWindow* OpenWindow(std::int32_t tab) {
        LoadTexts({{2200002, "Empty 1"}, {2200003, "Empty 2"}, {2200004, "Empty 3"}});
        CManagerHub* hub = MakeHub();
        ConnectToServer();
        CGroupWindow* window = hub->GetGroupWindow();
        engine::GameObject* root = engine::GameObject::Create("GroupWindowRoot");
        engine::GameObject* empty = engine::GameObject::Create(std::string(CGroupWindow::kEmptyPanelName));
        empty->transform()->SetParent(root->transform(), false);
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(empty->transform(), false);
        emptyLabel = label->AddComponent<UILabel>();
        window->SetRoot(root);
        Frame();
        window->SetTab(tab);
        TakeShown();
        return window;
    }
    // The empty text the last rebuilds showed, emptied for the next look.
    std::string TakeShown() {
        std::string shown = emptyLabel ? emptyLabel->text() : std::string();
        if (emptyLabel) emptyLabel->set_text("");
        return shown;
    }

    CGroupListHandler* handler = nullptr;
    UILabel* emptyLabel = nullptr;
};

TEST_F(GroupListHandlerTest, AListReadsEveryMemberEntryKeepsThirtyAndStaysAligned) {
    TTestGroup first{.id = 11, .name = "Crowded", .secondsLeft = 90, .members = Members(45, 100)};
    TTestGroup second{.category = true,
                      .id = 12,
                      .value1 = 3,
                      .name = "Quiet",
                      .value2 = 4,
                      .timerRunning = true,
                      .typeId = 70003,
                      .marked = true,
                      .secondsLeft = 600,
                      .itemId = 101,
                      .progressMax = 8,
                      .progress = 5,
                      .itemCount = 2,
                      .entryKey = 11005001,
                      .statusText = "Open",
                      .members = {{.id = kLocalId,
                                   .itemId = 0,
                                   .name = "Tester",
                                   .rankValue = 9,
                                   .value2 = 1,
                                   .flag1 = true,
                                   .confirmed = false,
                                   .flag3 = true}}};
    // The message arrives through the dispatcher.
    server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    server.SetMessagesAfterKeyBoard({GroupListMessage({first, second})});
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(FramesUntil([&] { return handler->GetGroups().size() == 2; }));

    const CGroupInfo* crowded = handler->FindGroup(11);
    ASSERT_NE(crowded, nullptr);
    ASSERT_EQ(crowded->Members.size(), 30u);
    EXPECT_EQ(crowded->Members.front()->Id, 100);
    EXPECT_EQ(crowded->Members.back()->Id, 129);
    EXPECT_EQ(crowded->Members.back()->Name, "M29");

    const CGroupInfo* quiet = handler->FindGroup(12);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(quiet->Category);
    EXPECT_EQ(quiet->Value1, 3);
    EXPECT_EQ(quiet->Name, "Quiet");
    EXPECT_EQ(quiet->Value2, 4);
    EXPECT_TRUE(quiet->TimerRunning);
    EXPECT_EQ(quiet->TypeId, 70003);
    EXPECT_TRUE(quiet->Marked);
    EXPECT_EQ(quiet->SecondsLeft, 600);
    EXPECT_EQ(quiet->ItemId, 101);
    EXPECT_EQ(quiet->ProgressMax, 8);
    EXPECT_EQ(quiet->Progress, 5);
    EXPECT_EQ(quiet->ItemCount, 2);
    EXPECT_EQ(quiet->EntryKey, 11005001);
    EXPECT_EQ(quiet->StatusText, "Open");
    EXPECT_EQ(quiet->Note, "");
    ASSERT_EQ(quiet->Members.size(), 1u);
    const TGroupMember& member = *quiet->Members[0];
    EXPECT_EQ(member.Id, kLocalId);
    EXPECT_EQ(member.RankValue, 9);
    EXPECT_TRUE(member.Flag1);
    EXPECT_FALSE(member.Confirmed);
    EXPECT_TRUE(member.Flag3);
}

TEST_F(GroupListHandlerTest, ARepeatedIdKeepsOneRecordWithTheSecondEntry) {
    TTestGroup a{.id = 5, .name = "Old", .members = Members(3, 1)};
    TTestGroup b{.id = 5, .name = "New", .members = Members(1, 50)};
    handler->OnGroupList(GroupListMessage({a, b}));
    ASSERT_EQ(handler->GetGroups().size(), 1u);
    EXPECT_EQ(handler->GetGroups()[0]->Name, "New");
    ASSERT_EQ(handler->GetGroups()[0]->Members.size(), 1u);
    EXPECT_EQ(handler->GetGroups()[0]->Members[0]->Id, 50);
}

TEST_F(GroupListHandlerTest, ABadGroupIsReportedAndTheGroupsBeforeItStay) {
    std::string message = GroupListMessage({{.id = 1, .name = "Kept"}, {.id = 2, .name = "Cut"}});
    message.resize(message.size() - 7);  // into the second group's entry key
    handler->OnGroupList(message);
    ASSERT_EQ(handler->GetGroups().size(), 1u);
    EXPECT_EQ(handler->GetGroups()[0]->Name, "Kept");
    EXPECT_FALSE(Lines().empty());

    // A count far beyond the message ends at the message's end.
    std::string huge{char(25), char(1), char(0xFF), char(0xFF), char(0xFF), char(0x7F)};
    handler->OnGroupList(huge);
    EXPECT_TRUE(handler->GetGroups().empty());
}

TEST_F(GroupListHandlerTest, AnEmptyListStillRefreshesTheListTabs) {
    struct TCase {
        std::int32_t tab;
        std::int32_t shows;
    };
    CGroupWindow* window = OpenWindow(1);
    for (const TCase c : {TCase{1, 1}, TCase{2, 1}, TCase{3, 0}}) {
        window->SetTab(c.tab);
        TakeShown();
        handler->OnGroupList(GroupListMessage({}));
        EXPECT_EQ(TakeShown().empty() ? 0 : 1, c.shows) << "tab " << c.tab;
    }
}

TEST_F(GroupListHandlerTest, AMovedGroupTakesThePlayersOldGroupToTheFrontOfTheJoinedList) {
    OpenWindow(2);
    handler->OnGroupList(
        GroupListMessage({{.category = true,
                           .id = 40,
                           .name = "Mine",
                           .members = {{.id = 7}, {.id = kLocalId, .rankValue = 2}}},
                          {.id = 41, .name = "Other"}}));
    // The joined list already holds an older record of group 40 and another group.
    handler->OnJoinedGroup(
        testing_support::JoinedGroupMessage({.id = 40, .name = "Mine (old)"}, 1, 0));
    handler->OnJoinedGroup(
        testing_support::JoinedGroupMessage({.id = 90, .name = "Elsewhere"}, 1, 1));
    TakeShown();

    handler->OnGroupMoved(GroupMovedMessage(
        {.id = 42, .name = "Fresh", .note = "Welcome", .members = Members(2, 3)}, 40));

    EXPECT_EQ(handler->FindGroup(40), nullptr);
    ASSERT_NE(handler->FindGroup(42), nullptr);
    EXPECT_EQ(handler->FindGroup(42)->Note, "Welcome");
    EXPECT_EQ(handler->FindGroup(42)->Members.size(), 2u);
    const TGroupList& joined = handler->GetMemberGroups();
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0]->Id, 40);
    EXPECT_EQ(joined[0]->Name, "Mine");
    EXPECT_TRUE(joined[0]->FindMember(kLocalId)->Confirmed);
    EXPECT_EQ(joined[1]->Id, 90);
    // The refresh follows the old group's category (true: tab 2).
    EXPECT_EQ(TakeShown(), "Empty 2");
}

TEST_F(GroupListHandlerTest, AMovedGroupWithoutThePlayerDropsTheOldOne) {
    handler->OnGroupList(GroupListMessage({{.id = 40, .name = "Theirs", .members = {{.id = 7}}}}));
    handler->OnGroupMoved(GroupMovedMessage({.id = 42, .name = "Fresh"}, 40));
    ASSERT_EQ(handler->GetGroups().size(), 1u);
    EXPECT_EQ(handler->GetGroups()[0]->Id, 42);
    EXPECT_TRUE(handler->GetMemberGroups().empty());

    // With no joined record of it, the player's own old group still joins the list.
    handler->OnGroupList(GroupListMessage({{.id = 60, .members = {{.id = kLocalId}}}}));
    handler->OnGroupMoved(GroupMovedMessage({.id = 61}, 60));
    ASSERT_EQ(handler->GetMemberGroups().size(), 1u);
    EXPECT_EQ(handler->GetMemberGroups()[0]->Id, 60);
    // A previous id the list does not hold stores only the new group.
    handler->OnGroupMoved(GroupMovedMessage({.id = 62}, 999));
    EXPECT_EQ(handler->GetGroups().size(), 2u);
}

TEST_F(GroupListHandlerTest, AMovedGroupRefreshesOnlyTheTabOfItsCategory) {
    struct TCase {
        bool category;
        std::int32_t tab;
        std::int32_t shows;
    };
    CGroupWindow* window = OpenWindow(1);
    for (const TCase c : {TCase{false, 1, 1}, TCase{false, 2, 0}, TCase{true, 2, 1},
                          TCase{true, 1, 0}, TCase{true, 3, 0}}) {
        window->SetTab(c.tab);
        TakeShown();
        handler->OnGroupMoved(GroupMovedMessage({.category = c.category, .id = 70}));
        EXPECT_EQ(TakeShown().empty() ? 0 : 1, c.shows) << c.category << " on tab " << c.tab;
    }
}

TEST_F(GroupListHandlerTest, JoinedPagesRefreshOnTheirLastPage) {
    OpenWindow(3);
    handler->OnJoinedGroup(testing_support::JoinedGroupMessage({.id = 1}, 3, 0));
    handler->OnJoinedGroup(testing_support::JoinedGroupMessage(
        {.id = 2, .note = "n", .members = Members(2, 8)}, 3, 0));
    ASSERT_EQ(handler->GetMemberGroups().size(), 1u);
    const CGroupInfo& page = *handler->GetMemberGroups()[0];
    EXPECT_EQ(page.Id, 2);
    EXPECT_TRUE(page.Category);
    EXPECT_FALSE(page.TimerRunning);
    EXPECT_EQ(page.Note, "n");
    EXPECT_EQ(page.Members.size(), 2u);
    EXPECT_EQ(TakeShown(), "");
    handler->OnJoinedGroup(testing_support::JoinedGroupMessage({.id = 3}, 3, 3));
    EXPECT_EQ(handler->GetMemberGroups().size(), 2u);
    EXPECT_EQ(TakeShown(), "Empty 3");
}

TEST_F(GroupListHandlerTest, ConfirmationsDrainThePendingIdsAndRefreshAnyTab) {
    OpenWindow(3);
    handler->OnGroupList(GroupListMessage({{.id = 8, .members = {{.id = kLocalId}}}}));
    handler->OnJoinedGroup(
        testing_support::JoinedGroupMessage({.id = 8, .members = {{.id = kLocalId}}}, 0, 0));
    handler->SetGroupOrder({8, 9});
    TakeShown();
    handler->OnConfirmed(testing_support::GroupsConfirmedMessage({8, 77}));
    EXPECT_EQ(handler->GetClaimedIds(), std::vector<std::int32_t>{9});
    EXPECT_TRUE(handler->FindGroup(8)->FindMember(kLocalId)->Confirmed);
    // Only the group list's record is confirmed.
    EXPECT_FALSE(handler->FindJoinedGroup(8)->FindMember(kLocalId)->Confirmed);
    EXPECT_EQ(TakeShown(), "Empty 3");
}

TEST_F(GroupListHandlerTest, ARemovalOfAnUnknownGroupRefreshesNothing) {
    OpenWindow(1);
    handler->OnGroupList(GroupListMessage({{.id = 8}, {.id = 9}}));
    TakeShown();
    handler->OnGroupRemoved(testing_support::GroupRemovedMessage(77));
    EXPECT_EQ(TakeShown(), "");
    EXPECT_EQ(handler->GetGroups().size(), 2u);
    handler->OnGroupRemoved(testing_support::GroupRemovedMessage(8));
    EXPECT_EQ(TakeShown(), "Empty 1");
    ASSERT_EQ(handler->GetGroups().size(), 1u);
    EXPECT_EQ(handler->GetGroups()[0]->Id, 9);
}

TEST_F(GroupListHandlerTest, TheReturnToTheStartEmptiesBothLists) {
    handler->OnGroupList(GroupListMessage({{.id = 8}}));
    handler->OnJoinedGroup(testing_support::JoinedGroupMessage({.id = 9}, 0, 0));
    handler->SetGroupOrder({8});
    // Without a group window the pending ids stay.
    handler->Reset();
    EXPECT_TRUE(handler->GetGroups().empty());
    EXPECT_TRUE(handler->GetMemberGroups().empty());
    EXPECT_EQ(handler->GetClaimedIds().size(), 1u);

    OpenWindow(1);
    handler->OnGroupList(GroupListMessage({{.id = 8}}));
    mc->ResetGame(0);
    EXPECT_TRUE(handler->GetGroups().empty());
    EXPECT_TRUE(handler->GetClaimedIds().empty());
}

TEST(GroupRecordTest, LookUpsAnswerTheFirstMatchAndNullOutside) {
    CGroupInfo group;
    for (auto [id, rank] : {std::pair{1, 5}, std::pair{2, 7}, std::pair{2, 7}}) {
        group.Members.push_back(std::make_shared<TGroupMember>());
        group.Members.back()->Set(id, 0, "m" + std::to_string(group.Members.size()), rank, 0, false,
                                  false, false);
    }
    EXPECT_EQ(group.FindMember(2)->Name, "m2");
    EXPECT_EQ(group.GetTopMember(), group.Members[1].get());
    EXPECT_EQ(group.GetMemberAt(3), nullptr);
    EXPECT_EQ(group.GetMemberAt(-1), nullptr);
    EXPECT_EQ(group.GetMemberAt(2), group.Members[2].get());
    TGroupMemberList& list = group.GetMembers();
    group.Reset();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(&list, &group.GetMembers());
    EXPECT_EQ(group.GetTopMember(), nullptr);
}

TEST(CountdownTest, StartsAndTicks) {
    struct TCase {
        std::int32_t start;
        std::int32_t ticks;
        std::int32_t h, m, s;
        bool running;
    };
    for (const TCase c :
         {TCase{3725, 0, 1, 2, 5, true}, TCase{90000, 0, 25, 0, 0, true},
          TCase{3600, 1, 0, 59, 59, true}, TCase{60, 1, 0, 0, 59, true}, TCase{0, 0, 0, 0, 0, true},
          TCase{0, 1, 0, 0, 0, false}, TCase{-5, 0, 0, 0, 0, true}, TCase{-1, 1, 0, 0, 0, false},
          TCase{2, 3, 0, 0, 0, false}}) {
        TCountdown countdown;
        countdown.Start(c.start);
        for (std::int32_t i = 0; i < c.ticks; ++i) countdown.Tick();
        EXPECT_EQ(countdown.GetHours(), c.h) << c.start;
        EXPECT_EQ(countdown.GetMinutes(), c.m) << c.start;
        EXPECT_EQ(countdown.GetSeconds(), c.s) << c.start;
        EXPECT_EQ(countdown.IsRunning(), c.running) << c.start;
    }
    TCountdown stopped{.Hours = 1, .Minutes = 2, .Seconds = 3, .Running = false};
    stopped.Tick();
    EXPECT_EQ(stopped.GetSeconds(), 3);
}

}  // namespace
