// The client in main play with its windows open, as a local run shows them:
// the stand-in server's reply files answer, and the module 19 entry list is
// fed a group of as many entries as the case asks. Each frame case times
// main play's idle frame first in the same run (`main_play_us`), so that
// `ratio` compares the two on one machine at one moment.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "BenchContent.h"
#include "BenchWorld.h"
#include "assets/CBundleTextStore.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "screens/module19/CModule19Window.h"
#include "support/AllocationCounter.h"
#include "support/Module19GroupAnswer.h"
#include "support/Module21Answer.h"
#include "support/PumpRequests.h"
#include "support/ReplyTable.h"

namespace {

using bench_support::ClientWorld;

// The group the module 19 list shows: group 7 of the sample tables, its
// entries numbered from 1 and all half done.
constexpr std::int32_t kListGroup = 7;

std::string GroupFixture(int entries) {
    std::string text = "group " + std::to_string(kListGroup) + "\n";
    for (int i = 1; i <= entries; ++i) text += "entry " + std::to_string(i) + " 1 0 40\n";
    return text;
}

// The stand-in server's answers as tools/devserver gives them: the reply
// files, the ranking, and the module 19 group of `entries` entries.
struct TStandIn {
    testing_support::ReplyTable replies;
    testing_support::Module19GroupAnswer groups;
    testing_support::Module21Answer ranking;

    explicit TStandIn(int entries)
        : replies(testing_support::ReplyTable::LoadFolder(bench_support::ContentDir() / "devserver" / "replies")),
          groups(testing_support::Module19GroupAnswer::Parse(GroupFixture(entries))),
          ranking(testing_support::Module21Answer::Load(bench_support::ContentDir() / "devserver" / "module21.txt",
                                                        std::string())) {}

