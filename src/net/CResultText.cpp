/*
 * Turns numeric condition and result codes into readable lines. Two tables hold a template for
 * each code; a lookup fills its table on first use and falls back to the text of code -1. The
 * message functions put the code and separator in front of the template, ask FirstArgs or
 * SecondArgs which fields of the event record it needs, and let Format fill them in. Failures
 * while building or formatting are logged and not passed on to the caller.
 */
#include "net/CResultText.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <exception>
#include <initializer_list>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"

namespace {

using TTable = std::map<std::int32_t, std::string>;
using TEntry = std::pair<std::int32_t, const char*>;

// The placeholders are numbered by the order of the list FirstArgs returns for the same code, so
// the two must change together. If a template asks for an argument the list lacks, formatting
// throws, and Format logs it and returns an empty string.
constexpr TEntry kFirstTexts[] = {
    {-1, "unknown condition"},          {0, "no condition"},
    {1, "name is {0}"},                 {2, "name is not {0}"},
    {20, "switch {0} is {1}"},          {21, "level at least {0}"},
    {22, "level below {0}"},            {23, "first amount at least {0}"},
    {24, "second amount at least {0}"}, {25, "item {0} held"},
    {26, "item {0} count at least {1}"}, {27, "item {0} count below {1}"},
    {28, "value {0} at least {1}"},     {29, "value {0} below {1}"},
    {30, "value {0} equals {1}"},       {41, "flag {0} equals {1}"},
    {42, "status {0} at least {1}"},    {43, "status {0} below {1}"},
    {44, "event {0} done {1} times"},   {45, "event {0} done below {1} times"},
    {46, "group {0} size {1}"},         {47, "module {0} state {1}"},
    {48, "unlock entry {0} held"},      {49, "unlock entry {0} missing"},
    {50, "position {0} value {1}"},     {51, "listed id {0}"},
    {52, "not listed id {0}"},          {53, "guide step {0}"},
    {54, "tier {0}"},                   {55, "mode {0}"},
    {56, "gauge {0} at least {1}"},     {57, "gauge {0} below {1}"},
    {58, "progress {0}.{1} reached"},   {59, "progress {0}.{1} not reached"},
    {60, "standing {0} to {1}"},        {61, "day {0} of {1}"},
    {62, "hour {0} to {1}"},            {63, "random {0} in {1}"},
    {64, "counter {0} at least {1}"},   {65, "counter {0} below {1}"},
    {66, "window {0} shown"},           {101, "always"},
    {102, "event {0} running"},
};

// These pair with SecondArgs in the same way. Codes must be unique within one table but may recur
// across the two: 21 is a level test in the first table and gives an item in this one.
constexpr TEntry kSecondTexts[] = {
    {-1, "unknown result"},
    {0, "nothing"},
    {1, "show text {0}"},
    {2, "show notice {0}"},
    {3, "play movie {0}"},
    {21, "give item {0} x {1}"},
    {22, "take item {0} x {1}"},
    {23, "add value {0} by {1}"},
    {24, "set value {0} to {1}"},
    {25, "set flag {0} to {1}"},
    {50, "open link {0}"},
    {51, "open window {0} page {1}"},
    {52, "close windows"},
    {61, "battle {0} {1} {2} with {3}, {4}, {5}"},
    {62, "start event {0}"},
    {63, "move {0} to {1}"},
    {64, "turn {0} to {1}"},
    {65, "spawn {0} at {1}, {2}, {3}"},
    {66, "remove {0} {1}"},
    {67, "place {0} at {1}, {2}, {3}"},
    {68, "wait {0} frames"},
    {69, "end"},
    {71, "add amount {0} by {1}"},
    {72, "set amount {0} to {1}"},
    {73, "level up to {0}"},
    {74, "set stage {0}"},
    {75, "select entry {0}"},
    {76, "add status {0} by {1}"},
    {77, "set status {0} to {1}"},
    {78, "range {0} to {1} step {2}"},
    {79, "grant {0} {1} {2}"},
    {81, "play sound {0}"},
    {82, "play music {0}"},
    {83, "show effect {0}"},
    {84, "show object {0}"},
    {85, "request {0} {1} {2} for {3} and {4}"},
    {86, "label {0} says {1}"},
    {87, "hide label {0}"},
    {88, "button {0} runs {1}"},
    {89, "hide object {0}"},
    {91, "choice {0}: {1} or {2} ({3})"},
    {92, "ask {0}"},
    {93, "dialog {0} {1} {2} {3} ({4}, {5})"},
    {101, "stop"},
    {102, "camera to {0} at {1}, {2}, {3}"},
    {211, "send {0}"},
    {212, "send {0} {1} {2}"},
    {213, "store {0} {1} {2}"},
    {214, "load {0}"},
    {215, "branch {0}: {1} {2} ({3})"},
    {216, "grant {0} {1} {2} {3} {4}"},
    {217, "restart"},
    {218, "route {0} {1} {2} ({3}, {4})"},
    {219, "mark {0} {1} ({2}, {3})"},
    {220, "unmark {0}"},
};

// Names the field of the event record that fills a placeholder. WordB is argB shown as a word
// instead of a number.
enum class EArg { A, B, C, D, E, Text, Text2, Text3, Text4, WordB };

bool InRange(std::int32_t code, std::int32_t first, std::int32_t last) { return code >= first && code <= last; }

bool In(std::int32_t code, std::initializer_list<std::int32_t> codes) {
    for (std::int32_t c : codes)
        if (c == code) return true;
    return false;
}

// The position in the returned list is the placeholder number: code 26 gives {A, B}, so argA
// becomes the item and argB the count. Codes without arguments, such as 0 and 101, and unknown
// codes get an empty list, for which Format needs no record.
std::vector<EArg> FirstArgs(std::int32_t code) {
    using enum EArg;
    if (code == 1 || code == 2) return {Text};
    if (code == 20) return {A, WordB};
    if (InRange(code, 21, 25) || In(code, {48, 49, 51, 52, 53, 54, 55, 66, 102})) return {A};
    if (InRange(code, 26, 30) || InRange(code, 41, 47) || code == 50 || InRange(code, 56, 65)) return {A, B};
    return {};
}

// The order follows the template, not the record. For code 65, "spawn {0} at {1}, {2}, {3}", the
// list {Text2, C, D, E} puts argText2 first and the three numbers after it. Codes 0, 52, 69, 101
// and 217 take no arguments and reach the final empty list, as does any unknown code.
std::vector<EArg> SecondArgs(std::int32_t code) {
    using enum EArg;
    if (In(code, {1, 2, 3, 50, 81, 82, 83, 84, 89, 92, 211, 214, 220})) return {Text};
    if (InRange(code, 21, 25) || In(code, {63, 64, 71, 72, 76, 77})) return {C, D};
    if (code == 51) return {Text, C};
    if (code == 61) return {C, D, E, Text2, Text3, Text4};
    if (In(code, {62, 68, 73, 74, 75})) return {C};
    if (In(code, {65, 67, 102})) return {Text2, C, D, E};
    if (code == 66) return {Text2, C};
    if (code == 78 || code == 79) return {C, D, E};
    if (code == 85) return {C, D, E, Text2, Text3};
    if (code == 86 || code == 88) return {Text3, Text4};
    if (code == 87) return {Text3};
    if (code == 91 || code == 215) return {Text, Text2, Text3, C};
    if (code == 93) return {Text, Text2, Text3, Text4, C, D};
    if (code == 212 || code == 213) return {Text, Text2, Text3};
    if (code == 216) return {Text, A, B, C, D};
    if (code == 218) return {Text, Text2, Text3, C, D};
    if (code == 219) return {Text, Text2, C, D};
    return {};
}

void Build(TTable& table, std::span<const TEntry> entries, std::string_view name) {
    try {
        // Starting from empty lets the table be built again without its own earlier entries
        // counting as duplicates.
        table.clear();
        for (const auto& [code, text] : entries)
            if (!table.emplace(code, text).second)
                throw engine::ArgumentError(fmt::format("code {} added twice", code));
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("result texts: building the {} table failed: {}", name,
                                            CScreenLogger::DescribeException(e)));
    }
}

