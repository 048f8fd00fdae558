// The group detail window shows a copy of one group: its rows, its countdown
// stepping once a second of game clock, and the requests it sends for a
// confirmation, a contribution and a member's information.

#include <gtest/gtest.h>

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CGroupInfo.h"
#include "player/PlayerFixture.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/group/CGroupWindow.h"
#include "widgets/CRewardRowList.h"
#include "screens/inventory/CSlotListWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

// Opens the group detail window on hand-made groups and checks its rows, its countdown, its scroll
// bar and the bytes it sends to the test server. Group builds the data, Open hands it to the
// window, Part reaches into the window's object tree, and Sent returns the messages of one module.
// Tests that send or receive call Connect first. The session's player id is set to kLocalId in
// SetUp, which makes the member with that id the player's own row. Frames drive both the game
// clock and the network, so results are read after a Frame or FramesUntil.
constexpr std::int32_t kLocalId = 1001;

class GroupDetailWindowTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Session().playerId = kLocalId;
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        window = hub->GetGroupDetailWindow();
        ASSERT_NE(window, nullptr);
    }

    void Connect() { ConnectToServer(); }
    std::vector<std::string> Sent(char module) const { return SentOfModule(module); }

    // A group with members of the given ids (rank value = position).
    static std::unique_ptr<CGroupInfo> Group(std::int32_t id,
                                             const std::vector<std::int32_t>& memberIds,
                                             std::int32_t secondsLeft = 3600) {
        // Open receives a raw pointer while the test keeps the group, and the window works on its
        // own copy. A test may therefore reopen the same group after changing a member, as the
        // confirm test does.
        auto group = std::make_unique<CGroupInfo>();
        group->Set(id, 0, "Harbour", 0, 0, false, secondsLeft, 101, 0, 0, 2, false, 0, 0, 0, "",
                   true, "");
        std::int32_t rank = 0;
        for (std::int32_t memberId : memberIds) {
            group->Members.push_back(std::make_shared<TGroupMember>());
            // The rank is raised before use, so the first member gets 1. Each member is named "P"
            // plus its id and carries the value 7, which the row test reads back from the labels.
            group->Members.back()->Set(memberId, 0, "P" + std::to_string(memberId), ++rank, 7,
                                       false, false, false);
        }
        return group;
    }

    template <class T>
    T* Part(const std::string& path) const {
        // The path is relative to the window's root, so the window has to be open. A missing path
        // or component gives null.
        engine::Transform* t = window->GetRoot()->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    CManagerHub* hub = nullptr;
    CGroupDetailWindow* window = nullptr;
};

TEST_F(GroupDetailWindowTest, TheCountdownStepsOnceASecondOfGameClockWhileTheWindowHasARoot) {
    auto group = Group(5, {kLocalId});
    window->Open(group.get(), false, 1);
    ASSERT_NE(window->GetRoot(), nullptr);
    // The 3600 seconds are already held as one hour, but the text keeps its initial value until
    // the first step.
    EXPECT_EQ(window->GetCountdown().GetHours(), 1);
    EXPECT_EQ(window->GetCountdownText(), CGroupDetailWindow::kInitialCountdownText);
    Frame(0.5);
    EXPECT_EQ(window->GetCountdownText(), CGroupDetailWindow::kInitialCountdownText);
    // 0.5 + 0.6 makes 1.1 seconds since opening, which passes the first full second. The next two
    // frames bring 1.6 and 2.1, so only the second of them steps again.
    Frame(0.6);
    EXPECT_EQ(window->GetCountdownText(), "00:59:59");
    EXPECT_EQ(Part<UILabel>("Countdown")->text(), "00:59:59");
    EXPECT_EQ(window->GetCountdown().GetMinutes(), 59);
    Frame(0.5);
    EXPECT_EQ(window->GetCountdownText(), "00:59:59");
    EXPECT_TRUE(window->updateAsleep()) << "till the next second of the game clock";
    Frame(0.5);
    EXPECT_EQ(window->GetCountdownText(), "00:59:58");

    window->Close();
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_EQ(window->GetGroup(), nullptr);
    // Two more seconds would step a running countdown twice; after Close the text has to stay at
    // its closed value.
    Frame(2.0);
    EXPECT_EQ(window->GetCountdownText(), CGroupDetailWindow::kClosedCountdownText);
    EXPECT_TRUE(window->updateAsleep()) << "no root, no countdown";
}

