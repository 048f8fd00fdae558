// The group window on its prefab against the scripted server: tabs and
// rows by type row, the counts and states of the badges, confirming,
// claiming, the once-a-second countdown, the text with its request and
// reply, the count and cost panels, and the module 19 window's side
// indicator that follows the pending flag.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "battle/CBattleController.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable03.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CGroupInfo.h"
#include "player/CGroupListHandler.h"
#include "player/CItemMarkLists.h"
#include "player/PlayerFixture.h"
#include "screens/group/CGroupWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/module31/CModule31Window.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

constexpr std::int32_t kGroupLocalId = 1001;

class GroupWindowTest : public PlayerFixture {
  protected:
    // Type 1 is of kind 1, type 2 of another kind.
    static constexpr const char* kTable03 = R"(2
[{"id":1,"int2":1},{"id":2,"int2":0}])";

    void SetUp() override {
        PlayerFixture::SetUp();
        engine::DateTime::SetNowSource([this] { return nowMs; });
        LoadTable<CDataTable03>(3, kTable03);
        LoadTexts({{CGroupWindow::kTextNoLineUp, "No line-up"},
                   {CGroupWindow::kTextPickOne, "Pick one"},
                   {2200002, "Empty 1"},
                   {2200003, "Empty 2"},
                   {2200004, "Empty 3"},
                   {CGroupWindow::kTextNoText, "No motto"},
                   {CGroupWindow::kTextKept, "Kept"},
                   {CGroupWindow::kTextTooLong, "Too long"},
                   {CGroupWindow::kTextReplaced, "Set"}});
        Session().playerId = kGroupLocalId;
        Session().accountId = "acc";
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        window = hub->GetGroupWindow();
        ASSERT_NE(window, nullptr);
        handler = CGroupListHandler::Find();
        ASSERT_NE(handler, nullptr);
        ConnectToServer();
    }
    void TearDown() override {
        engine::DateTime::SetNowSource(nullptr);
        PlayerFixture::TearDown();
    }

    // A group of the group list (tab 1 or 2 by its type and second kind).
    std::shared_ptr<CGroupInfo> Group(std::int32_t id, std::int32_t type, bool second = false, std::int32_t seconds = 0,
                                      bool timer = false) {
        auto g = std::make_shared<CGroupInfo>();
        g->Set(id, 0, "G" + std::to_string(id), 0, type, false, seconds, 0, 0, 0, 0, second, 0, 0, 0, "", timer, "");
        handler->GetGroups().push_back(g);
        return g;
    }
    // One of the player's own groups, claimed or not.
    std::shared_ptr<CGroupInfo> Own(std::int32_t id, bool claimed) {
        auto g = std::make_shared<CGroupInfo>();
        g->Set(id, 0, "O" + std::to_string(id), 0, 1, false, 0, 0, 0, 0, 0, true, 0, 0, 0, "", false, "");
        g->Members.push_back(std::make_shared<TGroupMember>());
        g->Members.back()->Set(kGroupLocalId, 0, "Me", 1, 0, false, claimed, false);
        handler->GetMemberGroups().push_back(g);
        return g;
    }
    void Open() {
        window->RequestOpen();
        ASSERT_NE(window->GetRoot(), nullptr);
        Frame();
    }
    // Seconds of the wall clock, and of the frame's real time with it as in the client.
    void Seconds(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            nowMs += 1000;
            Frame(1.0);
        }
    }
    template <class T>
    T* Part(std::string_view path) const {
        engine::Transform* t = window->GetRoot()->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Sent() const { return SentOfModule(25); }
    bool WaitSent(std::size_t n) {
        return FramesUntil([&] { return Sent().size() >= n; }, 0.0);
    }

    std::int64_t nowMs = 1'700'000'000'000;
    double workAhead = 0.0;  // seconds a frame pump takes ahead of every script's turn
    bool openAhead = false;  // a frame pump opens the window ahead of every script's turn
    CManagerHub* hub = nullptr;
    CGroupWindow* window = nullptr;
    CGroupListHandler* handler = nullptr;
};

