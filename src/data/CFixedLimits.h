#pragma once
// Two fixed screen offsets and the range checks the hub applies to event
// entries.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CFixedLimits : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFixedLimits, engine::MonoBehaviour)
public:
    static constexpr std::uint16_t OriginX = 256;
    static constexpr std::uint16_t OriginY = 192;

    // The value is read unsigned, so a negative one is a large one.
    static constexpr bool IsUpTo18(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value) <= 18; }
    static constexpr bool IsUpTo20(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value) <= 20; }
};