// Builds only when the table is empty, so later calls go straight to the search. An unknown code
// gets the text stored under -1, or an empty string if that entry is absent too.
std::string Lookup(TTable& table, std::int32_t code, void (*build)()) {
    if (table.empty()) build();
    auto it = table.find(code);
    if (it != table.end()) return it->second;
    auto fallback = table.find(-1);
    return fallback != table.end() ? fallback->second : std::string();
}

// Takes the finished template and fills it from the record. An error after this first test yields
// an empty string, without even the code that headed the line.
std::string Format(std::string head, const std::vector<EArg>& list, const CResultArgs* args) {
    // A template without arguments is returned as it stands, never parsed for placeholders, so a
    // null record is fine for it.
    if (list.empty()) return head;
    try {
        // Thrown inside the try block so that a missing record is logged like any other formatting
        // error.
        if (!args) throw engine::NullReferenceError("no event record for a result that takes arguments");
        // The number of arguments is known only at run time, so they are gathered in push order;
        // the first one pushed becomes {0}.
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (EArg a : list) {
            switch (a) {
                case EArg::A: store.push_back(args->argA); break;
                case EArg::B: store.push_back(args->argB); break;
                case EArg::C: store.push_back(args->argC); break;
                case EArg::D: store.push_back(args->argD); break;
                case EArg::E: store.push_back(args->argE); break;
                case EArg::Text: store.push_back(args->argText); break;
                case EArg::Text2: store.push_back(args->argText2); break;
                case EArg::Text3: store.push_back(args->argText3); break;
                case EArg::Text4: store.push_back(args->argText4); break;
                case EArg::WordB:
                    // Any argB other than 0 gives kWordOn. Code 20 with argA 7 and argB 0 reads
                    // "switch 7 is" followed by kWordOff.
                    store.push_back(std::string(args->argB != 0 ? CResultText::kWordOn : CResultText::kWordOff));
                    break;
            }
        }
        return fmt::vformat(head, store);
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("result texts: formatting failed: {}", CScreenLogger::DescribeException(e)));
        return {};
    }
}

}  // namespace

