// A bag window's worth of item slot widgets (200) showing their icons again
// in one frame, every icon bundle already kept: the time per frame and the
// heap allocations per frame ("allocs").

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/CBundleCache.h"
#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "player/CItemIconList.h"
#include "support/AllocationCounter.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemSlot.h"
#include "BenchContent.h"

namespace {

// Fewer items than slots, so icons are shared: 200 = 3 * 60 + 20, which puts the first 20 items in
// four slots each and the others in three.
constexpr int kItems = 60;
constexpr int kSlots = 200;

// Sets up everything the timed frame relies on: the item table, a kept bundle for each icon, and
// the slots with their items set. If a needed part is missing, the constructor returns early and
// leaves slots empty, which the benchmark checks before timing.
struct TSlotWorld {
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    std::vector<CItemSlot*> slots;
    std::filesystem::path folder;

    // Blocks until the file is loaded, pumping the requests itself. The name is relative to
    // folder, which must be set first.
    std::shared_ptr<engine::WWW> Fetch(const std::string& file) {
        auto request = std::make_shared<engine::WWW>("file://" + (folder / file).string());
        while (!request->isDone()) engine::WWW::PumpAll();
        return request;
    }

    TSlotWorld() {
        AppGlobals::Clear();
        // The icons' atlas is a built-in resource.
        engine::Resources::SetRoot(bench_support::ContentDir() / "resources");
        CScreenLogger::SetConsoleEnabled(false);
        world = std::make_unique<engine::World>(clock);
        auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
        world->Step();
        CTableRegistry* registry = mc->GetTableRegistry();
        CBundleCache* cache = CBundleCache::Get();
        if (!registry || !cache || !CItemIconList::Find()) return;
        folder = std::filesystem::temp_directory_path() / ("widgets_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Ids start at 1001. The first row reads id 1001, name Item 1, itemClass 2, valueA 1 and
        // valueB 101; the fields left out are not needed here.
        std::string text = std::to_string(kItems) + "\n[";
        for (int i = 1; i <= kItems; ++i)
            text += fmt::format(R"({}{{"id":{},"name":"Item {}","itemClass":{},"valueA":{},"valueB":{}}})", i > 1 ? "," : "",
                                1000 + i, i, i % 10 + 1, i, i + 100);
        text += "]";
        engine::BundleWriter tables;
        tables.Add("items", "TextAsset", text);
        tables.SetMain("items");
        tables.WriteTo(folder / "items_bundle.bundle");
        registry->BundleTextStore()->OnBundleLoaded("items_bundle", CBundleTextBase::kKindBundleText,
                                                    CBundleTextStore::kStateDone, Fetch("items_bundle.bundle"));
        if (!registry->ItemTable()->Load()) return;
        // Every icon bundle is kept already, as after the bag's first showing.
        for (int i = 1; i <= kItems; ++i) {
            const std::string name = fmt::format("itemicn_{}", i);
            engine::BundleWriter writer;
            // A prefab with one child whose sprite is called gem. The benchmark looks for that
            // same name on a slot to see that the icon arrived.
            writer.Add(name, engine::Prefab::kTypeName,
                       R"({"children": [{"name": "Icon", "components": [{"type": "UISprite",
                           "fields": {"spriteName": "gem", "atlas": "Atlases/ItemIcons"}}]}]})");
            writer.SetMain(name);
            writer.WriteTo(folder / (name + ".bundle"));
            cache->Add(name, Fetch(name + ".bundle"), CBundleCache::kKindObjects);
        }
        for (int n = 0; n < kSlots; ++n) {
            engine::GameObject* root = engine::GameObject::Create("Slot");
            // The child sprites carry the names CItemSlot defines and are in place before that
            // component is added and given its item.
            for (std::string_view part : {CItemSlot::kIconName1, CItemSlot::kBadgeName}) {
                engine::GameObject* child = engine::GameObject::Create(std::string(part));
                child->transform()->SetParent(root->transform(), false);
                child->AddComponent<UISprite>();
            }
            auto* slot = root->AddComponent<CItemSlot>();
            TItemSlot record;
            // Goes round the 60 items: slot 0 and slot 60 both show 1001, and the last slot, 199,
            // shows 1020.
            record.ItemId = static_cast<std::uint16_t>(1001 + n % kItems);
            record.Level = 1;
            slot->SetItem(record);
            slots.push_back(slot);
        }
        world->Step();
    }
    // The slot pointers refer into the world, so they are dropped before it is destroyed. The
    // globals and the resource root are reset only after that, and the folder goes last, with
    // errors ignored because a destructor must not throw.
    ~TSlotWorld() {
        slots.clear();
        world.reset();
        AppGlobals::Clear();
        engine::Resources::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ItemSlotIconsFrame200(benchmark::State& state) {
    TSlotWorld bag;
    // Without this check, slots that never got an icon would be timed as if they were fast.
    if (bag.slots.size() != kSlots || !bag.slots.front()->GetIconSprite() ||
        bag.slots.front()->GetIconSprite()->spriteName() != "gem") {
        state.SkipWithError("the slots did not get their icons");
        return;
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing_support::HeapAllocations();
        // Asks for the icon of the item the slot already holds, so the loop measures showing it
        // again and not a first load.
        for (CItemSlot* slot : bag.slots) slot->LoadIcon(slot->GetItemId(), nullptr);
        // Only the difference across the slot loop is added, which keeps allocations made
        // elsewhere in the iteration out of the count.
        allocations += testing_support::HeapAllocations() - before;
        benchmark::DoNotOptimize(bag.slots.back()->GetIconSprite());
    }
    state.SetItemsProcessed(state.iterations() * kSlots);
    // kAvgIterations divides the sum by the iteration count: 50,000 allocations over 1,000
    // iterations are shown as 50 per frame.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ItemSlotIconsFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
