// Reads arbitrary text as one design table's text, as the table bundle hands
// it to the table's loader: the count line, the rows (one object or an array
// by the count), and the loader's own rows and look-ups built from them.
// Input: one byte choosing the place in the registry's load list, then the
// table's text. Any text must load or be refused (logged, the load false);
// a crash, a read past the text or an exception escaping the loader is a
// fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSession.h"
#include "data/CTableLoader.h"
#include "data/CTableSource.h"
#include "engine/bundles/BundleWriter.h"

namespace {

const std::string kBundleName = "fuzz_design_rows";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    fuzz_support::Session(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz_support::TSession& session = fuzz_support::Session(false);
    CTableRegistry& registry = *session.mainController->GetTableRegistry();
    const int position = 1 + data[0] % CTableRegistry::kLoaderCount;
    engine::Component* loader = registry.GetLoaderAt(position);
    auto* table = dynamic_cast<CTableLoader*>(loader);
    auto* source = dynamic_cast<CTableSource*>(loader);
    if (!table && !source) return 0;
    const std::string& name = table ? table->GetTableName() : source->GetTableName();
    if (name.empty()) return 0;

    // Stored, not deflated: the bundle is read back at once, and making a
    // compressed one took more of each input than the table's load.
    engine::BundleWriter writer;
    writer.SetStored(true);
    writer.Add(name, "TextAsset", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    writer.SetMain(name);
    fuzz_support::DeliverTextBundle(registry, writer, kBundleName);
    if (table) table->Load();
    else source->Load();
    registry.BundleTextStore()->Remove(kBundleName);
    fuzz_support::ReleaseUnwoundFrames();
    return 0;
}
