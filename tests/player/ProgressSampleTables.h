#pragma once
// The small design tables of the progress tests: two nodes (table 42), the
// first chapter of item 101 (table 43) and their texts (table 05).

#include <cstdint>

namespace progress_samples {

constexpr std::uint16_t kItem = 101;

// Node 17: options +5 (on to the chapter's follow-up), +10 (on to node 23),
// 0 (ends the chapter). Node 23: -10, +20 (ends).
constexpr const char* kNodes = R"(2
[{"id":17,"value1":171,"value2":5,"value3":0,"value4":172,"value5":10,"value6":23,"value7":173,"value8":0,"value9":1,"text":"pic17"},
 {"id":23,"value1":231,"value2":-10,"value3":0,"value4":232,"value5":20,"value6":1,"text":"pic23"}])";
// A table of one row holds the row itself.
constexpr const char* kChapters = R"(1
{"pairA":101,"kind":1,"value5":17,"value6":30,"value7":31,"text":"Chapter one"})";
constexpr const char* kTexts = R"(6
[{"key":17,"text":"Hello {name}"},{"key":23,"text":"Next"},{"key":30,"text":"Low road"},
 {"key":171,"text":"Wave"},{"key":172,"text":"Bow to {name}"},{"key":173,"text":"Leave"}])";

}  // namespace progress_samples
