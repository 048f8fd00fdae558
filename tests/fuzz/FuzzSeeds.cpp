// Writes the starting corpora of the network fuzz targets from readable
// fields: the messages the stand-in server sends (the key board, the
// heartbeat answer, a player's information and a few more rows), as single
// payloads for dispatch_fuzz and as framed wire streams for frames_fuzz.
// Usage: fuzz_seeds OUTPUT_DIR  (makes OUTPUT_DIR/<target>/<seed>).

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "support/ScriptedGameServer.h"

namespace {

using C = CPacketCodec;
using Server = testing_support::ScriptedGameServer;

struct TSeed {
    const char* name;
    std::string bytes;
};

std::string Head(std::uint8_t module, std::uint8_t command) { return C::EncodeByte(module) + C::EncodeByte(command); }
std::string Text(std::string_view s) { return C::EncodeByte(static_cast<std::uint8_t>(s.size())) + std::string(s); }

// Module 2 command 9, every field filled once.
std::string PlayerInfo() {
    std::string m = Head(2, 9);
    m += C::EncodeUInt16(1234) + Text("Hero") + Text("acct-7") + C::EncodeInt32(99001);
    m += C::EncodeByte(3) + C::EncodeUInt32(5000) + C::EncodeUInt32(70);
    for (int s = 1; s <= 5; ++s) m += C::EncodeUInt16(static_cast<std::uint32_t>(10 * s));
    m += C::EncodeInt32(3) + C::EncodeByte(1) + C::EncodeByte(2) + C::EncodeUInt16(17) + C::EncodeInt32(-4);
    m += C::EncodeUInt16(40) + C::EncodeInt32(6) + C::EncodeUInt16(50) + C::EncodeUInt32(777);
    m += C::EncodeUInt16(1) + C::EncodeUInt16(2) + C::EncodeUInt16(3);
    m += C::EncodeByte(1) + C::EncodeByte(3);
    for (int b = 1; b <= 5; ++b) m += C::EncodeByte(static_cast<std::uint8_t>(b));
    m += C::EncodeByte(6) + C::EncodeUInt16(2005) + C::EncodeByte(8);
    m += C::EncodeByte(2) + C::EncodeInt32(5) + C::EncodeInt32(8);  // listed ids
    m += C::EncodeByte(3) + C::EncodeByte(1) + C::EncodeByte(2) + C::EncodeByte(3);  // positions
    m += C::EncodeByte(9) + C::EncodeInt32(12) + C::EncodeByte(0) + C::EncodeByte(4);
    m += C::EncodeUInt16(1) + C::EncodeUInt16(4) + C::EncodeByte(2);  // level limits
    return m;
}

std::vector<TSeed> Messages() {
    Server::TKeyBoard board;
    board.serverText = "welcome";
    return {
        {"key_board", Server::KeyBoardMessage(board)},
        {"heartbeat", Head(CNetProtocol::kModuleHeartbeat, CNetProtocol::kCommandHeartbeat)},
        {"player_info", PlayerInfo()},
        {"rename", Head(2, 37) + C::EncodeInt32(3) + "Ann"},
        {"amounts", Head(3, 29) + C::EncodeBool(false) + C::EncodeByte(1) + C::EncodeUInt32(500)},
        {"numbered_update", Head(3, 86) + C::EncodeByte(3) + C::EncodeUInt16(0) + C::EncodeUInt32(77) +
                                C::EncodeBool(false)},
        {"level_up", Head(3, 96) + C::EncodeByte(5) + C::EncodeUInt32(10)},
        {"level_limits", Head(3, 112) + C::EncodeUInt16(1) + C::EncodeUInt16(9) + C::EncodeByte(40)},
        {"notice", Head(4, 2) + C::EncodeByte(7)},
        {"server_text", Head(5, 6) + std::string(3, '\0') + C::EncodeByte(0) + C::EncodeInt32(100999)},
        {"table_reload", Head(30, 1) + C::EncodeByte(4) + C::EncodeByte(1) + "x"},
        {"disabled_features", Head(32, 1) + C::EncodeInt32(1) + C::EncodeUInt16(5)},
        {"switches", Head(46, 1) + std::string(2, '\0')},
    };
}

// A frames_fuzz input: the key byte, the chunk-size byte, the wire bytes
// (masked as the server masks them under that key).
std::string WireInput(std::uint8_t keyByte, std::uint8_t chunkByte, std::string stream) {
    if (keyByte != 0)
        for (char& c : stream) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ CNetProtocol::Current().ReceiveMaskOf(keyByte));
    return std::string{static_cast<char>(keyByte), static_cast<char>(chunkByte)} + stream;
}

std::vector<TSeed> Streams(const std::vector<TSeed>& messages) {
    std::string all;
    for (const TSeed& m : messages) all += Server::Frame(m.bytes);
    const std::string heartbeat = Server::Frame(messages[1].bytes);
    const std::string playerInfo = Server::Frame(PlayerInfo());
    return {
        {"every_message_whole", WireInput(0, 255, all)},
        {"every_message_bytewise", WireInput(0, 0, all)},
        {"masked_heartbeats", WireInput(0x42, 6, heartbeat + heartbeat + heartbeat)},
        {"zero_length_then_frame", WireInput(0, 3, Server::Frame({}) + Server::Frame({}) + playerInfo)},
        {"partial_tail", WireInput(0x17, 31, playerInfo + playerInfo.substr(0, 9))},
        {"wrong_mark", WireInput(0, 255, heartbeat + "XY" + heartbeat.substr(2) + heartbeat)},
    };
}

void WriteAll(const std::filesystem::path& dir, const std::vector<TSeed>& seeds) {
    std::filesystem::create_directories(dir);
    for (const TSeed& seed : seeds) {
        std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
        out.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir / seed.name).string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out(argv[1]);
        const std::vector<TSeed> messages = Messages();
        WriteAll(out / "dispatch_fuzz", messages);
        WriteAll(out / "frames_fuzz", Streams(messages));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
