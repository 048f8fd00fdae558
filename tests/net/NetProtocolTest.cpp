// The wire protocol's values: the settings file the client and the stand-in
// server share, and a client and server that agree on values of their own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NetFixture.h"
#include "engine/objects/Errors.h"
#include "net/CNetBoard.h"
#include "net/CNetProtocol.h"

namespace {

using testing_support::ScriptedGameServer;

// Builds the string byte by byte, so a zero is kept as data; a string literal passed as a C string
// would end at it.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(NetProtocolSettings, TheContentFileHoldsTheBuiltInValues) {
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    // Comparing against a default-constructed protocol ties the file to the built-in values: a
    // change to one of them needs the same change in the other.
    const CNetProtocol read = CNetProtocol::Load(std::filesystem::path(content) / CNetProtocol::kFileName);
    EXPECT_EQ(read, CNetProtocol{});
    EXPECT_EQ(read.outgoingPrefix, "\x4B\x59");
    EXPECT_EQ(read.gameServerPort, 7000);
}

TEST(NetProtocolSettings, MembersLeftOutKeepTheirValues) {
    const CNetProtocol p = CNetProtocol::Parse(
        R"({"outgoingPrefix": [1, 2, 3], "keyBoard": {"skippedIndex": 7}, "scrambles": {"token": [5, -6]}})");
    EXPECT_EQ(p.outgoingPrefix, Bytes({1, 2, 3}));
    // Three prefix bytes plus a two-byte length make 5, so the header length follows the
    // configured prefix.
    EXPECT_EQ(p.OutgoingHeaderLength(), 5u);
    EXPECT_EQ(p.skippedIndex, 7);
    EXPECT_EQ(p.selectorIndex, CNetProtocol{}.selectorIndex);
    EXPECT_EQ(p.incomingMark, CNetProtocol{}.incomingMark);
    ASSERT_NE(p.Scramble("token"), nullptr);
    EXPECT_EQ(*p.Scramble("token"), (std::vector<std::int64_t>{5, -6}));
    // An unknown scramble name gives a null pointer, not an error, so callers have to check it
    // before dereferencing.
    EXPECT_EQ(p.Scramble("other"), nullptr);
}

TEST(NetProtocolSettings, AnInvalidValueIsRefusedByName) {
    // Several cases sit just past a limit: 256 does not fit a byte, 65536 does not fit 16 bits,
    // and 1.5 is no integer. Others have the wrong shape, such as a mark of one byte, an empty
    // prefix or text in place of an array.
    struct Case {
        const char* json;
        const char* named;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "'the settings'"},
        {R"({"incomingMark": [54]})", "'incomingMark'"},
        {R"({"incomingMark": [54, 256]})", "'incomingMark'"},
        {R"({"outgoingPrefix": []})", "'outgoingPrefix'"},
        {R"({"outgoingPrefix": "KY"})", "'outgoingPrefix'"},
        {R"({"maskConstant": -1})", "'maskConstant'"},
        {R"({"defaultMaskByte": 0})", "'defaultMaskByte'"},  // a zero mask would leave the stream clear
        {R"({"keyBoard": {"valueMask": 65536}})", "'keyBoard.valueMask'"},
        {R"({"keyBoard": {"selectorIndex": 0}})", "'keyBoard.selectorIndex'"},
        {R"({"keyBoard": {"skippedIndex": 163}})", "'keyBoard.skippedIndex'"},
        {R"({"ports": {"gameServer": 0}})", "'ports.gameServer'"},
        {R"({"scrambles": {"token": [1.5]}})", "'scrambles.token'"},
    };
    for (const auto& c : cases) {
        try {
            CNetProtocol::Parse(c.json);
            ADD_FAILURE() << c.json << " was taken";
        } catch (const engine::FormatError& e) {
            // The expected name carries its quotes, so a nested member must appear with its full
            // dotted path.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

// Values of their own on both ends, none of them the built-in ones.
CNetProtocol OwnValues() {
    return CNetProtocol::Parse(R"({"incomingMark": [17, 34], "outgoingPrefix": [1, 2, 3], "maskConstant": 60,
        "defaultMaskByte": 119, "keyBoard": {"valueMask": 4660, "selectorIndex": 50, "skippedIndex": 7}})");
}

class NetProtocolTest : public NetFixture {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
    // connection without checking it for null.
    void SetUp() override { MakeConnection(); }
};

TEST_F(NetProtocolTest, AClientAndServerOnTheirOwnValuesExchangeMaskedFrames) {
    const CNetProtocol own = OwnValues();
    ScriptedGameServer ownServer(0, own);
    // The protocol is set before connecting, so the first bytes from the server are already read
    // with these values.
    connection->GetClient()->SetProtocol(own);
    ASSERT_TRUE(connection->Connect("127.0.0.1", ownServer.Port(), 1));
    ASSERT_TRUE(ownServer.WaitForClient());

    ScriptedGameServer::TKeyBoard board;
    ownServer.SendKeyBoard(board);
    // The key is 0 until the key board has arrived and been decoded, which makes a nonzero key the
    // sign to go on.
    ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
    const std::int32_t key = CNetBoard::KeyFor(own, board.keyByte);
    EXPECT_EQ(connection->GetClient()->GetKey(), key);
    // The same board must yield another key under the built-in values; otherwise a client that
    // ignored its settings would pass too.
    EXPECT_NE(key, CNetBoard::KeyFor(CNetProtocol{}, board.keyByte));

    connection->SendPacketDefault(Bytes({3, 107}));
    ASSERT_TRUE(FramesUntil([&] { return ownServer.RawReceived().size() >= own.OutgoingHeaderLength() + 2; }));
    std::string wire = ownServer.RawReceived();
    // XOR undoes itself, so applying the key's mask once more uncovers the frame, header included.
    for (char& c : wire) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ own.MaskOf(key));
    // Prefix 1 2 3, then the payload length 2 as a little-endian 16-bit value, then the payload 3
    // 107.
    EXPECT_EQ(wire, Bytes({1, 2, 3, 2, 0, 3, 107}));

    // Gives the server's message something visible to do: handling 3 107 empties this list, which
    // proves the frame was unmasked and dispatched.
    Session().AddListedId(5);
    ownServer.Send(Bytes({3, 107}));
    ASSERT_TRUE(FramesUntil([&] { return Session().GetListedIdCount() == 0; }));
    EXPECT_FALSE(HasLine("broken stream"));
}

TEST_F(NetProtocolTest, FramesMarkedForOtherValuesBreakTheStream) {
    connection->GetClient()->SetProtocol(OwnValues());
    ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 1));  // the built-in values
    ASSERT_TRUE(server.WaitForClient());
    server.Send(Bytes({3, 107}));
    ASSERT_TRUE(FramesUntil([&] { return HasLine("broken stream"); }));
    // The expected mark 17, 34 is logged in hexadecimal, hence 11 22.
    EXPECT_TRUE(HasLine("instead of 11 22"));
}

}  // namespace
