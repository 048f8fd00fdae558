#pragma once
// One member of a group as the server lists it. Members are shared objects:
// the group's list owns them and a member row keeps the one it shows.

#include <cstdint>
#include <string>

class TGroupMember {
  public:
    TGroupMember() = default;

    void Reset();
    void Set(std::int32_t id, std::int32_t itemId, std::string name, std::int32_t rankValue,
             std::int32_t value2, bool flag1, bool confirmed, bool flag3);

    std::int32_t Id = 0;
    std::int32_t ItemId = 0;
    std::string Name;
    std::int32_t RankValue = 0;
    std::int32_t Value2 = 0;
    bool Flag1 = false;
    bool Confirmed = false;
    bool Flag3 = false;
};
