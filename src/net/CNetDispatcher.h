#pragma once
// Hands each received message to the call its row of the routing table
// names (CNetRouteTable). A module or command no row takes is dropped; a row
// whose call is not built yet is logged (with the network log on) and
// dropped; an absent receiver of a required row is a null-reference error.

#include <cstdint>
#include <string>

class CNetConnection;
class CPacketReader;

class CNetDispatcher {
public:
    enum class ERoute { Handled, Ignored, Unrouted };

    // Routes one message; the reader stands at 2, just past module and command.
    static ERoute Route(CNetConnection& connection, CPacketReader& reader);
    static std::string ModuleName(std::uint8_t module);

    // Texts of module 4 command 2 by code 1-14 (0 outside).
    static std::int32_t NoticeTextId(std::uint8_t code);
    // A server notice or result shown to the player.
    static void ShowServerText(std::int32_t textId);
};
