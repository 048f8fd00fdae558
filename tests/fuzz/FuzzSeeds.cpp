// Writes the starting corpora of the fuzz targets: the messages the
// stand-in server sends (the key board, the heartbeat answer, a player's
// information and a few more rows), as single payloads for dispatch_fuzz and
// as framed wire streams for frames_fuzz; those, the hub's and the battle's
// messages, every message of the stand-in's reply files and what its own
// answerers send for hub_dispatch_fuzz; the sample bundles of content/
// packed for bundle_fuzz; and for the targets of texts and files, the
// sample files of content/ (each behind the selector byte its target reads)
// and files written by the code that writes them; and for minigames_fuzz a
// play of each mini-game and rounds played to their ends and restarted.
// Usage: fuzz_seeds OUTPUT_DIR  (makes OUTPUT_DIR/<target>/<seed>).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <iterator>
#include <utility>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "FuzzSession.h"
#include "MiniGameSteps.h"
#include "data/CTableLoader.h"
#include "data/CTableSource.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CFileCredentialStore.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "support/BindingCodeAnswer.h"
#include "support/ChatEcho.h"
#include "support/EntryKeyAnswer.h"
#include "support/FixtureLines.h"
#include "support/GroupStartAnswer.h"
#include "support/LoginServerScript.h"
#include "support/Module12PlacementAnswer.h"
#include "support/Module19GroupAnswer.h"
#include "support/Module19RunAnswer.h"
#include "support/Module21Answer.h"
#include "support/Module37Answer.h"
#include "support/ReplyTable.h"
#include "support/ScriptedGameServer.h"
#include "support/ShopCodeAnswer.h"
#include "support/TestBattleMessages.h"
#include "support/TestEventMessages.h"
#include "support/TestPlayerMessages.h"

