// The item mark lists follow module 3 command 92: the bag slots they hold
// carry their list's mark bit, a bad slot number ends the message, and saves
// go out with the bytes the server expects, followed by the next step's request.

#include <gtest/gtest.h>

#include "services/CCommonUtil.h"
#include "PlayerFixture.h"
#include "battle/CBattleController.h"
#include "core/CIdleMonitor.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CItemMarkLists.h"
#include "features/module24/CModule24Controller.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "support/TestPlayerMessages.h"

namespace {

using testing_support::MarkListsMessage;
using testing_support::TTestMarkLists;

// The lists store bag slot numbers, not item ids: 12 holds item 102, 15 holds 105, 20 holds 103
// and 21 holds 104.
class ItemMarkListsTest : public PlayerFixture {
protected:
    // The base set-up comes first because the inventory used below belongs to it. The texts are
    // needed because a tip with a missing text is not shown, and tests compare the tips.
    void SetUp() override {
        PlayerFixture::SetUp();
        hub = MakeHub();
        lists = hub->GetItemMarkLists();
        ASSERT_NE(lists, nullptr);
        LoadTexts({{CItemMarkLists::kTextSaved, "Saved"},
                   {CItemMarkLists::kTextListEmpty, "List empty"},
                   {CItemMarkLists::kTextNoValue, "No value"},
                   {CItemMarkLists::kTextNoRequirementMet, "Not ready"}});
        inventory->OnInventoryMessage(FullList({{.uniqueId = 12, .itemId = 102},
                                                {.uniqueId = 15, .itemId = 105},
                                                {.uniqueId = 20, .itemId = 103},
                                                {.uniqueId = 21, .itemId = 104}},
                                               false));
    }

    // Returns void because ASSERT macros leave the function they stand in. The frames at the end
    // let the client finish its side of the connection.
    void Connect() {
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    }

    std::vector<std::string> Payloads() {
        std::vector<std::string> out;
        for (const auto& m : server.Received()) out.push_back(m.payload);
        return out;
    }

    // List n owns the bit 1 << (n - 1), so lists 1, 2 and 3 give 1, 2 and 4, and a slot in several
    // lists carries the sum.
    std::int32_t Bits(std::int32_t uniqueId) const { return inventory->FindByUniqueId(uniqueId).MarkBits; }