    ClientWorld::TOptions Options() const {
        ClientWorld::TOptions options;
        options.afterLevelReady = replies.AfterLevelReady();
        options.answer = [this](std::string_view payload) -> std::optional<std::vector<std::string>> {
            if (auto lists = ranking.Answer(payload)) return lists;
            if (auto group = groups.Answer(payload)) return group;
            if (const std::vector<std::string>* found = replies.Answer(payload)) return *found;
            return std::nullopt;
        };
        return options;
    }
};

// Main play reached with the stand-in's answers, and the popup the login's
// server message opens closed.
std::unique_ptr<ClientWorld> StartClient(benchmark::State& state, const TStandIn& standIn) {
    auto client = std::make_unique<ClientWorld>(standIn.Options());
    if (client->Failure().empty() && engine::GameObject::Find("ServerMessagePopup(Clone)/CloseButton"))
        client->Drive("click ServerMessagePopup(Clone)/CloseButton\n");
    if (client->Failure().empty()) client->SettleTransfers();
    if (!client->Failure().empty()) {
        state.SkipWithError(client->Failure().c_str());
        return nullptr;
    }
    return client;
}

// CPU seconds of one idle frame, over `frames` frames.
double IdleFrameSeconds(ClientWorld& client, int frames) {
    for (int i = 0; i < 30; ++i) client.Frame();
    const double start = bench_support::ThreadSeconds();
    for (int i = 0; i < frames; ++i) client.Frame();
    return (bench_support::ThreadSeconds() - start) / frames;
}

// Times the idle frame with what `open` shows, after main play's idle frame
// in the same run.
void IdleFrameWith(benchmark::State& state, const TStandIn& standIn, std::string_view open) {
    std::unique_ptr<ClientWorld> client = StartClient(state, standIn);
    if (!client) return;
    const double mainPlay = IdleFrameSeconds(*client, 600);
    if (!client->Drive(open) || !client->SettleTransfers()) {
        state.SkipWithError(client->Failure().empty() ? "transfers did not finish" : client->Failure().c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) client->Frame();
    const long allocations = testing_support::HeapAllocations();
    double shown = 0;
    for (auto _ : state) {
        const double start = bench_support::ThreadSeconds();
        client->Frame();
        const double took = bench_support::ThreadSeconds() - start;
        shown += took;
        state.SetIterationTime(took);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(testing_support::HeapAllocations() - allocations) / n;
    state.counters["main_play_us"] = mainPlay * 1e6;
    state.counters["ratio"] = shown / n / mainPlay;
    state.SetItemsProcessed(state.iterations());
}

constexpr std::string_view kOpenBag = "click CMainWindow/MenuButton2\nwait CBagWindow/CellPanel/Page1/Cell1 10\n";
constexpr std::string_view kOpenRanking =
    "click CMainWindow/Module21Button\nwait CModule21Window/List/Grid/Row030/OwnerButton 10\n";

std::string OpenList(int entries) {
    return "click CMainWindow/MenuButton7\n"
           "wait CModule19Window/ListPanel/GroupScrollView/GroupGrid/Group7 10\n"
           "click CModule19Window/ListPanel/GroupScrollView/GroupGrid/Group7\n"
           "wait CModule19Window/ListPanel/EntryPanel/EntryScrollView/EntryGrid/Entry" +
           std::to_string(entries) + " 20\n";
}

void BM_IdleFrameBagShown(benchmark::State& state) {
    const TStandIn standIn(2);
    IdleFrameWith(state, standIn, kOpenBag);
}
BENCHMARK(BM_IdleFrameBagShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFrameRankingShown(benchmark::State& state) {
    const TStandIn standIn(2);
    IdleFrameWith(state, standIn, kOpenRanking);
}
BENCHMARK(BM_IdleFrameRankingShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The module 19 entry list of state.range(0) entries shown.
void BM_IdleFrameEntryListShown(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const TStandIn standIn(entries);
    IdleFrameWith(state, standIn, OpenList(entries));
}
BENCHMARK(BM_IdleFrameEntryListShown)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Table 21 with a row for each of the list's entries after its sample rows,
// as a group of that many entries has in play, delivered as the table
// bundle delivers it and read again.
bool LoadEntryRows(const ClientWorld& client, int entries) {
    CTableRegistry* registry = CTableRegistry::Get();
    CDataTable21* table = CTableRegistry::GetTable21();
    if (!registry || !registry->BundleTextStore() || !table) return false;
    std::ifstream in(bench_support::ContentDir() / "bundles" / "tables" / "design21.txt", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t open = sample.find('['), close = sample.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const int sampleRows = std::stoi(sample.substr(0, sample.find('\n')));
    std::string text = std::to_string(sampleRows + entries) + "\n" + sample.substr(open, close - open);
    for (int i = 1; i <= entries; ++i)
        text += fmt::format(",{{\"id\":{},\"group\":{},\"groupText\":\"Weapons\",\"text8\":\"Trial {}\"}}\n", i,
                            kListGroup, i);
    text += "]";
    engine::BundleWriter writer;
    writer.Add(std::string(CDataTable21::kTableName), "TextAsset", text);
    writer.SetMain(std::string(CDataTable21::kTableName));
    const auto request = testing_support::LoadedBundle(writer, client.DataFolder() / "entry_rows.bundle");
    if (!request) return false;
    registry->BundleTextStore()->OnBundleLoaded("entry_rows", CBundleTextBase::kKindBundleText,
                                                CBundleTextStore::kStateDone, request);
    return table->Load() && table->FindRowByKey(entries) != nullptr;
}

// Building the module 19 entry list of state.range(0) entries from the
// group's states the stand-in sent; the list built before is dropped
// between builds, outside the timing. Items are entries: the time per
// entry is flat when the build grows with its rows. With `tableRows`,
// table 21 holds a row for each entry, so that the build fills each one.
void EntryListBuild(benchmark::State& state, bool tableRows) {
    const int entries = static_cast<int>(state.range(0));
    const TStandIn standIn(entries);
    std::unique_ptr<ClientWorld> client = StartClient(state, standIn);
    if (!client) return;
    if (tableRows && !LoadEntryRows(*client, entries)) {
        state.SkipWithError("table 21 did not take the entries' rows");
        return;
    }
    if (!client->Drive(OpenList(entries))) {
        state.SkipWithError(client->Failure().c_str());
        return;
    }
    CModule19Window* window = client->Hub()->GetModule19Window();
    if (!window) {
        state.SkipWithError("no module 19 window");
        return;
    }
    double nextFrames = 0;
    for (auto _ : state) {
        const double start = bench_support::ThreadSeconds();
        window->BuildEntryList(kListGroup);
        const double built = bench_support::ThreadSeconds();
        state.SetIterationTime(built - start);
        client->Frame();
        nextFrames += bench_support::ThreadSeconds() - built;
    }
    if (window->GetEntryObjects().size() != static_cast<std::size_t>(entries))
        state.SkipWithError("the list does not hold an object a state");
    state.SetItemsProcessed(state.iterations() * entries);
    // The frame after a build drops the list before it and starts the new one's scripts.
    state.counters["next_frame_us_per_entry"] = nextFrames * 1e6 / static_cast<double>(state.iterations() * entries);
    state.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations() * entries), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EntryListBuild(benchmark::State& state) { EntryListBuild(state, false); }
BENCHMARK(BM_EntryListBuild)->Arg(10)->Arg(1000)->Arg(9000)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_EntryListBuildTableRows(benchmark::State& state) { EntryListBuild(state, true); }
BENCHMARK(BM_EntryListBuildTableRows)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(9000)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// 30 open and close cycles of a window: the scene's objects, the heap's
// bytes in use, the resident memory and the allocations each cycle after
// the first leaves (`objects`, `heap_bytes`, `resident_bytes`: growth from
// the first cycle's end to the last one's, per cycle).
void OpenCloseCycles(benchmark::State& state, const std::string& open, std::string_view close) {
    const TStandIn standIn(2);
    std::unique_ptr<ClientWorld> client = StartClient(state, standIn);
    if (!client) return;
    engine::World* world = engine::World::Current();
    constexpr int kCycles = 30;
    auto cycle = [&] {
        if (!client->Drive(open) || !client->Drive(close) || !client->SettleTransfers()) return false;
        for (int i = 0; i < 30; ++i) client->Frame();
        return true;
    };
    for (auto _ : state) {
        if (!cycle()) break;
        const std::size_t objects = world->objectCount();
        const std::size_t heap = mallinfo2().uordblks;
        const long resident = bench_support::ResidentBytes();
        const long allocations = testing_support::HeapAllocations();
        for (int i = 1; i < kCycles; ++i)
            if (!cycle()) break;
        const double per = 1.0 / (kCycles - 1);
        state.counters["objects"] = (static_cast<double>(world->objectCount()) - static_cast<double>(objects)) * per;
        state.counters["heap_bytes"] =
            (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap)) * per;
        state.counters["resident_bytes"] = static_cast<double>(bench_support::ResidentBytes() - resident) * per;
        state.counters["allocs_per_cycle"] =
            static_cast<double>(testing_support::HeapAllocations() - allocations) * per;
    }
    if (!client->Failure().empty()) state.SkipWithError(client->Failure().c_str());
}

// The bag stays open three seconds a time, so that its icons' bundles come
// and the icon lists' sweeps unload and load them again, as in play.
void BM_BagOpenClose(benchmark::State& state) {
    OpenCloseCycles(state, std::string(kOpenBag) + "sleep 3\n",
                    "click CBagWindow/CloseButton\nwaitgone CBagWindow/CellPanel 5\n");
}
BENCHMARK(BM_BagOpenClose)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Module42OpenClose(benchmark::State& state) {
    OpenCloseCycles(state, "click CMainWindow/MenuButton9\nwait CModule42Window/Scroll/Row1/Button 10\n",
                    "click CModule42Window/Body/CloseButton\nwaitgone CModule42Window/Scroll 5\n");
}
BENCHMARK(BM_Module42OpenClose)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
