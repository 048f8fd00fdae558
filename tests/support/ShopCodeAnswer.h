#pragma once
// The stand-in server's answer to a shop code (module 43 command 1): the
// fixture code is taken (server notice 4/2 with code 10, which ends the
// window's code request and closes its panel), any other is refused with
// 43/4. Its logic goes beyond what a reply file can say; the stand-in
// server and the tests' scripted server ask it before the reply files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline constexpr std::string_view kShopFixtureCode = "GIFT2024";

// None for any payload but a 43/1 code request.
std::optional<std::vector<std::string>> AnswerShopCode(std::string_view payload);

}  // namespace testing_support
