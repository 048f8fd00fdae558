#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "assets/CDownloadManager.h"
#include "engine/io/Caching.h"
#include "engine/io/Resources.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CWaitIndicator.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"
#include "screens/main/CMainWindow.h"
#include "support/AllocationCounter.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"
#include "support/TestEventMessages.h"
#include "support/TestPlayerMessages.h"
#include "ui/CWindowHost.h"
#include "BenchContent.h"

namespace {

// The game scene in main play: the main controller through its start-up
// against the stand-in bundle server's folder (the tables and texts a local
// run downloads), the UI root with its window host, the hub with the main
// window, and the test player's data routed in as the server sends it after
// the login (player information, bag, groups, unlock list, mark lists).
struct TMainPlayWorld {
    engine::ManualClock clock;
    testing_support::TempDir dataDir;
    testing_support::HttpFileServer bundles{BENCH_CONTENT_SERVER_DIR};
    std::unique_ptr<engine::World> world;
    CManagerHub* hub = nullptr;
    std::string failure;

    void Frame(double dt = 1.0 / 60) {
        clock.Advance(dt);
        world->Step();
    }
    static void Deliver(const std::string& message) {
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) return;
        CPacketReader reader(message);
        CNetDispatcher::Route(*connection, reader);
    }
    static bool Waiting() {
        const CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
        return wait && wait->IsBusy();
    }
    static bool Downloading() {
        CMainController* mc = AppGlobals::GetMainController();
        const CDownloadManager* downloads = mc ? mc->GetDownloadManager() : nullptr;
        return downloads && downloads->GetWorkCount() > 0;
    }
    // Frames without game time while loopback transfers finish; false after 20 s.
    bool FramesWhile(bool (*busy)()) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (busy()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            Frame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TMainPlayWorld() {
        engine::ResetRegistry::RunAll();
        AppGlobals::Clear();
        engine::Resources::SetRoot(bench_support::ContentDir() / "resources");
        CScreenLogger::SetConsoleEnabled(false);
        // A fresh data folder and cache, as on a first start.
        engine::PlayerPrefs::Open(dataDir.path());
        engine::Caching::SetCacheRoot(dataDir.path() / "cache");
        CClientConfig config;
        config.bundleBaseAddress = bundles.Url("/");
        AppGlobals::SetConfig(config);
        world = std::make_unique<engine::World>(clock);
        engine::GameObject::Create("Main")->AddComponent<CMainController>();
        Frame();
        if (!FramesWhile(&Waiting)) {
            failure = "the start-up data did not arrive";
            return;
        }
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        const testing_support::TTestPlayer player;
        Deliver(testing_support::PlayerInfoMessage(player));
        Deliver(testing_support::FullSlotListMessage(player.bag));
        Deliver(testing_support::GroupListMessage(player.groups));
        Deliver(testing_support::UnlockListMessage({}));
        Deliver(testing_support::MarkListsMessage(player.markLists));
        // The entry effects and the first refreshes settle.
        for (int i = 0; i < 60; ++i) Frame();
        // Whatever main play fetches in the background is in before the idle frames.
        if (!FramesWhile(&Downloading)) failure = "main play's downloads did not finish";
        CMainWindow* window = hub->GetMainWindow();
        if (!failure.empty()) return;
        if (hub->GetGameState() != CManagerHub::kStateMainPlay)
            failure = "the hub is in game state " + std::to_string(hub->GetGameState()) + ", not main play";
        else if (!window || !window->GetRoot() || !window->GetRoot()->activeSelf())
            failure = std::string("the main window is not shown") + (Waiting() ? " (a wait holds it back)" : "");
    }
    ~TMainPlayWorld() {
        world.reset();
        AppGlobals::Clear();
        engine::Caching::SetCacheRoot({});
        engine::ResetRegistry::RunAll();
    }
};

// One frame of the whole client in main play with nothing happening.
void BM_MainPlayIdleFrame(benchmark::State& state) {
    TMainPlayWorld scene;
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    long before = testing_support::HeapAllocations();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing_support::HeapAllocations() - before) / static_cast<double>(state.iterations());
    if (scene.hub->GetGameState() != CManagerHub::kStateMainPlay) state.SkipWithError("the scene left main play");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainPlayIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
