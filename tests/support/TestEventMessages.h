#pragma once
// The event engine's side of the stand-in server: reads the client's module 6
// requests and builds the server's decisions (module 6 command 1), table-07
// reports (module 31 command 1) and the unlock list (module 7 command 2) from
// readable fields. The scrambles take their values from the protocol settings
// the server was given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/CNetProtocol.h"

namespace testing_support {

// The event id of a module 6 request of the player, or none when the payload
// is not one (exactly five bytes, module 6 first).
std::optional<std::int32_t> DecodeEventRequest(std::string_view payload, std::int32_t playerId, std::string_view name,
                                               const CNetProtocol& protocol = CNetProtocol::Current());
// The server's decision of an event for the player.
std::string EventDecisionMessage(std::int32_t eventId, std::uint8_t branch, std::int32_t playerId,
                                 std::string_view name, const CNetProtocol& protocol = CNetProtocol::Current());
std::string Module31ReportMessage(std::int32_t value);
// The unlock list: the held serial numbers, no values, no marks.
std::string UnlockListMessage(const std::vector<std::int32_t>& heldSerials);

}  // namespace testing_support
