#pragma once
// The stand-in server's answer to a module 12 placement (12/2: the bag
// position, the entry and the count): the placement is confirmed with the
// same three fields, so the entry the client asked for is the one filled.
// Echoing the request goes beyond what a reply file can say; the stand-in
// server and the tests' scripted server ask it before the reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// None for any payload but a whole 12/2.
std::optional<std::vector<std::string>> AnswerModule12Placement(std::string_view payload);

}  // namespace testing_support
