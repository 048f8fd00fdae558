// Opens arbitrary bytes as a bundle and loads everything in it: any input
// must end in a bundle or a FormatError, never a crash or a runaway allocation.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::AssetReaders::SetReportHook([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    try {
        auto bundle = engine::AssetBundle::LoadFromMemory(
            std::string(reinterpret_cast<const char*>(data), size));
        (void)bundle->mainAsset();
        (void)bundle->LoadAll();
        bundle->Unload(true);
    } catch (const engine::FormatError&) {
    }
    return 0;
}
