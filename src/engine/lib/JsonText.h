#pragma once
// A JSON document read whole: a settings file, a scene or a prefab. An error
// says where the text stops being JSON, as a reader mending the file by hand
// needs it.

#include <string_view>

#include <boost/json/value.hpp>

namespace engine::JsonText {

// The text's one value, nested at most `maxDepth` deep. Throws FormatError
// "<what>: not valid JSON at line L, column C: <reason>", lines and columns
// counted from 1 in bytes; a text cut short is wrong at its end.
boost::json::value Parse(std::string_view text, std::string_view what, int maxDepth = 32);

}  // namespace engine::JsonText
