#pragma once
// Splits texts at a separator, taking one part and leaving the other in
// place, and trims blanks; the table and list readers walk their lines with
// these.

#include <string>
#include <string_view>

class CStringUtil {
public:
    // The part before the first separator; the text keeps what follows the
    // separator. Without a separator: the whole text, and the text is emptied.
    static std::string TakeHead(std::string& text, std::string_view separator);
    // The part after the first separator; the text is cut at the separator.
    // Without a separator: the empty text, and the text is left as it is.
    static std::string TakeTail(std::string& text, std::string_view separator);
    // The text without its leading and trailing blanks (space, tab, line
    // ends, form feed, vertical tab); a view into the same characters.
    static std::string_view Trim(std::string_view text);
};
