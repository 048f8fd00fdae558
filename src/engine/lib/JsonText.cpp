#include "engine/lib/JsonText.h"

#include <algorithm>

#include <boost/json/parse_options.hpp>
#include <boost/json/stream_parser.hpp>
#include <fmt/format.h>

#include "engine/objects/Errors.h"

namespace engine::JsonText {

boost::json::value Parse(std::string_view text, std::string_view what, int maxDepth) {
    boost::json::parse_options options;
    options.max_depth = static_cast<std::size_t>(maxDepth);
    boost::json::stream_parser parser({}, options);
    boost::system::error_code ec;
    const std::size_t used = parser.write(text.data(), text.size(), ec);
    if (!ec) parser.finish(ec);
    if (!ec) return parser.release();
    // The parser stops on the byte it refused.
    const std::string_view before = text.substr(0, std::min(used, text.size()));
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    throw FormatError(fmt::format("{}: not valid JSON at line {}, column {}: {}", what, line, column, ec.message()));
}

}  // namespace engine::JsonText
