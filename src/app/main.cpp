// The client: opens the first scene, whose main controller starts the game,
// and runs the engine world's frame loop headless at the target rate.
// Exit status: 0 after a run to its end, 1 when the start-up cannot run,
// CLI11's status for bad arguments, and 128 + the signal's number (129 for
// SIGHUP, 130 for SIGINT, 131 for SIGQUIT, 143 for SIGTERM) after a stop by
// signal, as shells do; a signal in the frame loop still runs the quit path
// (preferences saved, connection closed, summary), one before it ends the
// start-up at once with one line. A closed terminal (SIGHUP) and the quit
// key (Ctrl-\, SIGQUIT) stop the client as Ctrl-C and SIGTERM do.

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "battle/CBattleLog.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "engine/io/Caching.h"
#include "engine/io/FileIO.h"
#include "engine/objects/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "net/CNetConnection.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "login/CSceneFlow.h"
#include "net/CNetProtocol.h"
#include "engine/platform/InputSource.h"
#include "support/HeadlessDriver.h"

namespace {

// The first scene (index 0 of the scene list) holds the main controller.
constexpr int kFirstScene = 0;
constexpr int kStartupFailed = 1;

// The signal that asked the client to stop; the next frame runs the quit path.
volatile std::sig_atomic_t g_stopSignal = 0;
// Set as the frame loop starts. Before it nothing has been changed that the
// quit path would save, and a start-up step may wait on a file or a lock
// that never comes, so a stop signal ends the process from the handler.
volatile std::sig_atomic_t g_frameLoopRunning = 0;

// The signals that stop the client, with the names its last line gives.
struct TStopSignal {
    int number;
    std::string_view name;
    std::string_view startUpLine;
};
constexpr TStopSignal kStopSignals[] = {
    {SIGINT, "SIGINT", "client: stopped by SIGINT during the start-up\n"},
    {SIGTERM, "SIGTERM", "client: stopped by SIGTERM during the start-up\n"},
    {SIGHUP, "SIGHUP", "client: stopped by SIGHUP during the start-up\n"},
    {SIGQUIT, "SIGQUIT", "client: stopped by SIGQUIT during the start-up\n"},
};

const TStopSignal& StopSignal(int signal) {
    for (const TStopSignal& stop : kStopSignals)
        if (stop.number == signal) return stop;
    return kStopSignals[0];
}

void OnStopSignal(int signal) {
    if (g_frameLoopRunning == 0) {
        // Only async-signal-safe calls here: write and _exit.
        const std::string_view line = StopSignal(signal).startUpLine;
        (void)!::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(128 + signal);
    }
    g_stopSignal = signal;
}

// Each stop signal gets the handler, also one the client was started with
// ignored (a shell starts a background job with SIGINT and SIGQUIT ignored).
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const TStopSignal& stop : kStopSignals) sigaction(stop.number, &action, nullptr);
}

// "" for a finite number of seconds not below 0, else the reason; a number
// a double cannot hold is named as out of its range.
std::string CheckSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size() && !text.starts_with('-'))
        return fmt::format("wants a number of seconds from {} to {} (or 0, no limit), got '{}'",
                           std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), text);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return "wants a finite number of seconds not below 0, got '" + text + "'";
    return {};
}

// "" for a whole number of frames from 0 to the largest the frame count
// holds, else the reason.
std::string CheckFrames(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return fmt::format("wants a whole number of frames from 0 to {}, got '{}'", std::numeric_limits<int>::max(),
                           text);
    return {};
}

// "" for an address the downloads can use, else the reason.
std::string CheckBundleBase(const std::string& text) {
    if (CClientConfig::IsBundleBase(text)) return {};
    return "wants " + std::string(CClientConfig::kBundleBaseWant) + ", got '" + text + "'";
}

// "" for an http:// or https:// address ending in '/', else the reason.
std::string CheckWebBase(const std::string& text) {
    if (CClientConfig::IsBundleBase(text) && !text.starts_with("file://")) return {};
    return "wants an http:// or https:// address ending in '/', got '" + text + "'";
}

struct TServer {
    std::string host;
    std::uint16_t port = 0;
};

// "host:port" with a port of 1 to 65535; none when the text is not one.
std::optional<TServer> ParseServer(const std::string& server) {
    std::size_t colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    int port = 0;
    auto [end, ec] = std::from_chars(server.data() + colon + 1, server.data() + server.size(), port);
    if (ec != std::errc() || end != server.data() + server.size() || port <= 0 || port > 65535) return std::nullopt;
    return TServer{server.substr(0, colon), static_cast<std::uint16_t>(port)};
}

// Opens the first scene: it loads at the start of the first frame, where the
// main controller wakes and starts.
void LoadFirstScene(const std::filesystem::path& content) {
    engine::SceneList::Load(content / "scenes" / "scenes.json");
    engine::Application::LoadLevel(kFirstScene);
}

