#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/CScreenLogger.h"
#include "net/CNetBoard.h"
#include "net/CNetClient.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "support/AllocationCounter.h"
#include "support/HostilePeer.h"
#include "support/LoopbackPeer.h"
#include "support/RefusingPort.h"
#include "support/ScriptedGameServer.h"
#include "engine/objects/Clock.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace {

using testing_support::HostilePeer;
using testing_support::LoopbackPeer;
using testing_support::ScriptedGameServer;

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

std::vector<std::string> Payloads(const CPayloadQueue& queue) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < queue.size(); ++i) out.emplace_back(queue[i]);
    return out;
}

// Pumps until `count` payloads are queued or the deadline passes.
bool PumpUntilQueued(CNetClient& client, std::size_t count) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        client.Poll();
        if (client.QueuedMessageCount() >= count) return true;
    }
    return false;
}

TEST(NetClientFrames, CutsFramesAsTheyComplete) {
    CNetClient client(false);
    client.AcceptReceived(Bytes({0x36, 0x35, 0x03, 0x00, 0x05}));
    EXPECT_EQ(client.QueuedMessageCount(), 0u);
    client.AcceptReceived(Bytes({0x02, 0x07}));
    ASSERT_EQ(client.QueuedMessageCount(), 1u);
    EXPECT_EQ(*client.DequeueMessage(), Bytes({5, 2, 7}));
    EXPECT_FALSE(client.DequeueMessage().has_value());
}

// Error lines reach the console whether or not its switch is on.
class ConsoleLines {
public:
    ConsoleLines() {
        CScreenLogger::SetConsoleSink([this](ELogLevel level, std::string_view text) {
            if (level == ELogLevel::Error) errors.emplace_back(text);
        });
    }
    ~ConsoleLines() { CScreenLogger::SetConsoleSink(nullptr); }
    std::vector<std::string> errors;
};

std::vector<std::string> DequeueAll(CNetClient& client) {
    std::vector<std::string> out;
    while (auto m = client.DequeueMessage()) out.push_back(*m);
    return out;
}

TEST(NetClientFrames, CutsEveryCompleteFrameAndBreaksOffAtAWrongMark) {
    const std::string a = ScriptedGameServer::Frame(Bytes({4, 2, 1}));
    const std::string b = ScriptedGameServer::Frame(Bytes({5, 2, 7}));
    const std::string empty = ScriptedGameServer::Frame("");
    std::string zeros;
    for (int i = 0; i < 700; ++i) zeros += empty;
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::string> payloads;
        bool broken;
    } cases[] = {
        {"a wrong mark ends the stream", {Bytes({0x36, 0x36, 0x01, 0x00}) + a}, {}, true},
        {"one stray byte between frames", {a + Bytes({0x00}) + b + b}, {Bytes({4, 2, 1})}, true},
        {"zero-length frames are skipped at once", {zeros + b}, {Bytes({5, 2, 7})}, false},
        {"frames in one piece are all cut", {a + b + empty + a}, {Bytes({4, 2, 1}), Bytes({5, 2, 7}), Bytes({4, 2, 1})},
         false},
        {"a wrong mark after a part frame", {a + b.substr(0, 5), b.substr(5) + "xyzw" + a}, {Bytes({4, 2, 1}),
         Bytes({5, 2, 7})}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleLines console;
        CNetClient client(false);
        for (const std::string& piece : c.pieces) client.AcceptReceived(piece);
        EXPECT_EQ(DequeueAll(client), c.payloads);
        ASSERT_EQ(console.errors.size(), c.broken ? 1u : 0u);
        if (c.broken) {
            EXPECT_NE(console.errors[0].find("broken stream"), std::string::npos) << console.errors[0];
        }
        // After a break nothing of the old stream is cut again.
        client.AcceptReceived(a);
        EXPECT_EQ(client.QueuedMessageCount(), c.broken ? 0u : 1u);
    }
}

