#include "services/CJsonCodec.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <fmt/format.h>

namespace {

const char* KindName(const boost::json::value& v) {
    switch (v.kind()) {
        case boost::json::kind::null: return "null";
        case boost::json::kind::bool_: return "a bool";
        case boost::json::kind::int64:
        case boost::json::kind::uint64: return "an integer";
        case boost::json::kind::double_: return "a number with a fraction";
        case boost::json::kind::string: return "a text";
        case boost::json::kind::array: return "an array";
        case boost::json::kind::object: return "an object";
    }
    return "an unknown value";
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

boost::json::value CJsonCodec::Parse(std::string_view text, boost::json::storage_ptr storage) {
    if (IsBlank(text)) return boost::json::value(nullptr, std::move(storage));
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec,
                                                  std::move(storage));
    if (ec) throw engine::FormatError("JSON text cannot be read: " + ec.message());
    return value;
}

std::string CJsonCodec::Serialize(const boost::json::value& value) { return boost::json::serialize(value); }

void CJsonCodec::Mismatch(std::string_view field, const char* wanted, const boost::json::value& got) {
    if (field.empty()) throw engine::FormatError(fmt::format("JSON value is {}, expected {}", KindName(got), wanted));
    throw engine::FormatError(fmt::format("JSON member \"{}\" is {}, expected {}", field, KindName(got), wanted));
}

void CJsonCodec::OutOfRange(std::string_view field) {
    if (field.empty()) throw engine::FormatError("JSON number out of range for its field");
    throw engine::FormatError(fmt::format("JSON member \"{}\" is out of range for its field", field));
}
