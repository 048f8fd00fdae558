/*
 * Drives one CNetConnection frame by frame against a scripted server on the loopback address and
 * checks the key exchange, heartbeats and their time-out, the developer overlay, dispatch passes
 * and connect attempts. ConnectionTest begins each test with an open connection, while
 * ConnectAttemptsTest leaves connecting to the test, so that it can choose the peer and count the
 * attempts. Messages come in by two paths: over the real socket, where frames must run until they
 * arrive, or straight into the client through AcceptReceived, where the next dispatch pass can
 * take them. Tests that count what a pass handles run two frames first, because a connection's
 * first dispatch call handles nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "NetFixture.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Input.h"
#include "services/CDrawHelper.h"
#include "support/AllocationCounter.h"
#include "support/HostilePeer.h"
#include "support/LoopbackPeer.h"
#include "support/RefusingPort.h"
#include "net/CNetBoard.h"
#include "net/CNetListener.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "screens/developer/CCommandPanel.h"

namespace {

using testing_support::ScriptedGameServer;

// Builds raw message bytes from plain numbers. The cast allows values above 127, and zero bytes
// survive because the string carries its own length. Bytes({3, 107}) is the two-byte message for
// module 3, command 107.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// The same two bytes are the heartbeat the client sends and the answer it gets back, so tests both
// look for them in Received() and feed them to the client.
const std::string kHeartbeat = Bytes({36, 2});

// Counts each callback and does nothing else, which lets a test tell a notice given once from one
// repeated every frame.
struct RecordingListener : CNetListener {
    int lost = 0, sendWhileDown = 0, idle = 0;
    void OnConnectionLost() override { ++lost; }
    void OnSendWhileDisconnected() override { ++sendWhileDown; }
    void OnIdleWhileDisconnected() override { ++idle; }
};

class ConnectionTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        // The ASSERTs matter here: a fatal failure in SetUp keeps gtest from running the test
        // body, so no test goes on without an open connection.
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
    }
    // Counts over everything the server has received so far, so the number keeps growing through a
    // test: the second heartbeat is awaited as 2, not 1. The payload must match exactly, and the
    // comparison adds 0 or 1.
    int HeartbeatsReceived() const {
        int n = 0;
        for (const auto& r : server.Received()) n += r.payload == kHeartbeat;
        return n;
    }
};

// A key of 0 means that none has arrived, so the first wait ends as soon as the board is handled.
// The message must be sent after that point, since only then can masking be expected of it.
TEST_F(ConnectionTest, KeyExchangeMasksBothDirections) {
    ScriptedGameServer::TKeyBoard board;
    server.SendKeyBoard(board);
    ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
    EXPECT_EQ(connection->GetClient()->GetKey(), CNetBoard::KeyFor(board.keyByte));
    // The key must not turn up in any logged line.
    EXPECT_FALSE(HasLine(std::to_string(CNetBoard::KeyFor(board.keyByte))));

    connection->SendPacketDefault(Bytes({3, 107}));
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 1; }));
    // Both checks are needed: the flag shows that the bytes were masked on the wire, and the
    // payload shows that the server could undo the mask with the same key.
    EXPECT_TRUE(server.Received()[0].masked);
    EXPECT_EQ(server.Received()[0].payload, Bytes({3, 107}));

    // A masked reply from the server reaches its handler.
    Session().AddListedId(5);
    // Command 107 of module 3 clears the listed ids, so the count falling from 1 to 0 proves that
    // the client unmasked the bytes and routed them.
    server.Send(Bytes({3, 107}));
    ASSERT_TRUE(FramesUntil([&] { return Session().GetListedIdCount() == 0; }));
}

TEST_F(ConnectionTest, DeveloperOverlayShowsTheConnectionOnRepaint) {
    engine::Input::Attach(*world);  // the input source also drives the GUI
    // Picks the connection's own lines out of everything drawn this frame and keeps them in
    // drawing order, which the index arithmetic below depends on.
    auto connectionLines = [] {
        std::vector<engine::GuiDrawCall> out;
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.text.starts_with("127.0.0.1:") || d.text.starts_with(CNetConnection::kLiveLabel) ||
                d.text.starts_with(CNetConnection::kFlagLabel) || d.text.starts_with("connected: "))
                out.push_back(d);
        return out;
    };
    // Each line is drawn twice, first as a shadow and then as the text. Three lines give 6 draw
    // calls, and the status line that netLog adds makes 8. With either of the first two switches
    // off nothing is drawn, whatever netLog says.
    struct Case {
        bool sceneFlowLog, developerPanel, netLog;
        std::size_t drawn;
    } cases[] = {{false, true, true, 0}, {true, false, true, 0}, {true, true, false, 6}, {true, true, true, 8}};
    for (const auto& c : cases) {
        AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, c.sceneFlowLog);
        AppGlobals::SetOverlaySwitch(mc->developerPanel, c.developerPanel);
        AppGlobals::SetOverlaySwitch(mc->netLog, c.netLog);
        Frame();
        const auto drawn = connectionLines();
        // Fatal on purpose: the indexing below would run past the end if fewer lines were drawn.
        ASSERT_EQ(drawn.size(), c.drawn) << c.sceneFlowLog << c.developerPanel << c.netLog;
        if (c.drawn == 0) continue;
        // Listed from top to bottom as drawn, because texts[i] is compared with row i.
        const std::string texts[] = {connection->GetClient()->GetEndpointText(),
                                     std::string(CNetConnection::kLiveLabel) + "true",
                                     std::string(CNetConnection::kFlagLabel) + "true"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Row i takes the draw calls 2 * i and 2 * i + 1. For i = 2 these are calls 4 and 5,
            // with the text at y = 5 + 24 = 29 and its shadow one pixel right and down, at (6,
            // 30).
            const auto& shadow = drawn[2 * i];
            const auto& text = drawn[2 * i + 1];
            EXPECT_EQ(shadow.text, texts[i]);
            EXPECT_EQ(text.text, texts[i]);
            EXPECT_EQ(shadow.textColor, CDrawHelper::ColourOf(2));
            EXPECT_EQ(text.textColor, CDrawHelper::ColourOf(1));
            EXPECT_EQ(text.rect.x, 5);
            EXPECT_EQ(text.rect.y, 5 + 12 * i);
            EXPECT_EQ(shadow.rect.x, 6);
            EXPECT_EQ(shadow.rect.y, 6 + 12 * i);
        }
        // The status line is the fourth pair, calls 6 and 7. It stands in the top row at x = 160,
        // beside the other lines, with its shadow at 161.
        if (c.netLog) {
            EXPECT_TRUE(drawn[6].text.starts_with("connected: True") || drawn[6].text.starts_with("connected: true"));
            EXPECT_EQ(drawn[6].textColor, CDrawHelper::ColourOf(2));
            EXPECT_EQ(drawn[6].rect.x, 161);
            EXPECT_EQ(drawn[7].rect.x, 160);
            EXPECT_EQ(drawn[7].rect.y, 5);
        }
    }
    // An unchanged frame draws the same lines again (from the last frame's
    // drawing); a change of what they show draws them anew in its frame.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& d : connectionLines()) out.push_back(d.text);
        return out;
    };
    // The last case of the loop left all three switches on, so this holds eight texts.
    const std::vector<std::string> before = texts();
    Frame();
    EXPECT_EQ(texts(), before);
    connection->Disconnect();
    Frame();
    const std::vector<std::string> after = texts();
    ASSERT_EQ(after.size(), 6u);  // the status no longer says "connected: "
    // The odd indices are the texts rather than their shadows: 3 belongs to the second line and 5
    // to the third.
    EXPECT_EQ(after[3], std::string(CNetConnection::kLiveLabel) + "false");
    EXPECT_EQ(after[5], std::string(CNetConnection::kFlagLabel) + "false");
}

// The message carries a text length of 0 and then only two bytes of board. Waiting for the log
// line first shows that the message was handled, so a key of 0 means it was refused and not merely
// late.
TEST_F(ConnectionTest, AShortKeyBoardKeepsTheKeyAndIsLogged) {
    server.Send(Bytes({2, 52, 0, 1, 2}));
    ASSERT_TRUE(FramesUntil([&] { return HasLine("CNetBoard"); }));
    EXPECT_EQ(connection->GetClient()->GetKey(), 0);
}

TEST_F(ConnectionTest, HeartbeatAnsweredKeepsTheConnection) {
    // 70 seconds are 1 minute and 10 seconds, and 10 is not above 10, so nothing is sent yet.
    // Another 1.5 seconds make it 1 minute and 11.
    Seconds(70.0);
    EXPECT_EQ(HeartbeatsReceived(), 0);
    Seconds(1.5);  // minutes part 1, seconds part above 10
    // The step of 0.0 runs frames without moving the game clock, so the real socket gets time to
    // deliver while no heartbeat limit comes nearer.
    ASSERT_TRUE(FramesUntil([&] { return HeartbeatsReceived() == 1; }, 0.0));
    ASSERT_TRUE(FramesUntil(
        [&] { return connection->GetLastHeartbeatAnswer() >= connection->GetLastHeartbeatSent(); }, 0.0));
    // An unanswered heartbeat would have timed out after 11 seconds, so 12 seconds show that the
    // answer called that off.
    Seconds(12.0);
    EXPECT_FALSE(connection->IsTimedOut());
    EXPECT_TRUE(connection->GetConnectedFlag());

    // After a long pause only the minutes and seconds parts count: an hour
    // and 30 seconds sends nothing, the first frame of an hour, a minute and
    // 11 seconds sends.
    const double sent = connection->GetLastHeartbeatSent();
    // Elapsed times are counted from the last heartbeat. 3670.5 is an hour, 1 minute and 10.5
    // seconds: the seconds part counts as a whole 10, so it does not send, while 3671.5 gives 11
    // and does.
    const struct {
        double elapsed;
        bool sends;
    } jumps[] = {{3630.0, false}, {3670.5, false}, {3671.5, true}};
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.elapsed);
        // The step is the target time less the current time, so one frame lands on it exactly:
        // from 3630.0 to 3670.5 it is 40.5 seconds. The base stays valid because the first two
        // jumps send nothing.
        Frame(sent + jump.elapsed - engine::Time::realtimeSinceStartup());
        EXPECT_EQ(connection->GetLastHeartbeatSent() != sent, jump.sends);
    }
    ASSERT_TRUE(FramesUntil([&] { return HeartbeatsReceived() == 2; }, 0.0));
}

TEST_F(ConnectionTest, MissedHeartbeatTimesOutOnceAndReportsOnceDown) {
    server.SetAnswerHeartbeat(false);
    RecordingListener listener;
    connection->SetListener(&listener);
    // Just past 1 minute and 11 seconds the one heartbeat goes out, and the server is set not to
    // answer it.
    Seconds(71.1);
    ASSERT_TRUE(FramesUntil([&] { return server.Received().size() == 1; }, 0.0));
    // 9.5 seconds leave the wait short of its 11-second limit, and the 2 seconds after the check
    // carry it past.
    Seconds(9.5);
    EXPECT_FALSE(connection->IsTimedOut());
    Seconds(2.0);
    // 11 seconds after the heartbeat: timed out, and the delayed disconnect
    // half a frame later closes the socket.
    Frames(3);
    EXPECT_FALSE(connection->GetConnectedFlag());
    EXPECT_EQ(listener.sendWhileDown, 1);
    // The timed-out state is gone once the disconnect is done. Three more frames then leave the
    // report at one, while the idle notice goes on being counted.
    EXPECT_FALSE(connection->IsTimedOut());
    Frames(3);
    EXPECT_EQ(listener.sendWhileDown, 1);
    EXPECT_GT(listener.idle, 0);
}

// Frames paced as the client runs them, where an idle frame asks neither the
// socket nor the queues: a message queued, a send, the heartbeat and its
// missed answer are each acted on in the frame they were before, and what
// the server sends or closes still reaches the game.
TEST_F(ConnectionTest, PacedIdleFramesActOnEachChangeInItsFrame) {
    RecordingListener listener;
    connection->SetListener(&listener);
    auto* client = connection->GetClient();
    // Sleeps in real time for slightly longer than the client's paced gap before each frame, so
    // the frame counts as paced. The game clock moves by dt alone.
    auto paced = [&](double dt = kFrame) {
        std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
        Frame(dt);
    };
    // Runs paced frames with the game clock standing still until the condition holds. The limit is
    // real time, since the wait is for the socket, and false on running out lets the caller's
    // ASSERT report it. At least one frame runs before the condition is first asked.
    auto pacedUntil = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < end) {
            paced(0.0);
            if (done()) return true;
        }
        return false;
    };
    // Lets the connection settle into idle frames before the first change is made.
    for (int i = 0; i < 4; ++i) paced();

    Session().AddListedId(5);
    // Puts the message into the client without the socket, so exactly one frame must be enough to
    // handle it.
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({3, 107})));
    paced();
    EXPECT_EQ(Session().GetListedIdCount(), 0);

    connection->SendPacketDefault(Bytes({3, 107}));
    paced();
    // The bytes must have left the client in that one frame. Their arrival at the server takes
    // real time, so it is awaited separately.
    EXPECT_EQ(client->PendingSendBytes(), 0u);
    ASSERT_TRUE(pacedUntil([&] { return server.Received().size() == 1; }));

    Session().AddListedId(6);
    server.Send(Bytes({3, 107}));
    ASSERT_TRUE(pacedUntil([&] { return Session().GetListedIdCount() == 0; }));

    server.SetAnswerHeartbeat(false);
    // Before any heartbeat this time is the start that the first one is measured from: 70.9
    // seconds later nothing is sent, and 71.1 seconds later it is.
    const double connected = connection->GetLastHeartbeatSent();
    paced(connected + 70.9 - engine::Time::realtimeSinceStartup());
    EXPECT_EQ(connection->GetLastHeartbeatSent(), connected);
    paced(0.2);
    const double sent = connection->GetLastHeartbeatSent();
    EXPECT_GT(sent, connected);
    EXPECT_EQ(client->PendingSendBytes(), 0u);
    ASSERT_TRUE(pacedUntil([&] { return HeartbeatsReceived() == 1; }));
    // The same pair of steps around the other limit: 10.9 seconds after the heartbeat is still in
    // time, 11.1 is timed out.
    paced(sent + 10.9 - engine::Time::realtimeSinceStartup());
    EXPECT_FALSE(connection->IsTimedOut());
    paced(0.2);
    EXPECT_TRUE(connection->IsTimedOut());
    // Time-out and disconnect are separate steps. In this frame the disconnect is only armed, and
    // the connection is still to be closed.
    EXPECT_TRUE(connection->IsTimeoutArmed());
    paced(0.2);  // the delayed disconnect, half the time-out frame later
    EXPECT_FALSE(connection->GetConnectedFlag());
    paced();
    EXPECT_EQ(listener.sendWhileDown, 1);
    EXPECT_GT(listener.idle, 0);

    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    // ClientCount covers the server's whole life, so the new connection is number 2 although the
    // first one is closed.
    ASSERT_TRUE(pacedUntil([&] { return server.ClientCount() == 2; }));
    for (int i = 0; i < 4; ++i) paced();
    server.CloseClient();
    ASSERT_TRUE(pacedUntil([&] { return listener.lost > 0; }));
}

TEST_F(ConnectionTest, TheOverlaySleepsThroughPacedIdleFramesAndDrawsAChangeInItsFrame) {
    engine::Input::Attach(*world);  // the input source also drives the GUI
    AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, true);
    AppGlobals::SetOverlaySwitch(mc->developerPanel, true);
    // Matches the whole text, not just its start, so the same label with the other value does not
    // count.
    const auto shows = [](std::string_view text) {
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.text == text) return true;
        return false;
    };
    const std::string live = std::string(CNetConnection::kLiveLabel) + "true";
    const std::string down = std::string(CNetConnection::kFlagLabel) + "false";
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
        Frame();
    }
    // Asleep and still showing its lines: a sleeping overlay keeps its last drawing on screen.
    EXPECT_TRUE(connection->guiAsleep());
    EXPECT_TRUE(shows(live));
    // A text of the client changed between idle frames is drawn in the next.
    connection->GetClient()->SetTarget("127.0.0.1", 7);
    std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
    Frame();
    EXPECT_TRUE(shows("127.0.0.1:7"));
    EXPECT_TRUE(shows(live)) << "still idle and connected";
    connection->Disconnect();
    std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
    Frame();
    EXPECT_TRUE(shows(down));
}

// The command panel's log switch, written without an input event (which
// would wake every GUI), shows or takes the status line in its frame.
TEST_F(ConnectionTest, TheLogSwitchWrittenWithoutInputChangesTheStatusLineInItsFrame) {
    engine::Input::Attach(*world);  // the input source also drives the GUI
    AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, true);
    AppGlobals::SetOverlaySwitch(mc->developerPanel, true);
    engine::GameObject* holder = engine::GameObject::Create("command panel");
    holder->SetActive(false);  // the switch's handler alone, without the panel's scene
    CCommandPanel* panel = holder->AddComponent<CCommandPanel>();
    const auto statusShown = [] {
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.text.starts_with("connected: ")) return true;
        return false;
    };
    const auto pacedFrame = [&] {
        std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
        Frame();
    };
    for (int i = 0; i < 4; ++i) pacedFrame();
    ASSERT_TRUE(connection->guiAsleep());
    // Nothing in this test has switched netLog on, so the status line is absent until the handler
    // below does it.
    EXPECT_FALSE(statusShown());
    // Both directions are tried, since a line that appears in time could still linger after the
    // switch goes off.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        panel->OnLogSwitchToggled(on);
        pacedFrame();
        EXPECT_EQ(statusShown(), on);
    }
}

TEST_F(ConnectionTest, ACloseSeenByTheListener) {
    RecordingListener listener;
    connection->SetListener(&listener);
    server.CloseClient();
    // The close comes through the real socket, so the first notice may take several frames. The
    // single frame after it must add at least one more.
    ASSERT_TRUE(FramesUntil([&] { return listener.lost > 0; }));
    Frame();
    EXPECT_GE(listener.lost, 2);  // repeats until the connection is closed
    connection->Disconnect();
    // Counting starts afresh after the disconnect, so the 0 below means that the repeated notice
    // has stopped.
    listener.lost = 0;
    Frame();
    EXPECT_EQ(listener.lost, 0);
    // Sending on a closed connection tells the listener within the call itself, with no frame
    // needed.
    connection->SendPacketDefault(Bytes({3, 107}));
    EXPECT_EQ(listener.sendWhileDown, 1);
}

TEST_F(ConnectionTest, ConnectReportsAttemptsAndReuse) {
    // With 0 attempts the result is false even though a connection is open. With 1 the call
    // succeeds by keeping that connection, so the server sees no second client.
    EXPECT_FALSE(connection->Connect("127.0.0.1", server.Port(), 0));
    EXPECT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    EXPECT_EQ(server.ClientCount(), 1);  // still the first connection
}

TEST_F(ConnectionTest, TheFirstDispatchCallWaitsAMoment) {
    // A second connection component is used because the fixture's own has already run frames and
    // is past its first call. The message must stay queued through that call, not be dropped.
    CNetConnection* fresh = mc->gameObject()->AddComponent<CNetConnection>();
    fresh->GetClient()->AcceptReceived(ScriptedGameServer::Frame(Bytes({3, 107})));
    fresh->ProcessNetMessages();
    EXPECT_EQ(fresh->GetClient()->QueuedMessageCount(), 1u);
    Frame();
    fresh->ProcessNetMessages();
    EXPECT_EQ(fresh->GetClient()->QueuedMessageCount(), 0u);
}

TEST_F(ConnectionTest, DispatchPassHandlesAtMost9999AndLosesNone) {
    Frames(2);
    // Each message sets the progress point to its own number, so the value
    // after a pass says how many were handled, in order.
    for (int i = 1; i <= 10000; ++i)
        connection->GetClient()->AcceptReceived(
            ScriptedGameServer::Frame(Bytes({3, 111}) + CPacketCodec::EncodeInt32(i)));
    // The passes are called directly with no frame between them, since a frame dispatches too and
    // would take the message left over.
    connection->ProcessNetMessages();
    EXPECT_EQ(Session().GetThresholdPoints(), 9999);
    EXPECT_EQ(connection->GetClient()->QueuedMessageCount(), 1u);
    connection->ProcessNetMessages();
    EXPECT_EQ(Session().GetThresholdPoints(), 10000);
    EXPECT_EQ(connection->GetClient()->QueuedMessageCount(), 0u);
}

// Full passes of handled messages, each leaving one for the next, are cut,
// queued and dispatched from kept storage once it has grown.
TEST_F(ConnectionTest, SteadyDispatchPassesAllocateNothing) {
    Frames(2);
    auto* client = connection->GetClient();
    // Every fourth message is a heartbeat answer; the others set the
    // progress point to their number, which shows the order handled.
    constexpr int kRound = 10000;
    // All five rounds are built before counting starts, so making the test data is not counted.
    // Round r holds the numbers r * 10000 + 1 to (r + 1) * 10000. They stay below 65536 because
    // the progress point keeps only 16 bits.
    std::vector<std::string> rounds;
    for (int r = 0; r < 5; ++r) {
        std::string bytes;
        for (int i = r * kRound + 1; i <= (r + 1) * kRound; ++i)
            bytes += ScriptedGameServer::Frame(i % 4 == 0 ? kHeartbeat : Bytes({3, 111}) + CPacketCodec::EncodeInt32(i));
        rounds.push_back(std::move(bytes));
    }
    auto pass = [&](int r) {
        client->AcceptReceived(rounds[static_cast<std::size_t>(r)]);
        connection->ProcessNetMessages();
    };
    // Two uncounted passes let the buffers and queues grow to their working size. Only the three
    // after them must do without the heap.
    pass(0);
    pass(1);
    const long before = testing_support::HeapAllocations();
    for (int r = 2; r < 5; ++r) pass(r);
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    // Five passes of 9999 handle 49995 messages. 49995 is not a multiple of 4, so it is a progress
    // message and its number is the value left standing.
    EXPECT_EQ(Session().GetThresholdPoints(), 5 * CNetConnection::kMaxMessagesPerPass);
    EXPECT_EQ(client->QueuedMessageCount(), 5u);
    connection->ProcessNetMessages();
    // The five left are 49996 to 50000. The first and the last are heartbeat answers, so 49999 is
    // the last number set.
    EXPECT_EQ(Session().GetThresholdPoints(), 5 * kRound - 1);
    EXPECT_EQ(client->QueuedMessageCount(), 0u);
}

TEST_F(ConnectionTest, AFailingHandlerEndsThePassAndTheRestWait) {
    Frames(2);
    auto* client = connection->GetClient();
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({3, 86, 1})));  // too short
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({3, 106, 7, 0, 0, 0})));
    // The short message throws the pass off before the listed id is reached. It is used up all the
    // same: the next pass goes on with the message after it instead of failing again.
    connection->ProcessNetMessages();
    EXPECT_TRUE(HasLine("net dispatch failed: Character command 86"));
    EXPECT_EQ(Session().GetListedIdCount(), 0);
    connection->ProcessNetMessages();
    EXPECT_TRUE(Session().IsListedId(7));
}

TEST_F(ConnectionTest, RoutesModulesAndDropsUnknownOnes) {
    AppGlobals::SetOverlaySwitch(mc->netLog, true);
    LoadTexts({{100205, "The server is busy"}, {100249, "The list has changed"}});
    Frames(2);
    auto* client = connection->GetClient();
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({77, 1})));
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({1, 13})));  // handler not in this build
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({5, 16, 0, 0, 0})));
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({4, 2, 14})));
    // The command byte is the low byte of a four-byte result code, so 22 followed by 1, 0, 0 is 22
    // + 256 = 278 and must not be taken for code 22.
    client->AcceptReceived(ScriptedGameServer::Frame(Bytes({5, 22, 1, 0, 0})));  // code 278: nothing
    connection->ProcessNetMessages();
    // All five went in one pass: a message without a handler is dropped and does not hold up those
    // behind it.
    EXPECT_EQ(client->QueuedMessageCount(), 0u);
    EXPECT_TRUE(HasLine("no handler for System command 13"));
    EXPECT_EQ(Session().GetBattleFlag(), 1);
    EXPECT_TRUE(HasLine("info: The server is busy"));  // code 14 shows code 5's text
    EXPECT_FALSE(HasLine("The list has changed"));
    EXPECT_FALSE(HasLine("no handler for Result command 22"));
}

// Makes the connection but does not open it, and shortens the connect time-out so that whole
// series of attempts fit into a few seconds of game time.
class ConnectAttemptsTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, true);
        connection->GetClient()->SetConnectTimeout(kTimeout);
    }
    // Counts attempts by the line each one logs, whatever port follows the address.
    int AttemptsLogged() const {
        int n = 0;
        for (const auto& l : Lines()) n += l.find("connecting to 127.0.0.1:") != std::string::npos;
        return n;
    }
    static constexpr double kTimeout = 2.0;
};

TEST_F(ConnectAttemptsTest, AServerThatNeverAnswersCostsEachAttemptItsTimeOutAndNoFrame) {
    auto peer = testing_support::HostilePeer::NeverAccepts();
    auto start = std::chrono::steady_clock::now();
    // False here means not connected yet. The attempts go on in later frames, and IsConnectPending
    // tells that apart from having given up.
    EXPECT_FALSE(connection->Connect("127.0.0.1", peer.Port(), 3));
    EXPECT_EQ(AttemptsLogged(), 1);
    // With a time-out of 2 seconds the checks fall at 1.9 (one attempt), 2.1 (two), 4.1 (three)
    // and 6.1 (all used up).
    Seconds(kTimeout - 0.1);
    EXPECT_EQ(AttemptsLogged(), 1);
    Seconds(0.2);
    EXPECT_EQ(AttemptsLogged(), 2);
    Seconds(kTimeout);
    EXPECT_EQ(AttemptsLogged(), 3);
    EXPECT_TRUE(connection->IsConnectPending());
    Seconds(kTimeout);
    EXPECT_FALSE(connection->IsConnectPending());
    EXPECT_FALSE(connection->GetConnectedFlag());
    EXPECT_TRUE(HasLine("warning: net: no connection to 127.0.0.1:"));
    // Six seconds of frames went by in less wall time than one attempt that
    // waited for its time-out would take (a loaded machine slows the frames,
    // never by that much).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(kTimeout));
}

TEST_F(ConnectAttemptsTest, ARefusedAttemptIsFollowedByTheNextAtOnce) {
    const testing_support::RefusingPort refusing;
    EXPECT_FALSE(connection->Connect("127.0.0.1", refusing.Port(), 3));
    // No frame has run, so all three attempts were made inside Connect: a refusal needs no
    // waiting.
    EXPECT_EQ(AttemptsLogged(), 3);
    EXPECT_FALSE(connection->IsConnectPending());
    EXPECT_TRUE(HasLine("warning: net: no connection to 127.0.0.1:"));
    // The search from position 0 matches only lines that begin with the prefix. No info line may
    // reach the console, but the warning must.
    EXPECT_FALSE(std::any_of(console.begin(), console.end(),
                             [](const std::string& l) { return l.rfind("info:", 0) == 0; }));
    EXPECT_TRUE(std::any_of(console.begin(), console.end(),
                            [](const std::string& l) { return l.find("no connection to") != std::string::npos; }));
}

TEST_F(ConnectAttemptsTest, TheSocketClosedLineNamesWhatClosedAnOpenSocket) {
    AppGlobals::SetOverlaySwitch(mc->netLog, true);
    CScreenLogger::SetConsoleEnabled(true);
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));
    connection->Disconnect();
    std::vector<std::string> closes;
    for (const auto& l : console)
        if (l.find("socket closed") != std::string::npos) closes.push_back(l);
    // The open's close before its first connect has no socket to close and says nothing.
    ASSERT_EQ(closes.size(), 1u) << ::testing::PrintToString(closes);
    // The line names the function that closed the socket, so the log tells a deliberate disconnect
    // from other closes.
    EXPECT_NE(closes[0].find("net client: socket closed by CNetConnection::Disconnect"), std::string::npos)
        << closes[0];
}

TEST_F(ConnectAttemptsTest, ABrokenStreamReachesTheListenerAsALostConnection) {
    RecordingListener listener;
    connection->SetListener(&listener);
    testing_support::LoopbackPeer peer;
    ASSERT_TRUE(connection->Connect("127.0.0.1", peer.Port(), 1));
    ASSERT_TRUE(peer.WaitForClient());
    Frames(2);
    // One good frame, then bytes that are no frame. The hex escape ends at the g, which is not a
    // hex digit, so the stray bytes are 1 and the word; a word starting with a to f would be drawn
    // into the escape.
    peer.Send(ScriptedGameServer::Frame(Bytes({3, 107})) + "\x01garbage");
    ASSERT_TRUE(FramesUntil([&] { return listener.lost > 0; }));
    EXPECT_TRUE(HasLine("error: net client: broken stream from 127.0.0.1:"));
}

}  // namespace
