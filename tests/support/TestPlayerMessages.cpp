/*
 * Builds whole player, slot, group and progress messages by appending fields one after another to
 * a string that opens with the module and command bytes. The small writers at the top fix the wire
 * form: integers low byte first, texts behind a one-byte length. Nothing marks a field's name or
 * type, so the reader depends on order and width alone, and one misplaced write shifts everything
 * after it. Entry writers shared between messages keep their common records identical.
 */
#include "support/TestPlayerMessages.h"

namespace testing_support {

namespace {

void Byte(std::string& m, std::uint32_t v) { m += static_cast<char>(v & 0xFF); }
// Byte masks to 8 bits, so the shift needs no mask of its own: 0x1234 goes out as 34 12 in hex,
// and higher bits are dropped.
void U16(std::string& m, std::uint32_t v) {
    Byte(m, v);
    Byte(m, v >> 8);
}
void U32(std::string& m, std::uint32_t v) {
    U16(m, v & 0xFFFF);
    U16(m, v >> 16);
}
void I32(std::string& m, std::int32_t v) { U32(m, static_cast<std::uint32_t>(v)); }
// ASCII texts travel as their own code-page bytes.
void Text(std::string& m, const std::string& text) {
    // The length is a single byte, so a text must stay within 255 bytes; at 256 the prefix would
    // be 0 with the bytes still following.
    Byte(m, static_cast<std::uint32_t>(text.size()));
    m += text;
}

// Shared by the group list and the moved-group message. JoinedGroupMessage writes its own
// sequence, without category and timerRunning and with the note ahead of statusText, so a field
// added here does not reach it.
void GroupEntryA(std::string& m, const TTestGroup& g) {
    Byte(m, g.category ? 1 : 0);
    I32(m, g.id);
    I32(m, g.value1);
    Text(m, g.name);
    I32(m, g.value2);
    Byte(m, g.timerRunning ? 1 : 0);
    I32(m, g.typeId);
    Byte(m, g.marked ? 1 : 0);
    I32(m, g.secondsLeft);
    I32(m, g.itemId);
    I32(m, g.progressMax);
    I32(m, g.progress);
    I32(m, g.itemCount);
    I32(m, g.entryKey);
    Text(m, g.statusText);
}

void GroupMembers(std::string& m, const std::vector<TTestGroupMember>& members) {
    I32(m, static_cast<std::int32_t>(members.size()));
    for (const TTestGroupMember& member : members) {
        I32(m, member.id);
        I32(m, member.itemId);
        Text(m, member.name);
        I32(m, member.rankValue);
        I32(m, member.value2);
        Byte(m, member.flag1 ? 1 : 0);
        Byte(m, member.confirmed ? 1 : 0);
        Byte(m, member.flag3 ? 1 : 0);
    }
}

// No count precedes the chapter scores, so the reader has to know how many there are.
void ProgressEntry(std::string& m, const TTestProgressEntry& e) {
    U16(m, e.itemId);
    Byte(m, e.bestChapter);
    for (std::uint8_t score : e.chapterScores) Byte(m, score);
    I32(m, e.nodeId);
    Byte(m, e.choice);
    Byte(m, e.chapter);
    Byte(m, e.score);
}

}  // namespace

std::string PlayerInfoMessage(const TTestPlayer& p) {
    // Braces with char values pick the initializer-list constructor, giving the two bytes 2 and 9
    // rather than repeated copies of one character.
    std::string m{char(2), char(9)};
    // Values not taken from p are written as constants, not skipped, to keep the later fields in
    // place.
    U16(m, 0);  // counter
    Text(m, p.name);
    Text(m, p.account);
    I32(m, p.playerId);
    Byte(m, p.level);
    U32(m, p.currency1);
    U32(m, p.currency2);
    U16(m, p.gauge1);
    U16(m, p.gauge1Max);
    U16(m, p.gauge2);
    U16(m, p.gauge2Max);
    U16(m, 0);  // fifth value
    I32(m, 0);  // module 21 value
    Byte(m, 0);  // module 21 flag
    Byte(m, 0);  // module 21 mode
    U16(m, p.standing);
    I32(m, 0);  // first int value
    U16(m, 0);  // reserve
    I32(m, 1);  // second int value
    U16(m, 1);  // reserve maximum
    U32(m, p.experience);
    for (int i = 0; i < 3; ++i) U16(m, 0);  // short values
    Byte(m, 0);  // notice flag
    Byte(m, p.guideFlags);  // guide value
    Byte(m, p.grade);
    for (int i = 0; i < 4; ++i) Byte(m, 0);  // module 35 value, module 27 byte, module 24 flags
    Byte(m, 0);  // module 37 tier (value-update kind 25)
    U16(m, 0);  // threshold points
    Byte(m, 0);  // module 10 option
    Byte(m, static_cast<std::uint32_t>(p.listedIds.size()));
    for (std::int32_t id : p.listedIds) I32(m, id);
    Byte(m, static_cast<std::uint32_t>(p.statusA.size()));
    for (std::uint8_t b : p.statusA) Byte(m, b);
    Byte(m, 0);  // module 19 flag
    I32(m, 0);   // module 19 value
    Byte(m, 0);  // status table B: no bytes
    Byte(m, 0);  // extra value
    U16(m, 0);   // level limit pairs: none
    return m;
}

std::string FullSlotListMessage(const std::vector<TTestSlot>& slots, bool announce) {
    std::string m{char(16), char(1), char(2), char(announce ? 1 : 0)};
    // No count is sent: each slot takes 34 bytes, so the number follows from the length, as two
    // slots make 4 + 68 = 72 bytes.
    for (const TTestSlot& s : slots) {
        U16(m, s.uniqueId);
        U16(m, s.itemId);
        Byte(m, s.count);
        Byte(m, s.level);
        U32(m, s.experience);
        I32(m, s.stat1);
        I32(m, s.stat2);
        I32(m, s.stat3);
        I32(m, s.stat4);
        U16(m, s.orderKey);
        U32(m, s.orderKey2);
        Byte(m, s.grade);
        Byte(m, s.locked ? 1 : 0);
    }
    return m;
}

std::string GuideFlagsMessage(std::uint8_t flags) { return std::string{char(34), char(1), static_cast<char>(flags)}; }

std::string MarkListsMessage(const TTestMarkLists& marks) {
    std::string m{char(3), char(92), char(1)};
    Byte(m, marks.active);
    // flags and options are indexed by the position in lists, so they need at least as many
    // entries. None of the sizes is written.
    for (std::size_t l = 0; l < marks.lists.size(); ++l) {
        for (std::uint16_t id : marks.lists[l]) U16(m, id);
        for (std::uint8_t flag : marks.flags[l]) Byte(m, flag);
        Byte(m, marks.options[l]);
    }
    return m;
}

std::string GroupListMessage(const std::vector<TTestGroup>& groups) {
    std::string m{char(25), char(1)};
    I32(m, static_cast<std::int32_t>(groups.size()));
    for (const TTestGroup& g : groups) {
        GroupEntryA(m, g);
        GroupMembers(m, g.members);
    }
    return m;
}

std::string GroupMovedMessage(const TTestGroup& group, std::int32_t previousId) {
    std::string m{char(25), char(3)};
    // An id of 0 stands for no previous group: only the 0 flag is sent and the entry starts right
    // after it.
    Byte(m, previousId != 0 ? 1 : 0);
    if (previousId != 0) I32(m, previousId);
    GroupEntryA(m, group);
    GroupMembers(m, group.members);
    Text(m, group.note);
    return m;
}

std::string JoinedGroupMessage(const TTestGroup& g, std::int32_t lastSequence, std::int32_t sequence) {
    std::string m{char(25), char(4)};
    I32(m, lastSequence);
    I32(m, sequence);
    I32(m, g.id);
    I32(m, g.value1);
    Text(m, g.name);
    I32(m, g.value2);
    I32(m, g.typeId);
    Byte(m, g.marked ? 1 : 0);
    I32(m, g.secondsLeft);
    I32(m, g.itemId);
    I32(m, g.progressMax);
    I32(m, g.progress);
    I32(m, g.itemCount);
    I32(m, g.entryKey);
    Text(m, g.note);
    Text(m, g.statusText);
    GroupMembers(m, g.members);
    return m;
}

std::string GroupsConfirmedMessage(const std::vector<std::int32_t>& ids) {
    std::string m{char(25), char(5)};
    I32(m, static_cast<std::int32_t>(ids.size()));
    for (std::int32_t id : ids) I32(m, id);
    return m;
}

std::string GroupRemovedMessage(std::int32_t id) {
    std::string m{char(25), char(7)};
    I32(m, id);
    return m;
}

std::string ProgressEntryListMessage(const std::vector<TTestProgressEntry>& entries) {
    std::string m{char(45), char(1)};
    // The count is one byte, where group lists use four, so at most 255 entries fit.
    Byte(m, static_cast<std::uint32_t>(entries.size()));
    for (const TTestProgressEntry& e : entries) ProgressEntry(m, e);
    return m;
}

std::string ProgressNodeMessage(std::uint16_t itemId, std::int32_t nodeId) {
    std::string m{char(45), char(2)};
    U16(m, itemId);
    I32(m, nodeId);
    return m;
}

std::string ProgressChapterMessage(std::uint16_t itemId, std::uint8_t chapter) {
    std::string m{char(45), char(4)};
    U16(m, itemId);
    Byte(m, chapter);
    return m;
}

// Sends the same record as the list does, but without a count, since it carries exactly one entry.
std::string ProgressEntryAddedMessage(const TTestProgressEntry& entry) {
    std::string m{char(45), char(5)};
    ProgressEntry(m, entry);
    return m;
}

}  // namespace testing_support
