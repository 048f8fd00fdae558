// The bag: applying a full slot list of 200 records, and sorting the bag's
// tab list, which allocates nothing once its own lists have their room.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "support/AllocationCounter.h"

namespace {

// Measures the bag inside a small world whose item table is generated, written to a bundle and
// loaded through the registry's text store. Both benchmarks build that world, give up if its
// inventory pointer is null, and feed the bag the same synthetic slot message. One times applying
// the message over and over; the other applies it once and then times changes of sort mode. The
// message's item ids stay within the generated table's range, so the two must be changed together.
constexpr int kItems = 60;

struct TBagWorld {
    // Declared before the world so that it is destroyed after it, as the world runs on this clock.
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    // Not owned. Null after construction means that the setup failed, so callers must check it
    // before use.
    CInventory* inventory = nullptr;
    std::filesystem::path folder;

    TBagWorld() {
        AppGlobals::Clear();
        CScreenLogger::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>(clock);
        auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
        world->Step();
        inventory = AppGlobals::GetInventory();
        CTableRegistry* registry = mc->GetTableRegistry();
        if (!inventory || !registry) return;
        std::string text = std::to_string(kItems) + "\n[";
        // Ids run from 1001 to 1060. For i = 10 the row has id 1010, useType 1, itemClass 1 and
        // slotValue 20, and every row but the first is preceded by a comma.
        for (int i = 1; i <= kItems; ++i)
            text += fmt::format(R"({}{{"id":{},"name":"Item {} of the bench","useType":{},"itemClass":{},"slotValue":{}}})",
                                i > 1 ? "," : "", 1000 + i, i, i % 3, i % 10 + 1, i * 7 % 50);
        text += "]";
        folder = std::filesystem::temp_directory_path() / ("inventory_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::BundleWriter writer;
        writer.Add("items", "TextAsset", text);
        writer.SetMain("items");
        writer.WriteTo(folder / "items_bundle.bundle");
        auto request = std::make_shared<engine::WWW>("file://" + (folder / "items_bundle.bundle").string());
        while (!request->isDone()) engine::WWW::PumpAll();
        registry->BundleTextStore()->OnBundleLoaded("items_bundle", CBundleTextBase::kKindBundleText,
                                                    CBundleTextStore::kStateDone, request);
        if (!registry->ItemTable()->Load()) inventory = nullptr;
    }
    ~TBagWorld() {
        world.reset();
        AppGlobals::Clear();
        // With the error code overload a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // 200 slot records with scattered items, levels and keys.
    static std::string FullList() {
        // The braces build a string of exactly four bytes, the last one zero, which a C string
        // literal would not keep as content.
        std::string m{char(16), char(1), char(2), char(0)};
        for (std::uint16_t n = 1; n <= CInventory::kMaxSlots; ++n) {
            CPacketCodec::AppendUInt16(m, n);
            // 37 shares no factor with 60, so the ids visit every item before repeating: slot 1
            // gets 1038, slot 2 gets 1015, and slot 61 gets 1038 again.
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(1001 + (n * 37) % kItems));
            m += char(1 + n % 5);
            m += char(1 + (n * 13) % 60);
            CPacketCodec::AppendUInt32(m, n * 11u);
            // The four values lie between -40 and 56, so negative numbers are covered too; slot 1
            // gets -37, -36, -35 and -34.
            for (int s = 0; s < 4; ++s) CPacketCodec::AppendInt32(m, (n * (s + 3)) % 97 - 40);
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(n % 7));
            // The product is unsigned and wraps at 32 bits, which scatters the keys instead of
            // letting them rise with the slot number.
            CPacketCodec::AppendUInt32(m, (n * 2654435761u) >> 8);
            m += char(n % 3);
            m += char(0);
        }
        return m;
    }
};

void BM_ApplyFullList200(benchmark::State& state) {
    TBagWorld bag;
    if (!bag.inventory) {
        state.SkipWithError("no bag or no item table");
        return;
    }
    const std::string message = TBagWorld::FullList();
    for (auto _ : state) {
        bag.inventory->OnInventoryMessage(message);
        // Counting the used slots is part of the measured time.
        benchmark::DoNotOptimize(bag.inventory->CountUsedSlots());
    }
    state.SetItemsProcessed(state.iterations() * CInventory::kMaxSlots);
}
BENCHMARK(BM_ApplyFullList200)->Unit(benchmark::kMicrosecond);

// Every sort mode in turn over the full bag's tab list; the figure "allocs"
// is the heap allocations per sort (0 expected).
void BM_SortBag200(benchmark::State& state) {
    TBagWorld bag;
    if (!bag.inventory) {
        state.SkipWithError("no bag or no item table");
        return;
    }
    bag.inventory->OnInventoryMessage(TBagWorld::FullList());
    bag.inventory->SelectTab(1);
    bag.inventory->SetSortMode(1);  // the lists have their room from here on
    std::int32_t mode = 1;
    long allocations = 0;
    for (auto _ : state) {
        // Steps to the next mode and wraps from the last back to 1, so the first timed sort uses
        // mode 2.
        mode = mode % CInventory::kSortModeCount + 1;
        // The count is taken tightly around the sort, so allocations elsewhere in the loop stay
        // out of it.
        const long before = testing_support::HeapAllocations();
        bag.inventory->SetSortMode(mode);
        allocations += testing_support::HeapAllocations() - before;
        benchmark::DoNotOptimize(bag.inventory->GetTabList().data());
    }
    state.SetItemsProcessed(state.iterations() * CInventory::kMaxSlots);
    // kAvgIterations divides the total by the iterations, giving allocations per sort.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SortBag200)->Unit(benchmark::kMicrosecond);

}  // namespace
