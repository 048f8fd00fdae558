/*
 * Times table loading at several depths: rows parsed straight from text, the same rows parsed
 * beside simdjson, a bundle opened from memory, and a full registry load inside a headless world.
 * The input texts are built before the timed loops and have the shape of a row count line followed
 * by a JSON array, except for the id=text lines of the text table. The registry cases go through
 * TTableWorld, which hands one bundle to the text store; each load then sets the table's flag and
 * calls LoadAll. Where bytes are reported, they are bytes of table text.
 */
#include <benchmark/benchmark.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/TextAsset.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/io/WWW.h"
#include "engine/objects/World.h"
#include "data/CTableReader.h"
#include "SimdjsonFloor.h"

namespace {

// The field widths cover what FourteenFieldText writes: ids reach 20,000 in 16 bits, level stays
// below 100 and kind below 7 in 8 bits, and valueB has to be signed because its numbers carry a
// minus.
struct TBenchRow {
    std::uint16_t id = 0;
    std::string name;
    std::uint8_t kind = 0;
    std::uint8_t level = 0;
    std::uint16_t group = 0;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    std::int32_t valueC = 0;
    std::uint16_t linkA = 0;
    std::uint16_t linkB = 0;
    std::string icon;
    std::string caption;
    bool flag = false;
    std::int32_t flags = 0;
};
// Boost.Describe makes these members visible to generic code by name. The names are the JSON keys
// FourteenFieldText writes, in the same order, so a field added to the struct belongs in this list
// and in the generator too. The empty parentheses stand for no base classes.
BOOST_DESCRIBE_STRUCT(TBenchRow, (),
                      (id, name, kind, level, group, valueA, valueB, valueC, linkA, linkB, icon, caption, flag, flags))

constexpr int kRows = 20000;

// About 5 MB: 20,000 rows of 14 fields with texts of the length designers write.
std::string FourteenFieldText() {
    std::string text = std::to_string(kRows) + "\n[";
    for (int i = 0; i < kRows; ++i) {
        // The separator goes in front of every row but the first, as JSON allows no comma after
        // the last one.
        if (i) text += ",\n";
        // Every value is derived from i, so the text is the same on each run. The last row, i =
        // 19,999, gets id 20000, kind 0, level 99, group 199, valueA 59997, valueB -19999, linkA
        // 19, flag true and flags 31. The minus of valueB is part of the literal, which makes the
        // first row's value -0, still a valid JSON number.
        text += "{\"id\":" + std::to_string(i + 1) + ",\"name\":\"Row name number " + std::to_string(i) +
                " with a longer description of what this row is for in the game, as designers tend to write "
                "them\",\"kind\":" + std::to_string(i % 7) + ",\"level\":" + std::to_string(i % 100) +
                ",\"group\":" + std::to_string(i % 300) + ",\"valueA\":" + std::to_string(i * 3) +
                ",\"valueB\":-" + std::to_string(i) + ",\"valueC\":123456,\"linkA\":" + std::to_string(i % 999) +
                ",\"linkB\":7,\"icon\":\"icons/row_icon_" + std::to_string(i) + "\",\"caption\":\"A caption text "
                "shown under the icon of the row in the list window, long enough to wrap twice\",\"flag\":" +
                (i % 2 ? "true" : "false") + ",\"flags\":" + std::to_string(i & 0xFF) + "}";
    }
    return text + "]";
}

// Item rows with every field the designers fill.
std::string ItemText(int rows = kRows) {
    // The count line must agree with the number of rows written below it, so both come from the
    // rows parameter.
    std::string text = std::to_string(rows) + "\n[";
    for (int i = 0; i < rows; ++i) {
        if (i) text += ",\n";
        const std::string n = std::to_string(i + 1);
        // Ids run from 1 to rows, so the largest table of 65,535 rows ends exactly at the top of
        // the 16-bit range. parentId is i / 2, which is below the row's own id i + 1, so parent
        // links cannot form a cycle: i = 9 gives id 10 with parent 4, and the first two rows get
        // 0, an id no row has. The mask 0xFE keeps flags even and at most 254.
        text += "{\"name\":\"Item " + n + "\",\"id\":" + n + ",\"category\":" + std::to_string(i % 11) +
                ",\"useType\":4,\"battleKind\":1,\"mode\":2,\"itemClass\":" + std::to_string(i % 10 + 1) +
                ",\"group\":" + std::to_string(i % 50) + ",\"listValue\":3,\"parentStatus\":1,\"parentId\":" +
                std::to_string(i / 2) + ",\"flags\":" + std::to_string(i & 0xFE) +
                ",\"extra13\":0,\"linkedIdFallback\":4,\"linkedId\":5,\"battleValueA\":6,\"battleValueB\":7,"
                "\"battleByteA\":8,\"battleByteB\":9,\"slotNumber\":10,\"windowValueA\":11,\"slotValueA\":12,"
                "\"windowValueB\":13,\"slotValueB\":14,\"slotValue\":15,\"widgetValue\":16,\"extra27\":17,"
                "\"windowValueC\":18,\"excludedGroups\":\"3,5,7\",\"listByte\":19,\"extra31\":20,\"extra32\":21,"
                "\"valueA\":100,\"valueB\":200,\"valueAOverride\":0,\"extra36\":1,\"extra37\":2,\"extra38\":3,"
                "\"extraText39\":\"\",\"widgetText\":\"widget\",\"prefabSpec\":\"item_" + n + "|Items/item_" + n +
                "\",\"extraText42\":\"\",\"listText\":\"A short list text\"}";
    }
    return text + "]";
}

void BM_ParseRows14Fields(benchmark::State& state) {
    const std::string text = FourteenFieldText();
    for (auto _ : state) {
        // The vector is built and destroyed inside the iteration, so the figure includes
        // allocating and freeing the rows and their strings.
        auto rows = CTableReader::ParseRows<std::vector<TBenchRow>>(text);
        benchmark::DoNotOptimize(rows.data());
        // A parse that stopped early would otherwise look like a faster one.
        if (rows.size() != kRows) state.SkipWithError("rows missing");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_ParseRows14Fields)->Unit(benchmark::kMillisecond);

void BM_ParseRows14FieldsAgainstSimdjson(benchmark::State& state) {
    bench_support::ParseAgainstSimdjson<TBenchRow>(state, FourteenFieldText(), kRows);
}
// With manual time the report shows the time handed to the state for each iteration, not the wall
// time of the whole loop, which here also covers the work of the other parser.
BENCHMARK(BM_ParseRows14FieldsAgainstSimdjson)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ItemParseRowsAgainstSimdjson(benchmark::State& state) {
    bench_support::ParseAgainstSimdjson<TItemRow>(state, ItemText(), kRows);
}
BENCHMARK(BM_ItemParseRowsAgainstSimdjson)->UseManualTime()->Unit(benchmark::kMillisecond);

// Parsing alone, without world, bundle or registry. Set beside the per-row figure of
// BM_ItemLoadAll, it shows how much of a load is spent outside the parser.
void BM_ItemParseRows(benchmark::State& state) {
    const std::string text = ItemText();
    for (auto _ : state) {
        auto rows = CTableReader::ParseRows<std::vector<TItemRow>>(text);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRows);
}
BENCHMARK(BM_ItemParseRows)->Unit(benchmark::kMillisecond);

// The main controller with its registry on a headless world, and a kept
// bundle holding `texts`.
struct TTableWorld {
    // Declared ahead of world, which is constructed from it, so the clock is there first and is
    // destroyed last.
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    // Borrowed from the game object it was added to; it must not be used once world is reset.
    CTableRegistry* registry = nullptr;
    std::filesystem::path folder;

    // Order matters here: globals left by an earlier case are cleared before the new world exists,
    // the controller is added before the registry, and a frame runs before the registry is used.
    // The benchmark library may call a case several times to settle its iteration count, so this
    // whole setup can run more than once per process.
    TTableWorld(const std::string& assetName, const std::string& text) {
        AppGlobals::Clear();
        // Log lines on the console would mix with the benchmark report and add their own cost.
        CScreenLogger::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>(clock);
        engine::GameObject* go = engine::GameObject::Create("Main");
        go->AddComponent<CMainController>();
        registry = go->AddComponent<CTableRegistry>();
        world->Step();
        // The process id keeps two runs at the same time out of each other's files. Cases in one
        // process reuse the path, one after the other, since the destructor removes it.
        folder = std::filesystem::temp_directory_path() / ("table_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::BundleWriter writer;
        writer.Add(assetName, "TextAsset", text);
        writer.SetMain(assetName);
        writer.WriteTo(folder / "bench.bundle");
        // Nothing steps the world while this waits, so the loop itself pumps the request until it
        // is done.
        auto request = std::make_shared<engine::WWW>("file://" + (folder / "bench.bundle").string());
        while (!request->isDone()) engine::WWW::PumpAll();
        // Not the table bundle's name: the bundle stays across load passes.
        registry->BundleTextStore()->OnBundleLoaded("bench", CBundleTextBase::kKindBundleText,
                                                    CBundleTextStore::kStateDone, request);
    }
    // The world goes first, so that components are torn down while the globals are still set. The
    // folder is removed through the error_code overload, because an exception leaving a destructor
    // would end the process.
    ~TTableWorld() {
        world.reset();
        AppGlobals::Clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Linear up to the table's row limit: the figure per row at 65,535 rows stays
// that at 10,000.
void BM_ItemLoadAll(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string text = ItemText(rows);
    TTableWorld tables("items", text);
    for (auto _ : state) {
        // The flag is raised again for every pass, while the bundle handed over in the constructor
        // stays, so no iteration fetches the file again.
        tables.registry->SetLoadFlag(0, CItemTable::kTableName, true);
        tables.registry->LoadAll();
        if (!tables.registry->ItemTable()->IsLoaded()) state.SkipWithError("item table not loaded");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows);
}
BENCHMARK(BM_ItemLoadAll)->Arg(1000)->Arg(10000)->Arg(static_cast<int>(CItemTable::kMaxRows))->Unit(benchmark::kMillisecond);

// The load per row at the row limit against that at 10,000, side by side in
// one world: each iteration hands the table bundle of each size over in
// turn and times its second load (the first reads the text and frees the
// other size's rows). `x_10k` is the figure per row at 65,535 over that at
// 10,000; the case's time is both timed loads.
void BM_ItemLoadAllAgainst10k(benchmark::State& state) {
    constexpr int kSmallRows = 10000;
    constexpr int kLargeRows = static_cast<int>(CItemTable::kMaxRows);
    TTableWorld tables("items", ItemText(kSmallRows));
    const std::filesystem::path smallFile = tables.folder / "bench.bundle";
    // Placed in the world's own folder so that its destructor removes this file too.
    const std::filesystem::path largeFile = tables.folder / "large.bundle";
    engine::BundleWriter writer;
    writer.Add("items", "TextAsset", ItemText(kLargeRows));
    writer.SetMain("items");
    writer.WriteTo(largeFile);
    // Uses the same store name for both sizes, so the bundle handed over takes the place of the
    // other one. Fetching happens here, outside the two clock readings in load.
    const auto handOver = [&tables](const std::filesystem::path& file) {
        auto request = std::make_shared<engine::WWW>("file://" + file.string());
        while (!request->isDone()) engine::WWW::PumpAll();
        tables.registry->BundleTextStore()->OnBundleLoaded("bench", CBundleTextBase::kKindBundleText,
                                                          CBundleTextStore::kStateDone, request);
    };
    // Returns the seconds spent in LoadAll alone; raising the flag and checking the result stay
    // outside the measured span.
    const auto load = [&tables, &state] {
        tables.registry->SetLoadFlag(0, CItemTable::kTableName, true);
        const double t0 = bench_support::ThreadSeconds();
        tables.registry->LoadAll();
        const double t1 = bench_support::ThreadSeconds();
        if (!tables.registry->ItemTable()->IsLoaded()) state.SkipWithError("item table not loaded");
        return t1 - t0;
    };
    double small = 0, large = 0;
    for (auto _ : state) {
        handOver(smallFile);
        // The result is dropped on purpose: this pass carries the one-off cost of the new bundle,
        // and only the next one is counted.
        load();
        const double s = load();
        handOver(largeFile);
        load();
        const double l = load();
        small += s;
        large += l;
        state.SetIterationTime(s + l);
    }
    // Only the two timed loads count, 10,000 + 65,535 = 75,535 rows per iteration; the two warming
    // loads are left out, as they are from the time.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (kSmallRows + kLargeRows));
    // Both sums cover the same number of iterations, so that number cancels out. If large is
    // 6.5535 times small, the cost per row is equal and the result is 1.0; at 13.107 times it is
    // 2.0. The test avoids dividing by zero when no time was gathered.
    state.counters["x_10k"] = small > 0 ? (large / kLargeRows) / (small / kSmallRows) : 0.0;
}
// The iteration count is fixed because each one does four loads and two fetches, of which the
// library sees only the two timed loads when it estimates how many to run.
BENCHMARK(BM_ItemLoadAllAgainst10k)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// Opening the table bundle and decompressing the item text, once per bundle
// load; linear up to the row limit like the load itself.
void BM_ItemBundleText(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::BundleWriter writer;
    writer.Add("items", "TextAsset", ItemText(rows));
    // The bundle is built in memory once, so neither writing it nor reading a file is part of the
    // figure.
    const auto bytes = std::make_shared<const std::string>(writer.Build());
    std::size_t size = 0;
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
        auto asset = bundle->Load<engine::TextAsset>("items");
        if (!asset) state.SkipWithError("no item text");
        else size = asset->text().size();
        // Each iteration closes its bundle, so the next one has to open and decompress again.
        bundle->Unload(true);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows);
}
BENCHMARK(BM_ItemBundleText)->Arg(10000)->Arg(static_cast<int>(CItemTable::kMaxRows))->Unit(benchmark::kMillisecond);

// GetText is static and takes no registry, so the TTableWorld must stay alive through the loop to
// keep a loaded text table behind it.
void BM_GetText(benchmark::State& state) {
    std::string text;
    for (int id = 1; id <= kRows; ++id) text += std::to_string(id) + "=Localized text number " + std::to_string(id) + "\n";
    TTableWorld tables(std::string(CTextTable::kTableName), text);
    tables.registry->SetLoadFlag(0, CTextTable::kTableName, true);
    tables.registry->LoadAll();
    std::int32_t id = 1;
    std::size_t total = 0;
    for (auto _ : state) {
        total += CTextManager::GetText(id).size();
        // Walks the ids in order and goes from 20,000 back to 1, so every lookup asks for an id
        // that the text above defines.
        id = id == kRows ? 1 : id + 1;
    }
    // Using the sum keeps the compiler from dropping the lookups, and a sum of zero below reveals
    // that the texts never loaded.
    benchmark::DoNotOptimize(total);
    if (total == 0) state.SkipWithError("no texts");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GetText);

}  // namespace