// "FOLDER cannot be made: why" or "FOLDER cannot be written: why"; "" when
// the folder is there or made and takes a new file.
std::string WriteFailure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return engine::FileIO::PrintableName(folder) + " cannot be made: " + ec.message();
    const std::filesystem::path probe = folder / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return engine::FileIO::PrintableName(folder) + " cannot be written: " + std::generic_category().message(errno);
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return {};
}

// The device folders the engine keeps its files in.
void OpenDataFolder(const std::filesystem::path& dataFolder) {
    // Preferences, the saved login and the bundle cache are all written
    // here: a folder that takes no file would lose them all without a word.
    if (const std::string failure = WriteFailure(dataFolder); !failure.empty())
        throw engine::IOError("data folder " + failure);
    // Without the cache the run goes on, downloading every bundle again at
    // every start; the user is told once which folder to mend.
    const std::filesystem::path cache = dataFolder / "cache";
    if (const std::string failure = WriteFailure(cache); !failure.empty())
        std::fprintf(stderr,
                     "client: warning: bundle cache folder %s; downloaded bundles are not kept, so every start "
                     "downloads them again\n",
                     failure.c_str());
    engine::Caching::SetCacheRoot(cache);
    engine::PlayerPrefs::Open(dataFolder);
}

// The login connects to this server: its host for every server entry, its
// port for both login ports.
void UseServer(const TServer& server) {
    CNetProtocol protocol = CNetProtocol::Current();
    protocol.loginPrimaryPort = server.port;
    protocol.loginSecondaryPort = server.port;
    CNetProtocol::SetCurrent(std::move(protocol));
    CSceneFlow::SetHostOverride(server.host);
}

}  // namespace

// What a run reached, for the last line: the game state and the local
// player, so that a script can check a run.
static std::string RunSummary() {
    std::string out;
    if (CManagerHub* hub = AppGlobals::GetHub())
        out += "; game state " + std::to_string(hub->GetGameState());
    else
        out += "; no game scene";
    if (CPlayerInfo* local = CNetMsgHandlers::FindLocalSession(); local && local->playerId != 0)
        out += "; player " + local->GetName() + " level " + std::to_string(local->GetLevel());
    if (!CBattleLog::Outcome().empty()) out += "; battle: " + CBattleLog::Outcome();
    return out;
}

