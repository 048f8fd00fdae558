// The stand-in game server for local runs: listens on a loopback port,
// sends the key board (module 2 command 52) and the greeting to every client
// that connects, answers the login from the accounts file (the test player's
// data follows a successful login), the level-ready message and the
// heartbeat, and prints what it receives. With --no-login the player's data
// follows the key board at once. It speaks the protocol of the same settings
// file the client reads. With --transcript it writes every payload the
// client sent, unmasked, one a line as "module/command: hex bytes", in the
// order received. With --battle NAME the battle fixture
// content/devserver/battles/NAME.txt follows the level-ready answer. The
// feature modules' requests are answered from the replies folder
// (content/devserver/replies/*.txt), whose `ready` messages follow the
// level-ready answer too; a chat line comes back from the test player.
// With DEVSERVER_PARENT=PID in its environment, as scripts/play starts it, it
// stops when that process, its parent, ends; started by hand it stays up.

#include <CLI/CLI.hpp>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>

#include <sys/prctl.h>
#include <unistd.h>

#include "ContentServer.h"
#include "core/CClientConfig.h"
#include "net/CNetProtocol.h"
#include "platform/PaymentSecrets.h"
#include "support/LoginServerScript.h"
#include "support/ChatEcho.h"
#include "support/ReplyTable.h"
#include "support/EntryKeyAnswer.h"
#include "support/Module12PlacementAnswer.h"
#include "support/GroupStartAnswer.h"
#include "support/Module19GroupAnswer.h"
#include "support/Module21Answer.h"
#include "support/Module37Answer.h"
#include "support/Module19RunAnswer.h"
#include "support/BindingCodeAnswer.h"
#include "support/ShopCodeAnswer.h"
#include "support/ScriptedGameServer.h"
#include "support/TestBattleMessages.h"
#include "support/TestEventMessages.h"
#include "support/TestPlayerMessages.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// One received payload as "module/command: hex bytes". The heartbeat is left
// out: when it comes depends on the clock, not on the session.
void WriteTranscriptLine(std::ofstream& out, std::string_view payload) {
    if (payload.size() < 2) {
        out << "short payload:";
    } else {
        const auto module = static_cast<std::uint8_t>(payload[0]);
        const auto command = static_cast<std::uint8_t>(payload[1]);
        if (module == CNetProtocol::kModuleHeartbeat && command == CNetProtocol::kCommandHeartbeat) return;
        out << static_cast<int>(module) << '/' << static_cast<int>(command) << ':';
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const char c : payload) {
        const auto byte = static_cast<std::uint8_t>(c);
        out << ' ' << kDigits[byte >> 4] << kDigits[byte & 0x0F];
    }
    out << '\n';
    out.flush();
}
// The client's level-ready message, which --drop-after-ready counts from.
constexpr std::uint8_t kLevelReadyModule = 2;
constexpr std::uint8_t kLevelReadyCommand = 34;
}  // namespace

