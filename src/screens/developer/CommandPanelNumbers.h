#pragma once
// How the command panel's operations read a typed number when they do not
// take it with ParseSignedIntField: strictly (a text that is no integer
// throws) or by trying (0 when it is not one of the width).

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/objects/Errors.h"
#include "services/CStringUtil.h"

namespace command_panel_numbers {

// A whole 32-bit integer, blanks around it and one sign allowed; else FormatError.
inline std::int32_t Strict(std::string_view text) {
    text = CStringUtil::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw engine::FormatError(fmt::format("command panel: '{}' is not a number", text));
    return value;
}

// The value when the text is a number that fits the width, else 0.
template <class T>
T Try(std::string_view text) {
    text = CStringUtil::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : T{0};
}

}  // namespace command_panel_numbers
