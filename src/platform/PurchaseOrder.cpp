/*
 * Makes the texts that identify and date a purchase, from the current time and fresh GUIDs. It
 * keeps no state between calls.
 */
#include "platform/PurchaseOrder.h"

#include <chrono>
#include <random>

#include "engine/lib/DateTime.h"
#include "engine/lib/Guid.h"

namespace PurchaseOrder {

namespace {
constexpr std::chrono::minutes kPaymentClockOffset{8 * 60};
}

// Index 41 lies past the ten digits and 26 capitals, at the sixth small letter, so the prefix is
// f.
std::string OrderPrefix() { return std::string(1, kCharacterTable[kPrefixIndex]); }

std::string DateTextUtc8() {
    return engine::DateTime::Format(engine::DateTime::UtcNowUnixMilliseconds(), kPaymentClockOffset, kDateFormat);
}

std::uint32_t GuidSeed() {
    // The bytes belong to the guid: it is kept while they are read.
    const engine::Guid guid = engine::Guid::NewGuid();
    const auto& bytes = guid.Bytes();
    std::uint32_t hash = 0;
    // Folds the bytes into four lanes by XOR: bytes 0, 4, 8 and so on share the lowest eight bits.
    for (std::size_t i = 0; i < bytes.size(); ++i) hash ^= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    return hash;
}

std::string MakeOrderNumber(std::string_view group, std::string_view player) {
    std::mt19937 generator(GuidSeed());
    // Both bounds are inclusive, hence the minus one: 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, kCharacterTable.size() - 1);
    std::string number = std::string(group) + DateTextUtc8() + std::string(player);
    for (std::size_t i = 0; i < kTailLength; ++i) number += kCharacterTable[pick(generator)];
    return number;
}

std::string MakeTimestamp() {
    const std::int64_t ms = engine::DateTime::UtcNowUnixMilliseconds();
    std::int64_t seconds = ms / 1000;
    const std::int64_t rest = ms % 1000;
    // 1500 ms gives 2 because 1 is odd; 2500 ms stays at 2.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return std::to_string(seconds);
}

}  // namespace PurchaseOrder