int main(int argc, char** argv) {
    // Started by scripts/play, which names itself in DEVSERVER_PARENT: the
    // stand-in runs in a session of its own (a Ctrl-C meant for the client
    // must not stop it first), so it would outlive a killed script. It takes
    // a stop when the script ends, however that ends, and stops at once when
    // the script has ended already. This comes first, before anything can
    // take time; a stand-in started by hand has no such parent and stays up.
    if (const char* parentText = std::getenv("DEVSERVER_PARENT"); parentText != nullptr && *parentText != '\0') {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        pid_t parent = 0;
        const std::string_view text(parentText);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parent);
        if (ec != std::errc() || end != text.data() + text.size() || parent <= 0) {
            std::fprintf(stderr, "devserver: DEVSERVER_PARENT wants a process id, got '%s'\n", parentText);
            return 1;
        }
        if (::getppid() != parent) {
            std::fprintf(stderr, "devserver: process %d that started it (DEVSERVER_PARENT) has ended\n", parent);
            return 1;
        }
    }
    CLI::App app{"Stand-in game server (loopback)"};
    std::optional<int> port;
    std::string protocolFile = (std::filesystem::path("content") / CNetProtocol::kFileName).string();
    int keyByte = 0x42;
    int selector = 57;
    double seconds = 0;
    std::string content = DEVSERVER_CONTENT_DIR;
    int httpPort = 0;
    std::string accountsFile = DEVSERVER_ACCOUNTS_FILE;
    std::string repliesFolder = DEVSERVER_REPLIES_DIR;
    bool noLogin = false;
    std::string transcriptFile;
    app.add_option("--port", port, "Loopback port to listen on (0: any free port; default: the protocol file's)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--protocol", protocolFile, "The protocol settings file (default: content/protocol.json)");
    app.add_option("--key-byte", keyByte, "Key byte of the key board")->check(CLI::Range(0, 255));
    app.add_option("--selector", selector, "Key cell selector of the key board")->check(CLI::Range(0, 255));
    app.add_option("--seconds", seconds, "End after this many seconds (0: until interrupted)");
    app.add_option("--content", content, "Folder the bundle server serves (built from content/)");
    app.add_option("--http-port", httpPort, "Loopback port of the bundle server (0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--accounts", accountsFile, "The accounts the login accepts (default: content/devserver/accounts.txt)");
    std::string battle;
    std::string textLinesFile;
    app.add_option("--text-lines", textLinesFile,
                   "Serve this server list (content/devserver/*.txt) in place of content/server/text_lines");
    app.add_option("--replies", repliesFolder, "The folder of reply files (default: content/devserver/replies)");
    app.add_option("--battle", battle, "A battle fixture of content/devserver/battles/ sent after the level-ready answer");
    app.add_flag("--no-login", noLogin, "Send the player's data right after the key board, without a login");
    double dropAfterReady = 0;
    app.add_option("--drop-after-ready", dropAfterReady,
                   "Close the client's connection once, this many seconds after its first level-ready message")
        ->check(CLI::PositiveNumber);
    app.add_option("--transcript", transcriptFile,
                   "Write every payload the client sends to this file, one a line, in order");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        CNetProtocol protocol;
        // A file asked for by name must be there; the default one may be missing.
        if (app.count("--protocol") > 0 || std::filesystem::exists(protocolFile))
            protocol = CNetProtocol::Load(protocolFile);
        else std::printf("devserver: no protocol settings at %s; built-in values\n", protocolFile.c_str());
        // Before the server: its thread writes here until the server is gone.
        std::ofstream transcript;
        if (!transcriptFile.empty()) {
            transcript.open(transcriptFile, std::ios::out | std::ios::trunc);
            if (!transcript) throw std::runtime_error("cannot write the transcript " + transcriptFile);
        }
        const auto listenPort = static_cast<std::uint16_t>(port.value_or(protocol.gameServerPort));
        testing_support::ScriptedGameServer server(listenPort, protocol);
        server.SetLog([](const std::string& line) {
            std::printf("devserver: %s\n", line.c_str());
            std::fflush(stdout);
        });
        testing_support::ScriptedGameServer::TKeyBoard board;
        board.keyByte = static_cast<std::uint8_t>(keyByte);
        board.selector = static_cast<std::uint8_t>(selector);
        server.SetKeyBoardOnAccept(board);
        const testing_support::TTestPlayer player;
        const testing_support::ReplyTable replies = testing_support::ReplyTable::LoadFolder(repliesFolder);
        // The module 19 groups' entries sit beside the reply files.
        testing_support::Module19GroupAnswer module19Groups = testing_support::Module19GroupAnswer::Load(
            std::filesystem::path(repliesFolder).parent_path() / "module19.txt");
        // The module 37 entries and the progress answers, beside them too.
        testing_support::Module37Answer module37 = testing_support::Module37Answer::Load(
            std::filesystem::path(repliesFolder).parent_path() / "module37.txt");
        // After the login: the player data, the group list and the unlock list
        // (the client's start-up gate waits for it).
        std::vector<std::string> playerData{testing_support::PlayerInfoMessage(player),
                                            testing_support::FullSlotListMessage(player.bag),
                                            testing_support::GroupListMessage(player.groups),
                                            testing_support::UnlockListMessage({})};
        std::optional<testing_support::LoginServerScript> login;
        if (noLogin) {
            server.SetMessagesAfterKeyBoard(std::move(playerData));
        } else {
            login.emplace(testing_support::LoginServerScript::LoadAccounts(accountsFile));
            login->SetAfterLogin(std::move(playerData));
            // The mark lists and the guide flags go to the game scene's hub,
            // entered after 2/34; a battle fixture follows when one is named.
            std::vector<std::string> afterLevelReady{testing_support::MarkListsMessage(player.markLists),
                                                     testing_support::GuideFlagsMessage(player.guideFlags)};
            if (!battle.empty()) {
                // A plain name only: the fixture is read from the battles folder.
                if (battle.find_first_of("/\\.") != std::string::npos)
                    throw std::runtime_error("--battle takes a fixture name, not a path: " + battle);
                const std::filesystem::path file =
                    std::filesystem::path(DEVSERVER_BATTLES_DIR) / (battle + ".txt");
                std::ifstream in(file);
                if (!in) throw std::runtime_error("no battle fixture " + file.string());
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                afterLevelReady.push_back(testing_support::BattleFromText(text));
            }
            afterLevelReady.insert(afterLevelReady.end(), replies.AfterLevelReady().begin(),
                                   replies.AfterLevelReady().end());
            login->SetAfterLevelReady(std::move(afterLevelReady));
            for (const auto& [account, sends] : replies.AfterLevelReadyByAccount()) login->SetAfterLevelReadyFor(account, sends);
            login->SetLog([](const std::string& line) {
                std::printf("devserver: %s\n", line.c_str());
                std::fflush(stdout);
            });
            server.SetMessagesAfterKeyBoard({testing_support::LoginServerScript::GreetingMessage()});
        }
        // A group start and a map fight play the duel fixture.
        std::string groupBattle;
        {
            std::ifstream in(std::filesystem::path(DEVSERVER_BATTLES_DIR) / "duel.txt");
            if (!in) throw std::runtime_error("no battle fixture duel.txt for the group start");
            groupBattle.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A run's starts, refreshes and map fights.
        testing_support::Module19RunAnswer module19Run(module19Groups, groupBattle);
        // The ranking answers its presence notice and a challenge plays the module 21 battle.
        std::string rankingBattle;
        {
            std::ifstream in(std::filesystem::path(DEVSERVER_BATTLES_DIR) / "module21.txt");
            if (!in) throw std::runtime_error("no battle fixture module21.txt for a module 21 challenge");
            rankingBattle = testing_support::BattleFromText(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        const testing_support::Module21Answer ranking = testing_support::Module21Answer::Load(
            std::filesystem::path(repliesFolder).parent_path() / "module21.txt", rankingBattle);
        // The login script answers its requests; every event the client asks
        // about runs its first branch.
        // The first level-ready message's time, for --drop-after-ready (0: not yet).
        std::atomic<double> firstReadyAt{0};
        const auto started = std::chrono::steady_clock::now();
        auto secondsSinceStart = [started] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        };
        server.SetResponder([&login, &player, &protocol, &transcript, &replies, &firstReadyAt, &secondsSinceStart,
                             &groupBattle, &module19Groups, &module19Run, &module37, &ranking](std::string_view payload) {
            if (transcript.is_open()) WriteTranscriptLine(transcript, payload);
            if (payload.size() >= 2 && static_cast<std::uint8_t>(payload[0]) == kLevelReadyModule &&
                static_cast<std::uint8_t>(payload[1]) == kLevelReadyCommand && firstReadyAt.load() == 0)
                firstReadyAt.store(secondsSinceStart());
            std::vector<std::string> answers;
            if (login) answers = login->Answer(payload);
            if (auto code = testing_support::AnswerShopCode(payload))
                answers.insert(answers.end(), code->begin(), code->end());
            else if (auto binding = testing_support::AnswerBindingCode(payload))
                answers.insert(answers.end(), binding->begin(), binding->end());
            else if (auto entry = testing_support::AnswerEntryKey(payload))
                answers.insert(answers.end(), entry->begin(), entry->end());
            else if (auto placement = testing_support::AnswerModule12Placement(payload))
                answers.insert(answers.end(), placement->begin(), placement->end());
            else if (auto battle = testing_support::AnswerGroupStart(payload, groupBattle))
                answers.insert(answers.end(), battle->begin(), battle->end());
            else if (auto lists = ranking.Answer(payload))
                answers.insert(answers.end(), lists->begin(), lists->end());
            else if (auto run = module19Run.Answer(payload))
                answers.insert(answers.end(), run->begin(), run->end());
            else if (auto group = module19Groups.Answer(payload))
                answers.insert(answers.end(), group->begin(), group->end());
            else if (auto entry37 = module37.Answer(payload))
                answers.insert(answers.end(), entry37->begin(), entry37->end());
            else if (const std::vector<std::string>* found = replies.Answer(payload))
                answers.insert(answers.end(), found->begin(), found->end());
            if (auto echo = testing_support::ChatEchoAnswer(payload, player.name)) answers.push_back(std::move(*echo));
            const std::string request(payload);
            if (const auto id = testing_support::DecodeEventRequest(request, player.playerId, player.name, protocol)) {
                std::printf("devserver: event %d asked, branch 1\n", *id);
                answers.push_back(
                    testing_support::EventDecisionMessage(*id, 1, player.playerId, player.name, protocol));
            }
            return answers;
        });
        server.SetAnswerHeartbeat(true);
        std::printf("devserver: listening on 127.0.0.1:%u\n", server.Port());
        devserver::ContentServer bundles(content, static_cast<std::uint16_t>(httpPort));
        if (!textLinesFile.empty()) {
            std::ifstream in(textLinesFile, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read the server list " + textLinesFile);
            bundles.SetOverride("/linux/text_lines",
                                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
        bundles.SetLog([](const std::string& line) {
            std::printf("devserver: %s\n", line.c_str());
            std::fflush(stdout);
        });
        // The stand-in merchant signs with the sample configuration's key.
        bundles.SetMerchantKey(std::string(
            CClientConfig::Load(DEVSERVER_CLIENT_CONFIG).GetSecret(PaymentSecrets::kWeChatMerchantKey)));
        std::printf("devserver: content on %s\n", bundles.BaseAddress().c_str());
        std::printf("devserver: replies: %zu requests answered, %zu messages after the level-ready answer\n",
                    replies.RuleCount(), replies.AfterLevelReady().size());
        if (!battle.empty()) std::printf("devserver: battle %s follows the level-ready answer\n", battle.c_str());
        std::fflush(stdout);
        bool dropped = false;
        while (!g_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (seconds > 0 && secondsSinceStart() > seconds) break;
            const double readyAt = firstReadyAt.load();
            if (dropAfterReady > 0 && !dropped && readyAt > 0 && secondsSinceStart() - readyAt >= dropAfterReady) {
                dropped = true;
                std::printf("devserver: closing the client's connection, as --drop-after-ready asks\n");
                std::fflush(stdout);
                server.CloseClient();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
