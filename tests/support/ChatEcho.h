#pragma once
// The stand-in server's answer to a chat line, which the reply files cannot
// say: a public (22/2) or private (22/4) line comes back as a module 22
// line of the same command from the sending player, as the server would
// pass it on: command, an unused int32, the sender and the text (each a
// byte count and its bytes). Play tooling, not a game feature.

#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// None for any other payload, or a line whose fields do not fit it.
std::optional<std::string> ChatEchoAnswer(std::string_view payload, std::string_view senderName);

}  // namespace testing_support