std::string GroupMsg(std::initializer_list<int> bytes) {
    std::string m;
    for (int b : bytes) m += static_cast<char>(b);
    return m;
}

TEST_F(GroupWindowTest, TabsShowTheGroupsOfTheirTypeRowAndSecondKindAndTheServerHearsOpenAndClose) {
    Group(1, 1);        // kind 1: tab 1
    Group(2, 2);        // other kind, first kind: tab 1
    Group(3, 2, true);  // other kind, second kind: tab 2
    Group(4, 9);        // no type row: nowhere
    Own(5, false);
    Open();
    EXPECT_EQ(window->GetTab(), 1);
    ASSERT_EQ(window->GetShownEntries().size(), 2u);
    EXPECT_EQ(window->GetShownEntries()[0]->Id, 1);
    EXPECT_EQ(window->GetShownEntries()[1]->Id, 2);
    EXPECT_EQ(window->GetRowPool().size(), 1u) << "the template row and one clone";
    EXPECT_FALSE(Part<UILabel>("Empty/Label")->gameObject()->activeSelf());

    window->SelectTab(2);
    ASSERT_EQ(window->GetShownEntries().size(), 1u);
    EXPECT_EQ(window->GetShownEntries()[0]->Id, 3);
    EXPECT_FALSE(window->GetRowPool()[0]->activeSelf()) << "surplus rows are hidden";
    window->SelectTab(3);
    ASSERT_EQ(window->GetShownEntries().size(), 1u);
    EXPECT_TRUE(Part<CImageButton>("Tabs/ClaimAllButton")->gameObject()->activeSelf());
    EXPECT_FALSE(Part<CImageButton>("Tabs/StartButton")->gameObject()->activeSelf());
    handler->GetMemberGroups().clear();
    window->ShowTab(3);
    EXPECT_EQ(Part<UILabel>("Empty/Label")->text(), "Empty 3");

    EXPECT_EQ(CGroupWindow::CountGroupNotices(1), 2);
    EXPECT_EQ(CGroupWindow::CountGroupNotices(2), 1);
    window->RequestClose();
    EXPECT_EQ(window->GetRoot(), nullptr);
    ASSERT_TRUE(WaitSent(2));
    EXPECT_EQ(Sent(), (std::vector<std::string>{GroupMsg({25, 6, 1}), GroupMsg({25, 6, 0})}));
}

