/*
 * Puts single messages into the client, runs one dispatch pass and checks that the module and
 * command bytes lead to the right receiver. Results are read where the receivers leave them: in
 * the session, the tables, the tips, the message box or the log. No server is connected, so only
 * the checks on timed effects need frames after the pass. Later tests follow notices and results
 * into the scene flow, its server wait and the opening of an address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "data/CDisabledFeatureList.h"
#include "data/CTableRegistry.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/Object.h"
#include "engine/platform/Application.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "login/CSceneFlow.h"
#include "net/CNetBoard.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketCodec.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"

namespace {

using testing_support::ScriptedGameServer;
using C = CPacketCodec;

// Makes the two bytes that begin a message. Both are cut to one byte, so module and command must
// be 0 to 255.
std::string Head(int module, int command) {
    return C::EncodeByte(static_cast<std::uint8_t>(module)) + C::EncodeByte(static_cast<std::uint8_t>(command));
}

class DispatcherTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        AppGlobals::SetOverlaySwitch(mc->netLog, true);
        connection->ProcessNetMessages();  // the first call only starts the clock
        // Gets past the wait that follows the first call, so that each later Dispatch is handled
        // within its own call.
        Frames(2);
    }
    // Queues one message and handles it at once, without a frame. A handler that fails ends the
    // pass and logs it, so tests look for that line instead of catching anything.
    void Dispatch(const std::string& message) {
        connection->GetClient()->AcceptReceived(ScriptedGameServer::Frame(message));
        connection->ProcessNetMessages();
    }
};

TEST_F(DispatcherTest, EveryBoundCallNamesOneRow) {
    // Compares with an empty list rather than asking whether it is empty, so that a failure prints
    // the faults themselves.
    EXPECT_EQ(CNetRouteTable::BindingFaults(), std::vector<std::string>{});
}

TEST_F(DispatcherTest, RowsReachTheirReceivers) {
    LoadTexts({{100217, "Your request was received"},
               {100999, "The server says hello"},
               {500041, "Go on outside?"},
               {2000001, "A gift is waiting"},
               {100291, "The season has ended"}});
    // The last tip asked for, waiting or showing.
    const auto lastTip = [] {
        const CTipManager* tips = AppGlobals::GetMessageUI();
        return tips && !tips->GetQueue().empty() && tips->GetQueue().back() ? tips->GetQueue().back()->GetText()
                                                                             : std::string();
    };
    CTableRegistry* registry = mc->GetTableRegistry();
    // The cases below use these objects without checking them, so the test stops here if one is
    // missing.
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(registry->DisabledFeatures(), nullptr);
    ASSERT_NE(CLevelLimitTable::Get(), nullptr);
    // One message with its expected effect. The optional before step sets a state that the message
    // must change, such as a listed id to be cleared. Some values are cut on the way: 0x12345 sent
    // as the progress point is read back as 0x2345, its low 16 bits.
    struct Case {
        const char* what;
        std::string message;
        std::function<void()> before;
        std::function<bool()> routed;
    } cases[] = {
        {"5/22 the external hook's question", Head(5, 22) + std::string(3, '\0'), nullptr,
         [&] {
             // Code 22 asks its question in a box without a cancel button, so the hidden button is
             // part of what is checked.
             CMessageBox* box = mc->GetMessageBox();
             return box && box->IsShown() && box->GetTextLabel()->text() == "Go on outside?" &&
                    !box->GetCancelButton()->gameObject()->activeSelf();
         }},
        {"2/9 player information", Head(2, 9) + C::EncodeUInt16(1) + C::EncodeByte(4) + "Hero", nullptr,
         [&] { return Session().GetName() == "Hero"; }},
        {"2/37 rename", Head(2, 37) + C::EncodeInt32(3) + "Ann", nullptr, [&] { return Session().GetName() == "Ann"; }},
        {"3/29 amounts", Head(3, 29) + C::EncodeBool(false) + C::EncodeByte(1) + C::EncodeUInt32(500), nullptr,
         [&] { return Session().GetCurrency1() == 500u; }},
        {"3/30 flag byte", Head(3, 30) + C::EncodeByte(4), nullptr, [&] { return Session().GetGrade() == 4; }},
        {"3/86 numbered update", Head(3, 86) + C::EncodeByte(3) + C::EncodeUInt16(0) + C::EncodeUInt32(77) +
                                     C::EncodeBool(false),
         nullptr, [&] { return Session().GetStat1() == 77; }},
        {"3/96 level-up", Head(3, 96) + C::EncodeByte(5) + C::EncodeUInt32(10), nullptr,
         [&] { return Session().GetLevel() == 5; }},
        {"3/106 listed id", Head(3, 106) + C::EncodeInt32(7), nullptr, [&] { return Session().IsListedId(7); }},
        {"3/107 listed ids cleared", Head(3, 107), [&] { Session().AddListedId(8); },
         [&] { return Session().GetListedIdCount() == 0; }},
        {"3/108 status A", Head(3, 108) + C::EncodeByte(6) + C::EncodeByte(7), nullptr,
         [&] { return Session().GetStatusA(41) == 7; }},
        {"3/110 status B", Head(3, 110) + C::EncodeByte(6) + C::EncodeByte(7), nullptr,
         [&] { return Session().GetStatusB(41) == 7; }},
        {"3/111 progress point", Head(3, 111) + C::EncodeInt32(0x12345), nullptr,
         [&] { return Session().GetThresholdPoints() == 0x2345; }},
        {"3/112 level limits", Head(3, 112) + C::EncodeUInt16(1) + C::EncodeUInt16(9) + C::EncodeByte(40), nullptr,
         [&] { return CLevelLimitTable::Get()->Find(9) && CLevelLimitTable::Get()->Find(9)->GetLimit() == 40; }},
        {"4/2 notice 7", Head(4, 2) + C::EncodeByte(7), nullptr,
         [&] { return HasLine("info: Your request was received") && Session().GetNoticeFlag() == 1; }},
        {"5/16 battle pending", Head(5, 16) + std::string(3, '\0'), nullptr,
         [&] { return Session().GetBattleFlag() == 1; }},
        {"5/6 server text id", Head(5, 6) + std::string(3, '\0') + C::EncodeByte(0) + C::EncodeInt32(100999), nullptr,
         [&] { return HasLine("info: The server says hello"); }},
        {"30/1 table reload", Head(30, 1) + C::EncodeByte(4) + C::EncodeByte(1) + "x", nullptr,
         [&] { return registry->IsReloadPending(); }},
        {"32/1 disabled features", Head(32, 1) + C::EncodeInt32(1) + C::EncodeUInt16(5), nullptr,
         [&] { return registry->DisabledFeatures()->GetIds() == std::vector<std::int16_t>{5}; }},
        {"35/2 two flags cleared", Head(35, 2), [&] { Session().SetModule35Value(3), Session().SetGrade(2); },
         [&] { return Session().GetModule35Value() == 0 && Session().GetGrade() == 0; }},
        {"31/4 plain tip", Head(31, 4), nullptr, [&] { return lastTip() == "A gift is waiting"; }},
        {"48/3 plain tip", Head(48, 3), nullptr, [&] { return lastTip() == "The season has ended"; }},
        {"36/2 heartbeat answer", Head(36, 2), [&] { Frame(); },
         [&] { return connection->GetLastHeartbeatAnswer() > 0.0; }},
        // Last: the wire key it sets changes how later frames are read.
        {"2/52 server text and key board", Head(2, 52) + C::EncodeByte(2) + "hi" + CNetBoard::BuildBoardBlock(0x5A, 123),
         nullptr, [&] { return connection->GetClient()->GetKey() == CNetBoard::KeyFor(0x5A); }},
    };
    // All cases share one session and run in order, so state carries over: the rename replaces the
    // name set just before it, and 35/2 clears the grade that 3/30 had set.
    for (const auto& c : cases) {
        if (c.before) c.before();
        Dispatch(c.message);
        EXPECT_TRUE(c.routed()) << c.what;
        // An empty queue after each case shows that its message was used up and cannot affect the
        // next one.
        EXPECT_EQ(connection->GetClient()->QueuedMessageCount(), 0u) << c.what;
    }
    EXPECT_FALSE(HasLine("net dispatch failed")) << testing::PrintToString(Lines());
}

TEST_F(DispatcherTest, UnknownRoutesAreDroppedAndUnbuiltOnesNamed) {
    // Of these routes only 1/13 is expected to be named in the log. The two 5/22 messages differ
    // in the byte after the command, which makes them codes 22 and 278, and neither may log a
    // missing handler.
    struct Case {
        std::string message;
        const char* line;  // the "no handler" line's subject
        bool named;
    } cases[] = {
        {Head(77, 1), "Module77 command 1", false},         {Head(16, 1), "Inventory command 1", false}, {Head(42, 6), "Module42 command 6", false},
        {Head(1, 13), "System command 13", true},           {Head(1, 4), "System command 4", false},
        {Head(3, 84), "Character command 84", false},
        {Head(2, 49), "Login command 49", false},           {Head(2, 1), "Login command 1", false},
        {Head(6, 2), "Module6 command 2", false},           {Head(42, 5), "Module42 command 5", false},
        {Head(46, 1) + std::string(2, '\0'), "Module46 command 1", false},
        {Head(5, 22) + std::string(3, '\0'), "Result command 22", false},
        {Head(5, 22) + C::EncodeByte(1) + std::string(2, '\0'), "Result command 22", false},
        {Head(199, 4), "Module199 command 4", false},       {Head(26, 1), "Module26 command 1", false},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("no handler for ") + c.line + " in this build";
        Dispatch(c.message);
        EXPECT_EQ(HasLine(line), c.named) << line;
        // Clears the log so that a line from one case is not found while checking a later one.
        if (CScreenLogger* logger = AppGlobals::GetLogger()) logger->ClearLines();
    }
    EXPECT_FALSE(HasLine("net dispatch failed"));
}

TEST_F(DispatcherTest, AnAbsentReceiverFailsOnlyWhereItIsRequired) {
    // Takes the receiver away while the connection stays. The pointer is set to null because the
    // object it named is gone.
    engine::Object::DestroyImmediate(handlers);
    handlers = nullptr;
    // Amounts without a receiver are passed over quietly. This goes first, so the failure logged
    // for the level-up cannot be mistaken for its own.
    Dispatch(Head(3, 29) + C::EncodeBool(false) + C::EncodeByte(1) + C::EncodeUInt32(500));
    EXPECT_FALSE(HasLine("net dispatch failed"));
    Dispatch(Head(3, 96) + C::EncodeByte(5) + C::EncodeUInt32(10));
    EXPECT_TRUE(HasLine("net dispatch failed: Character command 96"));
    // The failure names the receiver's method as well as the route, which shows which binding had
    // nobody to call.
    EXPECT_TRUE(HasLine("CNetMsgHandlers.OnLevelUp: no receiver"));
}

TEST_F(DispatcherTest, ALevelLimitListCutShortEndsThePass) {
    // The count says 2, but only one entry follows, id 9 with limit 40. That complete entry must
    // not be stored either, hence the null lookup below.
    Dispatch(Head(3, 112) + C::EncodeUInt16(2) + C::EncodeUInt16(9) + C::EncodeByte(40));
    EXPECT_TRUE(HasLine("net dispatch failed: Character command 112"));
    EXPECT_EQ(CLevelLimitTable::Get()->Find(9), nullptr);
}

}  // namespace

namespace {

TEST_F(DispatcherTest, NoticesSevenAndEightEndTheSceneFlowsServerWait) {
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    CSceneFlow* flow = mc->GetSceneFlow();
    ASSERT_TRUE(wait && flow);
    for (std::uint8_t code : {7, 8}) {
        SCOPED_TRACE(code);
        // Two waits are open under different keys. The count falling to 1 shows that the notice
        // ended the scene flow's wait and left the other alone.
        wait->BeginServerWait(flow);
        wait->BeginServerWait("another request");
        Dispatch(Head(4, 2) + C::EncodeByte(code));
        EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 1) << "only the scene flow's wait ends";
        // Ends the remaining wait so that the second code starts from the same state as the first.
        wait->EndServerWait("another request");
    }
}

}  // namespace

namespace {

TEST_F(DispatcherTest, NoticesSixAndNineEndTheLoginsWait) {
    // Here each text id is 100210 plus the notice code: 6 shows 100216 and 9 shows 100219.
    LoadTexts({{100216, "Notice six"}, {100219, "Notice nine"}});
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    CSceneFlow* flow = mc->GetSceneFlow();
    ASSERT_TRUE(wait && flow);
    for (std::uint8_t code : {6, 9}) {
        SCOPED_TRACE(code);
        // Set again for each code, because the first one leaves the flow in Ready and the second
        // would then prove nothing.
        flow->SetState(CSceneFlow::AwaitingReply);
        wait->BeginServerWait(flow);
        Dispatch(Head(4, 2) + C::EncodeByte(code));
        EXPECT_EQ(flow->GetState(), CSceneFlow::Ready) << "the next request may go out";
        EXPECT_EQ(wait->GetServerWait().GetKeyCount(), 0);
    }
    EXPECT_TRUE(HasLine("info: Notice six"));
    EXPECT_TRUE(HasLine("info: Notice nine"));
}

TEST_F(DispatcherTest, ResultSeventeenStartsTheNoticeTimeOut) {
    LoadTexts({{500034, "Please wait"}, {500037, "The server did not answer"}});
    CSceneFlow* flow = mc->GetSceneFlow();
    ASSERT_NE(flow, nullptr);
    flow->SetState(CSceneFlow::AwaitingReply);
    // The three zero bytes complete the four-byte result code, so it reads as 17.
    Dispatch(Head(5, 17) + std::string(3, '\0'));
    EXPECT_TRUE(HasLine("info: Please wait"));
    // The two checks at 5.8 and 6.2 seconds bracket the moment the time-out text appears, with
    // room for the length of a frame.
    Seconds(5.8);
    EXPECT_FALSE(HasLine("The server did not answer"));
    Seconds(0.4);
    EXPECT_TRUE(HasLine("info: The server did not answer"));
}

TEST_F(DispatcherTest, ResultNineteenOpensTheServersAddress) {
    std::vector<std::string> opened;
    engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    // Removes the handler when the test ends, however it ends. Declared after the list that the
    // handler refers to, it is destroyed first, so the handler is gone before the list is.
    struct Restore {
        ~Restore() { engine::Application::SetOpenURLHandler(nullptr); }
    } restore;
    const std::string address = "https://example.test/notice?id=7";
    // After the four-byte code come a zero byte, the length of the address as a 32-bit number, and
    // the address itself.
    Dispatch(Head(5, 19) + std::string(3, '\0') + C::EncodeByte(0) +
             C::EncodeInt32(static_cast<std::int32_t>(address.size())) + address);
    Frame();
    EXPECT_EQ(opened, std::vector<std::string>{address});
    // Further frames must not open the address again.
    Frames(3);
    EXPECT_EQ(opened.size(), 1u) << "opened once";
}

}  // namespace
