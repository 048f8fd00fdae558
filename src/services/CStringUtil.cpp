/*
 * Cuts a string in two at the first separator, shrinking the caller's text in place, and trims
 * blanks without copying.
 */
#include "services/CStringUtil.h"

std::string CStringUtil::TakeHead(std::string& text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        std::string head = std::move(text);
        // A moved-from string has unspecified contents, so it is emptied explicitly.
        text.clear();
        return head;
    }
    // The separator may view into the text itself, so its length is taken
    // before the text changes.
    const std::size_t skip = at + separator.size();
    // With "a,b,c" and the separator ",", the head is "a" and the text becomes "b,c".
    std::string head = text.substr(0, at);
    text.erase(0, skip);
    return head;
}

std::string CStringUtil::TakeTail(std::string& text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) return {};
    std::string tail = text.substr(at + separator.size());
    text.resize(at);
    return tail;
}

std::string_view CStringUtil::Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A non-blank exists here, so the backward search succeeds; " ab " gives 2 - 1 + 1 = 2
    // characters.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
