#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "net/CNetBoard.h"
#include "net/CNetClient.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "support/ScriptedGameServer.h"

namespace {

using testing_support::ScriptedGameServer;

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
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

TEST(NetClientFrames, AWrongMarkLosesItsHeaderAndParsingGoesOn) {
    CNetClient client(false);
    // 36 36 xx xx is dropped; the next four bytes are read as a header.
    client.AcceptReceived(Bytes({0x36, 0x36, 0x01, 0x00}) + ScriptedGameServer::Frame(Bytes({4, 2, 1})));
    client.AcceptReceived("");
    ASSERT_EQ(client.QueuedMessageCount(), 1u);
    EXPECT_EQ(*client.DequeueMessage(), Bytes({4, 2, 1}));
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
    EXPECT_EQ(client.PendingSendBytes(), 65535u + CNetProtocol::kOutgoingHeaderLength);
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
    const std::uint8_t mask = CNetProtocol::MaskOf(key);
    ASSERT_NE(mask, 0);
    client.EnqueueSend(Bytes({7, 1, 5}), false);
    client.EnqueueSend(Bytes({7, 2, 6}), true);
    client.Pump();
    ASSERT_TRUE(server.WaitForRawBytes(2 * (CNetProtocol::kOutgoingHeaderLength + 3)));

    std::string clear = std::string(CNetProtocol::kOutgoingPrefix) + Bytes({3, 0, 7, 1, 5});
    std::string second = std::string(CNetProtocol::kOutgoingPrefix) + Bytes({3, 0, 7, 2, 6});
    for (char& c : second) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    EXPECT_EQ(server.RawReceived(), clear + second);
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
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.IsConnected() && std::chrono::steady_clock::now() < end) {}
    EXPECT_FALSE(client.IsConnected());
}

TEST(NetClientSocket, RefusedConnectLeavesItDisconnected) {
    std::uint16_t port;
    {
        ScriptedGameServer gone;
        port = gone.Port();
    }
    CNetClient client(false);
    client.SetTarget("127.0.0.1", port);
    client.Open();
    EXPECT_FALSE(client.IsConnected());
}

}  // namespace
