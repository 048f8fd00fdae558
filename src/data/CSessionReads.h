#pragma once
// What the design tables' rules read of the local player's record. The
// player's folder sets the readers from a static initialiser, so the tables
// reach the record through AppGlobals' session slot without including it.

#include <cstdint>
#include <string_view>

class CPlayerInfo;

class CSessionReads {
public:
    struct TReaders {
        std::uint8_t (*valueAt)(const CPlayerInfo& player, std::int32_t position) = nullptr;
        std::uint8_t (*kindCount)(const CPlayerInfo& player, std::int32_t kind) = nullptr;
        std::uint16_t (*stat4)(const CPlayerInfo& player) = nullptr;
        std::uint16_t (*progressPoint)(const CPlayerInfo& player) = nullptr;
        std::int32_t (*modeValue)(const CPlayerInfo& player) = nullptr;
        std::uint8_t (*level)(const CPlayerInfo& player) = nullptr;
        // The unlock tree's state of an entry: 0 absent, 1 held, 2 unlocked.
        std::int32_t (*unlockState)(const CPlayerInfo& player, std::int32_t id) = nullptr;
    };

    // Returns true so that a namespace-scope constant can set them.
    static bool SetReaders(const TReaders& readers);
    static const TReaders& Readers();
    // The local record; NullReferenceError "`rule`: no local player record"
    // without it (or without the readers).
    static const CPlayerInfo& Require(std::string_view rule);
};