TEST_F(GroupDetailWindowTest, ConfirmSendsModule25Command5Once) {
    Connect();
    auto group = Group(0x01020304, {7, kLocalId});
    window->Open(group.get(), true, 3);
    EXPECT_FALSE(window->IsConfirmed());
    window->Confirm();
    // The second call must send nothing, because the window is already confirmed.
    window->Confirm();
    EXPECT_TRUE(window->IsConfirmed());
    CImageButton* confirm = Part<CImageButton>("JoinedButtons/ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->normalSprite, CGroupDetailWindow::kDisabledSprite);
    EXPECT_FALSE(window->GetRoot()->transform()->Find("OpenButtons")->gameObject()->activeSelf());
    EXPECT_TRUE(window->GetRoot()->transform()->Find("JoinedButtons")->gameObject()->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !Sent(25).empty(); }, 0));
    // FramesUntil stops at the first message, so one more frame gives a wrongly repeated one the
    // chance to arrive before the comparison.
    Frame(0);
    // After the module, the command and a byte of 1 comes the group id 0x01020304 with its low
    // byte first: 4, 3, 2, 1.
    EXPECT_EQ(Sent(25), (std::vector<std::string>{{25, 5, 1, 4, 3, 2, 1}}));

    // A group whose member record of the player is confirmed opens confirmed.
    window->Close();
    // Index 1 is the member with kLocalId. The flag is set on the test's group while the window is
    // closed, so the next Open copies it.
    group->Members[1]->Confirmed = true;
    window->Open(group.get(), true, 3);
    EXPECT_TRUE(window->IsConfirmed());
    window->Confirm();
    Frame(0);
    // The single message is the one from the first half; the reopened window adds none.
    EXPECT_EQ(Sent(25).size(), 1u);
}

TEST_F(GroupDetailWindowTest, RowsFollowTheMembersAndTheTemplateSurvivesTheClose) {
    struct TCase {
        std::vector<std::int32_t> members;
        std::vector<std::string> rowNames;
    };
    for (const TCase& c : {TCase{{}, {}}, TCase{{kLocalId}, {"Member00"}},
                           TCase{{3, kLocalId, 9}, {"Member00", "Member01", "Member02"}}}) {
        auto group = Group(5, c.members);
        // The window is not closed between the cases, so from the second case on Open runs on a
        // window whose rows were just released.
        window->Open(group.get(), true, 3);
        const auto& rows = window->GetMemberRows();
        ASSERT_EQ(rows.size(), c.rowNames.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].root->name(), c.rowNames[i]);
            EXPECT_EQ(rows[i].nameLabel->text(), "P" + std::to_string(c.members[i]));
            EXPECT_EQ(rows[i].rankLabel->text(), std::to_string(i + 1));
            EXPECT_EQ(rows[i].valueLabel->text(), "7");
            // The group's members have item id 0; the default id appears only in the member that
            // the row holds.
            EXPECT_EQ(rows[i].member->ItemId, TGroupMemberRow::kDefaultItemId);
        }
        // The copy is the window's own.
        if (!c.members.empty()) {
            EXPECT_EQ(group->Members[0]->ItemId, 0);
        }
        engine::Transform* grid = window->GetRoot()->transform()->Find("MemberList/Grid");
        ASSERT_NE(grid, nullptr);
        if (c.members.empty()) {
            // With no members the template stays in the grid under its own name and is hidden
            // instead of becoming a row.
            EXPECT_FALSE(grid->Find("Member01")->gameObject()->activeSelf());
        }
        // The last row is built on the template itself, so this object must outlive the others. It
        // is picked up before ReleaseRows, which empties the list.
        engine::GameObject* rowTemplate = rows.empty() ? nullptr : rows.back().root.get();
        window->ReleaseRows();
        // The frame lets the destroyed rows leave the grid, so that the child count below sees
        // only the template.
        Frame(0);
        EXPECT_TRUE(window->GetMemberRows().empty());
        if (rowTemplate) {
            EXPECT_FALSE(rowTemplate->IsDestroyed());
        }
        EXPECT_EQ(grid->childCount(), 1) << c.members.size();
        // The group opened with one hour left, so 0 shows that ReleaseRows also resets the
        // countdown.
        EXPECT_EQ(window->GetCountdown().GetHours(), 0);
    }
}