TEST_F(GroupWindowTest, NoticeCountsAndStatesFollowTheirKinds) {
    struct TCase {
        const char* name;
        std::vector<std::tuple<std::int32_t, bool, std::int32_t, bool>> groups;  // type, second, notice id, special
        std::vector<bool> own;                                                   // claimed
        std::array<std::int32_t, 6> counts;                                      // kinds 0..5
        std::int32_t state1, state2;
    };
    const TCase cases[] = {
        {"nothing", {}, {}, {0, 0, 0, 0, 0, 0}, 0, 0},
        {"a plain group of each tab", {{1, false, 0, false}, {2, true, 0, false}}, {}, {0, 1, 1, 0, 0, 0}, 1, 1},
        {"special notices only",
         {{1, false, CGroupWindow::kSpecialNoticeFirst, true}, {2, true, CGroupWindow::kSpecialNoticeFirst + 999, true}},
         {},
         {0, 1, 1, 0, 0, 0},
         2,
         2},
        {"past the special range", {{1, false, CGroupWindow::kSpecialNoticeFirst + 1000, true}}, {}, {0, 1, 0, 0, 0, 0}, 1, 0},
        {"a special notice without its flag", {{1, false, CGroupWindow::kSpecialNoticeFirst, false}}, {}, {0, 1, 0, 0, 0, 0}, 1, 0},
        {"own groups", {{1, false, 0, false}}, {true, false, false}, {0, 1, 0, 3, 1, 2}, 1, 0},
        {"no type row: counted in no list kind", {{9, false, 0, false}}, {false}, {0, 0, 0, 1, 0, 1}, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        handler->GetGroups().clear();
        handler->GetMemberGroups().clear();
        std::int32_t id = 1;
        for (const auto& [type, second, notice, special] : c.groups) {
            auto g = Group(id++, type, second);
            g->EntryKey = notice;
            g->Marked = special;
        }
        for (bool claimed : c.own) Own(id++, claimed);
        for (std::int32_t kind = 0; kind <= 5; ++kind)
            EXPECT_EQ(CGroupWindow::CountGroupNotices(kind), c.counts[static_cast<std::size_t>(kind)]) << kind;
        EXPECT_EQ(CGroupWindow::GetGroupNoticeState(1), c.state1);
        EXPECT_EQ(CGroupWindow::GetGroupNoticeState(2), c.state2);
    }
}

TEST_F(GroupWindowTest, ConfirmingNeedsACountedFrontRowThenStartsTheSelectedGroupAndComesBackAfterTheBattle) {
    Group(1, 1);
    Open();
    CSlotListWindow* slots = hub->GetSlotListWindow();
    ASSERT_NE(slots, nullptr);
    window->ConfirmSelected();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "No line-up") << "nothing counts in the front row";

    // The front row holds a potion (5); the count is 3 and the refill window can help.
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 101}}, false));
    slots->SetPositionEntry(0, 1, 1);
    Session().SetStat3(3);
    CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
    ASSERT_NE(gauge, nullptr);
    gauge->SetFlag(1);
    window->ConfirmSelected();
    EXPECT_EQ(gauge->GetMode(), 2);
    EXPECT_EQ(gauge->GetRequired(), 5);
    ASSERT_TRUE(WaitSent(1));
    EXPECT_EQ(Sent().size(), 1u) << "no start while the count is short";

    Session().SetStat3(5);
    window->ConfirmSelected();  // no selection, one row: that one
    ASSERT_TRUE(WaitSent(2));
    EXPECT_EQ(Sent().back(), GroupMsg({25, 2, 1, 0, 0, 0}));
    EXPECT_EQ(hub->GetBattleController()->GetWindowAfterBattle(), window->GetRoot()->name());

    // With two rows and none selected the player is asked to pick one.
    Group(2, 1);
    window->ShowTab(1);
    window->SetSelectedRow(-1);
    window->ConfirmSelected();
    Frames(3);
    EXPECT_EQ(Sent().size(), 2u);
    // A second press on the selected row confirms it.
    window->SelectRow(1);
    window->SelectRow(1);
    ASSERT_TRUE(WaitSent(3));
    EXPECT_EQ(Sent().back(), GroupMsg({25, 2, 2, 0, 0, 0}));
}

TEST_F(GroupWindowTest, TheDetailsOfAGroupWithProgressMakeItTheMarkListsPendingObject) {
    auto a = Group(1, 1);
    auto b = Group(2, 1);
    a->Progress = 2;
    Open();
    CItemMarkLists* lists = hub->GetItemMarkLists();
    ASSERT_NE(lists, nullptr);
    // The details window closes this one as it opens.
    window->ShowRowDetails(1);
    EXPECT_EQ(lists->GetPendingGroup(), nullptr) << "no progress";
    Open();
    window->ShowRowDetails(0);
    EXPECT_EQ(lists->GetPendingGroup(), a);
    Open();
    window->ShowRowDetails(1);
    EXPECT_EQ(lists->GetPendingGroup(), a) << "kept until the line-up window closes";
    hub->GetSlotListWindow()->RequestClose();
    EXPECT_EQ(lists->GetPendingGroup(), nullptr);
}

