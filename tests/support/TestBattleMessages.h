#pragma once
// Module 10 (battle) messages from readable fields, as the stand-in server
// sends them: unit lists, the start, round headers, action lists and the
// result; and one recorded battle of two units.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/CPacketCodec.h"

namespace testing_support {

using C = CPacketCodec;

// One unit record from readable fields.
struct TUnitSpec {
    std::uint8_t slot = 1;
    std::int32_t owner = 0;
    std::uint16_t type = 301;
    std::uint8_t level = 1;
    std::uint8_t kind = 1;
    std::string name;
    std::int32_t hp = 100, maxHp = 100, gauge = 0, maxGauge = 10;
};

inline std::string UnitList(const std::vector<TUnitSpec>& units) {
    std::string out = C::EncodeByte(static_cast<std::uint8_t>(units.size()));
    for (const TUnitSpec& u : units) {
        out += C::EncodeByte(u.slot) + C::EncodeInt32(u.owner) + C::EncodeUInt16(u.type) + C::EncodeByte(u.level) +
               C::EncodeByte(u.kind) + C::EncodeByte(static_cast<std::uint8_t>(u.name.size())) + u.name +
               C::EncodeInt32(u.hp) + C::EncodeInt32(u.maxHp) + C::EncodeInt32(u.gauge) + C::EncodeInt32(u.maxGauge) +
               C::EncodeUInt16(0) + C::EncodeUInt16(0) + C::EncodeInt32(0) + C::EncodeInt32(0) + C::EncodeInt32(0);
    }
    return out;
}

inline std::string Start(const std::vector<TUnitSpec>& one, const std::vector<TUnitSpec>& two, std::uint8_t kind = 1) {
    return C::EncodeByte(10) + C::EncodeByte(1) + C::EncodeBool(false) + C::EncodeInt32(0) + C::EncodeByte(kind) +
           C::EncodeUInt32(100) + C::EncodeUInt32(0) + C::EncodeUInt32(0) + C::EncodeUInt32(0) +
           C::EncodeUInt16(10000) + UnitList(one) + UnitList(two);
}

// A round header without values; its second unit list joins when the round starts.
inline std::string RoundHeader(std::uint8_t round, const std::vector<TUnitSpec>& joining = {}) {
    std::string out = C::EncodeByte(10) + C::EncodeByte(6) + C::EncodeByte(round);
    for (int i = 0; i < 4; ++i) out += C::EncodeUInt32(0);
    for (int i = 0; i < 4; ++i) out += C::EncodeByte(0);
    return out + UnitList({}) + UnitList(joining);
}

// One action: actor slot, target slot, the target's change and its life after.
struct TActionSpec {
    std::uint8_t actor, target;
    std::int32_t amount, lifeAfter;
};

inline std::string Actions(const std::vector<TActionSpec>& actions) {
    std::string out = C::EncodeByte(10) + C::EncodeByte(4) + C::EncodeInt32(static_cast<std::int32_t>(actions.size()));
    for (const TActionSpec& a : actions) {
        out += C::EncodeByte(1);
        out += C::EncodeByte(1) + C::EncodeByte(a.actor) + C::EncodeInt32(0) + C::EncodeUInt32(0) + C::EncodeUInt16(1) +
               C::EncodeInt32(0) + C::EncodeInt32(0) + C::EncodeInt32(100);
        out += C::EncodeByte(1) + C::EncodeByte(a.target) + C::EncodeInt32(a.amount) + C::EncodeInt32(0) +
               C::EncodeUInt32(0) + C::EncodeInt32(0) + C::EncodeInt32(0) + C::EncodeInt32(100) + C::EncodeInt32(0);
        out += C::EncodeByte(0);
        out += C::EncodeByte(1) + C::EncodeByte(a.target) + C::EncodeInt32(100) + C::EncodeInt32(a.lifeAfter);
        out += UnitList({});
    }
    return out;
}

inline std::string Result(std::uint8_t outcome, const std::vector<std::pair<std::uint8_t, std::int32_t>>& finals,
                   std::uint8_t rewardCount = 0) {
    std::string out = C::EncodeByte(10) + C::EncodeByte(7) + C::EncodeByte(outcome);
    out += C::EncodeByte(0);
    out += C::EncodeByte(static_cast<std::uint8_t>(finals.size()));
    for (const auto& [slot, life] : finals) out += C::EncodeByte(slot) + C::EncodeInt32(life) + C::EncodeInt32(0);
    out += C::EncodeByte(1) + C::EncodeUInt32(0) + C::EncodeInt32(0);
    out += C::EncodeByte(rewardCount);
    for (int i = 0; i < rewardCount; ++i) out += C::EncodeUInt16(static_cast<std::uint16_t>(500 + i)) + C::EncodeByte(1);
    out += C::EncodeByte(0) + C::EncodeUInt16(0) + C::EncodeUInt16(0);
    out += C::EncodeByte(0);
    return out;
}

// Two units, one round header, two actions and the result: the left unit
// wins, the right one ends at life 0.
inline const TUnitSpec kRight{.slot = 6, .name = "Right", .hp = 80};
inline const std::string kRecorded =
    Start({{.slot = 1, .name = "Left", .hp = 100}}, {kRight}) + RoundHeader(1, {kRight}) +
    Actions({{1, 6, -30, 50}, {1, 6, -50, 0}}) + Result(1, {{1, 100}, {6, 0}});

}  // namespace testing_support