TEST(NetClientFrames, TheBacklogNeverHoldsMoreThanAboutTwoFrames) {
    CNetClient client(false);
    std::string payload(10000, '\x22');
    std::string frames;
    for (int i = 0; i < 200; ++i) frames += ScriptedGameServer::Frame(payload);
    client.AcceptReceived(frames);  // 2 MB at once
    EXPECT_EQ(client.QueuedMessageCount(), 200u);
    EXPECT_LE(client.ReceiveBufferSize(), CNetClient::kMaxFrameBytes);

    // The longest frame, trickled in small pieces.
    CNetClient slow(false);
    const std::string longest = ScriptedGameServer::Frame(std::string(0xFFFF, '\x33'));
    for (std::size_t at = 0; at < longest.size(); at += 1000) slow.AcceptReceived(longest.substr(at, 1000));
    ASSERT_EQ(slow.QueuedMessageCount(), 1u);
    EXPECT_EQ(slow.DequeueMessage()->size(), 0xFFFFu);
    EXPECT_LE(slow.ReceiveStorageBytes(), 4 * CNetClient::kMaxFrameBytes);
}

TEST(NetClientFrames, DeliversA10000BytePayloadWhole) {
    CNetClient client(false);
    std::string payload(10000, '\x11');
    payload[0] = 9;
    payload[9999] = 42;
    client.AcceptReceived(ScriptedGameServer::Frame(payload));
    ASSERT_EQ(client.QueuedMessageCount(), 1u);
    EXPECT_EQ(*client.DequeueMessage(), payload);
    EXPECT_GE(client.ReceiveBufferSize(), 10004u);
}

TEST(NetClientFrames, RefusesAPayloadTheLengthFieldCannotHold) {
    CNetClient client(false);
    client.EnqueueSend(std::string(65536, 'x'), false);
    EXPECT_EQ(client.PendingSendBytes(), 0u);
    client.EnqueueSend(std::string(65535, 'x'), false);
    EXPECT_EQ(client.PendingSendBytes(), 65535u + CNetProtocol::Current().OutgoingHeaderLength());
}

// A key board and the frames after it under its key, in one read: the
// frames behind the board are cut only once the board has been handled.
TEST(NetClientFrames, FramesBehindAKeyBoardAreUnmaskedWithTheKeyItCarries) {
    CNetClient client(false);
    const std::int32_t key = CNetBoard::KeyFor(0x42);
    const std::uint8_t mask = client.protocol().ReceiveMaskOf(key);
    ASSERT_NE(mask, 0);
    auto frame = [](const std::string& payload) {
        return Bytes({0x36, 0x35}) + CPacketCodec::EncodeUInt16(static_cast<std::uint16_t>(payload.size())) + payload;
    };
    std::string masked = frame(Bytes({3, 29, 1})) + frame(Bytes({3, 30, 2}));
    for (char& c : masked) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    client.AcceptReceived(frame(Bytes({2, 52, 0})) + masked);

    ASSERT_EQ(client.QueuedMessageCount(), 1u);
    EXPECT_EQ(*client.DequeueMessage(), Bytes({2, 52, 0}));
    client.SetKey(key);  // what handling the board does
    EXPECT_EQ(DequeueAll(client), (std::vector<std::string>{Bytes({3, 29, 1}), Bytes({3, 30, 2})}));
}

