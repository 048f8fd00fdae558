#pragma once
// The routing table of the received messages: by module, and inside some
// modules by command, to the code that owns them. Commands the dispatcher
// decodes itself (server notices, results, the heartbeat answer, the three
// switches of module 46, the key board) are handled here.

#include <cstdint>
#include <string>
#include <string_view>

class CNetConnection;

class CNetDispatcher {
public:
    enum class ERoute { Handled, Ignored, Unrouted };

    // Routes one message; `position` is 2, just past module and command.
    // A route whose handler is not in this build is logged (with the
    // network log on) and dropped, like an unknown module.
    static ERoute Route(CNetConnection& connection, std::string_view message, std::int32_t& position);
    static std::string ModuleName(std::uint8_t module);

    // Texts of module 4 command 2 by code 1-14 (0 outside).
    static std::int32_t NoticeTextId(std::uint8_t code);

private:
    static ERoute RouteModule2(CNetConnection& connection, std::uint8_t command, std::string_view message,
                               std::int32_t& position);
    static ERoute RouteModule3(std::uint8_t command, std::string_view message, std::int32_t& position);
    static ERoute RouteModule4(std::uint8_t command, std::string_view message, std::int32_t& position);
    static ERoute RouteModule5(std::string_view message, std::int32_t& position);
    static ERoute RouteModule46(std::string_view message, std::int32_t& position);
    static void ShowServerText(std::int32_t textId);
};