TEST_F(GroupDetailWindowTest, TheItemAreaShowsTheGroupsItemInACopyOfTheSlotTemplate) {
    // The template has to be delivered before Open, which fills the item area with a copy of it.
    DeliverSlotTemplate();
    auto group = Group(5, {3});
    window->Open(group.get(), false, 1);
    engine::Transform* area = window->GetRoot()->transform()->Find(CGroupDetailWindow::kItemAreaName);
    ASSERT_NE(area, nullptr);
    engine::Transform* slot = area->Find(CItemIconList::kTemplateBundle);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->localScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slot->gameObject()->GetComponent<CItemSlot>()->GetItemId(), 101);
    EXPECT_EQ(SlotName(slot->gameObject()), "Potion");
}

TEST_F(GroupDetailWindowTest, AnEmptyGoalFillsTheBarWithNothing) {
    auto group = Group(5, {});
    window->Open(group.get(), false, 1);
    UISlider* bar = Part<UISlider>("ProgressBar");
    ASSERT_NE(bar, nullptr);
    // A plain float division of 0 by 0 would give NaN, which is not equal to 0, so this also pins
    // down the empty goal's special case.
    EXPECT_EQ(bar->sliderValue(), 0.0f);
    EXPECT_TRUE(window->GetRoot()->transform()->Find("ProgressMarker")->gameObject()->activeSelf());
    EXPECT_EQ(Part<UILabel>("ItemName")->text(), "Potion");
}

TEST_F(GroupDetailWindowTest, MemberInformationIsAskedForAndTakenOnlyForTheSelectedMember) {
    Connect();
    auto group = Group(5, {kLocalId, 0x0A0B0C0D});
    window->Open(group.get(), false, 1);
    CImageButton* add = window->GetAddMemberButton();
    ASSERT_NE(add, nullptr);
    window->SelectMember(0);
    EXPECT_FALSE(add->gameObject()->activeSelf()) << "the player's own row";
    window->SelectMember(1);
    EXPECT_TRUE(add->gameObject()->activeSelf());
    EXPECT_EQ(window->GetMemberRows()[1].selectionSprite->spriteName(),
              CGroupInfo::kSelectedSprite);
    EXPECT_EQ(window->GetMemberRows()[0].selectionSprite->spriteName(), CGroupInfo::kNormalSprite);

    window->ShowMemberInfo(1);
    ASSERT_TRUE(FramesUntil([&] { return !Sent(24).empty(); }, 0));
    // The request carries the member's id 0x0A0B0C0D with its low byte first, after module 24 and
    // command 9.
    EXPECT_EQ(Sent(24), (std::vector<std::string>{{24, 9, 0x0D, 0x0C, 0x0B, 0x0A}}));

    // Builds the reply in reading order: module and command, player id, level 12 in one byte,
    // experience, a length byte of 4 with the four letters of "Sage", and a last number.
    const auto answer = [](std::int32_t id) {
        std::string m{24, 9};
        CPacketCodec::AppendInt32(m, id);
        m += char(12);
        CPacketCodec::AppendUInt32(m, 3400);
        m += char(4);
        m += "Sage";
        CPacketCodec::AppendInt32(m, 77);
        return m;
    };
    server.Send(answer(999));
    // Waiting for the logged refusal proves that the answer was handled, so the unchanged window
    // below is not just a message still on its way.
    ASSERT_TRUE(
        FramesUntil([&] { return HasLine(std::string(CGroupDetailWindow::kOtherMemberText)); }));
    EXPECT_TRUE(window->GetRoot()->activeSelf());
    EXPECT_EQ(window->GetShownSummary().playerId, 0);
    server.Send(answer(0x0A0B0C0D));
    ASSERT_TRUE(FramesUntil([&] { return window->GetShownSummary().playerId == 0x0A0B0C0D; }));
    const TPlayerSummary& summary = window->GetShownSummary();
    EXPECT_EQ(summary.level, 12);
    EXPECT_EQ(summary.experience, 3400);
    EXPECT_EQ(summary.caption, "Sage");
    EXPECT_EQ(summary.module21Value, 77);
    // The reply has no name in it. The name comes from the selected member: 0x0A0B0C0D is
    // 168496141 in decimal.
    EXPECT_EQ(summary.name, "P168496141");
    EXPECT_EQ(summary.standing, TGroupMemberRow::kDefaultItemId);
    EXPECT_FALSE(window->GetRoot()->activeSelf());
}

