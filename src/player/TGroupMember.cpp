/*
 * Clears or overwrites a member record in place, so holders of the same shared object see the new
 * values.
 */
#include "player/TGroupMember.h"

#include <utility>

void TGroupMember::Reset() {
    *this = TGroupMember{};
}

void TGroupMember::Set(std::int32_t id, std::int32_t itemId, std::string name,
                       std::int32_t rankValue, std::int32_t value2, bool flag1, bool confirmed,
                       bool flag3) {
    Id = id;
    ItemId = itemId;
    // The string came by value, so it can be moved in.
    Name = std::move(name);
    RankValue = rankValue;
    Value2 = value2;
    Flag1 = flag1;
    Confirmed = confirmed;
    Flag3 = flag3;
}
