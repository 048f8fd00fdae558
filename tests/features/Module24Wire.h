/*
 * Turns entry structs into the bytes of a module 24 list message. Message writes the 24 and the
 * command byte, then one Record after another with no entry count in front. Values without a field
 * in the struct are written as constants, so a test sets just what it varies.
 */
#pragma once
// Module 24 entry records and list messages as the server writes them.

#include <cstdint>
#include <string>
#include <vector>

#include "net/CPacketCodec.h"

namespace module24_wire {

struct TWireEntry {
    std::int32_t ref = 1;
    std::int32_t id = 0;
    std::string name{};
    std::uint8_t contactCount = 0;
    std::uint8_t orderByte = 0;
    double leadKey = 0.0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::uint16_t title = 31;
};

inline std::string Record(const TWireEntry& e) {
    std::string m;
    CPacketCodec::AppendInt32(m, e.ref);
    CPacketCodec::AppendInt32(m, e.id);
    // The length prefix is one byte, so names must stay under 256 bytes: 300 would be written as
    // 44.
    m += char(e.name.size());
    m += e.name;
    m += char(9);                       // level
    CPacketCodec::AppendUInt16(m, 77);  // code
    m += char(1);                       // flag 1
    CPacketCodec::AppendInt32(m, 11);   // value 1
    // Value 3 goes out before value 2, the reverse of the struct's order.
    CPacketCodec::AppendInt32(m, e.value3);
    CPacketCodec::AppendInt32(m, e.value2);
    m += char(2);  // flag 2
    // Length of the "hi" that follows.
    m += char(2);
    m += "hi";
    m += char(e.contactCount);
    CPacketCodec::AppendInt32(m, 44);    // value 4
    CPacketCodec::AppendUInt32(m, 900);  // experience
    m += char(e.orderByte);
    CPacketCodec::AppendDouble(m, e.leadKey);
    CPacketCodec::AppendUInt16(m, e.title);
    CPacketCodec::AppendUInt16(m, 5);
    CPacketCodec::AppendUInt16(m, 6);
    return m;
}

inline std::string Message(std::uint8_t command, const std::vector<TWireEntry>& entries) {
    std::string m{char(24), char(command)};
    for (const auto& e : entries) m += Record(e);
    return m;
}

}  // namespace module24_wire
