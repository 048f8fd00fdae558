#pragma once
// The server's module 199 command 5: the game is reset on the client, then
// the player is shown one of two fixed notices.

#include <cstdint>
#include <string_view>

class CMainController;

class CModule199Cmd5Handler {
public:
    static constexpr std::uint8_t kCodeSessionEnded = 1;
    static constexpr std::uint8_t kCodeNotice = 2;
    static constexpr std::int32_t kSessionEndedText = 100003;
    static constexpr std::int32_t kNoticeText = 100018;

    // Made once by the main controller's start-up.
    static void Install(CMainController& mc);

    // The whole message, module byte first; failures are logged.
    void OnMessage(std::string_view message);
};
