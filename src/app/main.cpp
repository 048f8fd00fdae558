// The client: opens the first scene, whose main controller starts the game,
// and runs the engine world's frame loop headless at the target rate.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/platform/Application.h"
#include "engine/io/Caching.h"
#include "engine/objects/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "net/CNetConnection.h"

namespace {

// The first scene (index 0 of the scene list) holds the main controller.
constexpr int kFirstScene = 0;
constexpr int kConnectAttempts = 3;

// Opens the first scene: it loads at the start of the first frame, where the
// main controller wakes and starts.
void LoadFirstScene(const std::filesystem::path& content) {
    engine::SceneList::Load(content / "scenes" / "scenes.json");
    engine::Application::LoadLevel(kFirstScene);
}

// The device folders the engine keeps its files in.
void OpenDataFolder(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) throw engine::IOError("data folder cannot be made: " + dataFolder.string() + ": " + ec.message());
    engine::Caching::SetCacheRoot(dataFolder / "cache");
    engine::PlayerPrefs::Open(dataFolder);
}

// Connects the main controller's connection (made by the start-up) to "host:port".
void ConnectTo(const std::string& server) {
    std::size_t colon = server.rfind(':');
    int port = 0;
    if (colon != std::string::npos) {
        auto [end, ec] = std::from_chars(server.data() + colon + 1, server.data() + server.size(), port);
        if (ec != std::errc() || end != server.data() + server.size()) port = 0;
    }
    if (colon == std::string::npos || colon == 0 || port <= 0 || port > 65535) {
        CScreenLogger::LogError("client: --server wants host:port, got '" + server + "'");
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) {
        CScreenLogger::LogError("client: the start-up made no server connection");
        return;
    }
    connection->Connect(server.substr(0, colon), static_cast<std::uint16_t>(port), kConnectAttempts);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Game client (headless)"};
    int frames = 0;
    double seconds = 0;
    std::string contentDir = "content";
    std::string configFile;
    std::string server;
    app.add_option("--frames", frames, "End after this many frames");
    app.add_option("--seconds", seconds, "End after this many seconds");
    app.add_option("--content", contentDir, "The content folder (built-in resources, default settings)");
    app.add_option("--config", configFile, "The configuration file (default: <content>/client.json)");
    app.add_option("--server", server, "host:port of the game server to connect to once started");
    CLI11_PARSE(app, argc, argv);

    const std::filesystem::path content(contentDir);
    const std::filesystem::path configPath = configFile.empty() ? content / "client.json" : std::filesystem::path(configFile);
    CClientConfig config;
    try {
        config = CClientConfig::Load(configPath);
        if (config.dataFolder.empty()) config.dataFolder = configPath.parent_path() / "data";
        engine::Resources::SetRoot(content / "resources");
        engine::Application::Configure(std::filesystem::absolute(content).string(),
                                       std::filesystem::absolute(config.dataFolder).string(),
                                       std::filesystem::absolute(content / "streaming").string());
        OpenDataFolder(config.dataFolder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return 1;
    }
    AppGlobals::SetConfig(config);

    engine::SteadyClock clock;
    engine::World world(clock);
    CScreenLogger::InstallWorldHooks(world);
    // No input source: nothing is read, but the immediate-mode GUI runs (the on-screen log).
    engine::Input::Attach(world);
    try {
        LoadFirstScene(content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return 1;
    }
    CScreenLogger::Log(config.Describe());

    double next = clock.Now();
    for (int frame = 0;; ++frame) {
        if (frames > 0 && frame >= frames) break;
        if (seconds > 0 && clock.Now() >= seconds) break;
        if (engine::Application::quitRequested()) break;
        world.Step();
        if (frame == 0 && !server.empty()) ConnectTo(server);
        int fps = engine::Application::targetFrameRate();
        if (fps > 0) {
            next += 1.0 / fps;
            if (next < clock.Now()) next = clock.Now();  // behind: do not try to catch up
            clock.WaitUntil(next);
        }
    }
    world.SendApplicationQuit();
    try {
        engine::PlayerPrefs::Close();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("saving preferences", e);
    }
    CScreenLogger::Log("client: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    std::printf("client: ran %d frames in %.2f s\n", engine::Time::frameCount(), clock.Now());
    return 0;
}
