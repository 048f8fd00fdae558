#pragma once
// The lines of the readable fixture files (the accounts, the replies, the
// drives): each trimmed of blanks and carriage returns, numbered from 1, the
// blank lines and # comments left out.

#include <cstddef>
#include <string_view>

namespace testing_support {

inline std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Calls each(line, number) for every line that says something.
template <typename Each>
void ForEachFixtureLine(std::string_view text, Each&& each) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        each(line, number);
    }
}

}  // namespace testing_support