    CManagerHub* hub = nullptr;
    CItemMarkLists* lists = nullptr;
};

TEST_F(ItemMarkListsTest, AReplacementMovesTheListsBitAndARepeatChangesNoMark) {
    TTestMarkLists marks;
    marks.active = 2;
    marks.lists[0][0] = 20;
    // The test arrays count from 0 and the getters from 1: this is list 2, position 3.
    marks.lists[1][2] = 12;
    marks.lists[2][9] = 20;
    marks.flags[1] = {0, 1, 0, 0, 1};
    marks.options = {0, 1, 7};
    lists->OnMarkListMessage(MarkListsMessage(marks));
    EXPECT_EQ(lists->GetActiveList(), 2);
    EXPECT_EQ(Bits(12), 2);
    EXPECT_EQ(Bits(20), 5);  // lists 1 and 3
    EXPECT_EQ(lists->GetColumnFlag(2, 2), 1);
    EXPECT_EQ(lists->GetListOption(3), 7);

    // The same message again must leave the bits as they are, neither cleared nor toggled.
    lists->OnMarkListMessage(MarkListsMessage(marks));
    EXPECT_EQ(Bits(12), 2);
    EXPECT_EQ(Bits(20), 5);

    // Position 3 of list 2 changes from slot 12 to 15. Slot 12 loses bit 2, slot 15 gains it, and
    // slot 20 keeps the 5 it has from the other lists.
    marks.lists[1][2] = 15;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    EXPECT_EQ(lists->GetEntry(2, 3), 15);
    EXPECT_EQ(Bits(12), 0);
    EXPECT_EQ(Bits(15), 2);
    EXPECT_EQ(Bits(20), 5);
}

TEST_F(ItemMarkListsTest, ABadSlotNumberEndsTheMessageAndKeepsWhatCameBefore) {
    TTestMarkLists marks;
    // 201 is one past the highest slot number. Positions 1 and 2 are already stored with their
    // marks; position 3, the valid 21 after it and the whole of list 2 are not taken.
    marks.lists[0] = {12, 15, 201, 21};
    marks.lists[1][0] = 20;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    EXPECT_EQ(lists->GetEntry(1, 1), 12);
    EXPECT_EQ(lists->GetEntry(1, 2), 15);
    EXPECT_EQ(Bits(15), 1);
    EXPECT_EQ(lists->GetEntry(1, 3), 0);
    EXPECT_EQ(lists->GetEntry(1, 4), 0);
    EXPECT_EQ(lists->GetEntry(2, 1), 0);
    EXPECT_EQ(Bits(20), 0);
    EXPECT_EQ(LinesWith("201").size(), 1u);

    // A list cut short: the lists read so far stay.
    marks.lists[0] = {12};
    std::string cut = MarkListsMessage(marks);
    // The 3 bytes are the message head and the 1 is the active list. A list takes 26 bytes: ten
    // positions of two bytes, five column flags and one option. The last 4 bytes hold positions 1
    // and 2 of list 2, so slot 20 is still read and marked.
    cut.resize(3 + 1 + 26 + 4);  // list 1 whole, two positions of list 2
    lists->OnMarkListMessage(cut);
    EXPECT_EQ(lists->GetEntry(2, 1), 20);
    EXPECT_EQ(Bits(20), 2);
    EXPECT_EQ(lists->GetEntry(2, 2), 0);
}

TEST_F(ItemMarkListsTest, ColumnValuesAndTheCopyPermission) {
    // The third byte selects the kind of message; 2 carries five column values. The value 200
    // shows that they are read as unsigned bytes, since a signed one would give -56.
    lists->OnMarkListMessage(std::string({3, 92, 2, 4, 5, 6, 7, char(200)}));
    EXPECT_EQ(lists->GetColumnValue(1), 4);
    EXPECT_EQ(lists->GetColumnValue(5), 200);
    lists->OnMarkListMessage(std::string({3, 92, 3, 1}));
    EXPECT_TRUE(lists->GetCopyAllowed());
    // An unknown kind is ignored: its 0 must not take back the permission given just before.
    lists->OnMarkListMessage(std::string({3, 92, 9, 0}));
    EXPECT_TRUE(lists->GetCopyAllowed());
}

TEST_F(ItemMarkListsTest, TheDispatcherMarksTheMarkListChannel) {
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    EXPECT_TRUE(monitor->IsRequired(CIdleMonitor::kChannelMarkLists));
    // The server's script is set before connecting because it plays as soon as the client is
    // accepted. The message then takes the full way through the connection and the dispatcher
    // instead of being handed to the lists directly.
    server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    TTestMarkLists marks;
    marks.lists[2][4] = 21;
    server.SetMessagesAfterKeyBoard({MarkListsMessage(marks)});
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(FramesUntil([&] { return monitor->HasActivity(CIdleMonitor::kChannelMarkLists); }));
    EXPECT_EQ(lists->GetEntry(3, 5), 21);
    EXPECT_EQ(Bits(21), 4);
}

TEST_F(ItemMarkListsTest, SavesSendTheChangesColumnsMarksAndActiveList) {
    Connect();
    TTestMarkLists marks;
    marks.lists[0][0] = 12;
    marks.lists[1][0] = 15;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    // These session values close every save, lowest byte first, so this one goes out as 4, 3, 2,
    // 1. The B pair between A and C is left unset and sends zeros.
    Session().SetMarkValueA(0x01020304);
    Session().SetMarkFlagA(2);
    Session().SetMarkValueC(9);
    Session().SetMarkFlagC(6);

    CItemMarkLists::TListCopy copy;
    lists->CopyListsOut(copy);
    EXPECT_TRUE(lists->SendLists(copy));  // unchanged: three zero counts
    // In the copy, lists count from 0 but positions and columns from 1, so this empties position
    // 1, which held slot 12. Slot 20 then goes to position 2, which keeps list 1 from being empty.
    copy.lists[0][1] = 0;
    copy.lists[0][2] = 20;
    copy.flags[2][5] = 1;
    copy.options[1] = 3;
    copy.active = 3;
    EXPECT_TRUE(lists->SendLists(copy));
    EXPECT_EQ(lists->GetEntry(1, 1), 12);  // only the server's answer changes the lists

    // List 1 and list 2 must each hold something. List 3 may be empty, as it is in both saves
    // accepted above.
    CItemMarkLists::TListCopy emptyFirst = copy;
    emptyFirst.lists[0].fill(0);
    EXPECT_FALSE(lists->SendLists(emptyFirst));
    CItemMarkLists::TListCopy emptySecond = copy;
    emptySecond.lists[1].fill(0);
    EXPECT_FALSE(lists->SendLists(emptySecond));
    // The save's own tip, then the refusal's; its repeat is dropped while the first waits.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Saved", "List empty"}));

    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 2; }));
    const std::string tail = std::string(18, 0) + std::string({4, 3, 2, 1, 2, 0, 0, 0, 0, 0, 9, 0, 0, 0, 6});
    const std::string unchanged = std::string({3, 92, 1}) + std::string(12, 0) + tail + std::string(1, 1);
    // List 1 sends a count of 2 as four bytes, then one position byte and a two-byte slot number
    // per change: position 1 becomes 0, position 2 becomes 20. The eight zeros are the counts of
    // lists 2 and 3, which did not change.
    std::string changed = std::string({3, 92, 1, 2, 0, 0, 0, 1, 0, 0, 2, 20, 0}) + std::string(8, 0);
    // Five column flags and the option for each list in turn: option 3 in list 2, column 5 set in
    // list 3.
    changed += std::string(5, 0) + '\0' + std::string(5, 0) + '\3' + std::string({0, 0, 0, 0, 1}) + '\0';
    changed += std::string({4, 3, 2, 1, 2, 0, 0, 0, 0, 0, 9, 0, 0, 0, 6, 3});
    EXPECT_EQ(Payloads(), (std::vector<std::string>{unchanged, changed}));
    // Extra frames give a refused save time to reach the server if it had been sent after all.
    Frames(3);
    EXPECT_EQ(server.Received().size(), 2u);
}

