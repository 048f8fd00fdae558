#pragma once
// The stand-in server's answer to a group start (module 25 command 2): the
// battle of a fixture text (content/devserver/battles/), played as the
// group's battle. A battle is built from its readable fixture, which a reply
// file cannot say; the stand-in server asks this before the reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// None for any payload but a 25/2 start.
std::optional<std::vector<std::string>> AnswerGroupStart(std::string_view payload, const std::string& battleText);

}  // namespace testing_support
