#pragma once
// The stand-in server's answers to the requests of a run that name their
// entry or node, which a reply file cannot echo: a start (19/3 with the
// entry) completes that entry at once (19/9 at 100) and gives its result
// popup (19/22); a map fight (10/17 with the node's
// key) plays the battle fixture and then moves the player's map progress to
// that key (3/111): the node the battle reached. The stand-in server and
// the tests' scripted server ask them before the reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// None for any payload but a whole 19/3.
std::optional<std::vector<std::string>> AnswerModule19Start(std::string_view payload);
// None for any payload but a whole 10/17.
std::optional<std::vector<std::string>> AnswerMapFight(std::string_view payload, const std::string& battleText);

}  // namespace testing_support