int main(int argc, char** argv) {
    // First: a stop that comes while the arguments are read ends the run too.
    InstallStopSignals();
    CLI::App app{"Game client (headless)"};
    int frames = 0;
    double seconds = 0;
    std::string contentDir = "content";
    std::string configFile;
    std::string server;
    app.add_option("--frames", frames, "End after this many frames")->check(CheckFrames, "FRAMES");
    app.add_option("--seconds", seconds, "End after this many seconds")->check(CheckSeconds, "SECONDS");
    app.add_option("--content", contentDir, "The content folder (built-in resources, default settings)");
    app.add_option("--config", configFile, "The configuration file (default: <content>/client.json)");
    app.add_option("--server", server, "host:port of the game server the login connects to");
    std::string driveFile;
    app.add_option("--drive", driveFile, "Run the front end from the steps of this file (see content/drive/)");
    // A local run's stand-in servers, in place of what the settings name;
    // given twice, the last one holds, so a user's option wins over a script's.
    CClientConfig::TLocalOverrides overrides;
    app.add_option("--bundle-base", overrides.bundleBase,
                   "Bundles from this address where the settings name no bundleBaseAddress (from the start "
                   "unless they set bundleBaseFromStart)")
        ->check(CheckBundleBase, "URL")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--unserved-bundle-base", overrides.unservedBundleBase,
                   "A bundleBaseAddress that nothing serves (the sample's): --bundle-base is used in its place")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--payment-base", overrides.paymentBase,
                   "A payments.wechatUnifiedOrderUrl given as a path lies under this address")
        ->check(CheckWebBase, "URL")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--data-folder", overrides.dataFolder,
                   "Preferences and the bundle cache here instead of in the settings' dataFolder")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    CLI11_PARSE(app, argc, argv);
    std::optional<TServer> target;
    if (!server.empty()) {
        target = ParseServer(server);
        if (!target) {
            std::fprintf(stderr, "client: --server wants host:port with a port of 1 to 65535, got '%s'\n",
                         server.c_str());
            return kStartupFailed;
        }
    }

    const std::filesystem::path content(contentDir);
    if (std::error_code ec; !std::filesystem::is_directory(content, ec)) {
        std::error_code cwd;
        std::fprintf(stderr, "client: content folder %s not found (working folder %s); --content names it\n",
                     engine::FileIO::PrintableName(content).c_str(),
                     engine::FileIO::PrintableName(std::filesystem::current_path(cwd)).c_str());
        return kStartupFailed;
    }
    const std::filesystem::path configPath = configFile.empty() ? content / "client.json" : std::filesystem::path(configFile);
    CClientConfig config;
    try {
        config = CClientConfig::Load(configPath);
        config.ApplyLocalOverrides(overrides);
        for (const std::string& warning : config.warnings)
            std::fprintf(stderr, "client: warning: %s: %s\n", engine::FileIO::PrintableName(configPath).c_str(),
                         warning.c_str());
        if (config.dataFolder.empty()) config.dataFolder = configPath.parent_path() / "data";
        engine::Resources::SetRoot(content / "resources");
        engine::Application::Configure(std::filesystem::absolute(content).string(),
                                       std::filesystem::absolute(config.dataFolder).string(),
                                       std::filesystem::absolute(content / "streaming").string());
        OpenDataFolder(config.dataFolder);
        // The wire protocol's values, shared with the server; without the
        // file the built-in values hold.
        if (const auto protocolFile = content / CNetProtocol::kFileName; std::filesystem::exists(protocolFile))
            CNetProtocol::SetCurrent(CNetProtocol::Load(protocolFile));
        else
            std::fprintf(stderr, "client: no protocol settings at %s; built-in values\n",
                         engine::FileIO::PrintableName(protocolFile).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return kStartupFailed;
    }
    if (target) UseServer(*target);
    std::vector<testing_support::HeadlessDriver::TStep> driveSteps;
    if (!driveFile.empty()) {
        try {
            driveSteps = testing_support::HeadlessDriver::Load(driveFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "client: %s\n", e.what());
            return kStartupFailed;
        }
    }
    AppGlobals::SetConfig(config);
    // The main controller sets the switch again when it wakes; lines before it count too.
    CScreenLogger::SetConsoleEnabled(config.debug);

    engine::SteadyClock clock;
    engine::World world(clock);
    CScreenLogger::InstallWorldHooks(world);
    // No input source unless driven: nothing is read, but the immediate-mode
    // GUI runs (the on-screen log).
    auto driveInput = std::make_shared<engine::InputSource>();
    std::optional<testing_support::HeadlessDriver> driver;
    if (!driveFile.empty()) {
        // The driver works the UI with a desktop's mouse and keyboard.
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
        engine::Input::Attach(world, driveInput);
        driver.emplace(*driveInput, [](const std::string& line) { CScreenLogger::Log(line); });
        driver->SetSteps(std::move(driveSteps));
    } else {
        engine::Input::Attach(world);
    }
    bool driveFailed = false;
    try {
        LoadFirstScene(content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return kStartupFailed;
    }
    if (engine::SceneList::count() == 0) {
        std::fprintf(stderr, "client: the scene list holds no scene; nothing can start\n");
        return kStartupFailed;
    }
    CScreenLogger::Log(config.Describe());

    g_frameLoopRunning = 1;
    // The loop reads no clock of its own: the world reads it once at the
    // start of each frame, and the loop's checks and the pacing go by that
    // reading (the last frame's, before a frame starts).
    double next = world.frameClock();
    for (int frame = 0;; ++frame) {
        if (g_stopSignal != 0) break;
        if (frames > 0 && frame >= frames) break;
        if (seconds > 0 && world.frameClock() >= seconds) break;
        if (engine::Application::quitRequested()) break;
        if (driver && driver->Status() == testing_support::HeadlessDriver::EStatus::Running &&
            driver->Tick(world.frameClock()) == testing_support::HeadlessDriver::EStatus::Failed) {
            std::fprintf(stderr, "client: %s\n", driver->Failure().c_str());
            driveFailed = true;
            break;
        }
        world.Step();
        if (frame == 0) {
            // The first frame loads the first scene, whose main controller starts the game.
            if (!AppGlobals::GetMainController()) {
                std::fprintf(stderr, "client: the first scene made no main controller; nothing can start\n");
                return kStartupFailed;
            }
        }
        int fps = engine::Application::targetFrameRate();
        if (fps > 0) {
            next += 1.0 / fps;
            // Behind at the frame's start: pace on from there, not catching up.
            if (next < world.frameClock()) next = world.frameClock();
            clock.WaitUntil(next);
        }
    }
    const std::string summary = RunSummary();
    world.SendApplicationQuit();
    if (CNetConnection* connection = AppGlobals::GetConnection()) {
        try {
            connection->Disconnect();
        } catch (const std::exception& e) {
            CScreenLogger::LogException("closing the connection", e);
        }
    }
    try {
        engine::PlayerPrefs::Close();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("saving preferences", e);
    }
    // The downloaded bundles kept for the next start reach the disk first.
    engine::Caching::WaitForWrites();
    const int stopSignal = g_stopSignal;
    if (stopSignal != 0) {
        const std::string_view name = StopSignal(stopSignal).name;
        std::printf("client: ran %d frames in %.2f s; stopped by %.*s%s\n", engine::Time::frameCount(), clock.Now(),
                    static_cast<int>(name.size()), name.data(), summary.c_str());
    } else {
        std::printf("client: ran %d frames in %.2f s%s\n", engine::Time::frameCount(), clock.Now(), summary.c_str());
    }
    std::fflush(stdout);
    if (stopSignal != 0) return 128 + stopSignal;
    return driveFailed ? kStartupFailed : 0;
}