TEST_F(ItemMarkListsTest, ASaveWithATargetStartsTheNextStep) {
    Connect();
    auto* battle = CCommonUtil::GetOrAddComponent<CBattleController>(hub->gameObject());
    hub->SetSlot(CManagerHub::ESlot::BattleController, battle);
    // The window has to exist before the lists arrive, because it takes over their positions from
    // that message.
    auto* window = engine::GameObject::Create("SlotList")->AddComponent<CSlotListWindow>();
    ASSERT_EQ(hub->GetSlotListWindow(), window);
    TTestMarkLists marks;
    marks.lists[0][0] = 12;
    marks.lists[1][0] = 15;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    ASSERT_EQ(window->GetPositionList(1)[1], 15);  // taken while the window has no root
    CItemMarkLists::TListCopy copy;
    lists->CopyListsOut(copy);
    const std::string save = std::string({3, 92, 1}) + std::string(12 + 18, 0) + std::string(15, 0) + '\1';

    // The window has not been opened for a target yet, so saving succeeds without any further
    // step.
    EXPECT_TRUE(lists->SaveLists(copy));  // no request: the save alone
    window->Open(0x0207, 0);
    for (std::int32_t c = 1; c <= 5; ++c) window->OnColumnButton(c);
    // The save goes out before the next step is checked. A false result therefore stops the step,
    // not the save, and both refusals here still leave a save at the server.
    EXPECT_FALSE(lists->SaveLists(copy));  // every front column off: nothing counts
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Saved", "No value"}));
    window->OnColumnButton(1);  // the blade (30) counts again
    // The refill window can help (it is forced ready), so a short capacity stops the start.
    ASSERT_NE(hub->GetModule3Cmd103Window(), nullptr);
    hub->GetModule3Cmd103Window()->SetFlag(1);
    Session().SetStat3(29);
    EXPECT_FALSE(lists->SaveLists(copy));  // the capacity is below the smallest cost
    EXPECT_FALSE(battle->IsStartRequested());
    // A capacity equal to the smallest cost is enough: 30 passes where 29 did not.
    Session().SetStat3(30);
    EXPECT_TRUE(lists->SaveLists(copy));
    EXPECT_EQ(battle->GetStartFlag(), 1);
    EXPECT_TRUE(battle->IsStartRequested());
    window->SetOpenMode(1);  // a developer request names its id
    EXPECT_TRUE(lists->SaveLists(copy));

    // Five calls give five saves, and the last two add a request each. The target 0x0207 is sent
    // low byte first, as 7, 2.
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 7; }));
    EXPECT_EQ(Payloads(), (std::vector<std::string>{save, save, save, save, std::string({10, 15}), save,
                                                    std::string({1, 15, 7, 2})}));
}

