#pragma once
// Readable lines for the event engine's result codes: two code-to-text
// tables, each line the code, a separator and the code's text with the
// event's values filled in. Used by the event engine's developer panel.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The values of an event record that the result lines show.
struct CResultArgs {
    std::int32_t argA = 0;
    std::int32_t argB = 0;
    std::string argText;
    std::int32_t argC = 0;
    std::int32_t argD = 0;
    std::int32_t argE = 0;
    std::string argText2;
    std::string argText3;
    std::string argText4;
};

class CResultText {
public:
    static constexpr std::string_view kSeparator = ": ";
    static constexpr std::string_view kWordOff = "off";
    static constexpr std::string_view kWordOn = "on";

    static std::string GetFirstResultText(std::int32_t code);
    static std::string GetResultText(std::int32_t code);
    // An empty text (and an error line) when the code takes arguments and
    // there is no record, or the text does not fit its arguments.
    static std::string FormatFirstResultMessage(const CResultArgs* args, std::int32_t code);
    static std::string FormatResultMessage(const CResultArgs* args, std::int32_t code);
    static void BuildFirstResultTable();
    static void BuildResultTable();

private:
    static std::map<std::int32_t, std::string>& FirstTable();
    static std::map<std::int32_t, std::string>& SecondTable();
};
