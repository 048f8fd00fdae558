#pragma once
// Another player's entry of the module 24 lists (a contact, a request or a
// candidate), as the server's entry record carries it. Kind is 2 for every
// entry read from a message and is the kind it shows with in an item slot.

#include <cstdint>
#include <string>

struct CModule24Entry {
    std::int32_t Kind = 0;
    // Sent back as the first value of every request about the entry.
    std::int32_t Ref = 0;
    std::int32_t Id = 0;
    std::string Name;
    std::uint8_t Level = 0;
    std::uint16_t Code = 0;
    std::uint8_t Flag1 = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;
    std::uint8_t Flag2 = 0;
    // The other player's own number of contacts.
    std::uint8_t ContactCount = 0;
    std::string SecondText;
    std::int32_t Value4 = 0;
    std::uint32_t Exp = 0;
    // Half the wire byte, rounded down: the lists' ascending key.
    float OrderKey = 0.0f;
    // The lists' descending key while positive.
    float LeadKey = 0.0f;
    std::uint16_t TitleId = 0;
    std::uint16_t Value5 = 0;
    std::uint16_t Value6 = 0;

    std::int32_t GetId() const noexcept { return Id; }
    const std::string& GetName() const noexcept { return Name; }
    std::uint8_t GetLevel() const noexcept { return Level; }
    std::uint16_t GetCode() const noexcept { return Code; }
    std::uint16_t GetTitleId() const noexcept { return TitleId; }

    void Clear() { *this = CModule24Entry{}; }
    // Nothing for none.
    void CopyFrom(const CModule24Entry* other) {
        if (other) *this = *other;
    }
};
