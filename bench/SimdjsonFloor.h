#pragma once
// Times our row parse of a table text against simdjson's DOM parse of the
// same body in the thread's CPU time, alternating in each iteration so both
// see the same machine state. The case's time is ours; `x_simdjson` is ours over simdjson's.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "data/CTableReader.h"

namespace bench_support {

template <class Row>
void ParseAgainstSimdjson(benchmark::State& state, const std::string& text, std::size_t rows) {
    const simdjson::padded_string body(CTableReader::Body(text));
    simdjson::dom::parser parser;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        auto parsed = CTableReader::ParseRows<std::vector<Row>>(text);
        benchmark::DoNotOptimize(parsed.data());
        const double t1 = ThreadSeconds();
        simdjson::dom::element doc;
        if (parser.parse(body).get(doc) != simdjson::SUCCESS) state.SkipWithError("simdjson cannot read the text");
        benchmark::DoNotOptimize(doc);
        const double t2 = ThreadSeconds();
        if (parsed.size() != rows) state.SkipWithError("rows missing");
        ours += t1 - t0;
        theirs += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rows));
    state.counters["x_simdjson"] = theirs > 0 ? ours / theirs : 0.0;
}

}  // namespace bench_support
