// LoadAll of the design tables 1, 4, 6, 7, 9, 14, 16 to 19, 21, 22, 30, 31,
// 33, 34, 40, 42 and 43 from their sample texts, each scaled to 10,000 rows.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable40.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/CTableLoader.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/io/WWW.h"
#include "engine/objects/World.h"
#include "player/CNetMsgHandlers.h"
#include "data/CTableReader.h"
#include "BenchContent.h"

namespace {

// Goes into each text as its row count and into the items processed, so both follow when it
// changes.
constexpr int kScaledRows = 10000;

// One table: its place, its sample's name and how row k keeps its keys unique.
struct TScaledTable {
    // The place in the registry under which FlagTables looks up the loader.
    int position;
    const char* name;
    // Gets a copy of the sample's first row and k from 1 to kScaledRows; fields it leaves alone
    // keep the sample's values in all rows.
    std::function<void(boost::json::object&, int)> vary;
};

// A field the row does not have yet is added, so a misspelt name makes a new field instead of
// failing.
void SetInts(boost::json::object& o, std::initializer_list<const char*> fields, std::int64_t v) {
    for (const char* f : fields) o[f] = v;
}

// The order is shared with the list of load checks in the benchmark, and the first entry also
// names the bundle's main asset. Fields masked with 0xFF stay within 0 to 255 and start over at
// row 256; in those rows another field carries the full k. Table 34 has only its one key, which
// runs from 1 to 255 and repeats: row 254 gives 255, row 255 gives 1. Table 21 spreads its rows
// over 100 groups of 100.
const TScaledTable kTables[] = {
    {1, "design01", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {4, "design04", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {6, "design06", [](auto& o, int k) { SetInts(o, {"id"}, k); o["name"] = "name" + std::to_string(k); }},
    {7, "design07", [](auto& o, int k) { SetInts(o, {"id", "key2", "pairKeyA", "reverseKey"}, k); o["key3"] = k & 0xFF; }},
    {9, "design09", [](auto& o, int k) { SetInts(o, {"keyA", "keyB"}, k); }},
    {14, "design14", [](auto& o, int k) { SetInts(o, {"id", "key", "value"}, k); o["subValue"] = k & 0xFF; }},
    {16, "design16", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {17, "design17", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {18, "design18", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {19, "design19", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {21, "design21", [](auto& o, int k) { SetInts(o, {"id", "secondKey"}, k); o["group"] = k % 100; }},
    {22, "design22", [](auto& o, int k) { SetInts(o, {"id"}, k); o["keyPart1"] = "key" + std::to_string(k); }},
    {30, "design30", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {31, "design31", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {33, "design33", [](auto& o, int k) { SetInts(o, {"group"}, k); o["key"] = k & 0xFF; }},
    {34, "design34", [](auto& o, int k) { o["key"] = k % 255 + 1; }},
    {40, "design40", [](auto& o, int k) { SetInts(o, {"id", "key", "minor"}, k); o["major"] = 0; }},
    {42, "design42", [](auto& o, int k) { SetInts(o, {"id"}, k); }},
    {43, "design43", [](auto& o, int k) { SetInts(o, {"pairA"}, k); o["kind"] = 1; }},
};

// The sample's first row repeated kScaledRows times with its keys varied.
std::string ScaledText(const TScaledTable& table) {
    const boost::json::value body =
        boost::json::parse(CTableReader::Body(bench_support::ReadTableSample(table.name)));
    // A sample may be an array of rows or a single object; either way one row is the pattern. An
    // empty array throws at at(0).
    const boost::json::object& first = body.is_array() ? body.as_array().at(0).as_object() : body.as_object();
    // The row count stands on a line of its own before the JSON array. Rows are numbered from 1,
    // so a key set straight to k is never 0.
    std::string text = std::to_string(kScaledRows) + "\n[";
    for (int k = 1; k <= kScaledRows; ++k) {
        // A fresh copy for each row, so nothing set for the row before carries over.
        boost::json::object row = first;
        table.vary(row, k);
        if (k > 1) text += ",\n";
        text += boost::json::serialize(row);
    }
    return text + "]";
}

// The highest resident size the process has reached so far, in kilobytes on Linux. It never falls,
// so a difference of two readings shows only what went beyond the earlier peak.
long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Holds a small world with just the components that table loading needs, and the scaled texts in a
// real bundle file handed to the registry's text store. The clock is declared before the world
// that runs on it, so it outlives it.
struct TDesignWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    // Belongs to its game object, so it is valid only while `world` stands.
    CTableRegistry* registry = nullptr;
    std::filesystem::path folder;
    // Size of all the scaled texts together, which is what one LoadAll is counted as reading.
    std::size_t bytes = 0;

    TDesignWorld() {
        AppGlobals::Clear();
        CScreenLogger::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>(clock);
        engine::GameObject* go = engine::GameObject::Create("Main");
        go->AddComponent<CMainController>();
        registry = go->AddComponent<CTableRegistry>();
        // Added only when Find() comes back empty, so that there are not two of them.
        if (!CNetMsgHandlers::Find()) go->AddComponent<CNetMsgHandlers>();
        world->Step();
        // The process id keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("design_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::BundleWriter writer;
        for (const TScaledTable& table : kTables) {
            const std::string text = ScaledText(table);
            bytes += text.size();
            writer.Add(table.name, "TextAsset", text);
        }
        writer.SetMain(kTables[0].name);
        writer.WriteTo(folder / "design.bundle");
        // The store takes a finished request, so the file goes through WWW like a download;
        // PumpAll moves it along without stepping the world.
        auto request = std::make_shared<engine::WWW>("file://" + (folder / "design.bundle").string());
        while (!request->isDone()) engine::WWW::PumpAll();
        registry->BundleTextStore()->OnBundleLoaded("design_bench", CBundleTextBase::kKindBundleText,
                                                    CBundleTextStore::kStateDone, request);
    }
    // The world goes first, so that its components are gone before the globals are cleared and the
    // bundle file is deleted. Trouble with removing the folder lands in `ec`, as a destructor must
    // not throw.
    ~TDesignWorld() {
        world.reset();
        AppGlobals::Clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Marks each table as wanted before a LoadAll; a position without a loader is passed over.
    void FlagTables() {
        for (const TScaledTable& table : kTables)
            if (auto* loader = registry->GetLoader<CTableLoader>(table.position)) loader->SetLoadRequested(true);
    }
};

// Building the world, the texts and the bundle happens before the loop, so an iteration covers
// only the flagging and LoadAll. The flags are set anew each time so that every pass asks for the
// same tables.
void BM_DesignTablesALoadAll(benchmark::State& state) {
    TDesignWorld tables;
    // Read after the texts are built, so their peak is already in it and does not count as growth
    // of the loads.
    const long rssBefore = PeakRssKb();
    for (auto _ : state) {
        tables.FlagTables();
        tables.registry->LoadAll();
    }
    // Every table must have loaded all its rows for the figure to count.
    const bool loaded[] = {CTableRegistry::GetTable01()->IsLoaded(), CTableRegistry::GetTable04()->IsLoaded(), CTableRegistry::GetTable06()->IsLoaded(), CTableRegistry::GetTable07()->IsLoaded(), CTableRegistry::GetTable09()->IsLoaded(), CTableRegistry::GetTable14()->IsLoaded(), CTableRegistry::GetTable16()->IsLoaded(), CTableRegistry::GetTable17()->IsLoaded(), CTableRegistry::GetTable18()->IsLoaded(), CTableRegistry::GetTable19()->IsLoaded(), CTableRegistry::GetTable21()->IsLoaded(), CTableRegistry::GetTable22()->IsLoaded(), CTableRegistry::GetTable30()->IsLoaded(), CTableRegistry::GetTable31()->IsLoaded(), CTableRegistry::GetTable33()->IsLoaded(), CTableRegistry::GetTable34()->IsLoaded(), CTableRegistry::GetTable40()->IsLoaded(), CTableRegistry::GetTable42()->IsLoaded(), CTableRegistry::GetTable43()->IsLoaded()};
    // The name reported comes from the same index in kTables, so the two lists have to match in
    // order and length.
    for (std::size_t i = 0; i < std::size(loaded); ++i)
        if (!loaded[i]) state.SkipWithError(kTables[i].name);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(tables.bytes));
    // With 19 tables of 10,000 rows, one iteration counts as 190,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kScaledRows *
                            static_cast<std::int64_t>(std::size(kTables)));
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
    // Comes out as 0 when the loads fit under the peak reached while the texts were built.
    state.counters["rss_growth_MB"] = static_cast<double>(PeakRssKb() - rssBefore) / 1024.0;
    state.counters["text_MB"] = static_cast<double>(tables.bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DesignTablesALoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
