#pragma once
// Builds the server's messages for a test player from readable fields: the
// player information (module 2 command 9) and the bag's full slot list
// (module 16 command 1). The stand-in server sends them after the key board;
// tests send them to check what the client makes of them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct TTestSlot {
    std::uint16_t uniqueId = 0;
    std::uint16_t itemId = 0;
    std::uint8_t count = 1;
    std::uint8_t level = 1;
    std::uint32_t experience = 0;
    std::int32_t stat1 = 0;
    std::int32_t stat2 = 0;
    std::int32_t stat3 = 0;
    std::int32_t stat4 = 0;
    std::uint16_t orderKey = 0;
    std::uint32_t orderKey2 = 0;
    std::uint8_t grade = 0;
    bool locked = false;
};

// Three lists of ten slot numbers (0 = free) with five column flags and an option each.
struct TTestMarkLists {
    std::uint8_t active = 1;
    std::array<std::array<std::uint16_t, 10>, 3> lists{};
    std::array<std::array<std::uint8_t, 5>, 3> flags{};
    std::array<std::uint8_t, 3> options{};
};

struct TTestGroupMember {
    std::int32_t id = 0;
    std::int32_t itemId = 0;
    std::string name{};
    std::int32_t rankValue = 0;
    std::int32_t value2 = 0;
    bool flag1 = false;
    bool confirmed = false;
    bool flag3 = false;
};

// One group as module 25 sends it; `note` travels with commands 3 and 4 only.
struct TTestGroup {
    bool category = false;
    std::int32_t id = 0;
    std::int32_t value1 = 0;
    std::string name{};
    std::int32_t value2 = 0;
    bool timerRunning = false;
    std::int32_t typeId = 0;
    bool marked = false;
    std::int32_t secondsLeft = 0;
    std::int32_t itemId = 0;
    std::int32_t progressMax = 0;
    std::int32_t progress = 0;
    std::int32_t itemCount = 0;
    std::int32_t entryKey = 0;
    std::string statusText{};
    std::string note{};
    std::vector<TTestGroupMember> members{};
};

// One progress entry as module 45 sends it.
struct TTestProgressEntry {
    std::uint16_t itemId = 0;
    std::uint8_t bestChapter = 0;
    std::array<std::uint8_t, 8> chapterScores{};
    std::int32_t nodeId = 0;
    std::uint8_t choice = 0;
    std::uint8_t chapter = 0;
    std::uint8_t score = 0;
};

struct TTestPlayer {
    std::string name = "Tester";
    std::string account = "test-account";
    std::int32_t playerId = 1001;
    std::uint8_t level = 12;
    std::uint32_t currency1 = 500;
    std::uint32_t currency2 = 20;
    std::uint16_t gauge1 = 30;
    std::uint16_t gauge1Max = 50;
    std::uint16_t gauge2 = 3;
    std::uint16_t gauge2Max = 5;
    std::uint16_t standing = 42;
    std::uint32_t experience = 700;
    std::uint8_t grade = 1;
    // Bit 0 blocks the first dialog lesson, bit 1 the second.
    std::uint8_t guideFlags = 0;
    std::vector<std::int32_t> listedIds{7};
    std::vector<std::uint8_t> statusA{0x01};
    std::vector<TTestSlot> bag{{.uniqueId = 1, .itemId = 1001, .count = 3}, {.uniqueId = 2, .itemId = 1002}};
    TTestMarkLists markLists{.lists = {{{1}, {}, {}}}};
    std::vector<TTestGroup> groups{{.id = 501,
                                    .name = "Harbour",
                                    .timerRunning = true,
                                    .secondsLeft = 3600,
                                    .itemId = 1001,
                                    .progressMax = 10,
                                    .progress = 4,
                                    .itemCount = 2,
                                    .members = {{.id = 1001, .name = "Tester", .rankValue = 3},
                                                {.id = 2002, .name = "Rowan", .rankValue = 5}}}};
};

// The player information message, every field in wire order.
std::string PlayerInfoMessage(const TTestPlayer& player);
// The full slot list, announce off.
std::string FullSlotListMessage(const std::vector<TTestSlot>& slots, bool announce = false);
// The mark lists (sub-command 1).
std::string MarkListsMessage(const TTestMarkLists& marks);
// Module 34 command 1: the guide flags.
std::string GuideFlagsMessage(std::uint8_t flags);

// Module 25: the whole group list (1), a group moved in with the id of the
// one it replaces (3, 0 = none), a page of the player's own groups (4),
// confirmations (5) and a group leaving the list (7).
std::string GroupListMessage(const std::vector<TTestGroup>& groups);
std::string GroupMovedMessage(const TTestGroup& group, std::int32_t previousId = 0);
std::string JoinedGroupMessage(const TTestGroup& group, std::int32_t lastSequence, std::int32_t sequence);
std::string GroupsConfirmedMessage(const std::vector<std::int32_t>& ids);
std::string GroupRemovedMessage(std::int32_t id);

// Module 45: the whole entry list (1), a node pushed to an item's entries
// (2), a chapter started (4) and one entry added (5).
std::string ProgressEntryListMessage(const std::vector<TTestProgressEntry>& entries);
std::string ProgressNodeMessage(std::uint16_t itemId, std::int32_t nodeId);
std::string ProgressChapterMessage(std::uint16_t itemId, std::uint8_t chapter);
std::string ProgressEntryAddedMessage(const TTestProgressEntry& entry);

}  // namespace testing_support
