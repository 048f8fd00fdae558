// Reads arbitrary text as a table body of item rows, the way a downloaded
// table is read: any input must map or fail with an error, never crash or
// read past the text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include <boost/json/monotonic_resource.hpp>

#include "data/tables/CItemRow.h"
#include "services/CJsonCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        boost::json::monotonic_resource resource;
        std::vector<TItemRow> rows;
        CJsonCodec::Map(CJsonCodec::Parse(text, &resource), rows);
    } catch (const std::exception&) {
        // A clear error is the expected answer to bad text.
    }
    try {
        std::vector<TItemRow> rows;
        CJsonCodec::ParseInto(text, rows);
    } catch (const std::exception&) {
    }
    return 0;
}
