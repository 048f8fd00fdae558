#pragma once
// Hands each received message to the call its row of the routing table
// names (CNetRouteTable). A module or command no row takes is dropped, the
// first of each kind with a line saying so (network log on); a row
// whose call is not built yet is logged (with the network log on) and
// dropped; an absent receiver of a required row is a null-reference error.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/CNetRouteTable.h"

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

    // The routes the dispatcher decodes itself, by their rows' names.
    static constexpr std::string_view kNoticeRoute = "CNetDispatcher.OnServerNotice";
    static constexpr std::string_view kResultRoute = "CNetDispatcher.OnResult";
    static constexpr std::string_view kSwitchesRoute = "CNetDispatcher.OnSwitches";
    static constexpr std::string_view kBoardRoute = "CMainController.OnModule2Cmd52";

    // What such a route does beyond its own part, one row per receiver: a
    // server notice's or a result's follow-up by its code, the taker of one
    // of the three switches by its place (1 to 3), and what the server's
    // first answer (the key board, code 0) starts. The receivers' folders add
    // their rows, so the dispatcher includes none of them. The rows of one
    // route and code run in number order; the first answer other than
    // Handled is the route's.
    struct TFollowUpRow {
        int number;
        std::string_view route;
        std::int32_t code;
        std::string_view name;
        // `value`: the code, or the switch's byte.
        ERouteResult (*run)(TRouteInput& input, std::int32_t value);
    };
    // The dispatcher's own rows, then the player record's, the scene flow's,
    // the features' and the chat's.
    static constexpr int kDispatcherRow = 0;
    static constexpr int kPlayerRecordRow = 10;
    static constexpr int kSceneFlowRow = 20;
    static constexpr int kFeatureRow = 30;
    static constexpr int kChatRow = 40;
    // Adds a row; returns true so that a namespace-scope constant can add it
    // from a static initialiser.
    static bool AddFollowUpRow(const TFollowUpRow& row);
    static ERouteResult RunFollowUps(std::string_view route, std::int32_t code, TRouteInput& input,
                                     std::int32_t value);
};
