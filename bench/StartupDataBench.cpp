// Start-up from a warm version cache to the preloader's ready bit, with every
// table loaded; beside it the raw cost of reading the same files from disk;
// and the client's work per frame while a 5 MB bundle downloads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/Caching.h"
#include "engine/io/Resources.h"
#include "engine/io/WWW.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/World.h"
#include "login/CSceneFlow.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"
#include "BenchContent.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundle server's folder as the build makes it, in a temporary folder.
struct TSite {
    testing_support::TempDir dir;
    std::vector<fs::path> files;
    std::vector<std::string> bundleNames;

    TSite() {
        const fs::path content = bench_support::ContentDir();
        fs::create_directories(dir.path() / "linux");
        for (const auto& entry : fs::directory_iterator(content / "bundles")) {
            if (!entry.is_directory()) continue;
            const std::string name = entry.path().filename().string();
            engine::BundleWriter writer;
            writer.AddFolder(entry.path());
            if (fs::exists(entry.path() / (name + ".txt"))) writer.SetMain(name);
            writer.WriteTo(dir.path() / "linux" / (name + ".bundle"));
            files.push_back(dir.path() / "linux" / (name + ".bundle"));
            bundleNames.push_back(name);
        }
        fs::copy_file(content / "server" / "text_lines", dir.path() / "linux" / "text_lines");
        files.push_back(dir.path() / "linux" / "text_lines");
    }
};

void FreshProcess(testing_support::TempDir& data, const std::string& base) {
    engine::ResetRegistry::RunAll();
    engine::Resources::SetRoot(bench_support::ContentDir() / "resources");
    engine::Caching::SetCacheRoot(data.path() / "cache");
    CScreenLogger::SetConsoleEnabled(false);
    CClientConfig config;
    config.bundleBaseAddress = base;
    AppGlobals::SetConfig(config);
}

bool Ready(std::uint8_t bits) {
    CMainController* mc = AppGlobals::GetMainController();
    CSceneFlow* flow = mc ? mc->GetSceneFlow() : nullptr;
    // The splash and the start dialog are the player's; reported as watched and accepted.
    if (flow) flow->AddReadyFlag(CSceneFlow::kSplashDone | CSceneFlow::kStartDialogDone);
    return flow && (flow->GetReadyFlags() & bits) == bits;
}

void BM_WarmStartupToPreloadDone(benchmark::State& state) {
    TSite site;
    testing_support::HttpFileServer server(site.dir.path());
    const std::string base = server.Url("/");
    std::ofstream(site.dir.path() / "server.txt") << "{live|1|" << base << "}";
    testing_support::TempDir data;
    // Every versioned bundle in the version cache at its listed version.
    for (const std::string& name : site.bundleNames)
        engine::Caching::Store(base + "linux/" + name + ".bundle", 1,
                               ReadAll(site.dir.path() / "linux" / (name + ".bundle")));
    std::int64_t frames = 0;
    for (auto _ : state) {
        FreshProcess(data, base);
        engine::ManualClock clock;
        auto world = std::make_unique<engine::World>(clock);
        engine::GameObject::Create("Main")->AddComponent<CMainController>();
        // The engine's time follows the real time, as in the client: the
        // downloads' stall window counts it, and the transfers take real time.
        auto last = std::chrono::steady_clock::now();
        const auto until = last + std::chrono::seconds(20);
        while (!Ready(8) && last < until) {
            const auto now = std::chrono::steady_clock::now();
            clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            world->Step();
            ++frames;
        }
        CTableRegistry* registry = CTableRegistry::Get();
        if (!Ready(8) || !registry || !registry->GetTablesLoaded()) {
            state.SkipWithError("the start-up did not reach ready bit 8 with the tables loaded");
            break;
        }
        world.reset();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
    engine::ResetRegistry::RunAll();
    engine::Caching::SetCacheRoot({});
}
BENCHMARK(BM_WarmStartupToPreloadDone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same files read from disk and opened as bundles.
void BM_ReadTheSameFilesFromDisk(benchmark::State& state) {
    TSite site;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& file : site.files) {
            std::string content = ReadAll(file);
            bytes += static_cast<std::int64_t>(content.size());
            if (file.extension() == ".bundle") {
                auto bundle = engine::AssetBundle::LoadFromMemory(std::move(content));
                for (const auto& asset : bundle->LoadAll()) benchmark::DoNotOptimize(asset.get());
                bundle->Unload(true);
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadTheSameFilesFromDisk)->Unit(benchmark::kMillisecond);

std::string RandomBytes(std::size_t size) {
    std::mt19937_64 generator(7);
    std::string out(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t value = generator();
        std::memcpy(out.data() + i, &value, 8);
    }
    return out;
}

// The client's work in one frame (every component's update, the downloads'
// pump and poll) while a 5 MB bundle downloads from loopback; the slowest
// frame is reported beside the average.
void BM_FrameDuringA5MBDownload(benchmark::State& state) {
    testing_support::TempDir siteDir;
    fs::create_directories(siteDir.path() / "linux");
    engine::BundleWriter writer;
    writer.Add("payload", "TextAsset", RandomBytes(5u << 20));
    writer.WriteTo(siteDir.path() / "linux" / "big.bundle");
    testing_support::HttpFileServer server(siteDir.path());
    testing_support::TempDir data;
    FreshProcess(data, "");
    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
    clock.Advance(1.0 / 60.0);
    world->Step();
    CDownloadManager* manager = mc->GetDownloadManager();
    double slowest = 0;      // while the body streams in
    double completion = 0;   // the frame that opens the finished bundle and releases it
    double opening = 0;      // the frame that connects
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Caching::CleanCache();
        manager->Init(5, {}, {});
        manager->SetBaseAddress(false, server.Url("/"));
        manager->RequestBundle("big", 5, true, 0, false);
        state.ResumeTiming();
        for (int frame = 0; manager->GetActiveCount() > 0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            clock.Advance(1.0 / 60.0);
            world->Step();
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The first frame opens the connection; the steady frames follow it.
            if (manager->GetActiveCount() > 0 && frame > 0) slowest = std::max(slowest, spent);
            else if (frame == 0) opening = std::max(opening, spent);
            if (manager->GetActiveCount() == 0) completion = std::max(completion, spent);
            ++frames;
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["slowest_frame_ms"] = slowest * 1000.0;
    state.counters["completion_frame_ms"] = completion * 1000.0;
    state.counters["opening_frame_ms"] = opening * 1000.0;
    state.SetItemsProcessed(frames);
    world.reset();
    engine::ResetRegistry::RunAll();
    engine::Caching::SetCacheRoot({});
}
BENCHMARK(BM_FrameDuringA5MBDownload)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
