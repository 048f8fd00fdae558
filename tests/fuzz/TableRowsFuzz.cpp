// Reads arbitrary text as a table body of item rows, the way a downloaded
// table is read: any input must map or fail with an error, never crash or
// read past the text. The one-pass reader and the value tree must agree: the
// same rows when both read the text, and malformed text refused by both.

#include <boost/describe/members.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CItemRow.h"
#include "services/CJsonCodec.h"

namespace {

bool SameRow(const TItemRow& a, const TItemRow& b) {
    bool same = true;
    boost::mp11::mp_for_each<boost::describe::describe_members<TItemRow, boost::describe::mod_public>>(
        [&](auto member) { same = same && a.*member.pointer == b.*member.pointer; });
    return same;
}

bool Unreadable(const std::string& error) { return error.find("cannot be read") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<TItemRow>> tree, pass;
    std::string treeError, passError;
    try {
        boost::json::monotonic_resource resource;
        std::vector<TItemRow> rows;
        CJsonCodec::Map(CJsonCodec::Parse(text, &resource), rows);
        tree = std::move(rows);
    } catch (const std::exception& e) {
        treeError = e.what();  // a clear error is the expected answer to bad text
    }
    try {
        std::vector<TItemRow> rows;
        CJsonCodec::ParseInto(text, rows);
        pass = std::move(rows);
    } catch (const std::exception& e) {
        passError = e.what();
    }
    // Kind faults may differ (the pass stops at the first in the text, the
    // tree maps only the last of duplicate keys); readability may not.
    if (Unreadable(passError) && !Unreadable(treeError)) std::abort();
    if (Unreadable(treeError) && pass) std::abort();
    if (tree && pass) {
        if (tree->size() != pass->size()) std::abort();
        for (std::size_t i = 0; i < tree->size(); ++i)
            if (!SameRow((*tree)[i], (*pass)[i])) std::abort();
    }
    return 0;
}