TEST_F(GroupDetailWindowTest, AContributionIsSentOnlyForALeastValueWithinTheGauge) {
    Connect();
    CSlotListWindow* slots = CManagerHub::CreateManagerObject<CSlotListWindow>();
    ASSERT_NE(slots, nullptr);
    // With this stat at 5 the potion's 5 is just allowed and the blade's 30 is too much.
    Session().SetStat3(5);
    inventory->OnInventoryMessage(FullList({{.uniqueId = 1, .itemId = 101}, {.uniqueId = 2, .itemId = 102}}, false));
    // The front position 1 of list A holds nothing, the blade (30) or the potion (5).
    struct TCase {
        std::uint16_t slot;
        bool sent;
    };
    std::size_t expected = 0;
    // The refused cases come first, so a message sent by mistake shows up before the one that is
    // expected.
    for (const TCase c : {TCase{0, false}, TCase{2, false}, TCase{1, true}}) {
        auto group = Group(0x11, {kLocalId});
        window->Open(group.get(), false, 1);
        slots->SetPositionEntry(0, 1, c.slot);
        window->Contribute();
        if (c.sent) ++expected;
        // In a refused case the count already matches and FramesUntil could pass at once; this
        // frame gives an unwanted message time to go out.
        Frame(0);
        ASSERT_TRUE(FramesUntil([&] { return Sent(25).size() == expected; }, 0)) << c.slot;
        // A sent contribution closes the window, while a refused one leaves it open and the loop
        // closes it by hand.
        EXPECT_EQ(window->GetRoot() == nullptr, c.sent) << c.slot;
        if (window->GetRoot()) window->Close();
    }
    EXPECT_EQ(Sent(25), (std::vector<std::string>{{25, 2, 0x11, 0, 0, 0}}));
}

TEST_F(GroupDetailWindowTest, ScrollingStopsAtItsEnds) {
    auto group = Group(5, {1, 2, 3});
    window->Open(group.get(), false, 1);
    UIScrollBar* bar = Part<UIScrollBar>("ScrollBar");
    ASSERT_NE(bar, nullptr);
    bar->set_value(0.0f);
    window->ScrollUp();
    EXPECT_EQ(bar->value(), 0.0f);
    window->ScrollDown();
    // One step is 0.45, so the bar goes from 0 to 0.45 and, further down, from 1 back to 0.55. At
    // either end a step outward leaves the value alone.
    EXPECT_FLOAT_EQ(bar->value(), 0.45f);
    bar->set_value(1.0f);
    window->ScrollDown();
    EXPECT_EQ(bar->value(), 1.0f);
    window->ScrollUp();
    EXPECT_FLOAT_EQ(bar->value(), 0.55f);
}

}  // namespace

namespace {

TEST_F(GroupDetailWindowTest, LeavingRunsTheSecondKindRowsLeftForTheGroupWindow) {
    auto* groups = engine::GameObject::Create("Groups")->AddComponent<CGroupWindow>();
    // The hub knows the group window only after a frame has run.
    Frame();
    ASSERT_EQ(hub->GetGroupWindow(), groups);
    CRewardRowList* rows = hub->GetRewardRowList();
    ASSERT_NE(rows, nullptr);
    std::vector<int> ran;
    // The row belongs to the detail window and points to the group window; the two callbacks
    // differ only in their kind, 1 or 2.
    TRewardRow row(window, groups);
    row.AddCallback([&] { ran.push_back(1); }, 1);
    row.AddCallback([&] { ran.push_back(2); }, 2);
    // The row is moved into the list, so it must get its callbacks before this line. They hold ran
    // by reference.
    rows->Register(std::move(row));

    window->Leave();
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_FALSE(rows->HasRowsOf(window)) << "the fired row is dropped";
    // The first Leave used up the row, so a second one must not run the callback again.
    window->Leave();
    EXPECT_EQ(ran, std::vector<int>{2});
}

}  // namespace