namespace {

using C = CPacketCodec;
using Server = testing_support::ScriptedGameServer;

struct TSeed {
    std::string name;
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

namespace fs = std::filesystem;
namespace ts = testing_support;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Selector(std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); }

// The hub's and the battle's messages beside the first scene's.
std::vector<TSeed> HubMessages(std::vector<TSeed> seeds) {
    const auto add = [&](std::string name, std::string bytes) { seeds.push_back({std::move(name), std::move(bytes)}); };
    const ts::TTestPlayer player;
    add("hub_player_info", ts::PlayerInfoMessage(player));
    add("hub_slot_list", ts::FullSlotListMessage(player.bag, true));
    add("hub_mark_lists", ts::MarkListsMessage(player.markLists));
    add("hub_guide_flags", ts::GuideFlagsMessage(3));
    add("hub_group_list", ts::GroupListMessage(player.groups));
    add("hub_group_moved", ts::GroupMovedMessage(player.groups.front(), 400));
    add("hub_group_joined", ts::JoinedGroupMessage(player.groups.front(), 1, 2));
    add("hub_groups_confirmed", ts::GroupsConfirmedMessage({501, 502}));
    add("hub_group_removed", ts::GroupRemovedMessage(501));
    const ts::TTestProgressEntry entry{.itemId = 1001, .bestChapter = 2, .nodeId = 7, .chapter = 1, .score = 3};
    add("hub_progress_entries", ts::ProgressEntryListMessage({entry}));
    add("hub_progress_node", ts::ProgressNodeMessage(1001, 8));
    add("hub_progress_chapter", ts::ProgressChapterMessage(1001, 2));
    add("hub_progress_added", ts::ProgressEntryAddedMessage(entry));
    add("hub_unlock_list", ts::UnlockListMessage({1, 2, 3}));
    add("hub_module31_report", ts::Module31ReportMessage(5));
    const ts::TUnitSpec left{.slot = 1, .name = "Left", .hp = 100};
    add("battle_start", ts::Start({left}, {ts::kRight}));
    add("battle_round", ts::RoundHeader(1, {ts::kRight}));
    add("battle_actions", ts::Actions({{1, 6, -30, 50}, {1, 6, -50, 0}}));
    add("battle_result", ts::Result(1, {{1, 100}, {6, 0}}));
    add("battle_recorded", ts::kRecorded);
    add("battle_duel", ts::BattleFromText(ReadFile(fuzz_support::ContentDir() / "devserver" / "battles" / "duel.txt")));
    // Saved from the hostile server's runs: a 3/69 update taking a count to
    // the lowest int32.
    add("saved_module3_cmd69_lowest_count", std::string("\x03\x45\x02\x00\x00\x07\x12\x27\x02\x00\x00\x00\x00"
                                                        "\x07\x12\x27\x00\x00\x00\x80\x00", 21));
    return seeds;
}

// Every message a send line of the stand-in's reply files holds
// (content/devserver/replies), named after its file and line.
std::vector<TSeed> ReplyFileMessages() {
    std::vector<TSeed> seeds;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fuzz_support::ContentDir() / "devserver" / "replies"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    constexpr std::string_view kSend = "send ";
    for (const fs::path& file : files)
        ts::ForEachFixtureLine(ReadFile(file), [&](std::string_view line, int number) {
            if (!line.starts_with(kSend)) return;
            seeds.push_back({fmt::format("reply_{}_{}", file.stem().string(), number),
                             ts::ReplyTable::MessageFromFields(line.substr(kSend.size()))});
        });
    return seeds;
}

// What the stand-in server's own answerers send (tools/devserver), each to a
// request it takes.
std::vector<TSeed> StandInAnswers() {
    std::vector<TSeed> seeds;
    const auto add = [&](std::string_view name, const std::vector<std::string>& messages) {
        for (std::size_t i = 0; i < messages.size(); ++i)
            seeds.push_back({fmt::format("answer_{}_{}", name, i), messages[i]});
    };
    const auto some = [](std::optional<std::vector<std::string>> messages) {
        return messages.value_or(std::vector<std::string>{});
    };
    const auto key = [](std::uint8_t module, std::uint8_t command, std::uint32_t value) {
        return Head(module, command) + C::EncodeUInt32(value);
    };
    const fs::path devserver = fuzz_support::ContentDir() / "devserver";
    const std::string duel = ReadFile(devserver / "battles" / "duel.txt");
    const ts::TTestPlayer player;

    add("login", {ts::LoginServerScript::GreetingMessage(), ts::LoginServerScript::LoginReplyMessage(true),
                  ts::LoginServerScript::LoginReplyMessage(false, true), ts::LoginServerScript::RefusalMessage(2),
                  ts::LoginServerScript::EnterLevelMessage(), ts::LoginServerScript::LevelEnteredMessage()});
    add("shop_code", some(ts::AnswerShopCode(Head(43, 1) + Text(ts::kShopFixtureCode))));
    add("shop_code_refused", some(ts::AnswerShopCode(Head(43, 1) + Text("NOPE"))));
    add("binding_code", some(ts::AnswerBindingCode(Head(3, 105) + std::string(ts::kBindingFixtureCode))));
    add("binding_code_refused", some(ts::AnswerBindingCode(Head(3, 105) + "WRONG00")));
    add("entry_claim", some(ts::AnswerEntryKey(Head(3, 63) + C::EncodeByte(1) + C::EncodeUInt32(7))));
    add("entry_take", some(ts::AnswerEntryKey(Head(3, 63) + C::EncodeByte(2) + C::EncodeUInt32(7))));
    add("entry_action", some(ts::AnswerEntryKey(Head(3, 66) + C::EncodeByte(2) + C::EncodeUInt32(7))));
    add("module12_placement",
        some(ts::AnswerModule12Placement(Head(12, 2) + C::EncodeUInt16(1) + C::EncodeByte(3) + C::EncodeByte(1))));
    add("group_start", some(ts::AnswerGroupStart(Head(25, 2), duel)));
    const ts::Module21Answer ranking = ts::Module21Answer::Load(
        devserver / "module21.txt", ts::BattleFromText(ReadFile(devserver / "battles" / "module21.txt")));
    add("module21_presence", some(ranking.Answer(Head(21, 2) + C::EncodeByte(1))));
    add("module21_challenge", some(ranking.Answer(key(21, 4, 2))));
    ts::Module19GroupAnswer groups = ts::Module19GroupAnswer::Load(devserver / "module19.txt");
    for (std::int32_t group : {7, 12, 13, 14, 15})
        add(fmt::format("module19_group{}", group), {groups.GroupMessage(group)});
    ts::Module19RunAnswer run(groups, duel);
    add("module19_start", some(run.Answer(key(19, 3, 15001))));
    add("module19_auto", some(run.Answer(Head(19, 32))));
    add("module19_refresh", some(run.Answer(Head(19, 15))));
    add("module19_fight", some(run.Answer(key(10, 17, 23))));
    ts::Module37Answer module37 = ts::Module37Answer::Load(devserver / "module37.txt");
    add("module37_place", some(module37.Answer(Head(37, 1) + C::EncodeByte(2) + C::EncodeUInt16(10002))));
    for (std::uint8_t command : {7, 10, 14})
        add(fmt::format("module37_cmd{}", command), some(module37.Answer(Head(37, command) + C::EncodeByte(1))));
    add("module37_all", some(module37.Answer(Head(37, 11))));
    add("module37_level", some(module37.Answer(Head(37, 12))));
    add("module45_push", some(module37.Answer(Head(45, 3) + C::EncodeUInt16(1001) + C::EncodeByte(1))));
    add("chat_echo", {ts::ChatEchoAnswer(Head(22, 2) + Text("") + Text("hello all"), player.name).value_or("")});
    add("chat_private", {ts::ChatEchoAnswer(Head(22, 4) + Text("Bren") + Text("hi"), player.name).value_or("")});
    add("event_decision", {ts::EventDecisionMessage(101, 1, player.playerId, player.name)});
    std::erase_if(seeds, [](const TSeed& seed) { return seed.bytes.empty(); });
    return seeds;
}

// Every sample bundle of content/bundles, packed as the content server packs it.
std::vector<TSeed> SampleBundles() {
    std::vector<TSeed> seeds;
    for (const auto& entry : fs::directory_iterator(fuzz_support::ContentDir() / "bundles")) {
        if (!entry.is_directory()) continue;
        engine::BundleWriter writer;
        writer.AddFolder(entry.path());
        const fs::path file = fuzz_support::ScratchDir() / "packed.bundle";
        writer.WriteTo(file);
        seeds.push_back({entry.path().filename().string(), ReadFile(file)});
    }
    return seeds;
}

// Each design table's sample text behind the byte of its place in the load list.
std::vector<TSeed> DesignTables() {
    std::vector<TSeed> seeds;
    CTableRegistry& registry = *fuzz_support::Session(false).mainController->GetTableRegistry();
    const fs::path folder = fuzz_support::ContentDir() / "bundles" / "tables";
    for (int position = 1; position <= CTableRegistry::kLoaderCount; ++position) {
        engine::Component* loader = registry.GetLoaderAt(position);
        std::string name;
        if (auto* table = dynamic_cast<CTableLoader*>(loader)) name = table->GetTableName();
        else if (auto* source = dynamic_cast<CTableSource*>(loader)) name = source->GetTableName();
        if (name.empty() || !fs::exists(folder / (name + ".txt"))) continue;
        seeds.push_back({name, Selector(static_cast<std::uint8_t>(position - 1)) + ReadFile(folder / (name + ".txt"))});
    }
    return seeds;
}

// Responses as a content server gives them, with the sample bodies.
std::vector<TSeed> HttpResponses() {
    const std::string versions = ReadFile(fuzz_support::ContentDir() / "bundles" / "versions" / "versions.txt");
    engine::BundleWriter writer;
    writer.AddFolder(fuzz_support::ContentDir() / "bundles" / "ui_common");
    const fs::path file = fuzz_support::ScratchDir() / "ui_common.bundle";
    writer.WriteTo(file);
    const std::string bundle = ReadFile(file);
    const auto length = [](const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n"; };
    std::string chunked;
    for (std::size_t at = 0; at < versions.size(); at += 64) {
        const std::string part = versions.substr(at, 64);
        chunked += fmt::format("{:x}\r\n{}\r\n", part.size(), part);
    }
    chunked += "0\r\n\r\n";
    return {
        {"bundle_with_length", Selector(0) + "HTTP/1.1 200 OK\r\n" + length(bundle) + "\r\n" + bundle},
        {"text_chunked", Selector(1) + "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked},
        {"until_close", Selector(0) + "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + versions},
        {"not_found", Selector(0) + "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"},
        {"redirect", Selector(0) + "HTTP/1.1 302 Found\r\nLocation: /other\r\nContent-Length: 0\r\n\r\n"},
        {"continue_then_ok", Selector(2) + "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + length("ok") + "\r\nok"},
        {"above_the_limit", Selector(1) + "HTTP/1.1 200 OK\r\n" + length(bundle) + "\r\n" + bundle},
    };
}

// Files the client's own code writes: the saved preferences and the credential file.
std::vector<TSeed> SavedFiles() {
    const fs::path folder = fuzz_support::ScratchDir() / "saved";
    fs::create_directories(folder);
    engine::PlayerPrefs::Open(folder);
    engine::PlayerPrefs::SetInt("ServerSelection", 7);
    engine::PlayerPrefs::SetFloat("volume", 0.5f);
    engine::PlayerPrefs::SetString("account", "tester");
    engine::PlayerPrefs::SetString("note", std::string("line\nbreak and \0 byte", 22));
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    const std::string prefs = ReadFile(folder / engine::PlayerPrefs::kFileName);
    {
        CFileCredentialStore store(folder / "credentials");
        store.Set("developerAccount", "tester");
        store.Set("developerCredential", "secret with spaces");
    }
    return {
        {"preferences", Selector(0) + prefs},
        {"credentials", Selector(1) + ReadFile(folder / "credentials")},
    };
}

// Unified-order answers as the merchant service gives them, behind the flag
// byte (bit 0: "@SIGN@" is signed, bit 1: the second path reads it too) and
// the account text.
std::vector<TSeed> WeChatAnswers() {
    const auto input = [](std::uint8_t flags, std::string_view account, std::string_view fields) {
        return Selector(flags) + Selector(static_cast<std::uint8_t>(account.size())) + std::string(account) +
               "<xml>\n" + std::string(fields) + "<sign><![CDATA[@SIGN@]]></sign>\n</xml>";
    };
    const std::string ok = "<return_code><![CDATA[SUCCESS]]></return_code>\n<result_code><![CDATA[SUCCESS]]></result_code>\n"
                           "<appid><![CDATA[wx0123456789abcdef]]></appid>\n<mch_id>1234567890</mch_id>\n"
                           "<nonce_str><![CDATA[5K8264ILTKCH16CQ]]></nonce_str>\n";
    return {
        {"signed_success", input(1, "acct-7", ok + "<prepay_id><![CDATA[wx201410272009395522657a690389285100]]></prepay_id>\n")},
        {"signed_no_prepay_id", input(1, "acct-7", ok)},
        {"entity_split_id", input(3, "acct-7", ok + "<prepay_id>wx4&amp;2<![CDATA[x]]>y</prepay_id>\n")},
        {"wrong_sign", input(0, "acct-7", ok + "<prepay_id>wx42</prepay_id>\n")},
        {"return_fail", input(1, "acct-7", "<return_code>FAIL</return_code><return_msg>sign error</return_msg>")},
        {"result_fail", input(1, "acct-7", "<return_code>SUCCESS</return_code><result_code>FAIL</result_code>"
                                           "<err_code>ORDERPAID</err_code>")},
        {"account_with_controls", input(1, std::string_view("a\tb\0c\x01", 6), ok + "<prepay_id>wx42</prepay_id>")},
    };
}

// The Alipay app's results: keys and values, split at 0 bytes.
std::vector<TSeed> AlipayResults() {
    const auto input = [](std::initializer_list<std::string_view> texts) {
        std::string joined;
        for (std::string_view text : texts) joined.append(text).push_back('\0');
        joined.pop_back();
        return joined;
    };
    return {
        {"paid", input({"resultStatus", "9000", "memo", "", "result", "partner=\"2088\"&success=\"true\""})},
        {"cancelled", input({"resultStatus", "6001", "memo", "cancelled"})},
        {"empty", input({"resultStatus", ""})},
    };
}

// Sample files of content/ by seed name, each behind the selector byte when its target reads one.
std::vector<TSeed> ContentTexts(std::initializer_list<std::pair<std::string, fs::path>> files,
                                std::optional<std::uint8_t> selector) {
    std::vector<TSeed> seeds;
    for (const auto& [name, relative] : files)
        seeds.push_back({name, (selector ? Selector(*selector) : std::string()) +
                                   ReadFile(fuzz_support::ContentDir() / relative)});
    return seeds;
}

// A minigames_fuzz input: the kind's byte (its place in the panel's kinds),
// then its steps.
struct TPlay {
    std::string bytes;
    explicit TPlay(std::uint8_t kind) : bytes(1, static_cast<char>(kind)) {}
    TPlay& Step(fuzz_support::EMiniGameStep what, std::uint8_t a = 0, std::uint8_t b = 0) {
        bytes += {static_cast<char>(what), static_cast<char>(a), static_cast<char>(b)};
        return *this;
    }
    // Long frames of the game's time.
    TPlay& Wait(double seconds) {
        for (; seconds > 0; seconds -= 256.0 / 60) {
            const double frames = std::min(seconds, 256.0 / 60) * 60;
            Step(fuzz_support::kLongFrame, static_cast<std::uint8_t>(std::max(0.0, std::round(frames) - 1)));
        }
        return *this;
    }
    // A second and a half of frames: the game has come up and its buttons take clicks.
    TPlay& ComeUp() {
        for (int i = 0; i < 3; ++i) Step(fuzz_support::kFrames, 31);
        return *this;
    }
    // A press on the shown collider `n` dragged to the screen point (x, y) of
    // the 1024 by 768 screen, and its release there.
    TPlay& Drag(std::uint8_t n, int x, int y) {
        const auto across = static_cast<std::uint8_t>(std::lround(x * 255.0 / 1024));
        const auto up = static_cast<std::uint8_t>(std::lround(y * 255.0 / 768));
        return Step(fuzz_support::kPressOn, n).Step(fuzz_support::kMoveTo, across, up).Step(fuzz_support::kReleaseAt, across, up);
    }
};

// For minigames_fuzz, each kind's play: its first screen's buttons clicked,
// the countdown let run, clicks on each of its buttons and pieces with a
// drag and the arrow keys held between them, then the rest of the round in
// long frames and a last press and key.
std::vector<TSeed> MiniGamePlays() {
    using namespace fuzz_support;
    std::vector<TSeed> plays;
    for (std::uint8_t kind = 0; kind < 6; ++kind) {
        TPlay play(kind);
        for (std::uint8_t button = 0; button < 4; ++button) play.Step(kClickOn, button).Step(kFrames, 4);
        play.Step(kLongFrame, 255);
        for (std::uint8_t button = 0; button < 10; ++button) {
            const auto x = static_cast<std::uint8_t>(40 + 16 * button);
            play.Step(kClickOn, button).Step(kPressOn, button).Step(kMoveTo, x, 100).Step(kReleaseAt, x, 100);
            play.Step(kKey, button % 2).Step(kLongFrame, 20).Step(kKey, button % 2);
        }
        for (int i = 0; i < 10; ++i) play.Step(kLongFrame, 255);
        play.Step(kPressAt, 128, 128).Step(kReleaseAt, 128, 128).Step(kKey, 4).Step(kFrames, 10);
        plays.push_back({"play_" + std::to_string(kind + 1), std::move(play.bytes)});
    }
    return plays;
}

// Rounds played to their ends, and the developer panel's restart in them:
// the race won at the middle of the road, and restarted and lost at the
// roadside; the odd card looked for a second at a time to the game's end,
// and again after a restart; the puzzle's pieces dropped on their own
// cells (the pieces are the first colliders, in their pictures' order;
// picture k's cell is column k / 4, row k % 4 of 101 by 96 pixels from
// 257,576), all twenty, or three, the restart and ten while the clock runs
// out; three throws, each at once (long: won) or after a wait (short:
// lost), and a throw, the restart (with a press held, as the game asks) and
// three more; the moles swung at hole after hole, and the catcher walked
// from side to side, to the end of their 30 s.
std::vector<TSeed> MiniGameRounds() {
    using namespace fuzz_support;
    constexpr std::uint8_t kRace = 0, kPuzzle = 1, kMoles = 2, kOddOneOut = 3, kThrowing = 4, kCatcher = 5;
    // Shown colliders: the race's car, then its intro's begin button; the odd
    // one out's hit box, its four cards, its exit, then its intro's begin
    // button; the puzzle's exit and begin buttons; the throwing game's own
    // box, then its start button; the moles' seven holes, then the restart
    // button (which starts a round); the catcher's figure, then its restart
    // button.
    constexpr std::uint8_t kRaceBegin = 1, kOddBegin = 6, kPuzzleBegin = 1, kThrowStart = 1, kMolesStart = 7,
                           kCatcherStart = 1;
    constexpr int kPieces = 20;
    const auto home = [](TPlay& play, int k) { play.Drag(static_cast<std::uint8_t>(k), 310 + 101 * (k / 4), 528 - 96 * (k % 4)); };
    std::vector<TSeed> rounds;
    const auto add = [&](std::string name, TPlay& play) { rounds.push_back({std::move(name), std::move(play.bytes)}); };

    TPlay race(kRace);
    race.ComeUp().Step(kMoveTo, 128, 60).Step(kClickOn, kRaceBegin).Step(kMoveTo, 128, 60).Wait(40);
    add("race_won", race);
    TPlay crashes(kRace);
    crashes.ComeUp().Step(kClickOn, kRaceBegin).Step(kMoveTo, 128, 60).Wait(9).Step(kCommand, 0).Step(kFrames, 4).Wait(6);
    for (int i = 0; i < 3; ++i) {
        crashes.Step(kMoveTo, 0, 60).Step(kFrames, 31).Step(kFrames, 31).Wait(2);
        crashes.Step(kPressAt, 128, 60).Step(kReleaseAt, 128, 60).Step(kMoveTo, 128, 60).Wait(6);
    }
    crashes.Wait(8);
    add("race_restarted_crashes", crashes);

    TPlay pick(kOddOneOut);
    pick.ComeUp().Step(kClickOn, kOddBegin).Wait(4.3);
    for (std::uint8_t i = 0; i < 31; ++i) pick.Step(kClickOn, static_cast<std::uint8_t>(1 + i % 4)).Wait(1);
    pick.Wait(5);
    add("odd_one_out_round", pick);
    TPlay repick(kOddOneOut);
    repick.ComeUp().Step(kClickOn, kOddBegin).Wait(4.3);
    for (std::uint8_t i = 0; i < 6; ++i) repick.Step(kClickOn, static_cast<std::uint8_t>(1 + i % 4)).Wait(1);
    repick.Step(kCommand, 0).Wait(4.3);
    for (std::uint8_t i = 0; i < 31; ++i) repick.Step(kClickOn, static_cast<std::uint8_t>(1 + (i + 2) % 4)).Wait(1);
    repick.Wait(5);
    add("odd_one_out_restarted", repick);

    TPlay puzzle(kPuzzle);
    puzzle.ComeUp().Step(kClickOn, kPuzzleBegin).Wait(12);
    for (int k = 0; k < kPieces; ++k) home(puzzle, k);
    puzzle.Wait(10);
    add("puzzle_solved", puzzle);
    TPlay repuzzle(kPuzzle);
    repuzzle.ComeUp().Step(kClickOn, kPuzzleBegin).Wait(12);
    for (int k = 0; k < 3; ++k) home(repuzzle, k);
    repuzzle.Step(kCommand, 0).Step(kFrames, 2).Step(kClickOn, kPuzzleBegin).Wait(12);
    for (int k = 0; k < kPieces / 2; ++k) home(repuzzle, k);
    repuzzle.Wait(66);
    add("puzzle_restarted_out_of_time", repuzzle);

    // A press on the game's own box, away from its buttons, and the throw's
    // time (the next throw is ready three seconds after the last).
    const auto throws = [](TPlay& play, int count, std::uint8_t framesBefore) {
        for (int i = 0; i < count; ++i) {
            if (framesBefore) play.Step(kFrames, framesBefore);
            play.Step(kPressAt, 50, 199).Step(kReleaseAt, 50, 199).Wait(3.4);
        }
    };
    for (const auto& [name, framesBefore] : {std::pair{"throwing_won", 0}, std::pair{"throwing_lost", 26}}) {
        TPlay play(kThrowing);
        play.ComeUp().Wait(1.1).Step(kFrames, 2).Step(kClickOn, kThrowStart).Wait(5.5);
        throws(play, 3, static_cast<std::uint8_t>(framesBefore));
        play.Wait(10);
        add(name, play);
    }
    TPlay rethrow(kThrowing);
    rethrow.ComeUp().Wait(1.1).Step(kFrames, 2).Step(kClickOn, kThrowStart).Wait(5.5);
    throws(rethrow, 1, 0);
    rethrow.Step(kPressAt, 50, 199).Step(kCommand, 0).Step(kReleaseAt, 50, 199);
    rethrow.Wait(1.1).Step(kFrames, 2).Step(kClickOn, kThrowStart).Wait(5.5);
    throws(rethrow, 3, 26);
    rethrow.Wait(5);
    add("throwing_restarted", rethrow);

    TPlay moles(kMoles);
    moles.ComeUp().Step(kClickOn, kMolesStart).Wait(3);
    for (std::uint8_t i = 0; i < 40; ++i) moles.Step(kClickOn, i % 7).Step(kLongFrame, 20);
    moles.Wait(20);
    add("moles_round", moles);
    TPlay catcher(kCatcher);
    catcher.ComeUp().Step(kClickOn, kCatcherStart).Wait(4);
    for (int i = 0; i < 16; ++i) catcher.Step(kMoveTo, i % 2 ? 235 : 20, 60).Wait(2);
    catcher.Wait(8);
    add("catcher_round", catcher);
    return rounds;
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
        WriteAll(out / "hub_dispatch_fuzz", HubMessages(messages));
        WriteAll(out / "hub_dispatch_fuzz", ReplyFileMessages());
        WriteAll(out / "hub_dispatch_fuzz", StandInAnswers());
        WriteAll(out / "bundle_fuzz", SampleBundles());
        WriteAll(out / "design_tables_fuzz", DesignTables());
        WriteAll(out / "http_fuzz", HttpResponses());
        WriteAll(out / "saved_files_fuzz", SavedFiles());
        WriteAll(out / "wechat_answer_fuzz", WeChatAnswers());
        WriteAll(out / "alipay_result_fuzz", AlipayResults());
        WriteAll(out / "server_text_fuzz", {{"live", "{live|7|http://127.0.0.1:8080/bundles/}"},
                                            {"developer", "{dev|1|https://127.0.0.1/b/}"},
                                            {"refused_base", "{live|2|file:///etc/}"},
                                            {"no_braces", "live|3|http://h/"}});
        WriteAll(out / "version_list_fuzz", ContentTexts({{"versions", "bundles/versions/versions.txt"}}, std::nullopt));
        WriteAll(out / "events_fuzz", ContentTexts({{"events", "bundles/tables/event_table_a.txt"}}, 0));
        WriteAll(out / "events_fuzz", ContentTexts({{"bindings", "bundles/tables/event_table_b.txt"}}, 1));
        WriteAll(out / "minigames_fuzz", MiniGamePlays());
        WriteAll(out / "minigames_fuzz", MiniGameRounds());
        WriteAll(out / "drive_fuzz", ContentTexts({{"login", "drive/login.txt"}, {"battle", "drive/battle.txt"}}, std::nullopt));
        WriteAll(out / "settings_fuzz", ContentTexts({{"client", "client.json"}}, 0));
        WriteAll(out / "settings_fuzz", ContentTexts({{"protocol", "protocol.json"}}, 1));
        // The text lines behind the set byte and a saved selection (7, 0).
        std::vector<TSeed> lines = ContentTexts({{"downloaded", "resources/texts/text_lines.txt"}}, 0);
        for (TSeed& seed : ContentTexts({{"built_in", "resources/texts/text_lines.txt"}}, 1))
            lines.push_back(std::move(seed));
        for (TSeed& seed : lines) seed.bytes.insert(1, std::string("\x07\x00", 2));
        WriteAll(out / "text_lines_fuzz", lines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
