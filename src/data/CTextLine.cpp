/*
 * Holds one table entry's text variants without repeats and picks one of them, or a fallback, for
 * the caller.
 */
#include "data/CTextLine.h"

#include <algorithm>

bool CTextLine::AddText(std::string_view text) {
    if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) return false;
    texts.emplace_back(text);
    return true;
}

std::string CTextLine::PickRandomText(const RandomRange& random, std::string_view fallback) const {
    if (texts.empty()) return std::string(fallback);
    if (texts.size() == 1) return texts.front().empty() ? std::string(fallback) : texts.front();
    int index = random ? random(0, static_cast<int>(texts.size())) : 0;
    // The random source comes from the caller, so a result outside the list falls back to the
    // first variant instead of indexing past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) index = 0;
    const std::string& chosen = texts[static_cast<std::size_t>(index)];
    return chosen.empty() ? std::string(fallback) : chosen;
}
