#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../core/CoreFixture.h"
#include "net/CEventChannel.h"
#include "net/CPacketCodec.h"
#include "support/LoopbackPeer.h"
#include "support/RefusingPort.h"

namespace {

using testing_support::LoopbackPeer;

// A frame as the far end writes it: two header bytes, the length, the payload.
std::string EventFrame(std::string_view header, std::string_view payload) {
    return std::string(header) + CPacketCodec::EncodeInt32(static_cast<std::int32_t>(payload.size())) +
           std::string(payload);
}

std::string Header(std::string_view header, std::int32_t length) {
    return std::string(header) + CPacketCodec::EncodeInt32(length);
}

class EventChannel : public CoreFixture {
protected:
    // Ticks 0.2 s apart, past the channel's interval, until `done` holds
    // or the deadline passes; loopback bytes take a moment to arrive.
    bool TicksUntil(CEventChannel& channel, const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            Frame(0.2);
            channel.Tick();
            if (done()) return true;
        }
        return false;
    }

    std::unique_ptr<CEventChannel> Open(LoopbackPeer& peer) {
        auto channel = std::make_unique<CEventChannel>(
            "127.0.0.1", peer.Port(), [this](const std::string& frame) { delivered.push_back(frame); });
        EXPECT_TRUE(peer.WaitForClient());
        EXPECT_TRUE(channel->IsConnected());
        return channel;
    }

    void KeepLines() {
        auto* logger = engine::GameObject::Create("Log")->AddComponent<CScreenLogger>();
        AppGlobals::RegisterLogger(logger);
    }

    std::vector<std::string> delivered;
};

TEST_F(EventChannel, DeliversTwoFramesOfOneReceiveInOrder) {
    LoopbackPeer peer;
    auto channel = Open(peer);
    peer.Send(EventFrame("E1", "first") + EventFrame("E2", std::string("\0\xff", 2)));
    ASSERT_TRUE(TicksUntil(*channel, [&] { return !delivered.empty(); }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"E1first", std::string("E2\0\xff", 4)}));
    EXPECT_TRUE(channel->receiveBuffer().empty());
}

TEST_F(EventChannel, DeliversAFrameCutInPiecesOnceWhole) {
    LoopbackPeer peer;
    auto channel = Open(peer);
    const std::string frame = EventFrame("EV", "payload of the event");
    // Cut inside the length field and inside the payload.
    const std::vector<std::string> pieces = {frame.substr(0, 3), frame.substr(3, 6), frame.substr(9)};
    std::size_t sent = 0;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        peer.Send(pieces[i]);
        sent += pieces[i].size();
        ASSERT_TRUE(TicksUntil(*channel, [&] { return channel->receiveBuffer().size() == sent; }));
        EXPECT_TRUE(delivered.empty());
    }
    peer.Send(pieces.back());
    ASSERT_TRUE(TicksUntil(*channel, [&] { return !delivered.empty(); }));
    Frames(3, 0.2);
    channel->Tick();
    EXPECT_EQ(delivered, (std::vector<std::string>{"EVpayload of the event"}));
    EXPECT_TRUE(channel->receiveBuffer().empty());
}

TEST_F(EventChannel, ReceivesNothingBeforeTheTickIntervalHasPassed) {
    LoopbackPeer peer;
    auto channel = Open(peer);
    peer.Send(EventFrame("EV", "x"));
    Frame(0.1);
    channel->Tick();
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(TicksUntil(*channel, [&] { return !delivered.empty(); }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"EVx"}));
}

TEST_F(EventChannel, WritesOneQueuedFramePerTick) {
    LoopbackPeer peer;
    auto channel = Open(peer);
    channel->Send("S", "1", "hello");
    channel->Send("S", "2", "");
    const std::string first = EventFrame("S1", "hello");
    const std::string second = EventFrame("S2", "");
    EXPECT_EQ(channel->OutgoingCount(), 2u);

    Frame(0.2);
    channel->Tick();
    ASSERT_TRUE(peer.WaitForBytes(first.size()));
    EXPECT_EQ(channel->OutgoingCount(), 1u);
    Frame(0.2);
    channel->Tick();
    ASSERT_TRUE(peer.WaitForBytes(first.size() + second.size()));
    EXPECT_EQ(peer.Received(), first + second);
}