TEST_F(GroupWindowTest, ClaimsSendTheirIdsAndStayDisabledUntilTheReset) {
    Own(7, false);
    Own(8, true);
    Own(9, false);
    window->SetReturnTab(3);
    Open();
    ASSERT_EQ(window->GetTab(), 3);
    window->ClaimRow(0);
    ASSERT_TRUE(WaitSent(2));
    EXPECT_EQ(Sent()[1], GroupMsg({25, 5, 1, 7, 0, 0, 0}));
    EXPECT_FALSE(window->GetShownEntries()[0]->GetWidgets().actionButton->IsEnabled());
    window->ClaimAll();
    ASSERT_TRUE(WaitSent(3));
    EXPECT_EQ(Sent()[2], GroupMsg({25, 5, 2, 7, 0, 0, 0, 9, 0, 0, 0})) << "the unclaimed ones, 7 again";
    window->ShowTab(3);
    EXPECT_FALSE(window->GetShownEntries()[2]->GetWidgets().actionButton->IsEnabled()) << "kept across rebuilds";
    for (auto& g : handler->GetMemberGroups()) g->Members[0]->Confirmed = true;
    window->ClaimAll();
    ASSERT_TRUE(WaitSent(4));
    EXPECT_EQ(Sent()[3], GroupMsg({25, 5, 0})) << "none qualifies: a count of 0";
    handler->Reset();
    EXPECT_TRUE(handler->GetClaimedIds().empty());
}

TEST_F(GroupWindowTest, TimedGroupsCountDownOnEachNewSecondAndLeaveAtZero) {
    Group(1, 1, false, 3, true);
    Group(2, 1, false, 0, true);
    Group(3, 1, false, 100, false);
    Open();
    ASSERT_EQ(window->GetShownEntries().size(), 3u);
    Seconds(1);
    EXPECT_EQ(handler->FindGroup(1)->SecondsLeft, 2);
    EXPECT_EQ(handler->FindGroup(2), nullptr) << "0 or fewer seconds: gone at the next tick";
    EXPECT_EQ(window->GetShownEntries().size(), 2u) << "the tab in view is rebuilt";
    Frame();
    EXPECT_EQ(handler->FindGroup(1)->SecondsLeft, 2) << "no new second, no tick";
    Seconds(2);
    EXPECT_EQ(handler->FindGroup(1), nullptr);
    EXPECT_EQ(handler->FindGroup(3)->SecondsLeft, 100) << "no countdown switch";
    EXPECT_TRUE(window->HasPending());

    // Without a group of kind 1 or 2 nothing counts down and the flag drops.
    handler->GetGroups().clear();
    auto lost = Group(4, 9, false, 5, true);
    Seconds(1);
    EXPECT_EQ(lost->SecondsLeft, 5);
    EXPECT_FALSE(window->HasPending());
    // A minute later the same second does not tick.
    handler->GetGroups().clear();
    auto timed = Group(5, 1, false, 5, true);
    nowMs += 60'000;
    Frame();
    EXPECT_EQ(timed->SecondsLeft, 5);
}

