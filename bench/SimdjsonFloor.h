#pragma once
// Times our row parse of a table text against simdjson's DOM parse of the
// same body, alternating in each iteration so both see the same machine
// state. The case's time is ours; `x_simdjson` is ours over simdjson's.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CTableReader.h"

namespace bench_support {

template <class Row>
void ParseAgainstSimdjson(benchmark::State& state, const std::string& text, std::size_t rows) {
    using Clock = std::chrono::steady_clock;
    const simdjson::padded_string body(CTableReader::Body(text));
    simdjson::dom::parser parser;
    std::chrono::duration<double> ours{}, theirs{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto parsed = CTableReader::ParseRows<std::vector<Row>>(text);
        benchmark::DoNotOptimize(parsed.data());
        const auto t1 = Clock::now();
        simdjson::dom::element doc;
        if (parser.parse(body).get(doc) != simdjson::SUCCESS) state.SkipWithError("simdjson cannot read the text");
        benchmark::DoNotOptimize(doc);
        const auto t2 = Clock::now();
        if (parsed.size() != rows) state.SkipWithError("rows missing");
        ours += t1 - t0;
        theirs += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rows));
    state.counters["x_simdjson"] = theirs.count() > 0 ? ours.count() / theirs.count() : 0.0;
}

}  // namespace bench_support