TEST_F(EventChannel, SendWhileNotConnectedDropsTheText) {
    const testing_support::RefusingPort dead;
    KeepLines();
    CEventChannel channel("127.0.0.1", dead.Port(), nullptr);
    EXPECT_FALSE(channel.IsConnected());
    EXPECT_EQ(Lines().size(), 1u);  // the refused connect, as an information line
    channel.Send("S", "1", "lost");
    EXPECT_EQ(channel.OutgoingCount(), 0u);
    Frame(0.2);
    channel.Tick();  // nothing to do, and nothing fails
    EXPECT_EQ(channel.OutgoingCount(), 0u);
}

TEST_F(EventChannel, ConnectsOnlyToAHostAndAPortThatCanBeReached) {
    LoopbackPeer peer;
    struct Case {
        const char* host;
        std::int32_t port;
    };
    const Case cases[] = {
        {"", peer.Port()},
        {"127.0.0.1", 0},
        // Must not wrap to a 16-bit port somebody else may listen on.
        {"127.0.0.1", static_cast<std::int32_t>(peer.Port()) + 65536},
        {"127.0.0.1", -1},
    };
    for (const Case& c : cases) {
        CEventChannel channel(c.host, c.port, nullptr);
        EXPECT_FALSE(channel.IsConnected()) << "host '" << c.host << "' port " << c.port;
    }
    EXPECT_FALSE(peer.WaitForClient(std::chrono::milliseconds(50)));
}

TEST_F(EventChannel, SeesThePeerCloseAndItsOwnClose) {
    {
        LoopbackPeer peer;
        auto channel = Open(peer);
        peer.CloseClient();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (channel->IsConnected() && std::chrono::steady_clock::now() < end) {
        }
        EXPECT_FALSE(channel->IsConnected());
    }
    {
        LoopbackPeer peer;
        auto channel = Open(peer);
        channel->Close();
        EXPECT_FALSE(channel->IsConnected());
        EXPECT_TRUE(peer.WaitForClientClose());
    }
}

// A negative length cannot start a frame; read as the count it claims it
// would make the cutting go round for ever or cut before the header ends.
TEST_F(EventChannel, RejectsANegativeFrameLengthAndGoesOnWithTheNextFrames) {
    const std::int32_t lengths[] = {-1, -5, -6, -7, std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t length : lengths) {
        SCOPED_TRACE(length);
        delivered.clear();
        KeepLines();
        LoopbackPeer peer;
        auto channel = Open(peer);
        // A good frame, then the bad header with bytes behind it, in one write.
        peer.Send(EventFrame("OK", "before") + Header("EV", length) + EventFrame("XX", "after the bad header"));
        ASSERT_TRUE(TicksUntil(*channel, [&] { return HasLine("negative frame length"); }));
        EXPECT_EQ(delivered, (std::vector<std::string>{"OKbefore"}));
        EXPECT_TRUE(channel->receiveBuffer().empty());
        EXPECT_TRUE(channel->IsConnected());

        peer.Send(EventFrame("OK", "later"));
        ASSERT_TRUE(TicksUntil(*channel, [&] { return delivered.size() == 2; }));
        EXPECT_EQ(delivered.back(), "OKlater");
    }
}

TEST_F(EventChannel, WaitsForTheBytesOfTheLargestLength) {
    LoopbackPeer peer;
    auto channel = Open(peer);
    const std::string bytes = Header("EV", std::numeric_limits<std::int32_t>::max()) + "abc";
    peer.Send(bytes);
    ASSERT_TRUE(TicksUntil(*channel, [&] { return channel->receiveBuffer().size() == bytes.size(); }));
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(channel->receiveBuffer(), bytes);
}

TEST_F(EventChannel, AFailingCallbackIsNotHandedTheSameFrameAgain) {
    LoopbackPeer peer;
    CEventChannel channel("127.0.0.1", peer.Port(), [this](const std::string& frame) {
        delivered.push_back(frame);
        if (frame == "EVbad") throw std::runtime_error("handler failed");
    });
    ASSERT_TRUE(peer.WaitForClient());
    peer.Send(EventFrame("EV", "bad") + EventFrame("EV", "one"));
    ASSERT_TRUE(TicksUntil(channel, [&] { return !delivered.empty(); }));
    peer.Send(EventFrame("EV", "two"));
    ASSERT_TRUE(TicksUntil(channel, [&] { return delivered.size() >= 3; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"EVbad", "EVone", "EVtwo"}));
}

}  // namespace