// A dispatch pass's take: the batch ends at a key board, the frames behind
// it wait until the board is given back as handled, and what a pass leaves
// goes back ahead of what arrived meanwhile.
TEST(NetClientFrames, ATakenBatchEndsAtAKeyBoardAndGivesItsRestBackFirst) {
    CNetClient client(false);
    const std::int32_t key = CNetBoard::KeyFor(0x42);
    const std::uint8_t mask = client.protocol().ReceiveMaskOf(key);
    auto frame = [](const std::string& payload) {
        return Bytes({0x36, 0x35}) + CPacketCodec::EncodeUInt16(static_cast<std::uint16_t>(payload.size())) + payload;
    };
    std::string masked = frame(Bytes({3, 29, 1})) + frame(Bytes({3, 30, 2}));
    for (char& c : masked) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    client.AcceptReceived(frame(Bytes({3, 28, 0})) + frame(Bytes({2, 52, 0})) + masked);

    CPayloadQueue batch;
    client.TakeMessages(batch);
    EXPECT_EQ(Payloads(batch), (std::vector<std::string>{Bytes({3, 28, 0}), Bytes({2, 52, 0})}));
    // Only the first was handled: the board goes back and still holds the cut.
    client.ReturnMessages(batch, 1);
    EXPECT_TRUE(batch.empty());
    client.TakeMessages(batch);
    EXPECT_EQ(Payloads(batch), std::vector<std::string>{Bytes({2, 52, 0})});
    client.SetKey(key);  // what handling the board does
    client.ReturnMessages(batch, 1);
    client.TakeMessages(batch);
    EXPECT_EQ(Payloads(batch), (std::vector<std::string>{Bytes({3, 29, 1}), Bytes({3, 30, 2})}));

    // Frames that arrive while a batch is out queue behind its rest.
    std::string later = frame(Bytes({3, 31, 3}));
    for (char& c : later) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    client.AcceptReceived(later);
    client.ReturnMessages(batch, 1);
    EXPECT_EQ(DequeueAll(client), (std::vector<std::string>{Bytes({3, 30, 2}), Bytes({3, 31, 3})}));
}

TEST(NetClientSocket, SendsClearAndMaskedFramesAndUnmasksReplies) {
    ScriptedGameServer server;
    CNetClient client(false);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    ASSERT_TRUE(client.IsConnected());
    ASSERT_TRUE(server.WaitForClient());

    const std::int32_t key = CNetBoard::KeyFor(0x42);
    client.SetKey(key);
    const std::uint8_t mask = CNetProtocol::Current().MaskOf(key);
    ASSERT_NE(mask, 0);
    client.EnqueueSend(Bytes({7, 1, 5}), false);
    client.EnqueueSend(Bytes({7, 2, 6}), true);
    client.Pump();
    ASSERT_TRUE(server.WaitForRawBytes(2 * (CNetProtocol::Current().OutgoingHeaderLength() + 3)));

    std::string clear = CNetProtocol::Current().outgoingPrefix + Bytes({3, 0, 7, 1, 5});
    std::string second = CNetProtocol::Current().outgoingPrefix + Bytes({3, 0, 7, 2, 6});
    for (char& c : second) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    EXPECT_EQ(server.RawReceived(), clear + second);

    // Sent frames lend their storage to the next ones: a short frame after a
    // long one carries its own bytes only, masked or clear as asked.
    const std::vector<std::pair<std::string, bool>> sends = {
        {std::string(300, 'L'), false}, {Bytes({7, 1}), true},  {std::string(40, 'm'), true},
        {Bytes({7, 2, 9}), false},      {std::string(500, 'n'), true}, {Bytes({1}), false},
        {Bytes({2, 3}), true},          {std::string(20, 'o'), false}, {Bytes({4, 5, 6, 7}), true}};
    std::string expected = clear + second;
    for (const auto& [payload, scramble] : sends) {
        client.EnqueueSend(payload, scramble);
        client.Pump();
        std::string frame = CNetProtocol::Current().outgoingPrefix;
        CPacketCodec::AppendUInt16(frame, static_cast<std::uint16_t>(payload.size()));
        frame += payload;
        if (scramble)
            for (char& c : frame) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
        expected += frame;
    }
    ASSERT_TRUE(server.WaitForRawBytes(expected.size()));
    EXPECT_EQ(server.RawReceived(), expected);

    // A steady stream of frames, one or two a pump, goes out of kept storage.
    const std::string beat = Bytes({7, 3, 1, 2});
    const long before = testing_support::HeapAllocations();
    for (int i = 0; i < 64; ++i) {
        client.EnqueueSend(beat, true);
        if (i % 3 == 0) client.EnqueueSend(beat, false);
        client.Pump();
    }
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    ASSERT_TRUE(server.WaitForRawBytes(expected.size() + (64 + 22) * (CNetProtocol::Current().OutgoingHeaderLength() + 4)));
}