TEST_F(ItemMarkListsTest, TotalsOfTheActiveListCountMarksAndSkipFlaggedColumns) {
    // Power: 102 = 30, 105 = 30, 103 = 20, 104 = -4.
    TTestMarkLists marks;
    // Positions 1 to 5 form the first total and 6 to 10 the second, over the same five columns.
    // Here that is 30 + 30 = 60, and 20 from position 6.
    marks.lists[0] = {12, 15, 0, 0, 0, 20};
    marks.lists[1] = {12, 15, 20, 0, 0, 21, 21, 21};
    marks.flags[1] = {0, 1, 0, 0, 0};
    struct TCase {
        std::uint8_t active;
        std::uint8_t option1;
        std::pair<std::int32_t, std::int32_t> totals;
    } const cases[] = {
        {1, 0, {60, 20}},   // second half: column 1 only (the others had no item)
        {3, 0, {50, -8}},   // list 2, column 2 flagged; second half columns 1 and 3
        {2, 1, {50, 0}},    // list option 1 leaves the second half out
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.active);
        marks.active = c.active;
        marks.options[0] = c.option1;
        lists->OnMarkListMessage(MarkListsMessage(marks));
        EXPECT_EQ(lists->ShowActiveTotals(), c.totals);
    }
    // Pending mark B at position 4, a module 24 entry with the ring: the bonus counts.
    engine::GameObject::Create("SlotList")->AddComponent<CSlotListWindow>();
    CModule24Controller* contacts = CModule24Controller::Find();
    // A controller that is already there is used again, because the totals look it up through Find
    // and must meet the entry added here.
    if (!contacts) contacts = mc->gameObject()->AddComponent<CModule24Controller>();
    ASSERT_EQ(CModule24Controller::Find(), contacts);
    contacts->GetContacts().push_back(std::make_unique<CModule24Entry>());
    contacts->GetContacts().back()->Id = 77;
    contacts->GetContacts().back()->Code = 105;
    // The pending value names the entry by its Id, not by its item code. Position 4 of list 2 is
    // empty, so the extra 33 can only come from this entry.
    Session().SetPendingMarkValueB(77);
    Session().SetPendingMarkFlagB(4);
    marks.active = 2;
    // The last case left this option at 1, which would drop the second half and hide the -8.
    marks.options[0] = 0;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    EXPECT_EQ(lists->ShowActiveTotals(), std::make_pair(50 + 33, -4 - 4));
}

TEST_F(ItemMarkListsTest, CopyingTheFirstListNeedsTheServersPermissionOnce) {
    Connect();
    TTestMarkLists marks;
    marks.lists[0] = {12, 15};
    marks.flags[0] = {1, 0, 0, 0, 1};
    marks.options[0] = 2;
    lists->OnMarkListMessage(MarkListsMessage(marks));
    // Without permission the call changes nothing and sends nothing.
    lists->CopyFirstToSecond();
    EXPECT_EQ(lists->GetEntry(2, 1), 0);
    lists->OnMarkListMessage(std::string({3, 92, 3, 1}));
    lists->CopyFirstToSecond();
    // The first copy uses up the permission, so this repeat must not send a second request.
    lists->CopyFirstToSecond();
    EXPECT_EQ(lists->GetEntry(2, 2), 15);
    EXPECT_EQ(lists->GetColumnFlag(2, 5), 1);
    EXPECT_EQ(lists->GetListOption(2), 2);
    EXPECT_FALSE(lists->GetCopyAllowed());
    // The copy changes the lists alone: slot 15 is now in lists 1 and 2, yet carries 1 and not 3.
    EXPECT_EQ(Bits(15), 1);  // mark bits untouched
    ASSERT_TRUE(FramesUntil([&] { return !server.Received().empty(); }));
    Frames(3);
    EXPECT_EQ(Payloads(), (std::vector<std::string>{std::string({3, 92, 4})}));
}

}  // namespace
