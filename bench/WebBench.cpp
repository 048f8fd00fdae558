// Loading a large bundle from the version cache, and a loopback HTTP round trip.

#include <benchmark/benchmark.h>

#include <fstream>
#include <cstring>
#include <random>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/Caching.h"
#include "engine/io/TextAsset.h"
#include "engine/io/WWW.h"
#include "support/HttpFileServer.h"
#include "support/TempDir.h"

namespace {

// Incompressible, so that the bundle file really is as large as its content.
std::string RandomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on every run. Only whole 8-byte words are filled: a size
    // of 20 would leave the last 4 bytes zero, while the 5 << 20 used below divides evenly.
    std::mt19937_64 generator(42);
    std::string out(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint64_t value = generator();
        std::memcpy(out.data() + i, &value, 8);
    }
    return out;
}

void BM_LoadBundleFromVersionCache(benchmark::State& state) {
    testing_support::TempDir dir;
    // Set before Store, so the entry lands in the temporary folder.
    engine::Caching::SetCacheRoot(dir.path());
    engine::BundleWriter writer;
    writer.Add("payload", "TextAsset", RandomBytes(5 << 20));
    writer.Add("items", "TextAsset", "id\tname\n1\tsword\n2\tshield\n");
    const std::string bytes = writer.Build();
    const std::string url = "http://bundles.invalid/tables.bundle";
    engine::Caching::Store(url, 1, bytes);

    for (auto _ : state) {
        // The same url and version as in Store, so the cache answers. Names under .invalid never
        // resolve, so a miss shows up as an error and not as a slow download.
        auto request = engine::WWW::LoadFromCacheOrDownload(url, 1);
        while (!request->isDone())
            engine::WWW::PumpAll();
        auto bundle = request->assetBundle();
        if (!bundle) {
            state.SkipWithError(request->error().c_str());
            // Leaves the loop but not the function, so the cache root is still reset below.
            break;
        }
        benchmark::DoNotOptimize(bundle->Load<engine::TextAsset>("items")->text().size());
        bundle->Unload(true);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    // Done while dir still exists; the folder is removed when the function returns.
    engine::Caching::SetCacheRoot({});
}
BENCHMARK(BM_LoadBundleFromVersionCache)->Unit(benchmark::kMillisecond);

void BM_LoopbackGet(benchmark::State& state) {
    testing_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server starts.
    std::ofstream(dir.path() / "servers.txt") << std::string(1024, 's');
    testing_support::HttpFileServer server(dir.path());
    const std::string url = server.Url("/servers.txt");

    for (auto _ : state) {
        // A new request per iteration, so its setup is part of the round trip.
        engine::WWW request(url);
        while (!request.isDone())
            engine::WWW::PumpAll();
        if (!request.error().empty()) {
            state.SkipWithError(request.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(request.text().size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopbackGet)->Unit(benchmark::kMicrosecond);

}  // namespace
