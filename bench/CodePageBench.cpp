#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "services/CCodePageConverter.h"

namespace {

// About 1 KB of the kind of text the server sends: names and chat lines,
// Chinese mixed with ASCII digits and punctuation.
std::string MixedText() {
    const std::string line = "玩家Lv.32 [公会]战士 发送: 今天的活动10点开始, OK! ";
    std::string text;
    while (text.size() < 1024) text += line;
    return text;
}

bool LoadTables(benchmark::State& state) {
    if (CCodePageConverter::IsLoaded()) return true;
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    // CLIENT_CONTENT_DIR as the tests have it, else run from the source folder.
    const std::filesystem::path content = dir ? dir : "content";
    try {
        CCodePageConverter::LoadTables(CCodePageConverter::TablePathIn(content));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

void BM_CodePageDecode(benchmark::State& state) {
    if (!LoadTables(state)) return;
    const std::string packet = CCodePageConverter::EncodeToPacket(MixedText());
    for (auto _ : state) benchmark::DoNotOptimize(CCodePageConverter::DecodePacketString(packet));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(packet.size()));
}
BENCHMARK(BM_CodePageDecode);

void BM_CodePageEncode(benchmark::State& state) {
    if (!LoadTables(state)) return;
    const std::string text = MixedText();
    for (auto _ : state) benchmark::DoNotOptimize(CCodePageConverter::EncodeToPacket(text));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CodePageEncode);

}  // namespace