// The stand-in server's replies to one request go out together, so a client
// pumping once a frame takes them in one pump, request after request (held
// back for the client's acknowledgement, all but the first would come a
// couple of frames later).
TEST(NetClientSocket, TheStandInServersRepliesToOneRequestArriveTogether) {
    const std::vector<std::string> replies = {Bytes({2, 2, 1}), Bytes({2, 9, 4, 5, 6}), Bytes({16, 1, 7}),
                                              Bytes({2, 22})};
    ScriptedGameServer server;
    server.SetResponder([&](std::string_view) { return replies; });
    CNetClient client(false);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    ASSERT_TRUE(client.IsConnected());
    ASSERT_TRUE(server.WaitForClient());
    for (int request = 0; request < 6; ++request) {
        SCOPED_TRACE(request);
        client.EnqueueSend(Bytes({2, 1, request}), false);
        client.Pump();
        ASSERT_TRUE(PumpUntilQueued(client, 1));
        // The rest came in the same read.
        ASSERT_EQ(client.QueuedMessageCount(), replies.size());
        for (const std::string& reply : replies) EXPECT_EQ(*client.DequeueMessage(), reply);
    }
}

TEST(NetClientSocket, FramesQueuedWhileDownGoOutAfterConnectUnderTheNewKey) {
    ScriptedGameServer server;
    CNetClient client(false);
    client.SetKey(CNetBoard::KeyFor(0x10));  // the old connection's key
    client.EnqueueSend(Bytes({9, 9, 1}), true);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();  // resets the key: the frame goes out clear
    ASSERT_TRUE(client.IsConnected());
    client.Pump();
    ASSERT_TRUE(server.WaitForMessages(1));
    EXPECT_EQ(server.Received()[0].payload, Bytes({9, 9, 1}));
    EXPECT_FALSE(server.Received()[0].masked);
}

TEST(NetClientSocket, OpenDropsAPartFrameOfTheLastConnection) {
    ScriptedGameServer server;
    CNetClient client(false);
    client.AcceptReceived(Bytes({0x36, 0x35, 0x10, 0x00, 1, 2}));  // 16 announced, 2 came
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    ASSERT_TRUE(server.WaitForClient());
    server.Send(Bytes({3, 29, 0}));
    ASSERT_TRUE(PumpUntilQueued(client, 1));
    EXPECT_EQ(*client.DequeueMessage(), Bytes({3, 29, 0}));
}

TEST(NetClientSocket, SeesThePeerClose) {
    ScriptedGameServer server;
    CNetClient client(false);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    ASSERT_TRUE(server.WaitForClient());
    ASSERT_TRUE(client.IsConnected());
    server.CloseClient();
    // The peer's close takes a moment to cross the loopback; wait for it
    // without spinning.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.IsConnected() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(client.IsConnected());
}

TEST(NetClientSocket, RefusedConnectLeavesItDisconnected) {
    const testing_support::RefusingPort refusing;
    CNetClient client(false);
    client.SetTarget("127.0.0.1", refusing.Port());
    client.Open();
    EXPECT_FALSE(client.IsConnected());
}

// Pumps until `done` holds or the deadline passes.
template <class Done>
bool PollUntil(CNetClient& client, Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        client.Poll();
        if (done()) return true;
    }
    return false;
}

// Threaded, the connect and the pumping run on the client's own threads:
// the main thread only sends, takes and asks.
TEST(NetClientSocket, AThreadedClientConnectsReceivesAndSendsOnItsOwnThreads) {
    ScriptedGameServer server;
    CNetClient client(true);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    auto waitFor = [](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return client.IsConnected(); }));
    ASSERT_TRUE(server.WaitForClient());
    server.Send(Bytes({3, 29, 1}));
    ASSERT_TRUE(waitFor([&] { return client.QueuedMessageCount() == 1; }));
    EXPECT_EQ(*client.DequeueMessage(), Bytes({3, 29, 1}));
    client.EnqueueSend(Bytes({7, 1}), false);
    ASSERT_TRUE(waitFor([&] { return server.Received().size() == 1; }));
    EXPECT_EQ(server.Received()[0].payload, Bytes({7, 1}));
    server.CloseClient();
    EXPECT_TRUE(waitFor([&] { return !client.IsConnected(); }));
}