// Against the every-frame rule (a tick at each turn of the window that sees
// a new second of the wall clock): work ahead of the window's turn that
// carries the clock into the next second, a long frame after it, and the
// wall clock set forward or back between two frames.
TEST_F(GroupWindowTest, EachTickComesInTheFrameTheEveryFrameRuleGivesIt) {
    struct TCase {
        const char* name;
        std::int64_t intoSecondMs;  // where the wall clock stands when frame 0 starts
        int frame;                  // where the case's change comes
        double workAhead;           // seconds of work ahead of the window's turn in that frame
        double afterTurn;           // seconds the frame lasts after the turn
        std::int64_t wallSetMs;     // what the wall clock is set by before that frame
    };
    const TCase cases[] = {
        {"work ahead of the turn past the second", 967 - 117 * 1000 / 60, 117, 0.04, 1.2, 0},
        {"the wall clock set forward", 25 - 100 * 1000 / 60, 100, 0.0, 0.0, 1500},
        {"the wall clock set back", 100 - 100 * 1000 / 60, 100, 0.0, 0.0, -200},
        {"set back across the second", 150 - 100 * 1000 / 60, 100, 0.0, 0.0, -1000},
    };
    world->AddFramePump([this] { clock.Advance(std::exchange(workAhead, 0.0)); });
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        handler->GetGroups().clear();
        auto timed = Group(1, 1, false, 500, true);
        std::int64_t set = 0;
        const double base = clock.Now() + kFrame;
        const std::int64_t start = (nowMs / 60'000 + 1) * 60'000 + (c.intoSecondMs % 1000 + 1000) % 1000;
        const auto wallMs = [&] {
            return start + set + static_cast<std::int64_t>(std::floor((clock.Now() - base) * 1000.0 + 0.5));
        };
        engine::DateTime::SetNowSource(wallMs);
        Frame(1.0);  // the window takes the case's first second
        std::int32_t left = timed->SecondsLeft;
        std::int64_t lastSecond = wallMs() / 1000 % 60;
        for (int f = 0; f < 200; ++f) {
            clock.Advance(kFrame);
            if (f == c.frame) {
                workAhead = c.workAhead;
                set += c.wallSetMs;
            }
            Frame(0.0);
            if (const std::int64_t second = wallMs() / 1000 % 60; second != lastSecond) {
                lastSecond = second;
                --left;
            }
            if (timed->SecondsLeft != left) {
                ADD_FAILURE() << "frame " << f << ": " << timed->SecondsLeft << " for " << left;
                break;
            }
            if (f == c.frame) clock.Advance(c.afterTurn);
        }
        nowMs = wallMs() + 60'000;
        engine::DateTime::SetNowSource([this] { return nowMs; });
    }
}

// A root stored ahead of the window's turn (by a frame pump here, as the
// connection's dispatch would) is set up at that turn, each time it comes,
// while the window runs every frame for its countdown.
TEST_F(GroupWindowTest, ARootStoredAheadOfTheTurnIsSetUpInThatFrame) {
    world->AddFramePump([this] {
        if (std::exchange(openAhead, false)) window->RequestOpen();
    });
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Seconds(1);
        openAhead = true;
        Frame();
        ASSERT_NE(window->GetRoot(), nullptr);
        EXPECT_EQ(Part<UILabel>("Info/Text")->text(), "No motto");
        window->RequestClose();
        EXPECT_EQ(window->GetRoot(), nullptr);
    }
}