#include <sstream>
#include <stdexcept>

namespace testing_support {

// A battle fixture from its readable lines (see content/devserver/battles/):
// "unit SIDE SLOT NAME LIFE MAXLIFE", "round N", "action ACTOR TARGET CHANGE
// LIFEAFTER", "result OUTCOME SLOT:LIFE ...", and "kind K" for a battle of
// another kind than 1. One payload of the start, the
// round headers, the action list and the result; throws on a line it cannot read.
inline std::string BattleFromText(const std::string& text) {
    std::vector<TUnitSpec> one, two;
    std::vector<std::uint8_t> rounds;
    std::vector<TActionSpec> actions;
    std::string result;
    std::uint8_t kind = 1;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        const auto fail = [&] { throw std::runtime_error("battle fixture line " + std::to_string(number) + ": " + line); };
        if (word == "kind") {
            int k = 0;
            if (!(in >> k) || k < 0 || k > 255) fail();
            kind = static_cast<std::uint8_t>(k);
        } else if (word == "unit") {
            int side = 0, slot = 0;
            TUnitSpec u;
            if (!(in >> side >> slot >> u.name >> u.hp >> u.maxHp) || slot < 1 || slot > 10 || u.name.size() > 255) fail();
            u.slot = static_cast<std::uint8_t>(slot);
            (side == 1 ? one : two).push_back(u);
        } else if (word == "round") {
            int r = 0;
            if (!(in >> r) || r < 1 || r > 100) fail();
            rounds.push_back(static_cast<std::uint8_t>(r));
        } else if (word == "action") {
            int actor = 0, target = 0;
            TActionSpec a{};
            if (!(in >> actor >> target >> a.amount >> a.lifeAfter)) fail();
            a.actor = static_cast<std::uint8_t>(actor);
            a.target = static_cast<std::uint8_t>(target);
            actions.push_back(a);
        } else if (word == "result") {
            int outcome = 0;
            if (!(in >> outcome)) fail();
            std::vector<std::pair<std::uint8_t, std::int32_t>> finals;
            std::string entry;
            while (in >> entry) {
                const auto colon = entry.find(':');
                if (colon == std::string::npos) fail();
                finals.emplace_back(static_cast<std::uint8_t>(std::stoi(entry.substr(0, colon))),
                                    std::stoi(entry.substr(colon + 1)));
            }
            result = Result(static_cast<std::uint8_t>(outcome), finals);
        } else {
            fail();
        }
    }
    std::string out = Start(one, two, kind);
    for (const std::uint8_t r : rounds) out += RoundHeader(r, two);
    if (!actions.empty()) out += Actions(actions);
    return out + result;
}

}  // namespace testing_support
