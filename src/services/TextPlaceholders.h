#pragma once
// Localized texts carry numbered places ({0}, {1}, ...) for their values.
// They are filled by substitution only: a downloaded text is never used as
// a format, so a stray brace or a place without a value stays as written.

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    // Room for values beside a long text; a short one fills in place.
    if (text.size() > 15) out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(text[k] - '0');
                }
                if (digits && index < values.size()) {
                    out.append(*(values.begin() + index));
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}
