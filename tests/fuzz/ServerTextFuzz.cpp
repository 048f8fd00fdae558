// Reads arbitrary text as the start-up server text ({mode|value|base}) into
// the main controller, and builds a bundle address under whatever base it
// left. Only a web address may become the download base.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSession.h"
#include "assets/CDownloadManager.h"
#include "engine/lib/TextCompare.h"

namespace {
std::string initialBase;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    CDownloadManager* manager = fuzz_support::Session(false).mainController->GetDownloadManager();
    if (!manager) std::abort();
    initialBase = manager->GetBaseAddress();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMainController& mc = *fuzz_support::Session(false).mainController;
    mc.ApplyServerText(std::string_view(reinterpret_cast<const char*>(data), size));
    CDownloadManager* manager = mc.GetDownloadManager();
    const std::string base = manager->GetBaseAddress();
    if (base != initialBase && !engine::text::StartsWithIgnoreCase(base, "http://") &&
        !engine::text::StartsWithIgnoreCase(base, "https://"))
        std::abort();
    (void)manager->BuildAddress("ui_common", false, true);
    return 0;
}
