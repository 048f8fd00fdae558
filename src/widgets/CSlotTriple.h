#pragma once
// A slot number with a 16-bit and a 32-bit value, as the feature windows
// pass them around.

#include <cstdint>

class CSlotTriple {
public:
    void Clear() noexcept { Set(0, 0, 0); }
    void Set(std::uint8_t slotNumber, std::uint16_t value16, std::int32_t value32) noexcept {
        SlotNumber = slotNumber;
        Value16 = value16;
        Value32 = value32;
    }
    std::uint8_t GetSlotNumber() const noexcept { return SlotNumber; }
    std::uint16_t GetValue16() const noexcept { return Value16; }
    std::int32_t GetValue32() const noexcept { return Value32; }

private:
    std::uint8_t SlotNumber = 0;
    std::uint16_t Value16 = 0;
    std::int32_t Value32 = 0;
};
