/*
 * Turns fixture text into a small model of queues, level and timings, then answers request
 * payloads from it. Parse fills the model line by line, and Load only reads a file and hands its
 * text on. Answer picks a branch by the first two payload bytes and builds each reply as a raw
 * byte string, with no frame around it. Accepted placements and level-ups change the model, so the
 * same payload can get a different answer the second time.
 */
#include "support/Module37Answer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "net/CPacketCodec.h"
#include "support/FixtureLines.h"

namespace testing_support {

namespace {

constexpr std::uint8_t kModule37 = 37;
constexpr std::uint8_t kModule45 = 45;
constexpr std::uint8_t kSetField = 4;
constexpr std::uint8_t kFullGauge = 100;

std::string Head(std::uint8_t module, std::uint8_t command) {
    return std::string{static_cast<char>(module), static_cast<char>(command)};
}

// 37/4: the field selector, the entry and the new value.
std::string SetField(std::uint8_t selector, std::uint8_t entry, std::uint32_t value) {
    std::string m = Head(kModule37, kSetField);
    m += static_cast<char>(selector);
    m += static_cast<char>(entry);
    CPacketCodec::AppendUInt32(m, value);
    return m;
}

// The cast to unsigned matters where char is signed: byte 0xFF must read as 255, not -1, before it
// is compared. The index is not checked here, so callers test the payload size first.
std::uint8_t Byte(std::string_view payload, std::size_t at) { return static_cast<std::uint8_t>(payload[at]); }

std::uint16_t UInt16(std::string_view payload, std::size_t at) {
    return static_cast<std::uint16_t>(CPacketCodec::DecodeUInt16(payload.substr(at, 2)));
}

}  // namespace

Module37Answer Module37Answer::Parse(std::string_view text, std::string_view source) {
    Module37Answer answer;
    ForEachFixtureLine(text, [&](std::string_view line, int number) {
        const auto fail = [&] {
            throw std::runtime_error(std::string(source) + " line " + std::to_string(number) + ": " +
                                     std::string(line));
        };
        std::istringstream words{std::string(line)};
        std::string step;
        words >> step;
        long a = 0;
        long b = 0;
        long c = 0;
        // The ranges are checked on the wide type, so the narrowing casts lose nothing. A right
        // name with a bad value matches no later branch and ends in fail(): "entry 11 5 2" throws
        // because 11 is above kEntries. A second line for the same entry replaces the first.
        if (step == "entry" && (words >> a >> b >> c) && a >= 1 && a <= static_cast<long>(kEntries) && b >= 0 &&
            b <= 255 && c >= 0 && c <= kQueueLength)
            answer.entries_[static_cast<std::size_t>(a)] = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)};
        else if (step == "countdown" && (words >> a) && a >= 0 && a <= 32767)
            answer.countdown_ = static_cast<std::int16_t>(a);
        else if (step == "boost" && (words >> a) && a >= 0)
            answer.boostMinutes_ = static_cast<std::uint32_t>(a);
        else if (step == "tier" && (words >> a) && a >= 0 && a <= 10)
            answer.tier_ = static_cast<std::uint8_t>(a);
        else if (step == "node" && (words >> a))
            answer.node_ = static_cast<std::int32_t>(a);
        else
            fail();
    });
    return answer;
}

Module37Answer Module37Answer::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The defaults stay in force here, a countdown of 60 and a boost of 30, so level-ups and
    // boosts are still answered without a fixture.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

// Needs an entry from 1 to 10, which Answer has checked. Slot 0 of the array goes unused so that
// the entry number is the index.
std::vector<std::string> Module37Answer::Place(std::uint8_t entry, std::uint16_t key) {
    TEntry& e = entries_[entry];
    // An empty list is still an answer, unlike nullopt: the request is recognised but brings no
    // message. Value type 0 counts as no entry.
    if (e.valueType == 0 || e.queued >= kQueueLength) return {};
    // Raised before the reply is built, so positions start at 1: with 2 items queued, the new one
    // is told position 3.
    ++e.queued;
    std::string placed = Head(kModule37, 1);
    placed += static_cast<char>(entry);
    placed += static_cast<char>(e.queued);
    CPacketCodec::AppendUInt16(placed, key);
    std::vector<std::string> out{placed};
    // Only an item that lands on an empty queue becomes the head. Later ones wait behind a
    // countdown already announced.
    if (e.queued == 1) {
        std::string countdown = Head(kModule37, 2);
        countdown += static_cast<char>(entry);
        CPacketCodec::AppendUInt16(countdown, static_cast<std::uint16_t>(countdown_));
        out.push_back(countdown);
    }
    return out;
}

std::optional<std::vector<std::string>> Module37Answer::Answer(std::string_view payload) {
    if (payload.size() < 2) return std::nullopt;
    const std::uint8_t module = Byte(payload, 0);
    const std::uint8_t command = Byte(payload, 1);
    if (module == kModule45) {
        // Module, command, the uint16 item and the option or chapter.
        if (payload.size() != 5) return std::nullopt;
        const std::uint16_t item = UInt16(payload, 2);
        if (command == 3) {
            std::string pushed = Head(kModule45, 2);
            CPacketCodec::AppendUInt16(pushed, item);
            CPacketCodec::AppendInt32(pushed, node_);
            return std::vector<std::string>{pushed};
        }
        // The reply is the request itself, all 5 bytes unchanged.
        if (command == 4) return std::vector<std::string>{std::string(payload)};
        return std::nullopt;
    }
    if (module != kModule37) return std::nullopt;
    // Checks the exact length first, 3 bytes for a bare entry or 5 with a uint16 after it, so the
    // reads behind it stay inside the payload.
    const auto entryAt = [&](std::size_t size) -> std::optional<std::uint8_t> {
        if (payload.size() != size) return std::nullopt;
        const std::uint8_t entry = Byte(payload, 2);
        if (entry < 1 || entry > kEntries) return std::nullopt;
        return entry;
    };
    switch (command) {
        case 1:
        case 13:
            if (auto entry = entryAt(5)) return Place(*entry, UInt16(payload, 3));
            return std::nullopt;
        case 7:
            if (auto entry = entryAt(3)) return std::vector<std::string>{SetField(1, *entry, kFullGauge)};
            return std::nullopt;
        case 10:
            if (auto entry = entryAt(3)) return std::vector<std::string>{SetField(12, *entry, boostMinutes_)};
            return std::nullopt;
        case 14:
            if (auto entry = entryAt(3)) return std::vector<std::string>{SetField(13, *entry, 0)};
            return std::nullopt;
        case 11: {
            if (payload.size() != 2) return std::nullopt;
            std::vector<std::string> out;
            for (std::size_t i = 1; i <= kEntries; ++i)
                if (entries_[i].valueType != 0) out.push_back(SetField(1, static_cast<std::uint8_t>(i), kFullGauge));
            return out;
        }
        case 12: {
            // The level stops at 10: a request at 9 raises it and reports 10, and the next one
            // gets nullopt and changes nothing.
            if (payload.size() != 2 || tier_ >= 10) return std::nullopt;
            ++tier_;
            // 3/86: the kind, the local player (target 0), the value and no effect.
            std::string value = Head(3, 86);
            value += static_cast<char>(25);
            CPacketCodec::AppendUInt16(value, 0);
            CPacketCodec::AppendUInt32(value, tier_);
            value += static_cast<char>(0);
            return std::vector<std::string>{value};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace testing_support
