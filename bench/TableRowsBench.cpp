// Every design table's rows, each sample scaled to 20,000 rows by repeating
// its rows, parsed beside simdjson's DOM parse of the same text.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <filesystem>
#include <string>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable08.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable10.h"
#include "data/tables/CDataTable11.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable13.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable20.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable35.h"
#include "data/tables/CDataTable36.h"
#include "data/tables/CDataTable37.h"
#include "data/tables/CDataTable38.h"
#include "data/tables/CDataTable39.h"
#include "data/tables/CDataTable40.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/tables/CItemRow.h"
#include "data/CTableReader.h"
#include "BenchContent.h"
#include "SimdjsonFloor.h"

namespace {

constexpr int kRows = 20000;

// The sample's rows over and over, kRows of them.
std::string ScaledText(const char* name) {
    // Body leaves the JSON array of the sample, without the count line that would make the text
    // invalid for a JSON parser. as_array throws if anything but an array is there.
    const boost::json::value body =
        boost::json::parse(CTableReader::Body(bench_support::ReadTableSample(name)));
    const boost::json::array& sample = body.as_array();
    std::string text = std::to_string(kRows) + "\n[";
    for (int k = 0; k < kRows; ++k) {
        if (k) text += ",\n";
        // With a sample of 3 rows the picks go 0, 1, 2, 0, 1 and so on, so the sample needs at
        // least one row. Ids repeat as well, which is fine for parsing but makes this text
        // unsuitable for filling a table keyed by id. Serializing again drops the sample's own
        // spacing, so both parsers see compact rows.
        text += boost::json::serialize(sample.at(static_cast<std::size_t>(k) % sample.size()));
    }
    return text + "]";
}

// Turns the row type into a plain function of one signature, which is what lets kCases hold cases
// of different row types in a single array.
template <class Row>
void Case(benchmark::State& state, const char* name) {
    bench_support::ParseAgainstSimdjson<Row>(state, ScaledText(name), kRows);
}

// The name serves both as the sample to read and as the end of the benchmark's name. Only the
// pointer is copied into the registered case, so it has to be a string that lives as long as the
// program, as the literals below do.
struct TTableCase {
    const char* name;
    void (*run)(benchmark::State&, const char*);
};

// Nothing checks the pairing at compile time: a sample listed with another table's row type still
// builds. A new table needs its header above and one line here.
const TTableCase kCases[] = {
    {"design01", &Case<TDataTable01Row>},
    {"design02", &Case<TDataTable02Row>},
    {"design03", &Case<TDataTable03TextRow>},
    {"design04", &Case<TDataTable04Row>},
    {"design05", &Case<TDataTable05Row>},
    {"design06", &Case<TDataTable06Row>},
    {"design07", &Case<TDataTable07Row>},
    {"design08", &Case<TDataTable08TextRow>},
    {"design09", &Case<TDataTable09Row>},
    {"design10", &Case<TDataTable10Row>},
    {"design11", &Case<TDataTable11Row>},
    {"design12", &Case<TDataTable12TextRow>},
    {"design13", &Case<CDataTable13Row>},
    {"design14", &Case<TDataTable14Row>},
    {"design16", &Case<TDataTable16Row>},
    {"design17", &Case<TDataTable17Row>},
    {"design18", &Case<TDataTable18Row>},
    {"design19", &Case<TDataTable19Row>},
    {"design20", &Case<TDataTable20Row>},
    {"design21", &Case<TDataTable21Row>},
    {"design22", &Case<TDataTable22Record>},
    {"design29", &Case<TDataTable29TextRow>},
    {"design30", &Case<TDataTable30Record>},
    {"design31", &Case<TDataTable31Row>},
    {"design33", &Case<TDataTable33Row>},
    {"design34", &Case<TDataTable34Row>},
    {"design35", &Case<TDataTable35Row>},
    {"design36", &Case<TDataTable36TextRow>},
    {"design37", &Case<TDataTable37Row>},
    {"design38", &Case<TDataTable38Row>},
    {"design39", &Case<TDataTable39Row>},
    {"design40", &Case<TDataTable40Row>},
    {"design42", &Case<TDataTable42Record>},
    {"design43", &Case<TDataTable43Row>},
    {"items", &Case<TItemRow>},
};

// The value itself is of no interest; initializing it runs the lambda before main, so the cases
// are registered by the time the benchmarks are run. Only registration happens here: a sample is
// read and scaled when its case runs, so cases left out by a filter cost nothing.
const bool kRegistered = [] {
    for (const TTableCase& c : kCases)
        benchmark::RegisterBenchmark((std::string("BM_TableRowsAgainstSimdjson/") + c.name).c_str(),
                                     [c](benchmark::State& state) { c.run(state, c.name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
