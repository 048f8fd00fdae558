#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/TcpListener.h"
#include "engine/io/TcpSocket.h"
#include "support/HostilePeer.h"
#include "support/LoopbackPeer.h"
#include "support/RefusingPort.h"

namespace engine {
namespace {

using testing_support::LoopbackPeer;
using testing_support::RefusingPort;
using Clock = std::chrono::steady_clock;

// Loopback bytes arrive quickly but not at once; tests poll up to this long.
constexpr auto kDeadline = std::chrono::seconds(5);

// Waits until the socket has `count` bytes ready to read.
bool WaitAvailable(TcpSocket& socket, int count) {
    auto end = Clock::now() + kDeadline;
    while (Clock::now() < end) {
        if (socket.Available() >= count)
            return true;
        socket.Poll(10'000, SelectMode::Read);
    }
    return false;
}

TEST(TcpSocket, ConnectsAndSendsBytesToThePeer) {
    LoopbackPeer peer;
    TcpSocket socket;
    EXPECT_FALSE(socket.Connected());
    EXPECT_EQ(socket.RemoteEndpoint(), "");

    socket.Connect("127.0.0.1", peer.Port());
    EXPECT_TRUE(socket.Connected());
    EXPECT_EQ(socket.RemoteEndpoint(), "127.0.0.1:" + std::to_string(peer.Port()));
    EXPECT_EQ(socket.RemoteAddress(), "127.0.0.1");
    EXPECT_EQ(socket.RemotePort(), peer.Port());

    const std::string frame("\x36\x35\x03\x00\x05\x02\x00", 7);  // a 0 byte is a byte like any other
    EXPECT_EQ(socket.Send(frame), frame.size());
    ASSERT_TRUE(peer.WaitForBytes(frame.size()));
    EXPECT_EQ(peer.Received(), frame);
}

TEST(TcpSocket, ResolvesHostNamesAndConnectsWithATimeOut) {
    LoopbackPeer peer;
    TcpSocket socket;
    socket.Connect("localhost", peer.Port(), 2000);
    EXPECT_TRUE(socket.Connected());
    EXPECT_EQ(socket.RemoteAddress(), "127.0.0.1");
    EXPECT_TRUE(peer.WaitForClient());
}

TEST(TcpSocket, SendsALargeBufferWhole) {
    LoopbackPeer peer;
    TcpSocket socket;
    socket.SetSendBufferSize(4096);
    socket.Connect("127.0.0.1", peer.Port());
    std::string big(1 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    EXPECT_EQ(socket.Send(big), big.size());
    ASSERT_TRUE(peer.WaitForBytes(big.size()));
    EXPECT_EQ(peer.Received(), big);
}

TEST(TcpSocket, PeekLeavesBytesForTheNextReceive) {
    LoopbackPeer peer;
    TcpSocket socket;
    socket.Connect("127.0.0.1", peer.Port());
    EXPECT_FALSE(socket.Poll(0, SelectMode::Read));
    EXPECT_TRUE(socket.Poll(0, SelectMode::Write));
    EXPECT_EQ(socket.Available(), 0);

    peer.Send("hello");
    ASSERT_TRUE(WaitAvailable(socket, 5));
    EXPECT_TRUE(socket.Poll(0, SelectMode::Read));

    char one = 0;
    EXPECT_EQ(socket.Receive(&one, 1, SocketFlags::Peek), 1u);
    EXPECT_EQ(one, 'h');
    EXPECT_EQ(socket.Available(), 5);

    char buffer[16] = {};
    EXPECT_EQ(socket.Receive(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "hel");
    EXPECT_EQ(socket.Available(), 2);
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    EXPECT_FALSE(socket.Poll(0, SelectMode::Read));
}

// The game learns of a closed server by a readable socket whose peek gives
// 0 bytes; the connected flag itself keeps the last operation's outcome.
TEST(TcpSocket, PeerCloseReadsAsZeroBytes) {
    LoopbackPeer peer;
    TcpSocket socket;
    socket.Connect("127.0.0.1", peer.Port());
    peer.CloseClient();
    EXPECT_TRUE(socket.Poll(static_cast<std::int64_t>(5'000'000), SelectMode::Read));
    char one = 0;
    EXPECT_EQ(socket.Receive(&one, 1, SocketFlags::Peek), 0u);
    EXPECT_EQ(socket.Receive(&one, 1), 0u);
    EXPECT_TRUE(socket.Connected());
}

TEST(TcpSocket, SendToAGonePeerFailsWithoutKillingTheProcess) {
    std::optional<LoopbackPeer> peer(std::in_place);
    TcpSocket socket;
    socket.Connect("127.0.0.1", peer->Port());
    ASSERT_TRUE(peer->WaitForClient());
    peer.reset();  // closes the far end outright

    // The first sends may still be taken by the system; once the peer has
    // answered with a reset, a send fails (SIGPIPE would end the test run).
    bool failed = false;
    auto end = Clock::now() + kDeadline;
    while (!failed && Clock::now() < end) {
        try {
            socket.Send("ping");
            socket.Poll(10'000, SelectMode::Error);
        } catch (const SocketError& e) {
            failed = true;
            EXPECT_TRUE(e.ErrorCode() == EPIPE || e.ErrorCode() == ECONNRESET) << e.what();
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(socket.Connected());
}

TEST(TcpSocket, RefusedConnectionIsAnErrorAndLeavesItUnconnected) {
    RefusingPort refusing;
    const struct {
        const char* name;
        int timeoutMs;
    } cases[] = {{"blocking", -1}, {"with a time-out", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpSocket socket;
        try {
            socket.Connect("127.0.0.1", refusing.Port(), c.timeoutMs);
            ADD_FAILURE() << "connect succeeded";
        } catch (const SocketError& e) {
            EXPECT_EQ(e.ErrorCode(), ECONNREFUSED);
            EXPECT_NE(std::string(e.what()).find("Connect to 127.0.0.1:" + std::to_string(refusing.Port())),
                      std::string::npos) << e.what();
            EXPECT_STREQ(e.TypeName(), "SocketError");
        }
        EXPECT_FALSE(socket.Connected());

        // The same socket can try again.
        LoopbackPeer peer;
        socket.Connect("127.0.0.1", peer.Port(), c.timeoutMs);
        EXPECT_TRUE(socket.Connected());
    }
}

// What the game does after a failed connect: shutting the receiving side of
// an unconnected socket fails too.
TEST(TcpSocket, ShutdownOfAnUnconnectedSocketFails) {
    RefusingPort refusing;
    TcpSocket socket;
    EXPECT_THROW(socket.Shutdown(SocketShutdown::Receive), SocketError);
    EXPECT_THROW(socket.Connect("127.0.0.1", refusing.Port()), SocketError);
    EXPECT_THROW(socket.Shutdown(SocketShutdown::Receive), SocketError);
    EXPECT_FALSE(socket.Connected());
}

// A listener that never accepts and has a backlog of 0 takes one connection;
// the kernel drops the SYNs of the next ones, so their connects hang.
TEST(TcpSocket, ConnectGivesUpAtItsTimeOut) {
    TcpListener full(0, 0);
    std::vector<TcpSocket> queued;
    std::optional<SocketError> timedOut;
    for (int attempt = 0; attempt < 8 && !timedOut; ++attempt) {
        TcpSocket socket;
        try {
            socket.Connect("127.0.0.1", full.LocalPort(), 200);
            queued.push_back(std::move(socket));
        } catch (const SocketError& e) {
            timedOut = e;
            EXPECT_FALSE(socket.Connected());
            // A timed-out socket is free to connect elsewhere.
            LoopbackPeer peer;
            socket.Connect("127.0.0.1", peer.Port(), 2000);
            EXPECT_TRUE(socket.Connected());
            EXPECT_TRUE(peer.WaitForClient());
        }
    }
    ASSERT_TRUE(timedOut.has_value()) << "every connect was taken";
    EXPECT_EQ(timedOut->ErrorCode(), ETIMEDOUT);
}

TEST(TcpSocket, OptionsReadBackWhatWasSet) {
    TcpSocket socket;
    socket.SetLinger(false, 0);
    EXPECT_FALSE(socket.Linger().enabled);
    socket.SetLinger(true, 5);
    EXPECT_TRUE(socket.Linger().enabled);
    EXPECT_EQ(socket.Linger().seconds, 5);

    // The system may round buffer sizes up (Linux doubles them).
    socket.SetReceiveBufferSize(8192);
    EXPECT_GE(socket.ReceiveBufferSize(), 8192);
    socket.SetSendBufferSize(65536);
    EXPECT_GE(socket.SendBufferSize(), 65536);

    EXPECT_FALSE(socket.NoDelay());
    socket.SetNoDelay(true);
    EXPECT_TRUE(socket.NoDelay());
    EXPECT_THROW(socket.SetReceiveBufferSize(0), ArgumentError);
}

TEST(TcpSocket, ClosedSocketRefusesEveryOperation) {
    LoopbackPeer peer;
    TcpSocket socket;
    socket.Connect("127.0.0.1", peer.Port());
    socket.Close();
    socket.Close();
    EXPECT_FALSE(socket.Connected());
    EXPECT_FALSE(socket.IsOpen());
    char one = 0;
    EXPECT_THROW(socket.Poll(0, SelectMode::Read), SocketError);
    EXPECT_THROW(socket.Available(), SocketError);
    EXPECT_THROW(socket.Receive(&one, 1), SocketError);
    EXPECT_THROW(socket.Send("x"), SocketError);
    EXPECT_THROW(socket.Connect("127.0.0.1", peer.Port()), SocketError);
    EXPECT_THROW(socket.SetNoDelay(true), SocketError);
}

TEST(TcpSocket, ConnectArgumentsAreChecked) {
    LoopbackPeer peer;
    TcpSocket socket;
    EXPECT_THROW(socket.Connect("", peer.Port()), ArgumentError);
    socket.Connect("127.0.0.1", peer.Port());
    EXPECT_THROW(socket.Connect("127.0.0.1", peer.Port()), InvalidOperationError);
    EXPECT_TRUE(socket.Connected());
}

TEST(TcpListener, AcceptAnswersEmptyWhenNoClientCame) {
    TcpListener listener;
    EXPECT_NE(listener.LocalPort(), 0);
    EXPECT_FALSE(listener.Accept(0).has_value());

    TcpSocket client;
    client.Connect("127.0.0.1", listener.LocalPort());
    std::optional<TcpSocket> accepted = listener.Accept(5000);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_TRUE(accepted->Connected());
    EXPECT_EQ(accepted->RemoteAddress(), "127.0.0.1");
    client.Send("abc");
    char buffer[3] = {};
    ASSERT_TRUE(WaitAvailable(*accepted, 3));
    EXPECT_EQ(accepted->Receive(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST(TcpSocket, BeginConnectNeverWaitsAndPollConnectFollowsItUp) {
    // Answered: connected by the first look or soon after.
    LoopbackPeer peer;
    TcpSocket answered;
    answered.BeginConnect("127.0.0.1", peer.Port());
    auto end = Clock::now() + kDeadline;
    while (!answered.PollConnect(10) && Clock::now() < end) {
    }
    EXPECT_TRUE(answered.Connected());
    EXPECT_FALSE(answered.Connecting());
    EXPECT_EQ(answered.Send("ok"), 2u);  // blocking again once connected
    ASSERT_TRUE(peer.WaitForBytes(2));

    // Unanswered: still under way after the look, and no time went by (a
    // connect that waited would wait out the system's retries, a minute or
    // more; a loaded machine delays the look by far less than the bound).
    auto silent = testing_support::HostilePeer::NeverAccepts();
    TcpSocket waiting;
    auto start = Clock::now();
    waiting.BeginConnect("127.0.0.1", silent.Port());
    EXPECT_FALSE(waiting.PollConnect(0));
    EXPECT_TRUE(waiting.Connecting());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    waiting.Close();
    EXPECT_FALSE(waiting.Connecting());

    // Refused: the follow-up reports it.
    const RefusingPort gone;
    TcpSocket refused;
    bool failed = false;
    try {
        refused.BeginConnect("127.0.0.1", gone.Port());
        end = Clock::now() + kDeadline;
        while (!refused.PollConnect(10) && Clock::now() < end) {
        }
    } catch (const SocketError& e) {
        failed = e.ErrorCode() == ECONNREFUSED;
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(refused.Connected());
}

TEST(TcpListener, ThePortOfAClosedServerCanBeTakenAgainAtOnce) {
    std::uint16_t port;
    {
        TcpListener first;
        port = first.LocalPort();
        TcpSocket client;
        client.Connect("127.0.0.1", port);
        std::optional<TcpSocket> accepted = first.Accept(5000);
        ASSERT_TRUE(accepted);
        accepted->Close();  // the server side closes first and keeps TIME_WAIT
        char byte;
        EXPECT_EQ(client.Receive(&byte, 1), 0u);
    }
    EXPECT_NO_THROW(TcpListener again(port));
    // A port another listener holds stays refused.
    TcpListener holder;
    EXPECT_THROW(TcpListener(holder.LocalPort()), SocketError);
}

}  // namespace
}  // namespace engine
