#pragma once
// What a tap on a ranked player leads to, the same from both ranking
// windows: the own row shows the own record in the module 23 window at
// once; another player's row asks the server for that player's summary
// (24/9), whose answer is shown there on a record of its own.

#include <cstdint>
#include <string>
#include <string_view>

class CWindowBase;

// The ranked entry a summary answer is matched against.
struct TRankedPlayer {
    std::int32_t playerId = 0;
    std::int32_t rank = 0;
    std::uint16_t iconId = 0;
    std::string name;
};

class CRankingPlayerLink {
public:
    static constexpr std::uint8_t kSummaryModule = 24;
    static constexpr std::uint8_t kSummaryCommand = 9;

    // True when the player is the local one.
    static bool IsLocalPlayer(std::int32_t playerId);
    // Hides the window's root (when there is one) and opens the module 23
    // window in the mode on the local record.
    static void ShowOwnRecord(CWindowBase* window, std::int32_t mode);
    // 24/9 with the player's id.
    static void RequestSummary(std::int32_t playerId);
    // A tapped row of the window: the own player's record at once, another
    // player's rank selected and the summary asked for.
    template <class TWindow>
    static void Tap(TWindow* window, std::int32_t playerId, std::int32_t rank, std::int32_t mode) {
        if (IsLocalPlayer(playerId)) {
            ShowOwnRecord(window, mode);
            return;
        }
        if (window) window->SetSelectedRank(rank);
        RequestSummary(playerId);
    }
    // The 24/9 answer (from position 2: int32 id, byte level, uint32
    // experience, byte n and n bytes of text): ignored unless its id is the
    // entry's; else the window's root is hidden and the module 23 window
    // opens in the mode on a new record filled from the entry and the
    // answer. True when it was shown.
    static bool ShowSummary(CWindowBase& window, std::string_view message, const TRankedPlayer& entry,
                            std::int32_t mode);
};