TEST_F(GroupWindowTest, ThePendingFlagDrivesTheModule19SideIndicator) {
    auto* module19 = hub->gameObject()->AddComponent<CModule19Window>();
    hub->SetSlot(CManagerHub::ESlot::Module19Window, module19);
    struct TCase {
        std::int32_t kind;
        std::array<std::uint8_t, 3> flags;
        bool pending;
        bool before;
        bool after;
    };
    const TCase cases[] = {
        {7, {0, 0, 0}, true, false, true},  {7, {0, 0, 0}, false, true, false}, {1, {0, 0, 0}, true, false, true},
        {3, {0, 0, 0}, true, false, false}, {8, {0, 0, 0}, false, true, true},  {4, {1, 0, 0}, true, true, false},
        {4, {0, 0, 0}, true, false, true},  {5, {0, 1, 1}, true, false, true},  {5, {0, 1, 0}, true, true, false},
        {6, {0, 0, 0}, true, true, false},  {6, {0, 0, 1}, true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        window->SetHasPending(c.pending);
        module19->SetSidePanelActive(c.before);
        // The setters report their own kind; set the flags quietly first.
        module19->SetFirstPanelFlag(c.flags[0]);
        module19->SetSecondPanelFlag(c.flags[1]);
        module19->SetThirdPanelFlag(c.flags[2]);
        module19->SetSidePanelActive(c.before);
        module19->CloseSidePanel(c.kind);
        EXPECT_EQ(module19->IsSidePanelActive(), c.after);
    }

    // The tick tells the window when the kind-1 count comes and goes.
    window->SetHasPending(false);
    module19->SetSidePanelActive(false);
    auto g = Group(1, 1);
    Seconds(1);
    EXPECT_TRUE(module19->IsSidePanelActive());
    handler->GetGroups().clear();
    Seconds(1);
    EXPECT_FALSE(module19->IsSidePanelActive());

    // Every kind refreshes the side badge: one mark while kind 1 notices
    // count, its sprite telling whether all of them wait in the notice range.
    engine::GameObject* badge = engine::GameObject::Create("SideBadge");
    module19->SetSideBadge(badge->AddComponent<UIPanel>());
    UILabel* count = engine::GameObject::Create(std::string(CModule19Window::kSideBadgeCountName))->AddComponent<UILabel>();
    count->transform()->SetParent(badge->transform(), false);
    UISprite* sprite =
        engine::GameObject::Create(std::string(CModule19Window::kSideBadgeSpriteName))->AddComponent<UISprite>();
    sprite->transform()->SetParent(badge->transform(), false);
    module19->CloseSidePanel(3);
    EXPECT_FALSE(badge->activeSelf()) << "no group";
    auto a = Group(2, 1);
    auto b = Group(3, 1);
    module19->CloseSidePanel(3);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(count->text(), "1") << "two notices, one mark";
    EXPECT_EQ(sprite->spriteName(), CGroupWindow::kBadgeSprites[0]);
    for (auto& g : {a, b}) {
        g->EntryKey = 11005001;
        g->Marked = true;
    }
    module19->CloseSidePanel(8);
    EXPECT_EQ(sprite->spriteName(), CGroupWindow::kBadgeSprites[1]) << "all pending";
    handler->GetGroups().clear();
    module19->CloseSidePanel(7);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(GroupWindowTest, TheTextIsSentCheckedAnsweredAndKeptOnTheDevice) {
    Open();
    ASSERT_TRUE(WaitSent(1)) << "the window's opening";
    EXPECT_EQ(Part<UILabel>("Info/Text")->text(), "No motto");
    UIInput* input = Part<UIInput>("TextEntry/Box/Input");
    ASSERT_NE(input, nullptr);
    window->ShowTextEntry();
    input->set_text("");
    window->SubmitText();
    Frames(3);
    EXPECT_EQ(Sent().size(), 1u) << "an empty input sends nothing";
    input->set_text("Abcdefghij");
    window->SubmitText();
    ASSERT_TRUE(WaitSent(2));
    EXPECT_EQ(Sent()[1], GroupMsg({25, 8, 10, 'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 1}));
    input->set_text("Abcdefghijk");
    window->SubmitText();
    EXPECT_EQ(Tips().back(), "Too long");
    EXPECT_FALSE(Part<UIInput>("TextEntry/Box/Input")->gameObject()->activeInHierarchy());

    // A reply without text confirms the text sent, whatever the input holds now.
    input->set_text("");
    const std::string none = GroupMsg({5, 20, 0, 0, 0, 0, 0, 0, 0});
    window->OnTextReply(none);
    EXPECT_EQ(Tips().back(), "Kept");
    EXPECT_EQ(Part<UILabel>("Info/Text")->text(), "Abcdefghij");
    EXPECT_EQ(engine::PlayerPrefs::GetString(CGroupWindow::TextKey()), "Abcdefghij");
    // A reply with text replaces it; the device keeps it escaped.
    window->OnTextReply(GroupMsg({5, 20, 0, 0, 0, 6, 0, 0, 0, 'A', ' ', 'b', '&', 'c', '%'}));
    EXPECT_EQ(Tips().back(), "Set");
    EXPECT_EQ(Part<UILabel>("Info/Text")->text(), "A b&c%");
    EXPECT_NE(engine::PlayerPrefs::GetString(CGroupWindow::TextKey()), "A b&c%");

    // After a reset and the next login the device's text goes out, unedited.
    window->RequestClose();
    handler->Reset();
    EXPECT_TRUE(window->GetSavedText().empty());
    window->SendSavedText();
    ASSERT_TRUE(WaitSent(4));
    EXPECT_EQ(Sent()[3], GroupMsg({25, 8, 6, 'A', ' ', 'b', '&', 'c', '%', 0}));
    window->OnTextReply(none);
    EXPECT_EQ(window->GetSavedText(), "A b&c%") << "the resent text, not an empty input";
    // More than 255 bytes cannot say its length: logged, not sent.
    CGroupWindow::SendText(std::string(300, 'x'), true);
    Frames(3);
    EXPECT_EQ(Sent().size(), 4u);
    EXPECT_FALSE(LinesWith("300 bytes").empty());
}

TEST_F(GroupWindowTest, AReplyWithoutTextConfirmsNothingWhenNothingWasSentSinceTheStartOrTheReset) {
    Open();
    ASSERT_TRUE(WaitSent(1)) << "the window's opening";
    const std::string none = GroupMsg({5, 20, 0, 0, 0, 0, 0, 0, 0});
    UILabel* label = Part<UILabel>("Info/Text");
    // Nothing sent yet: the label, the kept text and the device stay as they are.
    engine::PlayerPrefs::SetString(CGroupWindow::TextKey(), "Mine");
    window->OnTextReply(none);
    EXPECT_EQ(label->text(), "No motto");
    EXPECT_TRUE(window->GetSavedText().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString(CGroupWindow::TextKey()), "Mine");

    // The first account's text went out; the game returns to its start and
    // a second account logs in, sending nothing.
    UIInput* input = Part<UIInput>("TextEntry/Box/Input");
    window->ShowTextEntry();
    input->set_text("First");
    window->SubmitText();
    ASSERT_TRUE(WaitSent(2));
    mc->ResetGame(3);
    Session().accountId = "second";
    window->OnTextReply(none);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CGroupWindow::TextKey())) << "the first account's text under the second's key";
    EXPECT_TRUE(window->GetSavedText().empty());
}

TEST_F(GroupWindowTest, TheCountAndCostPanelsMarkWhatTheCountDoesNotCover) {
    Open();
    struct TCase {
        std::uint16_t count, limit;
        std::int32_t cost1, cost2;
        float fill;
        bool mark1, mark2;
    };
    const TCase cases[] = {
        {30, 60, 0, 0, 0.5f, false, false},
        {90, 60, 0, 0, 1.5f, false, false},  // the toolkit clamps the fill
        {10, 60, 8, 3, 1.0f / 6.0f, false, true},
        {10, 60, 12, 0, 1.0f / 6.0f, true, true},
        {10, 0, 0, 0, 0.0f, false, false},  // no limit: an empty bar
        // A first cost at the bottom of its range leaves all of the count for the second.
        {10, 60, std::numeric_limits<std::int32_t>::min(), 5, 1.0f / 6.0f, false, false},
    };
    for (const TCase& c : cases) {
        window->GetCostRelay().SetCost1(c.cost1);
        window->GetCostRelay().SetCost2(c.cost2);
        Session().SetStat4(c.limit);
        Session().SetStat3(c.count);
        // The count re-marks both costs through the mark lists' sums.
        window->GetCostRelay().SetCost1(c.cost1);
        window->GetCostRelay().SetCost2(c.cost2);
        EXPECT_EQ(Part<UILabel>("Info/Count/Count")->text(), std::to_string(c.count));
        EXPECT_EQ(Part<UILabel>("Info/Count/Limit")->text(), std::to_string(c.limit));
        EXPECT_NEAR(Part<UISprite>("Info/Count/Bar")->fillAmount(), std::min(c.fill, 1.0f), 1e-5f) << c.count;
        const std::string prefix(CCostView::kUncoveredPrefix);
        EXPECT_EQ(Part<UILabel>("Info/Cost/Cost1")->text(), (c.mark1 ? prefix : "") + std::to_string(c.cost1));
        EXPECT_EQ(Part<UILabel>("Info/Cost/Cost2")->text(), (c.mark2 ? prefix : "") + std::to_string(c.cost2));
    }
}

}  // namespace
