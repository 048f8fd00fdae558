// LoadAll of the keyed, listed and player-dependent design tables, each from
// its sample text scaled to 10,000 rows, with the process's peak memory.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/tables/CDataTable29.h"
#include "data/CTableLoader.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/io/WWW.h"
#include "engine/objects/World.h"
#include "data/CTableReader.h"
#include "BenchContent.h"

namespace {

// Builds a world with a table registry, grows each listed table's sample to the same row count,
// packs the texts into one bundle on disk, reads it back through a file request and times the
// registry's LoadAll. The table names come from the registry's own loaders, so the registry must
// exist before any text is made, and the text store gets the finished request before the first
// timed pass. Peak memory is read before the texts are made and again after the loop, so the rise
// covers setup as well as loading.
constexpr int kRows = 10000;
constexpr std::array<int, 15> kPositions{2, 3, 5, 8, 10, 11, 12, 13, 20, 29, 35, 36, 37, 38, 39};

// The sample's rows repeated to kRows, with the keys each table needs unique
// (or, for table 35's one-byte ids, within the row count).
std::string Scale(int position, const std::string& sample) {
    boost::json::value body = boost::json::parse(CTableReader::Body(sample));
    std::vector<boost::json::object> rows;
    // The body is either an array of rows or one bare object, which then counts as a single row.
    if (body.is_array())
        for (const auto& r : body.get_array()) rows.push_back(r.get_object());
    else
        rows.push_back(body.get_object());
    boost::json::array out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Rows are reused in turn: with 3 sample rows, output row 7 copies sample row 1. The
        // sample needs at least one row, since the index is taken modulo their number.
        boost::json::object row = rows[static_cast<std::size_t>(i) % rows.size()];
        switch (position) {
            case 5:
            case 13: row["key"] = i + 1; break;
            case 11: break;
            case 20:
                row["seq"] = i + 1;
                row["id"] = i + 1;
                break;
            // Ids run from 1 to 255 and start over: i = 254 gives 255, i = 255 gives 1 again, so 0
            // is never used.
            case 35: row["id"] = i % 255 + 1; break;
            case 38:
                row["a"] = i;
                row["b"] = i;
                break;
            case 39: row["key"] = "key" + std::to_string(i); break;
            default: row["id"] = i + 1; break;
        }
        out.push_back(std::move(row));
    }
    // The text starts with the row count on a line of its own, followed by the JSON array.
    return std::to_string(kRows) + "\n" + boost::json::serialize(out);
}

// The figure is a high-water mark that never falls, so a difference of two readings shows only
// growth beyond any earlier peak.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_DesignTablesBLoadAll(benchmark::State& state) {
    AppGlobals::Clear();
    CScreenLogger::SetConsoleEnabled(false);
    engine::ManualClock clock;
    auto world = std::make_unique<engine::World>(clock);
    engine::GameObject* go = engine::GameObject::Create("Main");
    go->AddComponent<CMainController>();
    CTableRegistry* registry = go->AddComponent<CTableRegistry>();
    world->Step();

    const long rssBefore = PeakRssKb();
    engine::BundleWriter writer;
    std::size_t bytes = 0;
    std::string first;
    for (int position : kPositions) {
        auto* loader = registry->GetLoader<CTableLoader>(position);
        if (!loader) {
            state.SkipWithError("a loader is missing");
            return;
        }
        const std::string text =
            Scale(position, bench_support::ReadTableSample(loader->GetTableName()));
        bytes += text.size();
        writer.Add(loader->GetTableName(), "TextAsset", text);
        if (first.empty()) first = loader->GetTableName();
    }
    writer.SetMain(first);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("design_b_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    writer.WriteTo(folder / "bench.bundle");
    // The request advances only as PumpAll is called, so it is pumped here until done.
    auto request = std::make_shared<engine::WWW>("file://" + (folder / "bench.bundle").string());
    while (!request->isDone()) engine::WWW::PumpAll();
    registry->BundleTextStore()->OnBundleLoaded("bench", CBundleTextBase::kKindBundleText,
                                                CBundleTextStore::kStateDone, request);

    for (auto _ : state) {
        // Marking the loaders is repeated for every pass and falls inside the measured time.
        for (int position : kPositions) registry->GetLoader<CTableLoader>(position)->SetLoadRequested(true);
        registry->LoadAll();
        if (!registry->GetLoader<CDataTable29>(29)->IsLoaded()) state.SkipWithError("table 29 not loaded");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    // One pass counts as 10,000 rows times 15 tables, or 150,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRows *
                            static_cast<std::int64_t>(kPositions.size()));
    state.counters["text_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
    state.counters["peak_rise_MB"] = static_cast<double>(PeakRssKb() - rssBefore) / 1024.0;

    // The world goes before the globals are cleared and before its bundle folder is deleted.
    world.reset();
    AppGlobals::Clear();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DesignTablesBLoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
