#pragma once
// The stand-in server's answer to a binding code (module 3 command 105 with
// seven code bytes): the fixture code is accepted (sub-code 3), any other
// rejected (sub-code 4). Its logic goes beyond what a reply file can say;
// the stand-in server and the tests' scripted server ask it before the
// reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline constexpr std::string_view kBindingFixtureCode = "FRIEND1";

// None for any payload but a 3/105 code.
std::optional<std::vector<std::string>> AnswerBindingCode(std::string_view payload);

}  // namespace testing_support
