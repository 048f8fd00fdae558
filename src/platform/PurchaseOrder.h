#pragma once
// What the two purchase components and the offer wall share: the character
// table of the order number's random tail and its one-character prefix, the
// date-time format, the merchant order number and the rounded timestamp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace PurchaseOrder {

inline constexpr std::string_view kCharacterTable =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(kCharacterTable.size() == 62);
// The order number goes out behind the table's entry at this index.
inline constexpr std::size_t kPrefixIndex = 41;
inline constexpr std::size_t kTailLength = 4;
inline constexpr std::string_view kDateFormat = "yyyyMMddHHmmss";

std::string OrderPrefix();
// The current time at UTC+8 (the payment services' clock), whatever the device's zone.
std::string DateTextUtc8();
// Group + date text + player + four table characters drawn from a
// generator seeded with a fresh GUID's hash.
std::string MakeOrderNumber(std::string_view group, std::string_view player);
// Seconds since 1970-01-01 UTC, rounded half to even, in decimal.
std::string MakeTimestamp();
// A seed from a freshly generated GUID.
std::uint32_t GuidSeed();

}  // namespace PurchaseOrder
