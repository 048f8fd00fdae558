#pragma once
// The stand-in server's answers that name the module 3 entry a request
// names: a claim (3/63/1) or a take (3/63/2) is answered with 3/63 for its
// key (view 1 after a claim, so the gain popup shows its next gain), an item
// action (3/66/2) with the removal 3/66 of its key. Echoing the key goes
// beyond what a reply file can say; the stand-in server and the tests'
// scripted server ask it before the reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// None for any payload but a 3/63/1, 3/63/2 or 3/66/2 carrying its key.
std::optional<std::vector<std::string>> AnswerEntryKey(std::string_view payload);

}  // namespace testing_support
