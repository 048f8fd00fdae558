#pragma once
// The stand-in server's answers to the requests of a run, which a reply
// file cannot say (they name their round or node, play a battle fixture or
// follow the round last started):
//
// - a start (19/3 with its round, or 19/32 in automatic mode for round
//   15001) plays the battle fixture, then the result popup (19/22: amount
//   30, value 5), the result (19/4: no reward row) and the round complete
//   (19/9 at 100); the first start also meets another player right after
//   the battle (19/5: Eli, id 2004, the character model of item row 10000).
//   The round stays complete in the group entries the stand-in holds.
// - the end panel's refresh (19/15) is answered with 19/15 (no gains wait,
//   so the window brings up the end panel's buttons) and the entries of the
//   group of the round last started (19/2).
// - a map fight (10/17 with the node's key) plays the battle fixture, then
//   moves the player's map progress to that key (3/111): the node the
//   battle reached.
//
// The stand-in server and the tests' scripted server ask it before the
// reply files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Module19GroupAnswer.h"

namespace testing_support {

class Module19RunAnswer {
  public:
    static constexpr std::int32_t kAutoRound = 15001;
    static constexpr std::int32_t kResultAmount = 30;
    static constexpr std::int32_t kResultValue = 5;
    static constexpr std::int32_t kEncounterPlayerId = 2004;
    static constexpr std::string_view kEncounterName = "Eli";

    // `groups` holds the entries the group answers give; it must outlive
    // this answer. `battleText` is a readable battle fixture.
    Module19RunAnswer(Module19GroupAnswer& groups, const std::string& battleText);

    // None for any payload but a whole 19/3, 19/32, 19/15 or 10/17.
    std::optional<std::vector<std::string>> Answer(std::string_view payload);

    std::int32_t GetLastRound() const noexcept { return lastRound_; }

  private:
    std::vector<std::string> Start(std::int32_t round);

    Module19GroupAnswer& groups_;
    std::string battle_;
    std::int32_t lastRound_ = 0;
    bool encounterSent_ = false;
};

}  // namespace testing_support
