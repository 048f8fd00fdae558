#pragma once
// The server's player information (module 2 command 9) of a small character,
// routed the way the connection routes a received message: main play waits
// for it, so tests that need state 4 deliver it here.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/AppGlobals.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"

namespace player_info_fixture {

inline std::string Text(std::string_view s) {
    return CPacketCodec::EncodeByte(static_cast<std::uint8_t>(s.size())) + std::string(s);
}

// Every field in order; the id, position and level-limit lists are empty.
inline std::string Message(std::uint16_t counter = 1234, std::int32_t playerId = 99001) {
    using C = CPacketCodec;
    std::string m = C::EncodeByte(2) + C::EncodeByte(9);
    m += C::EncodeUInt16(counter) + Text("Hero") + Text("acct-7") + C::EncodeInt32(playerId);
    m += C::EncodeByte(3) + C::EncodeUInt32(5000) + C::EncodeUInt32(70);
    for (int s = 1; s <= 5; ++s) m += C::EncodeUInt16(static_cast<std::uint32_t>(10 * s));
    m += C::EncodeInt32(3) + C::EncodeByte(1) + C::EncodeByte(2) + C::EncodeUInt16(17) + C::EncodeInt32(-4);
    m += C::EncodeUInt16(40) + C::EncodeInt32(6) + C::EncodeUInt16(50) + C::EncodeUInt32(777);
    m += C::EncodeUInt16(1) + C::EncodeUInt16(2) + C::EncodeUInt16(3);
    m += C::EncodeByte(0) + C::EncodeByte(0);
    for (int b = 1; b <= 5; ++b) m += C::EncodeByte(0);
    m += C::EncodeByte(0) + C::EncodeUInt16(0) + C::EncodeByte(0);
    m += C::EncodeByte(0) + C::EncodeByte(0) + C::EncodeByte(0) + C::EncodeInt32(0) + C::EncodeByte(0) +
         C::EncodeByte(0);
    m += C::EncodeUInt16(0);
    return m;
}

// Routes the message through the main controller's connection.
inline void Deliver(const std::string& message = Message()) {
    CNetConnection* connection = AppGlobals::GetConnection();
    ASSERT_NE(connection, nullptr) << "the main controller's start-up makes the connection";
    CPacketReader reader(message);
    CNetDispatcher::Route(*connection, reader);
}

}  // namespace player_info_fixture