TEST(NetClientSocket, AConnectNobodyAnswersDoesNotBlock) {
    HostilePeer peer = HostilePeer::NeverAccepts();
    CNetClient client(false);
    client.SetTarget("127.0.0.1", peer.Port());
    auto start = std::chrono::steady_clock::now();
    client.Open();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.IsConnecting());
    // Half of what a connect that waited for its time-out would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(client.connectTimeout() / 2));
    client.CloseSocket();
    EXPECT_FALSE(client.IsConnecting());
}

TEST(NetClientSocket, GarbageClosesTheConnectionAndHoldsNoBacklog) {
    ConsoleLines console;
    HostilePeer peer = HostilePeer::Floods("not a frame at all, just bytes ");
    CNetClient client(false);
    client.SetTarget("127.0.0.1", peer.Port());
    client.Open();
    ASSERT_TRUE(peer.WaitForClient());
    ASSERT_TRUE(PollUntil(client, [&] { return !client.IsConnected(); }));
    EXPECT_EQ(client.QueuedMessageCount(), 0u);
    ASSERT_EQ(console.errors.size(), 1u);
    EXPECT_NE(console.errors[0].find("broken stream"), std::string::npos);
    EXPECT_LE(client.ReceiveStorageBytes(), 2u * CNetClient::kInitialReceiveBufferSize);
}

TEST(NetClientSocket, AFloodOfFramesIsCutAsItComesWithBoundedStorage) {
    const std::string payload = Bytes({3, 84, 1, 2, 3});
    HostilePeer peer = HostilePeer::Floods(ScriptedGameServer::Frame(payload) + ScriptedGameServer::Frame(""));
    CNetClient client(false);
    client.SetTarget("127.0.0.1", peer.Port());
    client.Open();
    ASSERT_TRUE(peer.WaitForClient());
    std::size_t taken = 0;
    // At least 600 pumps, and on a loaded machine until the first frames came.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int pump = 0; pump < 600 || (taken == 0 && std::chrono::steady_clock::now() < deadline); ++pump) {
        client.Poll();
        while (auto m = client.DequeueMessage()) {
            ASSERT_EQ(*m, payload);
            ++taken;
        }
    }
    EXPECT_TRUE(client.IsConnected());
    EXPECT_GT(taken, 0u);
    EXPECT_LE(client.ReceiveStorageBytes(), 4 * CNetClient::kMaxFrameBytes);
}

// In frames, one readiness check serves the frame's pump and the overlay's
// status text: with nothing come in, nothing is read and nothing is shown
// available; bytes that come in are read in a following frame.
TEST(NetClientSocket, TheFramesReadinessCheckServesItsPumpAndItsStatusText) {
    engine::ManualClock clock;
    engine::World world(clock);
    ScriptedGameServer server;
    CNetClient client(false);
    client.SetTarget("127.0.0.1", server.Port());
    client.Open();
    ASSERT_TRUE(server.WaitForClient());
    auto frame = [&] {
        clock.Advance(1.0 / 60);
        world.Step();
    };
    std::string status;
    frame();
    client.Poll();
    client.StatusTextInto(status);
    EXPECT_EQ(status, "connected: true\navailable: 0\nno delay: false");
    EXPECT_EQ(client.QueuedMessageCount(), 0u);

    const std::string payload = Bytes({3, 29, 0});
    server.Send(payload);
    const std::size_t frameBytes = ScriptedGameServer::Frame(payload).size();
    // Waiting bytes are shown as the frame's check finds them, until the pump reads them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        frame();
        ASSERT_TRUE(client.IsConnected());
        client.StatusTextInto(status);
    } while (status.find("available: 0") != std::string::npos && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(status, "connected: true\navailable: " + std::to_string(frameBytes) + "\nno delay: false");
    client.Poll(true);
    ASSERT_EQ(client.QueuedMessageCount(), 1u);
    EXPECT_EQ(*client.DequeueMessage(), payload);
    frame();
    client.Poll();
    client.StatusTextInto(status);
    EXPECT_EQ(status, "connected: true\navailable: 0\nno delay: false");
}

