/*
 * Times the code page converter in both directions, on about a kilobyte of text and on a megabyte.
 * The tables are loaded by whichever benchmark runs first, and the inputs are built before the
 * timed loops, so neither is in the figures. Decoding starts from the encoded form of the same
 * text that encoding is timed on.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

#include "services/CCodePageConverter.h"
#include "BenchContent.h"

namespace {

// At least `bytes` of the kind of text the server sends: names and chat
// lines, Chinese mixed with ASCII digits and punctuation.
std::string MixedText(std::size_t bytes = 1024) {
    // Appended whole each time, so the text never ends in the middle of a multi-byte character.
    const std::string line = "玩家Lv.32 [公会]战士 发送: 今天的活动10点开始, OK! ";
    std::string text;
    // The last line may overshoot `bytes` by less than its own length, so this room is enough for
    // the loop to append without growing the string.
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    return text;
}

constexpr std::size_t kMegabyte = 1024 * 1024;

// The tables are shared by the whole process, so later benchmarks find them loaded. On false the
// benchmark is already marked as skipped and the caller has to return before its loop.
bool LoadTables(benchmark::State& state) {
    if (CCodePageConverter::IsLoaded()) return true;
    const std::filesystem::path content = bench_support::ContentDir();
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
    // Bytes are those of the input: the encoded packet here, the UTF-8 text when encoding. The two
    // rates therefore count different sizes for the same characters.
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

// A whole megabyte at once: the converter's throughput without per-call costs.
void BM_CodePageDecode1MB(benchmark::State& state) {
    if (!LoadTables(state)) return;
    const std::string packet = CCodePageConverter::EncodeToPacket(MixedText(kMegabyte));
    // Points into `packet`, which has to stay unchanged for as long as the loop runs.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(packet.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(CCodePageConverter::DecodeBytes(std::span<const std::uint8_t>(bytes, packet.size())));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(packet.size()));
}
BENCHMARK(BM_CodePageDecode1MB)->Unit(benchmark::kMillisecond);

void BM_CodePageEncode1MB(benchmark::State& state) {
    if (!LoadTables(state)) return;
    const std::string text = MixedText(kMegabyte);
    for (auto _ : state) benchmark::DoNotOptimize(CCodePageConverter::EncodeToPacket(text));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CodePageEncode1MB)->Unit(benchmark::kMillisecond);

}  // namespace