// The function-local static is created at the first call, so the table can be used during program
// start whatever the order of initialisation. Callers get the table itself, not a copy.
std::map<std::int32_t, std::string>& CResultText::FirstTable() {
    static TTable table;
    return table;
}

std::map<std::int32_t, std::string>& CResultText::SecondTable() {
    static TTable table;
    return table;
}

void CResultText::BuildFirstResultTable() { Build(FirstTable(), kFirstTexts, "first"); }
void CResultText::BuildResultTable() { Build(SecondTable(), kSecondTexts, "second"); }

std::string CResultText::GetFirstResultText(std::int32_t code) {
    return Lookup(FirstTable(), code, &BuildFirstResultTable);
}

std::string CResultText::GetResultText(std::int32_t code) { return Lookup(SecondTable(), code, &BuildResultTable); }

// An unknown code keeps its own number in front of the fallback text: 999 gives 999, the separator
// and "unknown condition".
std::string CResultText::FormatFirstResultMessage(const CResultArgs* args, std::int32_t code) {
    // The code and separator must not be read as placeholders.
    std::string head = fmt::format("{}{}", code, kSeparator) + GetFirstResultText(code);
    return Format(std::move(head), FirstArgs(code), args);
}

// The same steps with the second table and SecondArgs. The template and the argument list must
// come from the same code and the same side, because codes shared by both tables take different
// fields.
std::string CResultText::FormatResultMessage(const CResultArgs* args, std::int32_t code) {
    std::string head = fmt::format("{}{}", code, kSeparator) + GetResultText(code);
    return Format(std::move(head), SecondArgs(code), args);
}