// The count of text changes goes on in the place its owner keeps it.
TEST(NetClientSocket, TheTextChangesAreCountedWhereTheOwnerKeepsThem) {
    CNetClient client(false);
    client.SetTarget("127.0.0.1", 1);
    const std::uint64_t first = client.textChanges();
    EXPECT_GT(first, 0u);
    std::uint64_t kept = 99;
    client.KeepTextChangesIn(kept);
    EXPECT_EQ(kept, first);
    client.SetTarget("127.0.0.1", 2);
    EXPECT_EQ(kept, first + 1);
    EXPECT_EQ(client.textChanges(), kept);
}

TEST(NetClientSocket, ATrickledFrameArrivesAndACloseMidFrameLeavesNothing) {
    LoopbackPeer peer;
    CNetClient client(false);
    client.SetTarget("127.0.0.1", peer.Port());
    client.Open();
    ASSERT_TRUE(peer.WaitForClient());
    const std::string frame = ScriptedGameServer::Frame(Bytes({3, 29, 0}));
    for (char byte : frame) {
        EXPECT_EQ(client.QueuedMessageCount(), 0u);
        peer.Send(std::string(1, byte));
    }
    ASSERT_TRUE(PumpUntilQueued(client, 1));
    EXPECT_EQ(*client.DequeueMessage(), Bytes({3, 29, 0}));

    peer.Send(frame.substr(0, 5));
    peer.CloseClient();
    ASSERT_TRUE(PollUntil(client, [&] { return !client.IsConnected(); }));
    EXPECT_EQ(client.QueuedMessageCount(), 0u);
}

}  // namespace

// Frames paced as the client runs them take the socket's news from its
// watcher: what comes, a request's answer, the peer's close and the next
// connection's bytes all still reach the frames.
TEST(NetClientSocket, PacedFramesSeeBytesAnswersTheCloseAndTheNextConnection) {
    engine::ManualClock clock;
    engine::World world(clock);
    ScriptedGameServer server;
    server.SetResponder([](std::string_view payload) {
        return std::vector<std::string>{std::string(payload) + "!"};
    });
    CNetClient client(false);
    client.SetTarget("127.0.0.1", server.Port());
    auto frame = [&] {
        std::this_thread::sleep_for(CNetClient::kPacedFrameGap + std::chrono::milliseconds(2));
        clock.Advance(1.0 / 60);
        world.Step();
    };
    // Paced frames until `done` holds, for at most 5 s.
    auto pacedUntil = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            frame();
            client.Poll();
            if (done()) return true;
        }
        return false;
    };
    std::string status;
    for (int connection = 1; connection <= 2; ++connection) {
        SCOPED_TRACE(connection);
        client.Open();
        ASSERT_TRUE(pacedUntil([&] { return server.ClientCount() == connection && client.IsConnected(); }));
        for (int i = 0; i < 3; ++i) {
            frame();
            client.Poll();
            ASSERT_TRUE(client.IsConnected());
        }
        client.StatusTextInto(status);
        EXPECT_EQ(status, "connected: true\navailable: 0\nno delay: false");
        // A quiet paced frame is told idle without asking the socket; a
        // frame run straight after it is not, and asks.
        frame();
        EXPECT_TRUE(client.IdleThisFrame(engine::Time::frameCount()));
        clock.Advance(1.0 / 60);
        world.Step();
        EXPECT_FALSE(client.IdleThisFrame(engine::Time::frameCount()));
        EXPECT_TRUE(client.IsConnected());

        server.Send(Bytes({3, 29, connection}));
        ASSERT_TRUE(pacedUntil([&] { return client.QueuedMessageCount() == 1; }));
        EXPECT_EQ(*client.DequeueMessage(), Bytes({3, 29, connection}));
        client.EnqueueSend(Bytes({7, 1, connection}), false);
        client.Pump();
        ASSERT_TRUE(pacedUntil([&] { return client.QueuedMessageCount() == 1; }));
        EXPECT_EQ(*client.DequeueMessage(), Bytes({7, 1, connection, '!'}));

        server.CloseClient();
        ASSERT_TRUE(pacedUntil([&] { return !client.IsConnected(); }));
    }
}
