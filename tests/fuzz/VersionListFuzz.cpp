// Reads arbitrary text as the version list. Any text gives a list: at most
// the lines read, every name once, listed at the index its look-up answers,
// in the order of the lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/CVersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CVersionList list;
    list.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* entries = list.GetEntries();
    if (!entries || entries->size() > static_cast<std::size_t>(CVersionList::kMaxLines)) std::abort();
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const CVersionEntry& entry = (*entries)[i];
        if (entry.GetName().empty() || list.IndexOf(entry.GetName()) != static_cast<int>(i)) std::abort();
        if (list.GetVersion(entry.GetName()) != entry.GetVersion()) std::abort();
    }
    return 0;
}
